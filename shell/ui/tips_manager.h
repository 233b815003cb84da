#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "foundation/tasks/task_helper.h"
#include "net/records/game_item.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

class EndlessScroll;
class TipsManager;

/// How the item windows show an item in a cell made from "item/itemSlot". The item widgets implement it; without it
/// the cells stay empty.
class ItemCellView {
public:
    virtual ~ItemCellView() = default;

    /// Shows the item, and binds a tap on the cell to its description.
    virtual void Show(engine::Node& cell, const Data::GameItem& item) = 0;
    /// The pick mark.
    virtual void SetCheck(engine::Node& cell, bool check) = 0;

    /// Not owned; null while no widget is connected.
    static inline ItemCellView* current = nullptr;
};

/// One pooled dialog node, an instance of "tips/tipPage": it shows one window at a time. Every show has an id of its
/// own, and whatever closes a show names it, so a late close of an earlier show does nothing to the present one.
class TipsNode final : public engine::Component {
public:
    /// The handle of one show, such as a loading mask, which its caller ends when its work is done.
    class Showing {
    public:
        Showing() = default;
        Showing(TipsNode& node, uint64_t show) : node_(node), show_(show) {}

        /// Ends the show at once. Harmless once it has ended, however it ended.
        void EndMask() const {
            if (node_) node_->EndMask(show_);
        }
        /// Whether it is still on.
        bool Active() const { return node_ && node_->Current() == show_; }
        TipsNode* Node() const { return node_.Get(); }

    private:
        engine::Handle<TipsNode> node_;
        uint64_t show_ = 0;
    };

    static constexpr engine::Vec2 topPosition{0, 129};
    static constexpr engine::Vec2 msgSizeSmall{650, 100};
    static constexpr engine::Vec2 msgSizeBig{650, 150};
    /// A loading mask shows itself only when the work takes longer than this.
    static constexpr float kLoadingShowMills = 500;
    static constexpr float kItemCellWidth = 90;
    static constexpr const char* kPickFirstText = "请先选择物品";

    /// An input blocker that closes itself after `endTime` seconds, counted in whole seconds.
    void Mask(float endTime);
    /// A blocker that shows `tips` after half a second and closes itself as Mask does.
    void Loading(const std::string& tips, float endTime);
    void Alert(const std::string& notice, std::function<void()> call, bool maskClose);
    void Confirm(const std::string& notice, std::function<void()> confirm, std::function<void()> cancel);
    /// `confirm` decides whether the window closes; `cancel`'s answer is ignored.
    void InputWindows(const std::string& notice, const std::string& inputDefault,
                      std::function<bool(const std::string&)> confirm, std::function<bool(const std::string&)> cancel);
    void ItemShowWindows(const std::vector<std::shared_ptr<Data::GameItem>>& items, const std::string& line,
                         std::function<void()> afterCall, std::function<void()> cancelCall);
    void ItemShowFunctionWin(const std::vector<std::shared_ptr<Data::GameItem>>& items, const std::string& line,
                             std::function<void(const Data::GameItem&)> itemSlotFunc, std::function<void()> cancelCall);

    /// Ends the show `show` at once: its timers are cancelled and the node goes back to the pool.
    void EndMask(uint64_t show);
    /// Hides the node and returns it to the pool, when `show` is still the one on.
    void CloseTips(uint64_t show);

    /// The show on now; 0 while idle.
    uint64_t Current() const { return idle_ ? 0 : show_; }
    Showing LastShow() { return {*this, show_}; }

    /// The text typed into the input window.
    std::string InputText() const;

    /// The pool that the node goes back to. The pool sets it as it makes the node.
    void SetManager(TipsManager* manager) { this->manager = manager; }

private:
    friend class TipsManager;

