/*
 * Draws one group of meridian points as a grid of slots joined by lines, and spends points through
 * a panel of the training page. A drawing takes slot views from a pool, notes which point each one
 * shows, hides the spare views and then draws the lines from those notes. A tap on a slot opens
 * the panel, whose button checks the rules, adds a point and runs a callback that updates just the
 * parts that a single point changes. The views are found once, on waking or at the first drawing,
 * whichever comes first.
 */
#include "pages/meridians/meridian_page.h"

#include <array>
#include <string>

#include "core/config/config_manager.h"
#include "core/player/data_base.h"
#include "core/player/role_data.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "foundation/geometry/paths.h"
#include "pages/items/attribute_text.h"
#include "pages/meridians/meridian_rules.h"
#include "pages/tips.h"
#include "pages/training/training_page.h"
#include "shell/ui/screen_helpers.h"

namespace {

namespace Rules = Pages::Meridians;

const engine::ComponentType<RoleGiftPage> kType("RoleGiftPage");

// The place in the list gives the group: "btn1" at index 0 shows group 1.
constexpr std::array<const char*, Rules::kGroups> kTabs{"btn1", "btn2", "btn3"};
/// One attribute a line: a line broken inside one would part its name from its value.
constexpr const char* kLineBreak = "\n";

}  // namespace

void RoleGiftPage::Awake() {
    Init();
}

// Run by Awake and again by each drawing, since a drawing may be asked for before Awake; the flag
// lets the body run once.
void RoleGiftPage::Init() {
    if (init) return;
    init = true;
    engine::Node& page = GetNode();
    // The info panel belongs to the parent, so the chart has to sit directly under the training
    // page.
    engine::Node& training = *page.Parent();
    giftLayout = page.At("GiftLayout");
    slotNode = giftLayout->At("slot");
    lineNode = giftLayout->At("line");
    leftPointText = page.Get<engine::Text>("LeftPointText");
    infoPage = training.At("info2");
    pulseList = PlanTable::ConfigManager::GetConfigList<PlanTable::Pulse>();

    Extend::Btn(leftPointText->GetNode(), [] { Pages::Tips::Alert(Rules::kHowToEarn); });
    // The button holds a handle to the panel and tests it, rather than relying on the chart.
    Extend::Btn(infoPage->At("bg"), [page = engine::Handle<engine::Node>(*infoPage)] {
        if (page) page->SetActive(false);
    });
    // Measured once from the layout as it is now; a later change of its size does not reach the
    // slots.
    sizeOfSlot = Rules::SlotSize(giftLayout->Size());
    for (size_t i = 0; i < kTabs.size(); ++i) {
        auto& tab = page.Get<engine::Toggle>("btnGroup/" + std::string(kTabs[i]));
        const auto group = static_cast<int32_t>(i + 1);
        tab.on_value_changed.Set(
            [this, group](bool on) {
                if (on) FlashLayoutContent(group);
            },
            *this);
    }
}

void RoleGiftPage::OnEnable() {
    // Training may have earned points since the chart was last drawn.
    FlashLayoutContent(group_);
}

int32_t RoleGiftPage::GetMaxPoint() const {
    return Rules::MaxPoints(DataBase::GetRoleData());
}

// Returns the pooled view at the index, makes a new one in place of a view that is gone, or
// appends one. The index must not lie beyond the end of the pool, which holds because callers
// count up from 0.
engine::Node& RoleGiftPage::TakeView(std::vector<engine::Handle<engine::Node>>& views, size_t index,
                                     const engine::Node& model) {
    if (index < views.size() && views[index]) return *views[index];
    engine::Node& view = engine::Instantiate(model, *giftLayout);
    if (index < views.size()) {
        views[index] = view;
    } else {
        views.emplace_back(view);
    }
    return view;
}

void RoleGiftPage::FlashLayoutContent(int32_t tp) {
    Init();
    group_ = tp;
    const DataBase::RoleData& role = DataBase::GetRoleData();
    // Emptied first, so that SlotOf does not find points of the group shown before, whose views
    // are about to be reused.
    slotNodeMap.clear();
    shown_.clear();
    ShowLeftPoints();

    size_t used = 0;
    for (const PlanTable::Pulse* cnf : pulseList) {
        if (cnf->Group != tp) continue;
        // The view at this place may have shown another point, so name, size, position, texts,
        // colour and tap are all set again.
        engine::Node& slot = TakeView(slotCollection, used++, *slotNode);
        slot.SetName("point" + std::to_string(cnf->Id));
        slot.SetSize({sizeOfSlot, sizeOfSlot});
        slot.SetAnchoredPosition(Rules::CellCentre(Rules::CellOf(*cnf), sizeOfSlot));
        slot.SetActive(true);
        slot.Get<engine::Text>("Text").SetText(cnf->Name);
        slot.Get<engine::Text>("Level").SetText(Rules::LevelText(role, *cnf));
        slot.Get<engine::Image>().SetColor(Rules::SlotColor(role, *cnf));
        slotNodeMap[cnf->Id] = slot;
        shown_.push_back(cnf);
        const int32_t id = cnf->Id;
        // The tap keeps the id and looks the row up when it is pressed; a row that is no longer
        // there makes it do nothing.
        Extend::Btn(slot, [this, id] {
            const auto* row = PlanTable::ConfigManager::GetConfigById<PlanTable::Pulse>(id);
            if (!row) return;
            OpenInfoPage(*row, DataBase::GetRoleData(), [this, id] {
                if (const auto* added = PlanTable::ConfigManager::GetConfigById<PlanTable::Pulse>(id))
                    AfterPlus(*added);
            });
        });
    }
    // A group of 12 points after one of 15 leaves three views over, which are hidden and kept for
    // later.
    for (size_t i = used; i < slotCollection.size(); ++i) {
        if (slotCollection[i]) slotCollection[i]->SetActive(false);
    }
    // Last, because the lines need the slots placed and entered in the map.
    FlashLine();
}

