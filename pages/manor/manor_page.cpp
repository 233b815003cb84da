/*
 * Shows the manor from the player record and writes the player's choices back through
 * Pages::Manor. Awake finds the nodes and starts the production tick; Start fills the building
 * list and selects the first building, and from then on a building's toggle loads its product list
 * and level panel. A change goes to the record first, and the views it touches are then filled
 * again from there. curSelectBuildTp ties the servant sliders to the building on display.
 * Callbacks that stay behind on buttons, toggles, questions or the tick hold handles and test
 * them, because the page may be gone when they run.
 */
#include "pages/manor/manor_page.h"

#include <fmt/format.h>
#include <cmath>
#include <string>

#include "core/config/config_manager.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "foundation/lists/infinity_scroll_view.h"
#include "foundation/screen/child_lists.h"
#include "foundation/screen/event_trigger.h"
#include "foundation/time/calendar.h"
#include "pages/grid_rows.h"
#include "pages/items/item_slot.h"
#include "pages/manor/manor_rules.h"
#include "pages/tips.h"
#include "shell/ui/resources_loader.h"
#include "shell/ui/screen_helpers.h"
#include "shell/ui/ui_manager.h"

namespace {

const engine::ComponentType<DongFuPage> kType("DongFuPage");
const UIManager::Page kPage(UIManager::UIType::DongFu);

namespace Manor = Pages::Manor;

// The building id completes the path: building 4 uses "scene_p/building/4".
constexpr const char* kBuildingArt = "scene_p/building/";
/// A building not yet raised stands in the place as a faint outline of itself.
constexpr engine::Color kUnbuilt{0.55F, 0.52F, 0.48F, 0.55F};
constexpr engine::Color kBuilt{1, 1, 1, 1};
constexpr int32_t kCostSlotSize = 72;
constexpr int32_t kStorageSlotSize = 80;
/// The two tabs under the level panel and what each shows.
struct PanelTab {
    const char* tab;
    const char* panel;
    /// The goods may have changed under the other tab: an upgrade pays with them.
    bool refillsStorage;
};
constexpr PanelTab kPanelTabs[] = {{"tabs/produce", "BuildInSide", false}, {"tabs/store", "MyStorage", true}};

// Null both when the path leads nowhere and when the node there has no Text, so SetText quietly
// skips a label that an entry's template lacks.
engine::Text* TextAt(engine::Node& node, std::string_view path) {
    engine::Node* child = node.Find(path);
    return child ? child->GetComponent<engine::Text>() : nullptr;
}

void SetText(engine::Node& node, std::string_view path, std::string text) {
    if (engine::Text* label = TextAt(node, path)) label->SetText(std::move(text));
}

}  // namespace

void DongFuPage::Awake() {
    engine::Node& page = GetNode();
    buildListNode = page.At("BuildList/listOfMaterial/view/content");
    buildInsideContentNode = page.At("BuildInSide/listOfMaterial/view/content");
    engine::Node& levelUp = page.At("BuildLevelUp");
    buildRequireLayout = levelUp.At("BuildRequire");
    buildNameText = levelUp.Get<engine::Text>("BuildName");
    peopleCountTextNode = levelUp.Get<engine::Text>("PeopleNode/PeopleCount");
    buildButton = levelUp.At("Build");
    topLevelNode = levelUp.At("TopLevel");
    costTitleNode = levelUp.At("CostTitle");
    noProductNode = page.At("BuildInSide/Empty");
    noProductText = page.Get<engine::Text>("BuildInSide/Empty");
    storageScroll = page.Get<InfinityScrollView>("MyStorage/Content");
    storageEmpty = page.At("MyStorage/Empty");
    for (const PanelTab& tab : kPanelTabs) {
        auto& toggle = page.Get<engine::Toggle>(tab.tab);
        const engine::Handle<engine::Node> shown(page.At(tab.panel));
        const engine::Handle<DongFuPage> self(this);
        toggle.on_value_changed.Add(
            [shown, self, refills = tab.refillsStorage](bool on) {
                if (shown) shown->SetActive(on);
                // Only switching the tab on refills; switching it off also reports here, with `on`
                // false.
                if (on && refills && self) self->LoadStorage();
            },
            toggle);
    }

    DataBase::RoleData& role = DataBase::GetRoleData();
    // Comes before anything reads the counts, because the pool sum adds them as they are: with a
    // pool of 10, a stored -5 beside a 10 would sum to 5 and leave five servants free that do not
    // exist.
    Manor::RepairServants(role);
    // The tick makes up the time since the last production, the time that the game was closed among it.
    const engine::Handle<DongFuPage> self(this);
    UIManager::NewRoundTask(kTickMills, [self](TaskHelper::GameTaskCell& cell) {
        // The task is not owned by the page, so the first round that finds the page gone has to
        // end it.
        if (!self) {
            cell.Cancel();
            return;
        }
        self->Tick();
    });
}

