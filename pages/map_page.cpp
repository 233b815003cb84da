/*
 * Draws the stages as a list of cards and lets a tap move the battle to another stage. The page
 * loads the stage rows once and gives the list a fill callback; the list hands back a view with a
 * row number, and the card on that view shows the stage. A card takes its state from the stage
 * rules, and a tap has to pass their check and a confirmation before the record changes. After a
 * move the active cards are shown again and the battle tab is switched on. The callback has to be
 * bound before the list is set up, which a flag set at the end of waking ensures.
 */
#include "pages/map_page.h"

#include <fmt/format.h>
#include <string>

#include "core/config/config_manager.h"
#include "core/player/data_base.h"
#include "core/player/role_data.h"
#include "engine/assets/sprite.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "foundation/lists/infinity_scroll_view.h"
#include "foundation/screen/child_lists.h"
#include "foundation/screen/scroll_tweens.h"
#include "pages/map_rules.h"
#include "pages/tips.h"
#include "shell/ui/resources_loader.h"
#include "shell/ui/screen_helpers.h"
#include "shell/ui/ui_manager.h"

namespace {

const engine::ComponentType<MapSlot> kSlotType("MapSlot");
const engine::ComponentType<MapPage> kPageType("MapPage");
const UIManager::Page kPage(UIManager::UIType::MapPage);

constexpr const char* kStageArt = "scene_p/stage/";
constexpr const char* kBattleButton = "battleBtn";
constexpr engine::Color kWhite{1, 1, 1, 1};

/// Puts the battle page back in front, as its button of the bottom bar does.
void ShowBattle() {
    // A missing manager, bar, button or toggle carries null down the chain, and the call then does
    // nothing.
    UIManager* manager = UIManager::GetInstance();
    engine::Node* bar = manager ? manager->btnGroup.Get() : nullptr;
    engine::Node* button = bar ? bar->Find(kBattleButton) : nullptr;
    if (auto* toggle = button ? button->GetComponent<engine::Toggle>() : nullptr) toggle->SetIsOn(true);
}

}  // namespace

// Show calls this as well as Start, because the list may fill a card before its Start has run; the
// flag makes the later call return at once.
void MapSlot::Init() {
    if (init) return;
    init = true;
    engine::Node& node = GetNode();
    titleText = &node.Get<engine::Text>("title");
    nameText = &node.Get<engine::Text>("name");
    state = &node.Get<engine::Text>("state");
    onMap = &node.At("onMap");
}

// The same card is filled again for other stages and after a move, so texts, marker and tap are
// all set anew here.
bool MapSlot::Show(const PlanTable::GameMap& stage) {
    Init();
    stage_ = &stage;
    const DataBase::RoleData& role = DataBase::GetRoleData();
    onMap->SetActive(false);

    const Pages::Map::StageState now = Pages::Map::StateOf(role, stage);
    const bool current = now == Pages::Map::StageState::Current;
    const bool bright = current || now == Pages::Map::StageState::Cleared;
    const char* color = bright ? kCurrentColor : kOtherColor;
    // Indexed by the value of StageState, so the order must stay Current, Cleared, Open, Locked; a
    // new state needs its text at the same place.
    const char* texts[] = {kCurrentText, kClearedText, kOpenText, kLockedText};
    titleText->SetText(fmt::format("<color={}>{}</color>", color, stage.Id));
    nameText->SetText(fmt::format("<color={}>{}</color>", color, Pages::Map::ShownName(stage.MapName)));
    state->SetText(texts[static_cast<int>(now)]);

    if (engine::Node* picture = GetNode().Find("picture")) {
        auto sprite = ResourcesLoader::Load<engine::Sprite>(kStageArt + std::to_string(stage.Id));
        if (auto* image = sprite ? picture->GetComponent<engine::Image>() : nullptr) {
            image->SetSprite(sprite);
            image->SetColor(kWhite);
        }
    }
    onMap->SetActive(current);
    Utils::ButtonEvent(GetNode(), [this] { Travel(); });
    return current;
}

