/*
 * Draws the skill panel from the player's record and turns taps into calls on the skill rules.
 * Awake caches the nodes and must run before the other methods, which use those handles unchecked;
 * OnEnable then refills the list, the places and the details of a kept choice. The methods share
 * the chosen skill: a row tap sets or clears it, a place tap puts it on or takes it off, and the
 * strengthen button feeds it an item picked from a window. After a change the views are filled
 * again from the record, not from what the rule returned.
 */
#include "pages/skills/skill_page.h"

#include <array>

#include "core/config/config_manager.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/effects/src_animator.h"
#include "foundation/screen/child_lists.h"
#include "foundation/text/rich_text.h"
#include "pages/skills/skill_rules.h"
#include "pages/tips.h"
#include "shell/ui/resources_loader.h"
#include "shell/ui/screen_helpers.h"

namespace {

const engine::ComponentType<SkillPage> kType("SkillPage");

namespace Rules = Pages::Skills;

/// The numerals on the five places.
constexpr std::array<const char*, Rules::kPositions> kPlaceNumerals = {"一", "二", "三", "四", "五"};
/// What a tab shows as: an ideographic space.
constexpr const char* kTabShown = "\u3000";

const PlanTable::Skill* SkillRow(int32_t id) {
    return PlanTable::ConfigManager::GetConfigById<PlanTable::Skill>(id);
}

// A missing child or a child without a text component is passed over silently, so a wrong path
// shows as an unfilled label, not as a failure.
void SetText(engine::Node& parent, std::string_view path, std::string text) {
    if (engine::Node* child = parent.Find(path)) {
        if (auto* label = child->GetComponent<engine::Text>()) label->SetText(std::move(text));
    }
}

/// The typeface has no tab: the passive attributes' tabs show as wide spaces, where lines may break too.
std::string Shown(std::string text) {
    // A tab is one byte and the ideographic space three in UTF-8, so the search resumes past the
    // replacement: a tab at 4 becomes bytes 4 to 6 and the next search starts at 7.
    for (size_t at = text.find('\t'); at != std::string::npos; at = text.find('\t', at)) {
        text.replace(at, 1, kTabShown);
        at += std::string_view(kTabShown).size();
    }
    return text;
}

void SetFill(engine::Node& parent, std::string_view path, float fill) {
    if (engine::Node* child = parent.Find(path)) {
        if (auto* image = child->GetComponent<engine::Image>()) image->SetFillAmount(fill);
    }
}

}  // namespace

void SkillPage::Awake() {
    engine::Node& page = GetNode();
    // The lookups below start from this node, so it has to be set first.
    skillNode = page.At("itemInfo/SkillAttribute");
    skillNameText = skillNode->Get<engine::Text>("SkillName");
    skillExpImgVal = skillNode->Get<engine::Image>("bar/val");
    skillExpText = skillNode->Get<engine::Text>("bar/Text");
    skillAttributeText = skillNode->Get<engine::Text>("Attribute");
    strengthBtn = skillNode->At("StrengthBtn");
    noSelection = page.At("itemInfo/Empty");
    listContent = page.At("bagList/view/content");
    emptyList = page.At("bagList/Empty");
    posContent = page.At("posList/posList");

    skillNode->SetActive(false);
    noSelection->SetActive(true);
    page.At("itemInfo/BookImg/effect")
        .GetOrAddComponent<SrcAnimator>()
        .SetClips(ResourcesLoader::LoadAtlas("effect_p/book"), kBookEffectSpeed, true);
    loadOnPosSkill();
    // The button keeps a handle, not a bare pointer, and tests it at the tap, so a tap that comes
    // after the page is gone does nothing.
    Extend::Btn(*strengthBtn, [page = engine::Handle<SkillPage>(this)] {
        if (page) page->OnStrengthen();
    });
}

void SkillPage::OnEnable() {
    flashSkillPage();
    loadOnPosSkill();
    // The choice stays, with what it deals against the attributes as they are now.
    if (selectSkill) {
        if (const PlanTable::Skill* cnf = SkillRow(selectSkill->SkillId)) setSkillSelect(*cnf, selectSkill);
    }
}

