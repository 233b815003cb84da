/*
 * Draws the furnace screen from the role record and leaves the rules of brewing to the functions
 * of Pages::Drug. Awake looks up the nodes and resumes a stored brew; OnEnable refills both lists
 * each time the page is shown. A recipe's button goes through Brew and checkMaterialCanStart to
 * StartCountdown, whose repeating task calls Tick until the brew is due and CollectShown ends it.
 * The brew itself is never stored here, so Tick reads the record afresh and notices when it was
 * collected or replaced elsewhere. Callbacks that may outlive the page hold a Handle and test it
 * first.
 */
#include "pages/alchemy/drug_page.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/config/cell.h"
#include "core/config/config_manager.h"
#include "core/player/role_data.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/effects/motions.h"
#include "foundation/effects/src_animator.h"
#include "foundation/lists/infinity_scroll_view.h"
#include "foundation/screen/child_lists.h"
#include "foundation/time/calendar.h"
#include "pages/alchemy/drug_rules.h"
#include "pages/grid_rows.h"
#include "pages/items/item_slot.h"
#include "pages/tips.h"
#include "shell/ui/resources_loader.h"
#include "shell/ui/screen_helpers.h"
#include "shell/ui/ui_manager.h"

namespace {

const engine::ComponentType<DrugPage> kType("DrugPage");

namespace Rules = Pages::Drug;

constexpr int32_t kMaterialSlot = 60;
constexpr int kMaterialNameSize = 18;
constexpr int32_t kProductSlot = 80;
// Matched by position with the strings of Rules::Cells. FillRecipe indexes those cells by this
// array's size, so the two must stay equally long.
constexpr std::array<const char*, 3> kNeedNodes{"need1", "need2", "need3"};
// Paired by index with kRateButtons: "btn1" brews 1 batch and "btn5" brews 5. A new rate needs an
// entry in both arrays.
constexpr std::array<int32_t, 2> kRates{1, 5};
constexpr std::array<const char*, 2> kRateButtons{"btn1", "btn5"};
constexpr const char* kFireAtlas = "effect_p/furnaceFire";
constexpr const char* kSmokeAtlas = "effect_p/furnaceSmoke";
constexpr int kFireFps = 12;
constexpr int kSmokeFps = 8;

// Seconds, the unit in which StartBrew stores the end of a brew and Remaining subtracts from it.
int64_t Now() {
    return UtilsExtend::CurTimeOfSeconds();
}

// A missing node or an empty atlas leaves the picture as it was, since the fire and smoke are
// decoration that the page can do without.
void Animate(engine::Node* node, const char* atlas, int fps) {
    if (!node) return;
    const ResourcesLoader::Sprites& frames = ResourcesLoader::LoadAtlas(atlas);
    if (!frames.empty()) node->GetOrAddComponent<SrcAnimator>().SetClips(frames, fps, true);
}

}  // namespace

void DrugPage::Awake() {
    engine::Node& page = GetNode();
    engine::Node& furnace = page.At("drugPow");
    auto& rolling = furnace.At("effect").GetOrAddComponent<Rolling>();
    rolling.z = true;
    rolling.perAngle = kRollingSpeed;
    effect = rolling;
    flames = furnace.Find("burn");
    if (flames) {
        Animate(flames->Find("fire"), kFireAtlas, kFireFps);
        Animate(flames->Find("smoke"), kSmokeAtlas, kSmokeFps);
    }
    // Puts the furnace at rest whatever state the scene was saved in. It needs effect and flames,
    // so it follows their lookup, and it precedes the resume below, which may light the fire
    // again.
    SetBurning(false);
    drugMakeTimeBar = page.Get<engine::Image>("timeBar/val");
    drugMakeTimeText = page.Get<engine::Text>("timeBar/value");
    danLuLevel = furnace.Get<engine::Text>("Level");
    materialScroll = page.Get<InfinityScrollView>("materialList/listOfMaterial");
    materialContent = page.At("materialList/listOfMaterial/view/content");
    noMaterial = page.Find("materialList/Empty");
    combineScroll = page.Get<InfinityScrollView>("combineList/listOfMaterial");
    combineContent = page.At("combineList/listOfMaterial/view/content");
    noRecipe = page.Find("combineList/Empty");
    materialScroll->Setup();
    combineScroll->Setup();

    cnfList = PlanTable::ConfigManager::GetConfigList<PlanTable::Synthesis>();
    drugMakeTimeText->SetText(Rules::kIdleText);
    drugMakeTimeBar->SetFillAmount(0);

    // A brew of an earlier run goes on from its stored end, or is collected at once when that has passed.
    DataBase::RoleData& role = DataBase::GetRoleData();
    if (Rules::Running(role)) {
        // The stored end is corrected before the time left is read. With a brew of 600 seconds, an
        // end at 5000 and the clock at 1000, the end moves to 1600 and the countdown starts at 600
        // instead of 4000.
        Rules::KeepEndInReach(role, Now());
        SetBurning(true);
        drugMakeTimeBar->SetFillAmount(1);
        // An end already passed gives 0, and the first Tick then collects within this call. That
        // may refill both lists, so the scrolls, texts and bar have to be ready by now. The bar
        // measures from here: a brew of 600 seconds resumed with 150 left starts with a full bar.
        StartCountdown(std::max<int64_t>(Rules::Remaining(role, Now()), 0));
    }
    const engine::Handle<DrugPage> self(this);
    Extend::Btn(page.At("adBtn"), [self] {
        if (self) self->AdvertFinish();
    });
    ShowLevel();
    Extend::Btn(danLuLevel->GetNode(), [self] {
        if (self) self->AskUpgrade();
    });
}

