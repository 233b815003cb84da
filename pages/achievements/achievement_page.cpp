/*
 * Fills the achievement list and the panel of total attributes from the player's record and the
 * tables. Being shown and tapping a claim button both lead to Refill, which collects the ladders,
 * loads the grid and then renews the panel. Rows are filled through callbacks that index groups_,
 * so that list has to match the count given to the grid. What a cell shows and whether a claim
 * counts is decided by the achievement rules.
 */
#include "pages/achievements/achievement_page.h"

#include <algorithm>

#include <fmt/format.h>

#include <string>

#include "engine/base/color.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/lists/infinity_scroll_view.h"
#include "foundation/screen/child_lists.h"
#include "pages/grid_rows.h"
#include "pages/items/attribute_text.h"
#include "pages/tips.h"
#include "shell/ui/screen_helpers.h"

namespace {

const engine::ComponentType<AchievementPage> kType("AchievementPage");

namespace Rules = Pages::Achievements;

/// The cup of a ladder whose target is still ahead stands in shadow.
constexpr engine::Color kReachedCup{1, 1, 1, 1};
constexpr engine::Color kAheadCup{0.55F, 0.55F, 0.55F, 0.8F};

}  // namespace

// Refill uses these handles without a check, so they have to be found before the page is first
// filled.
void AchievementPage::Awake() {
    engine::Node& page = GetNode();
    attributeTotalContent = page.At("AttributeInfo/AttributeNode/Attribute/Viewport/Content");
    noAttribute = page.At("AttributeInfo/AttributeNode/Empty");
    scroll = page.Get<InfinityScrollView>("List");
}

void AchievementPage::OnEnable() {
    Refill();
}

void AchievementPage::Refill() {
    // Replaced before the grid is loaded, since both the cell count and the row callbacks depend
    // on it. It holds pointers into the configuration tables, not copies.
    groups_ = Rules::Groups();
    Pages::LoadGrid(*scroll, scroll->GetNode().At("view/content"), groups_.size(), Rules::kCellsPerRow, scroll->itemGap,
                    [this](engine::Node& row, int index) { FillRow(row, index); });
    ShowTotal();
}

void AchievementPage::FillRow(engine::Node& row, int index) {
    Pages::FillGridRow(row, index, groups_.size(), Rules::kCellsPerRow, nullptr, [this](engine::Node& cell, size_t at) {
        // The name gives the column, not the ladder: position 5 in groups_ becomes "cell1".
        cell.SetName("cell" + std::to_string(at % Rules::kCellsPerRow));
        return FillCell(cell, *groups_[at]);
    });
}

bool AchievementPage::FillCell(engine::Node& cell, const Rules::Group& group) {
    const DataBase::RoleData& role = DataBase::GetRoleData();
    const Rules::Rung rung = Rules::ShownRung(role, group);
    // An empty ladder has no rung to show, and false leaves its cell empty.
    if (!rung.notComplete) return false;
    const PlanTable::Success& row = *rung.notComplete;
    cell.Get<engine::Text>("Name").SetText(row.AchieveName);
    cell.Get<engine::Text>("Info").SetText(rung.haveNot ? row.CompleteDesc : Rules::kAllDoneText);

    const int64_t progress = Rules::Progress(role, row);
    const float ratio = Rules::Ratio(progress, row.Count);
    // Asked separately from the ratio, which is rounded and may come out as 1 just short of a
    // large target. The button and the cup follow this exact answer.
    const bool reached = Rules::Reached(progress, row.Count);
    cell.At("btn").SetActive(reached);
    cell.Get<engine::Image>("Icon").SetColor(reached ? kReachedCup : kAheadCup);
    // A counter of 15 against 10 has a ratio of 1.5 and fills the bar to 1, while the text still
    // reads "15/10".
    cell.Get<engine::Image>("bar/val").SetFillAmount(std::min(ratio, 1.0F));
    cell.Get<engine::Text>("bar/Text").SetText(fmt::format("{}/{}", progress, row.Count));

    const engine::Handle<AchievementPage> self(this);
    // This points at the table's row, not at the local rung, so it stays usable after this call
    // returns.
    const PlanTable::Success* claimed = &row;
    Extend::Btn(cell.At("btn"), [self, claimed] {
        // The record is read at the tap: the row of the button may belong to a showing of some time ago.
        if (auto said = Rules::Claim(DataBase::GetRoleData(), *claimed)) Pages::Tips::Fly(*said);
        // The page may be gone by the time of the tap, hence the handle. The refill also follows a
        // refused claim, so a cell that no longer fits the record is brought up to date.
        if (self) self->Refill();
    });
    return true;
}

void AchievementPage::ShowTotal() {
    DataBase::RoleData& role = DataBase::GetRoleData();
    if (!role.OldAchievementAttribute) role.GetRoleAttribute();
    // Checked again after the recomputation: if there is still no total, an empty attribute set is
    // shown.
    const Data::Attribute total = role.OldAchievementAttribute ? *role.OldAchievementAttribute : Data::Attribute{};
    extendItemShowCell::PutAttributeInContentView(total, *attributeTotalContent);
    // The notice depends on the text, so it also appears when a total exists but yields no line to
    // show.
    noAttribute->SetActive(extendItemShowCell::GetAttributeText(total).empty());
}