    /// The reset before every show; begins a new show.
    void initAllNodeState(bool isLoading = false);
    void InitAll();
    void openLoading();
    void loadList(const std::vector<std::shared_ptr<Data::GameItem>>& items,
                  const std::function<void(engine::Node& cell, const std::shared_ptr<Data::GameItem>&)>& childAction);
    /// Shows the list's bar only when its cells reach beyond the well, so that a list all in sight keeps a clean edge.
    void ShowListBar();
    /// Starts a short row where it leaves the well's middle, a long one at the well's edge.
    void CentreList(int count);
    void PlaceMessage(engine::Vec2 position, engine::Vec2 size, const std::string& text);
    /// Binds one of the window's buttons to act on the present show only.
    void BindButton(engine::Node* button, std::function<void()> action);
    void SetButtons(bool yes, bool no, bool confirm);
    void CancelTimers();
    void BindBackground(std::function<void()> action);
    void UnbindBackground();
    /// Lets go of the actions of the show that has ended, which the pool would otherwise keep until the node's next
    /// show: those of its buttons and of its list.
    void ReleaseActions();

    engine::Handle<engine::Node> yesBtn, noBtn, confirmBtn, pageNode, inputField, itemWin, loadingNode, itemLayOut,
        blackMask, msgWinNode;
    engine::Handle<engine::Text> msgLine;
    /// The row of the item windows, on the item list area.
    engine::Handle<EndlessScroll> itemScroll;
    TipsManager* manager = nullptr;
    TaskHelper::Cell openLoadingTask, CloseTipsTask;
    engine::Handle<engine::Node> picked_;
    uint64_t show_ = 0;
    bool idle_ = true;
};

/// The dialogs and floating messages of every screen. Nodes are made under the UI manager's node, floating texts
/// under the UI root; both are pooled and never destroyed. Main thread only.
class TipsManager {
public:
    static constexpr float kFloatRise = 40;
    static constexpr float kFloatStay = 1;
    static constexpr float kFloatFade = 0.2F;

    /// Null, with an error in the log, while there is no UI manager or no dialog template.
    static TipsManager* GetInstance();
    /// The dialog template, loaded with the instance; null while there is none.
    static inline const engine::Node* tipsPrefab = nullptr;

    static void FloatMsg(const std::string& msg, engine::Color color);
    static TipsNode::Showing Mask(float endTime = 2);
    static TipsNode::Showing Loading(const std::string& tips = "loading", float endTime = 5);
    static TipsNode::Showing Alert(const std::string& notice, std::function<void()> call = {}, bool maskClose = false);
    static TipsNode::Showing Confirm(const std::string& notice, std::function<void()> confirm = {},
                                     std::function<void()> cancel = {});
    static TipsNode::Showing InputWindows(const std::string& notice, const std::string& inputDefault = "请输入....",
                                          std::function<bool(const std::string&)> confirm = {},
                                          std::function<bool(const std::string&)> cancel = {});
    static TipsNode::Showing ItemShowWindows(const std::vector<std::shared_ptr<Data::GameItem>>& items,
                                             const std::string& line, std::function<void()> afterCall = {},
                                             std::function<void()> cancelCall = {});
    static TipsNode::Showing ItemShowFunctionWin(const std::vector<std::shared_ptr<Data::GameItem>>& items,
                                                 const std::string& line,
                                                 std::function<void(const Data::GameItem&)> itemSlotFunc,
                                                 std::function<void()> cancelCall = {});

    /// An idle node, or a new one.
    TipsNode* getNode();
    void ReturnNode(TipsNode& node);
    /// Idle nodes waiting for reuse.
    size_t IdleCount() const { return myNode.size(); }

private:
    TipsManager() = default;

    std::deque<engine::Handle<TipsNode>> myNode;
    /// The active scene when the pool was last compared with it.
    std::optional<std::string> curScene;
};

/// The shortcuts most screens use.
namespace ExtentOfTips {

inline constexpr engine::Color kRed{1, 0, 0, 1};

void Fly(const std::string& line, engine::Color color = kRed);
TipsNode::Showing Alert(const std::string& line, std::function<void()> a = {}, bool maskClose = false);
TipsNode::Showing Confirm(const std::string& line, std::function<void()> a = {}, std::function<void()> cancle = {});

}  // namespace ExtentOfTips