// Three outcomes: the current stage ignores the tap, a refused stage flies the reason, and an
// allowed one asks first and moves on confirmation.
void MapSlot::Travel() const {
    if (!stage_) return;
    // The current stage is known by its id: the view that showed it may show another stage by now.
    const DataBase::RoleData& role = DataBase::GetRoleData();
    if (stage_->Id == role.CurMap) return;
    if (auto refusal = Pages::Map::CheckTravel(role, *stage_)) return Pages::Tips::Fly(*refusal);

    // The confirmation takes copies of the stage and the list instead of the card, which may have
    // been filled with another stage by the time the answer comes.
    const PlanTable::GameMap* stage = stage_;
    engine::Node* list = GetNode().Parent();
    Pages::Tips::Confirm(std::string(Pages::Map::kConfirmMove) + stage->MapName, [stage, list] {
        Pages::Map::Travel(DataBase::GetRoleData(), *stage);
        // Every card the list shows takes the new state, the marker moving with the current stage.
        if (list) {
            for (const auto& child : list->Children()) {
                auto* slot = child->GetComponent<MapSlot>();
                // Inactive children are passed over, and so are cards that have not shown a stage
                // yet. Showing a card its own stage again is enough to recolour it and move the
                // marker.
                if (slot && slot->Stage() && child->ActiveSelf()) slot->Show(*slot->Stage());
            }
        }
        ShowBattle();
    });
}

// Binds the tabs, loads the rows and gives the list its fill callback. Nothing is drawn here; the
// first drawing comes from Refresh.
void MapPage::Awake() {
    engine::Node& node = GetNode();
    engine::Node& list = node.At("mapList");
    rectScroll = &list.Get<InfinityScrollView>();
    view = &list.Get<engine::ScrollView>();

    engine::Node& tabs = list.At("bg/btnGroup");
    UtilsExtend::ReloadViewListWithOldChild(tabs, 0, [this](engine::Node& tab) {
        tab.Get<engine::Text>("Text").SetText(kMainTab);
        auto& toggle = tab.Get<engine::Toggle>();
        toggle.on_value_changed.Set(
            [this](bool on) {
                if (on) Refresh();
            },
            *this);
    });
    UtilsExtend::ReloadViewListWithOldChild(tabs, 1, [this](engine::Node& tab) {
        tab.Get<engine::Text>("Text").SetText(kWantedTab);
        auto& toggle = tab.Get<engine::Toggle>();
        // The tab is put off without notifying, so that setting up the page does not count as a
        // choice of the tab.
        toggle.SetIsOnWithoutNotify(false);
        toggle.on_value_changed.Set(
            [](bool on) {
                if (on) Pages::Tips::Fly(kComingSoon);
            },
            *this);
    });

    stages_ = PlanTable::ConfigManager::GetConfigList<PlanTable::GameMap>();
    totalCnt = static_cast<int32_t>(stages_.size());
    // The row is checked against the count because it indexes the stage rows directly; a view
    // without a card, or a row outside the range, is left as it is.
    rectScroll->OnFill = [this](engine::Node& slotView, int row) {
        auto* slot = slotView.GetComponent<MapSlot>();
        if (slot && row >= 0 && row < totalCnt) slot->Show(*stages_[row]);
    };
    rectScroll->itemGap = 1;
    // Set last: until here Refresh returns at once, so a toggle that fires during the set-up
    // cannot touch a list without its callback.
    awake_ = true;
}

void MapPage::Refresh() {
    if (!awake_ || !rectScroll) return;
    const DataBase::RoleData& role = DataBase::GetRoleData();
    rectScroll->Setup(totalCnt);
    // An empty table leaves nothing to scroll to, and the division below would be by zero.
    if (totalCnt == 0) return;
    // The share of the list that lies before the current stage, taking ids to count from 1 in list
    // order: stage 5 of 20 gives 4 / 20 = 0.2, and stage 1 gives 0.
    const float target = static_cast<float>(role.CurMap - 1) / static_cast<float>(totalCnt);
    // The list is reloaded at each step of the scroll, so that cards coming into view are filled
    // while it moves. The callback holds a handle and checks it, as the list may be gone before
    // the scroll ends.
    UtilsExtend::ScrollToX(*view, target, kScrollSeconds).OnUpdate([list = rectScroll] {
        if (list) list->InternalReload();
    });
}