// The bag and the furnace's level may have changed while the page was hidden. CollectShown also
// relies on this, as it skips the lists when the page is not on screen.
void DrugPage::OnEnable() {
    loadMaterialPage();
    loadCombineList();
}

// Hiding the page leaves the countdown alone; it is cancelled here, by Tick or by CollectShown.
void DrugPage::OnDestroy() {
    if (countdown_) countdown_->Cancel();
}

// Read from the turning effect and not from the record, so it tells what is shown. Without the
// effect it is false, even if the flames are lit.
bool DrugPage::Burning() const {
    return effect && effect->Enabled();
}

void DrugPage::SetBurning(bool on) {
    // The ring of fire shows only while it turns.
    if (effect) {
        effect->SetEnabled(on);
        effect->GetNode().SetActive(on);
    }
    if (flames) flames->SetActive(on);
}

// At level 3 the text reads "Lv.3 +".
void DrugPage::ShowLevel() {
    danLuLevel->SetText(fmt::format(fmt::runtime(Rules::kLevelText), DataBase::GetRoleData().LianDanLuLevel));
}

// The row filler reads materials_ through the page, so the list is replaced before the grid gets
// its new size.
void DrugPage::loadMaterialPage() {
    materials_ = Rules::Materials(DataBase::GetRoleData());
    if (noMaterial) noMaterial->SetActive(materials_.empty());
    Pages::LoadGrid(*materialScroll, *materialContent, materials_.size(), kSlotsPerRow, kRowGap,
                    [this](engine::Node& row, int index) { FillMaterialRow(row, index); });
}

void DrugPage::FillMaterialRow(engine::Node& row, int index) {
    Pages::FillItemRow(row, index, materials_, kSlotsPerRow, kMaterialSlot, [](ItemSlot& slot, const auto&) {
        slot.FitSmall(kMaterialSlot).ClickEventOpenDialog();
        // Five a row leave the names less room than the bag has.
        if (slot.itemName) slot.itemName->SetFontSize(kMaterialNameSize);
    });
}

void DrugPage::loadCombineList() {
    listed_ = Rules::Listed(DataBase::GetRoleData().LianDanLuLevel);
    if (noRecipe) noRecipe->SetActive(listed_.empty());
    // An empty list returns early: the scroll is set to zero rows and the old children are closed,
    // as no fill will redraw them.
    if (listed_.empty()) {
        combineScroll->Setup(0);
        UtilsExtend::CloseAllChild(*combineContent, false);
        return;
    }
    // Set before the scroll learns its new size, so that a row filled from then on is drawn from
    // the new listed_.
    combineScroll->OnFill = [this](engine::Node& row, int index) { FillRecipe(row, index); };
    combineScroll->itemGap = kRowGap;
    combineScroll->Setup(static_cast<int>(listed_.size()));
    combineScroll->InternalReload();
}