// Can run alone after a point is added, as it reuses the line views from the first one on and
// reads the positions of the slots already placed.
void RoleGiftPage::FlashLine() {
    const DataBase::RoleData& role = DataBase::GetRoleData();
    size_t used = 0;
    for (const PlanTable::Pulse* cnf : shown_) {
        // A premise of 0 means that the point needs no other.
        if (cnf->Premise == 0) continue;
        const engine::Node* from = SlotOf(cnf->Id);
        const engine::Node* to = SlotOf(cnf->Premise);
        // A line needs both ends among the slots shown; a premise in another group has no slot
        // here, and no line is drawn.
        if (!from || !to) continue;
        engine::Node& line = TakeView(lineCollection, used++, *lineNode);
        line.SetActive(true);
        // Beneath the points.
        line.SetAsFirstSibling();
        const engine::Vec2 start = from->LocalPosition();
        const engine::Vec2 end = to->LocalPosition();
        // The line sits at the middle between its ends and is turned to their direction: slots at
        // (0, 0) and (100, 0) put it at (50, 0).
        line.SetLocalPosition((start + end) * 0.5F);
        line.SetRotation(UtilsExtend::AngleByVector(start, end).EulerZ());
        line.Get<engine::Image>().SetColor(Rules::LineColor(role, *cnf));
    }
    for (size_t i = used; i < lineCollection.size(); ++i) {
        if (lineCollection[i]) lineCollection[i]->SetActive(false);
    }
}

engine::Node* RoleGiftPage::SlotOf(int32_t point) const {
    const auto found = slotNodeMap.find(point);
    return found == slotNodeMap.end() ? nullptr : found->second.Get();
}

// Fills the panel with what a single point gives and binds its button to this point and this
// record.
void RoleGiftPage::OpenInfoPage(const PlanTable::Pulse& cnf, DataBase::RoleData& roleData,
                                std::function<void()> afterPlus) {
    infoPage->SetActive(true);
    infoPage->Get<engine::Text>("info/attribute")
        .SetText(std::string(Rules::kPerPoint) + kLineBreak +
                 extendItemShowCell::GetAttributeText(Rules::PerPoint(cnf), kLineBreak));
    infoPage->Get<engine::Text>("info/slot/name").SetText(cnf.Name);
    const int32_t id = cnf.Id;
    // A reset of the save replaces the live record while the panel may stay open: the button keeps the one it
    // was given. Each press counts against the budget as it stood when the panel opened.
    std::shared_ptr<DataBase::RoleData> live = DataBase::GetRoleDataShared();
    // Shared ownership is taken only when the caller's record is the live one. For another record
    // the button holds a bare pointer, and the caller must keep that record alive as long as the
    // button can be pressed.
    if (live.get() != &roleData) live = nullptr;
    DataBase::RoleData* role = &roleData;
    const int32_t max = Rules::MaxPoints(roleData);
    Extend::Btn(infoPage->At("info/btn"), [id, live, role, max, afterPlus = std::move(afterPlus)] {
        const auto* row = PlanTable::ConfigManager::GetConfigById<PlanTable::Pulse>(id);
        if (!row) return;
        // Asked here for the reason to show; AddPoint makes the same check again with the same
        // budget before it changes anything.
        if (auto refusal = Rules::CheckAdd(*role, *row, max)) return Pages::Tips::Fly(*refusal);
        Rules::AddPoint(*role, *row, max);
        if (afterPlus) afterPlus();
    });
}

// Expects the point to be added already. The left points, the lines, this slot and the totals are
// brought up to date without drawing the whole group again.
void RoleGiftPage::AfterPlus(const PlanTable::Pulse& cnf) {
    const DataBase::RoleData& role = DataBase::GetRoleData();
    ShowLeftPoints();
    FlashLine();
    // The player may have turned to another group while the panel was open; the point then has no
    // slot, and the other updates still apply.
    if (engine::Node* slot = SlotOf(cnf.Id)) {
        slot->Get<engine::Image>().SetColor(Rules::AddedColor());
        slot->Get<engine::Text>("Level").SetText(Rules::LevelText(role, cnf));
    }
    FlashPulseAttribute();
}

void RoleGiftPage::ShowLeftPoints() {
    leftPointText->SetText(Rules::LeftPointsText(DataBase::GetRoleData()));
}

void RoleGiftPage::FlashPulseAttribute() {
    DataBase::RoleData& role = DataBase::GetRoleData();
    // The stored totals are computed when the record holds none, and the line below relies on them
    // being there.
    if (!role.OldPulseAttribute) role.GetRoleAttribute();
    if (engine::Node* training = GetNode().Parent()) StrengthBody::ShowTotals(*role.OldPulseAttribute, *training);
}
