#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "core/config/catalogue_rows.h"
#include "core/player/role_data.h"
#include "engine/base/handle.h"
#include "engine/scene/component.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

/// The kung-fu panel, the third of the character hub ("skillList"): the learned skills, the details of the one tapped
/// last with its strengthening, and the five places of the skills that fight. The choice stays while the panel is
/// hidden; the lists are read afresh each time it is shown.
class SkillPage final : public engine::Component {
public:
    static constexpr const char* kNoSkills = "尚未习得任何武学";
    static constexpr const char* kNoSelection = "点击左侧武学查看详情";
    /// The book's glow plays at this many frames a second.
    static constexpr int kBookEffectSpeed = 20;

    /// Rebuilds the list of learned skills.
    void flashSkillPage();
    /// Redraws the five places and binds their taps.
    void loadOnPosSkill();
    /// Shows the skill's details and makes it the chosen one.
    void setSkillSelect(const PlanTable::Skill& cnf, const std::shared_ptr<Data::GameSkill>& roleSkill);

    /// The chosen skill; null while there is none.
    const std::shared_ptr<Data::GameSkill>& Selected() const { return selectSkill; }
    /// The list's row of each listed skill.
    const std::map<int32_t, engine::Handle<engine::Node>>& Rows() const { return skillNodeMap; }

private:
    void Awake() override;
    void OnEnable() override;

    void Select(int32_t skillId);
    void ClearSelection();
    void OnPosition(int32_t pos);
    void OnStrengthen();
    /// After strengthening: the details, the skill's row and the places show its new level.
    void ShowStrengthened(int32_t skillId);
    void FillRow(engine::Node& row, const Data::GameSkill& skill);

    engine::Handle<engine::Node> skillNode, listContent, posContent, emptyList, noSelection, strengthBtn;
    engine::Handle<engine::Text> skillNameText, skillExpText, skillAttributeText;
    engine::Handle<engine::Image> skillExpImgVal;
    std::map<int32_t, engine::Handle<engine::Node>> skillNodeMap;
    engine::Handle<engine::Node> lastOn;
    std::shared_ptr<Data::GameSkill> selectSkill;
};