void DrugPage::FillRecipe(engine::Node& row, int index) {
    // A row index beyond the present list is ignored, leaving the row as it is.
    if (index < 0 || static_cast<size_t>(index) >= listed_.size()) return;
    const PlanTable::Synthesis& recipe = *listed_[static_cast<size_t>(index)];
    engine::Node& holder = row.At("slot");
    engine::Node* product = holder.Find("item");
    // Rows are drawn more than once. The slot is created on the first fill and named "item" so
    // that later fills find it; without the name each redraw would add another slot on top.
    if (!product) {
        const engine::Node* slotTemplate = ResourcesLoader::getItemSlotPrefab();
        if (!slotTemplate) return;
        product = &engine::Instantiate(*slotTemplate, holder);
        product->SetName("item");
    }
    product->Get<ItemSlot>().SetSize(kProductSlot, kProductSlot).Show(recipe.Item).ClickEventOpenDialog();

    const std::vector<std::string> cells = Rules::Cells(recipe);
    for (size_t k = 0; k < kNeedNodes.size(); ++k) {
        engine::Node& cellNode = row.At(kNeedNodes[k]);
        // A cell "1203#4" shows the picture of item 1203 and "× 4". The amount is for one batch,
        // whichever button is tapped later.
        const PlanTable::Cell cell(cells[k]);
        if (auto* image = cellNode.GetComponent<engine::Image>()) {
            image->SetSprite(ResourcesLoader::LoadItemImg(cell.Int(0)));
        }
        cellNode.Get<engine::Text>("Text").SetText("× " + std::string(cell.Text(1)));
    }
    engine::Node& once = row.At(kRateButtons[0]);
    // The dot tells only that one batch is covered; a running brew does not remove it. The row may
    // have shown another recipe before, so the dot is switched off explicitly as well.
    if (Rules::Covered(DataBase::GetRoleData(), recipe, 1)) {
        Extend::SetOnRedDot(once);
    } else {
        Extend::SetRedDotOff(once);
    }
    const engine::Handle<DrugPage> self(this);
    for (size_t k = 0; k < kRates.size(); ++k) {
        // The button keeps the recipe's id instead of the row's index, so a tap brews what was
        // drawn even if listed_ has been rebuilt since.
        Extend::Btn(row.At(kRateButtons[k]), [self, id = recipe.Id, rate = kRates[k]] {
            if (self) self->Brew(id, rate);
        });
    }
}

// Turns the id back into a table row and ignores an id without one. A shortage is answered here
// with the text that CheckBrew would give; the next method checks again because it can also be
// called from outside.
void DrugPage::Brew(int32_t recipeId, int32_t rate) {
    const auto* recipe = PlanTable::ConfigManager::GetConfigById<PlanTable::Synthesis>(recipeId);
    if (!recipe) return;
    if (!Rules::Covered(DataBase::GetRoleData(), *recipe, rate)) return Pages::Tips::Fly(Rules::kShortText);
    checkMaterialCanStart(*recipe, rate);
}

void DrugPage::checkMaterialCanStart(const PlanTable::Synthesis& cnf, int32_t rate) {
    DataBase::RoleData& role = DataBase::GetRoleData();
    if (auto refusal = Rules::CheckBrew(role, cnf, rate)) return Pages::Tips::Fly(*refusal);
    const auto seconds = Rules::StartBrew(role, cnf, rate, Now());
    // CheckBrew does not look at the rate, while StartBrew refuses one below 1. In that case
    // nothing has been taken and the page stays as it was.
    if (!seconds) return;
    Pages::Tips::Fly(Rules::kStartedText);
    SetBurning(true);
    loadMaterialPage();
    loadCombineList();
    drugMakeTimeBar->SetFillAmount(1);
    // Comes last because a brew of 0 seconds is collected inside this call. Lighting the furnace
    // or filling the bar afterwards would leave it burning with no brew.
    StartCountdown(*seconds);
}

// Cancels the former task so that one countdown runs at a time, and ticks at once so that the text
// does not wait for the first interval. The span is at least 1 because Tick divides by it.
void DrugPage::StartCountdown(int64_t seconds) {
    if (countdown_) countdown_->Cancel();
    span_ = std::max<int64_t>(seconds, 1);
    Tick();
    // The first Tick may already have collected the brew, and then there is nothing to count down.
    if (!Rules::Running(DataBase::GetRoleData())) return;
    const engine::Handle<DrugPage> self(this);
    countdown_ = UIManager::NewRoundTask(kTickMills, [self](TaskHelper::GameTaskCell& task) {
        if (!self) return task.Cancel();
        self->Tick();
    });
}