void DongFuPage::Start() {
    started_ = true;
    // Has to come first: it fills the entries that Child(0) takes from and sets the toggle
    // listener that loads a building once its toggle goes on.
    LoadBuildingList();
    // The template may have the first building on already, and a toggle that is on says nothing when it is switched
    // on again: select it by hand then.
    engine::Node& first = buildListNode->Child(0);
    auto& toggle = first.Get<engine::Toggle>();
    if (toggle.IsOn()) {
        LoadBuildInside(Manor::buildIdName[0].id);
        LoadBuildLevelInfo(Manor::buildIdName[0].id);
    } else {
        // Going from off to on runs the listener, which loads both the products and the level
        // panel.
        toggle.SetIsOn(true);
    }
    FlashWorkCount();
    LoadStorage();
}

void DongFuPage::OnEnable() {
    // Before Start has run there is nothing to do, as Start loads the storage itself. Later
    // showings need the refill, because Tick does not redraw a hidden page.
    if (started_) LoadStorage();
}

void DongFuPage::Tick() {
    DataBase::RoleData& role = DataBase::GetRoleData();
    const auto yields = Manor::Produce(role, UtilsExtend::CurTimeOfSeconds());
    // Visibility is tested only after Produce, so a hidden page still makes goods and uses up
    // inputs; it only goes without the notices and the redraw. Testing it earlier would stop
    // production whenever the page is closed.
    if (yields.empty() || !GetNode().ActiveInHierarchy()) return;
    for (const Manor::Yield& yield : yields) {
        // A product id is also an item id. Without an item row there is no name to show, so the
        // notice is left out, though the goods were made.
        if (const auto* item = PlanTable::ConfigManager::GetConfigById<PlanTable::Item>(yield.product)) {
            Pages::Tips::Fly(fmt::format("{} * {}", item->Name, yield.count));
        }
    }
    LoadStorage();
}

void DongFuPage::LoadBuildingList() {
    int index = 0;
    for (const Manor::Building& building : Manor::buildIdName) {
        const int32_t id = building.id;
        index = UtilsExtend::ReloadViewListWithOldChild(*buildListNode, index, [this, id](engine::Node& entry) {
            ShowBuilding(entry, id);
            auto& toggle = entry.Get<engine::Toggle>();
            // The filling function uses `this` only while the list is being filled, but the
            // toggle's listener stays behind on the entry and so needs a handle.
            const engine::Handle<DongFuPage> self(this);
            // Set rather than Add, because this method runs again after each upgrade over the same
            // entries, and added listeners would load the building several times per click.
            toggle.on_value_changed.Set(
                [self, id](bool on) {
                    // Picking another building also reports the old toggle going off; only the one
                    // going on may load.
                    if (!on || !self) return;
                    self->LoadBuildInside(id);
                    self->LoadBuildLevelInfo(id);
                },
                toggle);
        });
    }
}

void DongFuPage::ShowBuilding(engine::Node& entry, int32_t building) {
    const DataBase::RoleData& role = DataBase::GetRoleData();
    const int32_t level = Manor::Level(role, building);
    SetText(entry, "name", Manor::BuildingName(building));
    SetText(entry, "cnt", fmt::format("Lv.{}", level));
    if (engine::Node* picture = entry.Find("picture")) {
        if (auto* image = picture->GetComponent<engine::Image>()) {
            image->SetSprite(kBuildingArt + std::to_string(building));
            image->SetColor(level > 0 ? kBuilt : kUnbuilt);
        }
    }
    if (engine::Node* servants = entry.Find("servants")) {
        const int32_t working = Manor::ServantsOfBuilding(role, building);
        // The badge is hidden while nobody works there, yet its count is still written, so it is
        // right whenever it shows.
        servants->SetActive(working > 0);
        SetText(*servants, "count", fmt::format("×{}", working));
    }
}

