#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "core/config/training_rows.h"
#include "core/player/role_data.h"
#include "engine/base/handle.h"
#include "engine/scene/component.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

/// The meridian chart, the child "jingMaiInfo" of the training page, which shows it with its switch: the points of
/// one group at a time, on a grid of five by five, with a channel from each point to the one it needs; a tap on a
/// point opens the training page's panel "info2", whose button adds one point at a time. The totals that the points
/// give go to the training page's list of totals. The chart is drawn afresh whenever it is shown and on each tab.
class RoleGiftPage final : public engine::Component {
public:
    /// Draws the points and channels of group `tp`, 1 to 3.
    void FlashLayoutContent(int32_t tp);
    /// The points that training has earned, spent or not.
    int32_t GetMaxPoint() const;
    /// Draws the channels between the points shown.
    void FlashLine();
    /// Opens the panel of a point; its button adds a point to `roleData` while the rules allow, and then runs
    /// `afterPlus`.
    void OpenInfoPage(const PlanTable::Pulse& cnf, DataBase::RoleData& roleData, std::function<void()> afterPlus);
    /// Fills the training page's totals with what the meridians give, shown or not.
    void FlashPulseAttribute();

    int32_t ShownGroup() const { return group_; }
    /// The view of a point of the group shown; null for any other.
    engine::Node* SlotOf(int32_t point) const;

private:
    void Awake() override;
    void OnEnable() override;

    void Init();
    void AfterPlus(const PlanTable::Pulse& cnf);
    void ShowLeftPoints();
    engine::Node& TakeView(std::vector<engine::Handle<engine::Node>>& views, size_t index, const engine::Node& model);

    engine::Handle<engine::Node> giftLayout, slotNode, lineNode, infoPage;
    engine::Handle<engine::Text> leftPointText;
    std::vector<const PlanTable::Pulse*> pulseList;
    /// Every view ever made, reused in order by each drawing; those beyond it are hidden.
    std::vector<engine::Handle<engine::Node>> slotCollection, lineCollection;
    /// No lineNodeMap beside it: nothing looks a line up by its point.
    std::map<int32_t, engine::Handle<engine::Node>> slotNodeMap;
    std::vector<const PlanTable::Pulse*> shown_;
    float sizeOfSlot = 0;
    int32_t group_ = 1;
    bool init = false;
};