void SkillPage::flashSkillPage() {
    UtilsExtend::CloseAllChild(*listContent, false);
    // Rows are reused for other skills, so an entry left from the last fill could lead from one
    // skill's id to a row that now shows another.
    skillNodeMap.clear();
    const Rules::SkillList skills = Rules::ListedSkills(DataBase::GetRoleData());
    emptyList->SetActive(skills.empty());
    // The rows are reused in a new order when a skill has been learned: the mark follows the chosen skill.
    if (lastOn) lastOn->SetActive(false);
    lastOn = nullptr;
    int index = 0;
    for (const auto& skill : skills) {
        index = UtilsExtend::ReloadViewListWithOldChild(*listContent, index, [&](engine::Node& row) {
            skillNodeMap[skill->SkillId] = row;
            FillRow(row, *skill);
            const engine::Handle<SkillPage> page(this);
            Utils::ButtonEvent(row, [page, id = skill->SkillId] {
                if (page) page->Select(id);
            });
        });
    }
    // The chosen skill is the record's own, so its details show what the list shows.
    if (selectSkill && !skillNodeMap.contains(selectSkill->SkillId)) ClearSelection();
}

// Also takes over the mark: when the row belongs to the chosen skill, its "on" node becomes
// lastOn, which flashSkillPage has reset beforehand.
void SkillPage::FillRow(engine::Node& row, const Data::GameSkill& skill) {
    const PlanTable::Skill* cnf = SkillRow(skill.SkillId);
    SetText(row, "Level", Rules::LevelText(skill.Level));
    SetText(row, "Name", cnf ? cnf->Name : std::string());
    SetText(row, "Type", cnf ? Extend::SkillTypeText(cnf->SkillType) : std::string());
    SetFill(row, "bar/val", Rules::ProgressFill(skill));
    engine::Node& on = row.At("on");
    // The test is by id, not by row. With skill 12 chosen in the first row, learning skill 30 puts
    // 30 there, as the list runs from the highest id down, and 12 is marked in the second row.
    const bool chosen = selectSkill && selectSkill->SkillId == skill.SkillId;
    on.SetActive(chosen);
    if (chosen) lastOn = on;
}

// A second tap on the chosen skill drops the choice. The tap carries just an id bound when the row
// was filled, so the row, the record and the table are all looked up again, and a failure in one
// of them ends with no choice rather than with stale details.
void SkillPage::Select(int32_t skillId) {
    if (lastOn) lastOn->SetActive(false);
    if (selectSkill && selectSkill->SkillId == skillId) return ClearSelection();
    const auto* row = skillNodeMap.contains(skillId) ? skillNodeMap.at(skillId).Get() : nullptr;
    const auto* learned = DataBase::GetRoleData().RoleSkills.Find(skillId);
    const PlanTable::Skill* cnf = SkillRow(skillId);
    if (!row || !learned || !*learned || !cnf) return ClearSelection();
    lastOn = row->At("on");
    lastOn->SetActive(true);
    setSkillSelect(*cnf, *learned);
}

void SkillPage::ClearSelection() {
    if (lastOn) lastOn->SetActive(false);
    lastOn = nullptr;
    selectSkill = nullptr;
    skillNode->SetActive(false);
    noSelection->SetActive(true);
}

// The details and the choice change together here, and a null skill clears both. The mark in the
// list is left to the caller.
void SkillPage::setSkillSelect(const PlanTable::Skill& cnf, const std::shared_ptr<Data::GameSkill>& roleSkill) {
    if (!roleSkill) return ClearSelection();
    skillNode->SetActive(true);
    noSelection->SetActive(false);
    // `roleSkill` may refer to selectSkill itself, as it does when called from OnEnable, so
    // selectSkill must not be reset before this line.
    selectSkill = roleSkill;
    skillExpImgVal->SetFillAmount(Rules::ProgressFill(*roleSkill));
    skillExpText->SetText(Rules::ProgressText(*roleSkill));
    skillNameText->SetText(Rules::NameText(cnf, *roleSkill));
    const auto total = DataBase::GetRoleData().GetRoleAttribute();
    skillAttributeText->SetText(Shown(Rules::AttributeText(cnf, *roleSkill, total ? *total : Data::Attribute{})));
}