void DongFuPage::ShowServantsOf(int32_t building) {
    // Entries stand in the order of buildIdName, so building 7 is child 6. An id outside the table
    // gives 12, one past the last building, and the test below also covers a list with fewer
    // children.
    const auto at = std::ranges::find(Manor::buildIdName, building, &Manor::Building::id) - Manor::buildIdName.begin();
    if (at < buildListNode->ChildCount()) ShowBuilding(buildListNode->Child(static_cast<int>(at)), building);
}

std::pair<int32_t, int32_t> DongFuPage::FlashWorkCount() {
    const auto pool = Manor::GetWorkUseAndTotal(DataBase::GetRoleData());
    peopleCountTextNode->SetText(Manor::PeopleCountText(pool.first, pool.second));
    return pool;
}

void DongFuPage::LoadBuildLevelInfo(int32_t tp) {
    const DataBase::RoleData& role = DataBase::GetRoleData();
    buildNameText->SetText(Manor::TitleText(tp, Manor::Level(role, tp)));
    const PlanTable::Build* next = Manor::NextRow(role, tp);
    topLevelNode->SetActive(next == nullptr);
    costTitleNode->SetActive(next != nullptr);
    // At the top level nothing is left to buy: the button goes, and the cost slots left from the
    // building shown before are closed.
    if (!next) {
        buildButton->SetActive(false);
        UtilsExtend::CloseAllChild(*buildRequireLayout, false);
        return;
    }
    buildButton->SetActive(true);
    if (const engine::Node* slotTemplate = ResourcesLoader::getItemSlotPrefab()) {
        int index = 0;
        for (const std::string& cell : next->ItemNeed) {
            index = UtilsExtend::ReloadViewListWithOldChild(*buildRequireLayout, index, *slotTemplate,
                                                            [&cell](engine::Node& view) {
                                                                auto& slot = view.Get<ItemSlot>();
                                                                slot.SetSize(kCostSlotSize, kCostSlotSize);
                                                                slot.Show(cell);
                                                            });
        }
        // With an empty cost the loop above never ran, so slots left from another building have to
        // be closed here.
        if (index == 0) UtilsExtend::CloseAllChild(*buildRequireLayout, false);
    }
    const engine::Handle<DongFuPage> self(this);
    // The id is captured by value, so a click asks about the building that this panel was loaded
    // for.
    Extend::Btn(*buildButton, [self, tp] {
        if (self) self->AskRaise(tp);
    });
}

void DongFuPage::AskRaise(int32_t building) {
    // CheckRaise has three answers: no value means the upgrade may go ahead, a text is the reason
    // to show, and an empty text refuses without a word.
    if (auto refusal = Manor::CheckRaise(DataBase::GetRoleData(), building)) {
        if (!refusal->empty()) Pages::Tips::Fly(*refusal);
        return;
    }
    const engine::Handle<DongFuPage> self(this);
    Pages::Tips::Confirm(Manor::kAskRaise, [self, building] {
        // The record is fetched again when the answer comes instead of keeping a reference across
        // the wait.
        DataBase::RoleData& role = DataBase::GetRoleData();
        // The goods may have gone into production while the question stood.
        if (auto refusal = Manor::CheckRaise(role, building)) {
            if (!refusal->empty()) Pages::Tips::Fly(*refusal);
            return;
        }
        Manor::Raise(role, building);
        // The upgrade is already in the record by now and holds even if the page has gone; only
        // the redraw needs the page.
        if (!self) return;
        // Only the gatehouse's level changes the size of the pool; other upgrades leave this text
        // as it is.
        if (building == Manor::kGatehouse) self->FlashWorkCount();
        // The new level may unlock a product and lift the slider limit, the panel needs the next
        // cost, the list shows the level, and the storage may have lost what was paid.
        self->LoadBuildInside(building);
        self->LoadBuildLevelInfo(building);
        self->LoadBuildingList();
        self->LoadStorage();
    });
}