void DrugPage::Tick() {
    DataBase::RoleData& role = DataBase::GetRoleData();
    if (!Rules::Running(role)) {
        // Collected by an advert, or the record was replaced.
        if (countdown_) countdown_->Cancel();
        SetBurning(false);
        drugMakeTimeText->SetText(Rules::kIdleText);
        drugMakeTimeBar->SetFillAmount(0);
        return;
    }
    // A clock set back while the page is open holds the brew back no longer than the brew itself.
    if (Rules::KeepEndInReach(role, Now())) span_ = std::max<int64_t>(Rules::Remaining(role, Now()), 1);
    const int64_t left = Rules::Remaining(role, Now());
    if (left <= 0) return CollectShown();
    // With 150 of 600 seconds left the bar stands at 0.25. The clamp matters when the clock goes
    // back a little: a brew resumed with 100 seconds left may then have 150, which would give 1.5,
    // although its end is still within reach.
    drugMakeTimeBar->SetFillAmount(std::clamp(static_cast<float>(left) / static_cast<float>(span_), 0.0F, 1.0F));
    drugMakeTimeText->SetText(UtilsExtend::GetDay(left));
}

// Reached from Tick when the brew is due and from AdvertFinish after Finish has collected it. In
// the second case the output is already empty, so Collect grants nothing more and only the display
// is reset.
void DrugPage::CollectShown() {
    if (countdown_) countdown_->Cancel();
    Rules::Collect(DataBase::GetRoleData());
    drugMakeTimeText->SetText(Rules::kIdleText);
    drugMakeTimeBar->SetFillAmount(0);
    SetBurning(false);
    if (GetNode().ActiveInHierarchy()) {
        loadMaterialPage();
        loadCombineList();
    }
}

void DrugPage::AdvertFinish() {
    if (!Rules::Running(DataBase::GetRoleData())) return Pages::Tips::Fly(Rules::kNoBrewText);
    const engine::Handle<DrugPage> self(this);
    DataBase::GetAdTimeData([self](Data::AdFlashTimeData& counters) {
        DataBase::RoleData& role = DataBase::GetRoleData();
        // Asked again although the method began with the same question: the brew may have ended by
        // the time the counters arrive, and the day's limit can only be checked with them.
        if (auto refusal = Rules::CheckFinish(role, counters)) return Pages::Tips::Fly(*refusal);
        // The mark is taken before the advert plays. The brew may end and another start meanwhile,
        // and Finish uses the mark to leave that other brew alone.
        Pages::Tips::GetAd([self, mark = Rules::MarkOf(role)] {
            // The counters of the record in play now, which a login may have replaced meanwhile.
            DataBase::RoleData& current = DataBase::GetRoleData();
            if (Rules::Finish(current, current.AdCounters(), mark).empty()) return;
            // The reward is granted whether or not the page still exists; only the redraw needs
            // it.
            if (self) self->CollectShown();
        });
    });
}

// Shows the price of the next level, and pays only on confirmation. The callback fetches the
// record and checks again, since the bag may have changed while the dialog was open. At level 3
// the title names level 4.
void DrugPage::AskUpgrade() {
    const DataBase::RoleData& role = DataBase::GetRoleData();
    const auto* next = Rules::NextLevel(role);
    if (!next) return Pages::Tips::Fly(Rules::kTopLevelText);
    const engine::Handle<DrugPage> self(this);
    Pages::Tips::ShowItems(Extend::GetItemList(next->ItemNeed),
                           fmt::format(fmt::runtime(Rules::kUpgradeTitle), role.LianDanLuLevel + 1), [self] {
                               DataBase::RoleData& current = DataBase::GetRoleData();
                               if (auto refusal = Rules::CheckUpgrade(current)) return Pages::Tips::Fly(*refusal);
                               Rules::Upgrade(current);
                               if (!self) return;
                               // The level decides which recipes are listed and the price came out
                               // of the bag, so all three displays are stale after an upgrade.
                               self->ShowLevel();
                               self->loadMaterialPage();
                               self->loadCombineList();
                           });
}