// Places count from 1 to kPositions while the numerals' array counts from 0, hence the `pos - 1`
// below. A place whose stored skill is no longer in the record is drawn as empty.
void SkillPage::loadOnPosSkill() {
    const DataBase::RoleData& role = DataBase::GetRoleData();
    int index = 0;
    for (int32_t pos = 1; pos <= Rules::kPositions; ++pos) {
        index = UtilsExtend::ReloadViewListWithOldChild(*posContent, index, [&](engine::Node& view) {
            view.SetName("pos" + std::to_string(pos));
            SetText(view, "seal/index", kPlaceNumerals[pos - 1]);
            const int32_t* id = role.PosSkillList.Find(pos);
            const auto* learned = id ? role.RoleSkills.Find(*id) : nullptr;
            if (learned && *learned) {
                const PlanTable::Skill* cnf = SkillRow((*learned)->SkillId);
                SetText(view, "name", cnf ? cnf->Name : std::string());
                SetText(view, "level", Rules::LevelText((*learned)->Level));
            } else {
                SetText(view, "name", UtilsExtend::ColorText(Rules::kEmptyPosition, Rules::kEmptyPositionColor));
                SetText(view, "level", "");
            }
            const engine::Handle<SkillPage> page(this);
            Utils::ButtonEvent(view, [page, pos] {
                if (page) page->OnPosition(pos);
            });
        });
    }
}

// The same tap puts on or takes off, as TapPosition decides from what the place holds. Its result
// is not needed, because the places are redrawn from the record either way.
void SkillPage::OnPosition(int32_t pos) {
    if (!selectSkill) return Pages::Tips::Fly(Rules::kNoSkillChosen);
    Rules::TapPosition(DataBase::GetRoleData(), pos, selectSkill->SkillId);
    loadOnPosSkill();
}

void SkillPage::OnStrengthen() {
    if (!selectSkill) return Pages::Tips::Fly(Rules::kNoSkillToStrengthen);
    // The id is copied because the choice may change before an item is picked; the strengthening
    // stays with the skill it was started for.
    const int32_t skillId = selectSkill->SkillId;
    if (auto refusal = Rules::CheckStrengthen(DataBase::GetRoleData(), skillId)) {
        // An empty refusal means the skill is not learned, and it ends the tap without a message.
        if (!refusal->empty()) Pages::Tips::Fly(*refusal);
        return;
    }
    const engine::Handle<SkillPage> page(this);
    Pages::Tips::PickItem(
        Rules::Materials(DataBase::GetRoleData()), Rules::kPickTitle, [page, skillId](const Data::GameItem& picked) {
            // The rule runs before the page is tested: the record is strengthened even if the page
            // has gone, and just the redraw is skipped.
            const auto gained = Rules::Strengthen(DataBase::GetRoleData(), skillId, picked.Uid, picked.ItemId);
            if (gained && page) page->ShowStrengthened(skillId);
        });
}

void SkillPage::ShowStrengthened(int32_t skillId) {
    const auto* learned = DataBase::GetRoleData().RoleSkills.Find(skillId);
    if (!learned || !*learned) return;
    const Data::GameSkill& skill = **learned;
    // Another skill may have been chosen while the window was open. Its details then stay, while
    // the strengthened skill's row and places are still updated.
    if (selectSkill && selectSkill->SkillId == skillId) {
        if (const PlanTable::Skill* cnf = SkillRow(skillId)) setSkillSelect(*cnf, *learned);
    }
    if (const auto row = skillNodeMap.find(skillId); row != skillNodeMap.end() && row->second) {
        SetText(*row->second, "Level", Rules::LevelText(skill.Level));
        SetFill(*row->second, "bar/val", Rules::ProgressFill(skill));
    }
    // The places show the level too.
    loadOnPosSkill();
}