void DongFuPage::LoadBuildInside(int32_t tp) {
    // Slider listeners compare their own building with this value, so one left on an entry of
    // another building changes nothing.
    curSelectBuildTp = tp;
    const DataBase::RoleData& role = DataBase::GetRoleData();
    const auto products = Manor::Products(role, tp);
    const int32_t most = Manor::WorkerLimit(role, tp);
    int index = 0;
    for (const PlanTable::Create* product : products) {
        const int32_t id = product->Id;
        const int32_t seconds = product->Times;
        index = UtilsExtend::ReloadViewListWithOldChild(*buildInsideContentNode, index, [&](engine::Node& entry) {
            entry.SetName("product" + std::to_string(id));
            SetText(entry, "Name", product->BuildingName);
            if (engine::Node* icon = entry.Find("IconBg/Icon")) {
                if (auto* image = icon->GetComponent<engine::Image>()) {
                    image->SetSprite(ResourcesLoader::LoadItemImg(id));
                }
            }
            // A copy for the click listener, which outlives this loop and must own its list.
            const std::vector<std::string> inputs = product->ItemNeed;
            UtilsExtend::OnEvent(entry.At("Name"), UtilsExtend::EventTriggerType::PointerClick,
                                 [inputs](const engine::PointerEvent&) {
                                     if (inputs.empty()) return;
                                     Pages::Tips::ShowItems(Extend::GetItemList(inputs), Manor::kInputsTitle);
                                 });
            const int32_t servants = Manor::Servants(role, id);
            auto& slider = entry.Get<engine::Slider>("PeopleRate");
            // A reused entry still carries the listener of the product it showed before. It goes
            // before the range changes, as a lower maximum could move the old value and report it
            // as a choice of the player.
            slider.on_value_changed.Clear();
            slider.SetWholeNumbers(true);
            // The maximum comes before the value, so that a count of 12 is not held to a smaller
            // maximum left by the product shown before.
            slider.SetMaxValue(static_cast<float>(most));
            slider.SetValueWithoutNotify(static_cast<float>(servants));
            SetText(entry, "People", Manor::PeopleText(servants));
            SetText(entry, "Speed", Manor::SpeedText(servants, seconds));
            const engine::Handle<DongFuPage> self(this);
            const engine::Handle<engine::Node> view(entry);
            const engine::Handle<engine::Slider> bar(slider);
            slider.on_value_changed.Set(
                [self, view, bar, tp, id, seconds](float value) {
                    if (!self || !view || !bar || tp != self->curSelectBuildTp) return;
                    const auto wanted = static_cast<int32_t>(std::trunc(value));
                    // The rules may grant fewer than asked, for the slider's maximum knows the
                    // building's limit but not how many servants are free. What follows must
                    // therefore use the returned count, not the slider's value.
                    const int32_t count = Manor::SetServants(DataBase::GetRoleData(), tp, id, wanted);
                    // Moves the bar back to the granted count; without notifying, as a reported
                    // change would run this listener again from within itself.
                    if (static_cast<float>(count) != value) bar->SetValueWithoutNotify(static_cast<float>(count));
                    SetText(*view, "People", Manor::PeopleText(count));
                    SetText(*view, "Speed", Manor::SpeedText(count, seconds));
                    // The shared total and the building's badge depend on this count too. The
                    // other sliders keep their values, since only this product's servants changed.
                    self->FlashWorkCount();
                    self->ShowServantsOf(tp);
                },
                slider);
        });
    }
    // Without products the loop never ran, and the entries of the building shown before would stay
    // visible.
    if (index == 0) UtilsExtend::CloseAllChild(*buildInsideContentNode, false);
    noProductNode->SetActive(index == 0);
    // An empty list has two reasons: products that a higher level will unlock, or a building that
    // makes nothing at any level.
    noProductText->SetText(Manor::MakesAnything(tp) ? kLockedProductText : kNoProductText);
}

void DongFuPage::LoadStorage() {
    // Replaced before the grid is loaded, because the row filler reads storage_ by index and the
    // row count comes from its size. Keeping the list as a member also leaves it in place for rows
    // filled after this call returns.
    storage_ = Manor::Storage(DataBase::GetRoleData());
    storageEmpty->SetActive(storage_.empty());
    Pages::LoadGrid(*storageScroll, storageScroll->GetNode().At("view/content"), storage_.size(), kStorageSlotsPerRow,
                    kStorageRowGap, [this](engine::Node& row, int index) {
                        Pages::FillItemRow(row, index, storage_, kStorageSlotsPerRow, kStorageSlotSize);
                    });
}
