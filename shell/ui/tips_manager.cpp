/*
 * Shows the dialogs, waiting masks and floating messages of the UI. A static call on the manager
 * goes through GetInstance and getNode to a pooled node, which initAllNodeState resets before the
 * window is filled and bound to its actions; CloseTips strips those actions and hands the node
 * back. Each reset raises the node's show number, and taps and timers carry the number they were
 * made under, so one left over from an earlier window on the same node does nothing. Floating
 * messages bypass the nodes and use two lists of texts, idle and afloat.
 */
#include "shell/ui/tips_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/tween/graphic_tweens.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "foundation/lists/endless_scroll.h"
#include "foundation/screen/child_lists.h"
#include "shell/ui/resources_loader.h"
#include "shell/ui/screen_helpers.h"
#include "shell/ui/ui_manager.h"

namespace {

constexpr const char* kDialogTemplate = "tips/tipPage";
/// Its asset path, which names its bundle.
constexpr const char* kDialogPath = "prefab_p/tips/tipPage";
constexpr const char* kFloatTemplate = "tips/floatMsg";
// The fade stops just short of clear; FloatMsg then switches the node off, which hides the rest.
constexpr float kFloatEndAlpha = 0.01F;

/// Timed closes count whole seconds: 2.9 gives 2000 ms and 0.5 the next pass.
float WholeSecondMills(float seconds) {
    return std::trunc(seconds) * 1000;
}

/// Idle floating texts, and those afloat, oldest first.
std::deque<engine::Handle<engine::Text>> floatingMsgList;
std::vector<engine::Handle<engine::Text>> msgShowingList;

// Empty until GetInstance first finds a UI manager. FloatMsg works without it.
std::unique_ptr<TipsManager> instance;

// A part the template lacks leaves an empty handle, which is skipped, so callers need not check
// for it.
void Show(const engine::Handle<engine::Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

}  // namespace

// ----- TipsNode -----

void TipsNode::InitAll() {
    engine::Node& node = GetNode();
    // Paths start at the dialog's own node. One that finds nothing gives an empty handle, and the
    // methods below test for that before using a part.
    const auto at = [&node](std::string_view path) { return engine::Handle<engine::Node>(node.Find(path)); };
    pageNode = at("window");
    blackMask = at("bg");
    loadingNode = at("loading");
    yesBtn = at("window/yesBtn");
    noBtn = at("window/noBtn");
    confirmBtn = at("window/confirmBtn");
    inputField = at("window/input");
    itemWin = at("window/itemList");
    itemLayOut = at("window/itemList/view/con");
    itemScroll = itemWin ? itemWin->GetComponent<EndlessScroll>() : nullptr;
    msgWinNode = at("window/msgWin");
    msgLine = msgWinNode ? Utils::Find<engine::Text>(*msgWinNode, "port/Content/msg") : nullptr;
}

// Each member is emptied before its task is cancelled, so a second call finds nothing left to
// cancel.
void TipsNode::CancelTimers() {
    if (openLoadingTask) std::exchange(openLoadingTask, {})->Cancel();
    if (CloseTipsTask) std::exchange(CloseTipsTask, {})->Cancel();
}

// Starts a new show and must come first in each window method: it finds the parts again, drops
// what the previous show left behind and sets the common look. Callers then switch on what their
// window needs. With `isLoading` the window page stays hidden.
void TipsNode::initAllNodeState(bool isLoading) {
    engine::Node& node = GetNode();
    node.SetActive(false);
    InitAll();
    // From here on, callbacks of earlier shows no longer match. A delayed tap bound under show 4,
    // for example, finds 5 and is ignored.
    ++show_;
    idle_ = false;
    node.SetAsLastSibling();
    if (msgWinNode) {
        msgWinNode->SetLocalPosition(topPosition);
        msgWinNode->SetSize(msgSizeSmall);
    }
    // CloseTips leaves timers running, so a reused node may still have some from its last show.
    CancelTimers();
    UnbindBackground();
    picked_ = nullptr;
    Show(blackMask, true);
    node.SetActive(true);
    Show(pageNode, !isLoading);
    Show(itemWin, false);
    Show(inputField, false);
    Show(loadingNode, false);
}

// Drops the callbacks of the finished show along with whatever they captured, such as the item
// list held by OnFill.
void TipsNode::ReleaseActions() {
    const auto release = [](engine::Node* node) {
        if (auto* button = node ? node->GetComponent<engine::Button>() : nullptr) button->on_click.Clear();
    };
    for (const engine::Handle<engine::Node>& button : {yesBtn, noBtn, confirmBtn}) release(button.Get());
    if (itemLayOut) {
        for (int i = 0; i < itemLayOut->ChildCount(); ++i) release(&itemLayOut->Child(i));
    }
    // A function that does nothing, not an empty std::function, which would throw if the list
    // filled a cell after the close.
    if (itemScroll) itemScroll->OnFill = [](int, engine::Node&) {};
}

void TipsNode::PlaceMessage(engine::Vec2 position, engine::Vec2 size, const std::string& text) {
    if (msgWinNode) {
        msgWinNode->SetLocalPosition(position);
        msgWinNode->SetSize(size);
    }
    if (msgLine) msgLine->SetText(text);
}

void TipsNode::SetButtons(bool yes, bool no, bool confirm) {
    Show(yesBtn, yes);
    Show(noBtn, no);
    Show(confirmBtn, confirm);
}

// Wraps `action` so that it runs only while the node exists and the show that bound it is still
// current. Window methods must therefore call this after initAllNodeState has raised the number. A
// null button is ignored.
void TipsNode::BindButton(engine::Node* button, std::function<void()> action) {
    if (!button) return;
    // A tap lands 0.05 s later, when this show may have ended: the action then belongs to no window.
    const uint64_t show = show_;
    // A handle, not `this`, because the node may be destroyed between the tap and the delayed
    // call.
    engine::Handle<TipsNode> self(*this);
    Utils::AddBtnEvent(*button, [self, show, action = std::move(action)] {
        if (self && self->Current() == show) action();
    });
}

// The same guard as in BindButton, for a tap on the dark area behind the window.
void TipsNode::BindBackground(std::function<void()> action) {
    if (!blackMask) return;
    const uint64_t show = show_;
    engine::Handle<TipsNode> self(*this);
    Extend::Btn(*blackMask, [self, show, action = std::move(action)] {
        if (self && self->Current() == show) action();
    });
}

void TipsNode::UnbindBackground() {
    if (blackMask) Utils::ButtonUnset(*blackMask);
}

void TipsNode::Mask(float endTime) {
    initAllNodeState(true);
    // The reset has just switched the dark background on; a plain mask goes without it, and
    // openLoading brings it back for a long wait.
    Show(blackMask, false);
    const uint64_t show = show_;
    engine::Handle<TipsNode> self(*this);
    CloseTipsTask = UIManager::NewTask(WholeSecondMills(endTime), [self, show] {
        // No check of the number is needed here, since CloseTips makes it.
        if (self) self->CloseTips(show);
    });
}

void TipsNode::Loading(const std::string& tips, float endTime) {
    // Must run before the task below is made: its reset cancels openLoadingTask and raises the
    // show number that the task has to carry.
    Mask(endTime);
    if (loadingNode) {
        if (auto* text = Utils::Find<engine::Text>(*loadingNode, "msg")) text->SetText(tips);
    }
    const uint64_t show = show_;
    engine::Handle<TipsNode> self(*this);
    // The picture appears only after a delay, so a wait that ends sooner never flashes it. If the
    // mask closes first, the number no longer matches and nothing opens.
    openLoadingTask = UIManager::NewTask(kLoadingShowMills, [self, show] {
        if (self && self->Current() == show) self->openLoading();
    });
}

void TipsNode::openLoading() {
    Show(loadingNode, true);
    Show(blackMask, true);
}

void TipsNode::Alert(const std::string& notice, std::function<void()> call, bool maskClose) {
    initAllNodeState();
    PlaceMessage({0, 0}, msgSizeBig, notice);
    SetButtons(false, false, true);
    const uint64_t show = show_;
    // The window closes before `call` runs, so `call` may open another window, even on this same
    // node, without that one being closed here. Plain `this` is enough because BindButton and
    // BindBackground check the node before they run the action.
    auto closed = [this, show, call = std::move(call)] {
        CloseTips(show);
        if (call) call();
    };
    BindButton(confirmBtn.Get(), closed);
    // Button and background share one action under one show number. Without `maskClose` the
    // background stays unbound, and only the button ends the alert.
    if (maskClose) BindBackground(closed);
}

// The background is left unbound, so the player has to choose one of the two buttons. Either
// action may be empty; its button then only closes the window.
void TipsNode::Confirm(const std::string& notice, std::function<void()> confirm, std::function<void()> cancel) {
    initAllNodeState();
    PlaceMessage({0, 0}, msgSizeBig, notice);
    SetButtons(true, true, false);
    const uint64_t show = show_;
    BindButton(yesBtn.Get(), [this, show, confirm = std::move(confirm)] {
        CloseTips(show);
        if (confirm) confirm();
    });
    BindButton(noBtn.Get(), [this, show, cancel = std::move(cancel)] {
        CloseTips(show);
        if (cancel) cancel();
    });
}

// Empty when the template has no input field, so the callbacks of InputWindows still get a string.
std::string TipsNode::InputText() const {
    const auto* field = inputField ? inputField->GetComponent<engine::InputField>() : nullptr;
    return field ? field->GetText() : std::string();
}

// `confirm` decides whether the window may close: true closes it, false leaves it open. The result
// of `cancel` is ignored, as the window has closed by then.
void TipsNode::InputWindows(const std::string& notice, const std::string& inputDefault,
                            std::function<bool(const std::string&)> confirm,
                            std::function<bool(const std::string&)> cancel) {
    initAllNodeState();
    PlaceMessage(topPosition, msgSizeSmall, notice);
    SetButtons(true, true, false);
    Show(inputField, true);
    auto* field = inputField ? inputField->GetComponent<engine::InputField>() : nullptr;
    // The default is only the placeholder. The callbacks receive the field's own text, not this
    // hint.
    if (field && field->PlaceholderText()) field->PlaceholderText()->SetText(inputDefault);
    const uint64_t show = show_;
    BindButton(yesBtn.Get(), [this, show, confirm = std::move(confirm)] {
        if (!confirm) return CloseTips(show);
        // A refused entry keeps both the window and the typed text, so the player can correct it
        // and try again.
        if (!confirm(InputText())) return;
        CloseTips(show);
        // An accepted entry is wiped, or it would still stand in the field when the node is
        // reused.
        if (auto* typed = inputField ? inputField->GetComponent<engine::InputField>() : nullptr) typed->SetText("");
    });
    BindButton(noBtn.Get(), [this, show, cancel = std::move(cancel)] {
        CloseTips(show);
        if (cancel) cancel(InputText());
    });
}

void TipsNode::loadList(
    const std::vector<std::shared_ptr<Data::GameItem>>& items,
    const std::function<void(engine::Node& cell, const std::shared_ptr<Data::GameItem>&)>& childAction) {
    // Leaving on an empty list also keeps `index % count` below from dividing by zero.
    if (!itemScroll || items.empty()) return;
    // The template stays on the scroll, so later lists on this node do not load it again.
    if (!itemScroll->ItemTemplate) itemScroll->ItemTemplate = ResourcesLoader::getItemSlotPrefab();
    if (!itemScroll->ItemTemplate) return;
    const auto count = static_cast<int>(items.size());
    itemScroll->OnWidth = [](int) { return static_cast<int>(kItemCellWidth); };
    // Takes its own copy of the list, because cells are filled as the row slides, long after the
    // caller's vector may be gone. ReleaseActions frees the copy at the close.
    itemScroll->OnFill = [items, count, childAction](int index, engine::Node& cell) {
        const std::shared_ptr<Data::GameItem>& item = items[index % count];
        if (ItemCellView::current && item) ItemCellView::current->Show(cell, *item);
        if (childAction) childAction(cell, item);
    };
    // The row shows every item once: a pull at either end adds nothing, so the template allows none.
    itemScroll->OnPull = [](EndlessScroll::Direction) {};
    // The paddings depend on the number of items, so they are set anew for each list before the
    // row is started.
    CentreList(count);
    itemScroll->InitData(count);
}

// Centres a short row by equal padding on both sides. loadList has already checked `itemScroll`,
// which is used here unchecked.
void TipsNode::CentreList(int count) {
    const engine::Node* view = itemLayOut ? itemLayOut->Parent() : nullptr;
    if (!view) return;
    // There is one gap fewer than there are cells. If cells were 100 wide with a spacing of 10,
    // three items would make 320.
    const float row =
        static_cast<float>(count) * kItemCellWidth + static_cast<float>((count - 1) * itemScroll->ItemSpacing);
    // In a view 500 wide, that row of 320 leaves 90 on each side. A row of 1090 gives -295, which
    // becomes 0 below, so a long row starts at the edge.
    const int spare = static_cast<int>((view->Size().x - row) / 2);
    itemScroll->LeftPadding = std::max(spare, 0);
    itemScroll->RightPadding = std::max(spare, 0);
}

// Call it after the list is loaded, since it compares the width of the content with the view. The
// extra unit keeps the bar hidden when the two differ only by rounding.
void TipsNode::ShowListBar() {
    engine::Node* bar = itemWin ? itemWin->Find("Bar") : nullptr;
    const engine::Node* view = itemLayOut ? itemLayOut->Parent() : nullptr;
    if (!bar || !view) return;
    bar->SetActive(itemLayOut->Size().x > view->Size().x + 1);
}

// `cancelCall` chooses the layout: with it there are yes and no buttons, without it a single
// confirm button.
void TipsNode::ItemShowWindows(const std::vector<std::shared_ptr<Data::GameItem>>& items, const std::string& line,
                               std::function<void()> afterCall, std::function<void()> cancelCall) {
    initAllNodeState();
    PlaceMessage(topPosition, msgSizeSmall, line);
    // A reused node may still hold the cells of its last list, so they are cleared before the list
    // is shown.
    if (itemLayOut) UtilsExtend::CloseAllChild(*itemLayOut, false);
    if (itemScroll) itemScroll->RecycleAll();
    Show(itemWin, true);
    // An empty list says so, rather than showing a blank well.
    if (engine::Node* empty = itemWin ? itemWin->Find("Empty") : nullptr) empty->SetActive(items.empty());
    const uint64_t show = show_;
    if (cancelCall) {
        SetButtons(true, true, false);
        BindButton(yesBtn.Get(), [this, show, afterCall] {
            CloseTips(show);
            if (afterCall) afterCall();
        });
        BindButton(noBtn.Get(), [this, show, cancelCall = std::move(cancelCall)] {
            CloseTips(show);
            cancelCall();
        });
    } else {
        SetButtons(false, false, true);
        auto closed = [this, show, afterCall] {
            CloseTips(show);
            if (afterCall) afterCall();
        };
        BindButton(confirmBtn.Get(), closed);
        // With nothing to cancel, a tap beside the window counts as confirming and runs
        // `afterCall` too.
        BindBackground(closed);
    }
    if (!items.empty()) loadList(items, {});
    ShowListBar();
}

// Lets the player pick one item and hands it to `itemSlotFunc` on yes. A tap on a cell only moves
// the mark; nothing is reported until the yes button.
void TipsNode::ItemShowFunctionWin(const std::vector<std::shared_ptr<Data::GameItem>>& items, const std::string& line,
                                   std::function<void(const Data::GameItem&)> itemSlotFunc,
                                   std::function<void()> cancelCall) {
    initAllNodeState();
    PlaceMessage(topPosition, msgSizeSmall, line);
    if (itemLayOut) UtilsExtend::CloseAllChild(*itemLayOut, false);
    if (itemScroll) itemScroll->RecycleAll();
    Show(itemWin, true);
    // An empty list says so, rather than showing a blank well.
    if (engine::Node* empty = itemWin ? itemWin->Find("Empty") : nullptr) empty->SetActive(items.empty());
    SetButtons(true, true, false);
    const uint64_t show = show_;
    // One shared slot for the pick: the yes action, the cell filler and the cell taps each hold a
    // pointer to it, so a tap is seen by all of them. It starts out null, meaning nothing is
    // picked.
    auto picked_item = std::make_shared<std::shared_ptr<Data::GameItem>>();
    BindButton(yesBtn.Get(), [this, show, picked_item, itemSlotFunc = std::move(itemSlotFunc)] {
        // Without a pick the player gets a floating hint and the window stays open.
        if (!*picked_item) return ExtentOfTips::Fly(kPickFirstText);
        CloseTips(show);
        if (itemSlotFunc) itemSlotFunc(**picked_item);
    });
    BindButton(noBtn.Get(), [this, show, cancelCall = std::move(cancelCall)] {
        CloseTips(show);
        if (cancelCall) cancelCall();
    });
    if (!items.empty()) {
        loadList(items, [this, picked_item](engine::Node& cell, const std::shared_ptr<Data::GameItem>& item) {
            engine::Handle<engine::Node> held(cell);
            // A cell shows another item as the row slides; the mark goes with the item that was picked.
            if (*picked_item == item) {
                picked_ = held;
                if (ItemCellView::current) ItemCellView::current->SetCheck(cell, true);
            }
            Extend::Btn(cell, [this, held, item, picked_item] {
                if (!held) return;
                // Unmarks the old cell before marking the new one. The order matters when the same
                // cell is tapped twice: it is cleared, then marked again, and stays picked.
                if (picked_ && ItemCellView::current) ItemCellView::current->SetCheck(*picked_, false);
                picked_ = held;
                *picked_item = item;
                if (ItemCellView::current) ItemCellView::current->SetCheck(*held, true);
            });
        });
    }
    ShowListBar();
}

// Ends a mask or loading before its time. The number is checked before the timers are cancelled,
// so a late call cannot stop those of a newer show on the same node.
void TipsNode::EndMask(uint64_t show) {
    if (Current() != show) return;
    CancelTimers();
    CloseTips(show);
}

// A call with an outdated number returns at once, so a late timer or tap can neither close a newer
// window nor put the node in the pool again.
void TipsNode::CloseTips(uint64_t show) {
    if (Current() != show) return;
    idle_ = true;
    UnbindBackground();
    ReleaseActions();
    GetNode().SetActive(false);
    // Done last, when the actions are gone and the node is off, because from here getNode may give
    // it to another window.
    if (manager) manager->ReturnNode(*this);
}

// ----- TipsManager -----

TipsManager* TipsManager::GetInstance() {
    // Checked on each call, not just the first, since getNode places new dialogs under the UI
    // manager's node.
    if (!UIManager::GetInstance()) {
        engine::log::Error("A dialog was asked for before the UI manager exists");
        return nullptr;
    }
    // This block runs once, so the handler below is added only once.
    if (!instance) {
        instance.reset(new TipsManager());
        tipsPrefab = ResourcesLoader::LoadPrefab(kDialogTemplate);
        // The template goes with the objects of its bundle; the next node loads it anew.
        ScriptAdapter::HUResources::ObjectsDestroyed().Add([](const std::string& bundle) {
            if (bundle == ScriptAdapter::HUResources::GetPackageName(kDialogPath)) tipsPrefab = nullptr;
        });
    }
    // The nodes of a scene that has been left belong to it; the pool forgets them.
    const std::string& scene = engine::TheScenes().ActiveName();
    if (instance->curScene != scene) {
        instance->myNode.clear();
        instance->curScene = scene;
    }
    // A node can also be destroyed while its scene is still active, which leaves an empty handle
    // in the pool.
    std::erase_if(instance->myNode, [](const engine::Handle<TipsNode>& node) { return !node; });
    return instance.get();
}

// Reuses the node that has been idle longest, skipping destroyed ones, and builds a new one only
// when none is left. Null when the template cannot be loaded or there is no UI manager.
TipsNode* TipsManager::getNode() {
    while (!myNode.empty()) {
        engine::Handle<TipsNode> node = myNode.front();
        myNode.pop_front();
        if (node) return node.Get();
    }
    if (!tipsPrefab) tipsPrefab = ResourcesLoader::LoadPrefab(kDialogTemplate);
    UIManager* ui = UIManager::GetInstance();
    if (!tipsPrefab || !ui) return nullptr;
    engine::Node& made = engine::Instantiate(*tipsPrefab, ui->GetNode());
    // Stays off until initAllNodeState has set up its parts and turns it on.
    made.SetActive(false);
    auto& node = made.AddComponent<TipsNode>();
    // Must be set before the node shows a window, because CloseTips returns a node only through
    // this pointer.
    node.manager = this;
    return &node;
}

void TipsManager::ReturnNode(TipsNode& node) {
    myNode.emplace_back(node);
}

namespace {

/// Takes a node and shows a window on it.
template <typename ShowWindow>
TipsNode::Showing ShowOnNode(ShowWindow&& show) {
    TipsManager* manager = TipsManager::GetInstance();
    TipsNode* node = manager ? manager->getNode() : nullptr;
    // No window could be shown: the caller gets an empty Showing, and none of its callbacks will
    // run.
    if (!node) return {};
    show(*node);
    return node->LastShow();
}

}  // namespace

TipsNode::Showing TipsManager::Mask(float endTime) {
    // Capturing by reference works because ShowOnNode calls the function before it returns.
    return ShowOnNode([&](TipsNode& node) { node.Mask(endTime); });
}

TipsNode::Showing TipsManager::Loading(const std::string& tips, float endTime) {
    return ShowOnNode([&](TipsNode& node) { node.Loading(tips, endTime); });
}

TipsNode::Showing TipsManager::Alert(const std::string& notice, std::function<void()> call, bool maskClose) {
    return ShowOnNode([&](TipsNode& node) { node.Alert(notice, std::move(call), maskClose); });
}

TipsNode::Showing TipsManager::Confirm(const std::string& notice, std::function<void()> confirm,
                                       std::function<void()> cancel) {
    return ShowOnNode([&](TipsNode& node) { node.Confirm(notice, std::move(confirm), std::move(cancel)); });
}

TipsNode::Showing TipsManager::InputWindows(const std::string& notice, const std::string& inputDefault,
                                            std::function<bool(const std::string&)> confirm,
                                            std::function<bool(const std::string&)> cancel) {
    return ShowOnNode(
        [&](TipsNode& node) { node.InputWindows(notice, inputDefault, std::move(confirm), std::move(cancel)); });
}

TipsNode::Showing TipsManager::ItemShowWindows(const std::vector<std::shared_ptr<Data::GameItem>>& items,
                                               const std::string& line, std::function<void()> afterCall,
                                               std::function<void()> cancelCall) {
    return ShowOnNode(
        [&](TipsNode& node) { node.ItemShowWindows(items, line, std::move(afterCall), std::move(cancelCall)); });
}

TipsNode::Showing TipsManager::ItemShowFunctionWin(const std::vector<std::shared_ptr<Data::GameItem>>& items,
                                                   const std::string& line,
                                                   std::function<void(const Data::GameItem&)> itemSlotFunc,
                                                   std::function<void()> cancelCall) {
    return ShowOnNode(
        [&](TipsNode& node) { node.ItemShowFunctionWin(items, line, std::move(itemSlotFunc), std::move(cancelCall)); });
}

void TipsManager::FloatMsg(const std::string& msg, engine::Color color) {
    engine::Text* text = nullptr;
    // Takes the first idle text that still exists; handles to destroyed ones are dropped on the
    // way.
    while (!floatingMsgList.empty() && !text) {
        text = floatingMsgList.front().Get();
        floatingMsgList.pop_front();
    }
    if (text) {
        text->GetNode().SetAsLastSibling();
        text->GetNode().SetActive(true);
    } else {
        engine::Node* canvas = Utils::GetCanvas();
        const engine::Node* prefab = canvas ? ResourcesLoader::LoadPrefab(kFloatTemplate) : nullptr;
        // With no canvas or no template the message goes to the log instead of the screen.
        if (!prefab) return engine::log::Error("A floating message has nowhere to show: {}", msg);
        text = engine::Instantiate(*prefab, *canvas).GetComponent<engine::Text>();
        if (!text) return engine::log::Error("The floating message template has no text");
    }
    text->SetColor(color);
    text->SetText(msg);
    engine::Node& node = text->GetNode();
    node.SetLocalPosition({0, 0});
    // Must come before the loop, which uses each handle without a check.
    std::erase_if(msgShowingList, [](const engine::Handle<engine::Text>& shown) { return !shown; });
    for (const auto& shown : msgShowingList) {
        engine::Node& older = shown->GetNode();
        // Each new message lifts those still afloat by one step. When a third arrives, the first
        // stands two steps up, the second one step, and the new one at the middle.
        older.SetLocalPosition(older.LocalPosition() + engine::Vec2{0, kFloatRise});
    }
    engine::Handle<engine::Text> held(*text);
    // Added after the loop, so that the new text is not lifted along with the older ones.
    msgShowingList.push_back(held);
    const float from = color.a;
    text->SetAlpha(from);
    // The text stays for kFloatStay, then fades over kFloatFade, and only after both does it go
    // back to the idle list.
    engine::tween::Fade(*text, kFloatEndAlpha, kFloatFade)
        .SetDelay(kFloatStay)
        .SetEase(engine::Ease::Linear)
        .OnComplete([held] {
            // If the text was destroyed while afloat, it must not join the idle list; its empty
            // handle leaves msgShowingList at the next message.
            if (!held) return;
            held->GetNode().SetActive(false);
            floatingMsgList.push_back(held);
            std::erase(msgShowingList, held);
        });
}

// ----- ExtentOfTips -----

namespace ExtentOfTips {

// Needs no dialog node and closes nothing, so it can be used while a window is open, as
// ItemShowFunctionWin does.
void Fly(const std::string& line, engine::Color color) {
    TipsManager::FloatMsg(line, color);
}

TipsNode::Showing Alert(const std::string& line, std::function<void()> a, bool maskClose) {
    return TipsManager::Alert(line, std::move(a), maskClose);
}

TipsNode::Showing Confirm(const std::string& line, std::function<void()> a, std::function<void()> cancle) {
    return TipsManager::Confirm(line, std::move(a), std::move(cancle));
}

}  // namespace ExtentOfTips
