/*
 * Works out where the atlas of a stage stands from the role's points and the stage's tiers, and
 * words the result for the cards. StageOf does the counting; the share, name and details are then
 * read from the Stage it returns, without looking at the role again.
 */
#include "pages/map_record/map_record_rules.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/config/config_manager.h"
#include "core/player/attribute_extend.h"
#include "pages/grid_rows.h"
#include "pages/items/attribute_text.h"
#include "pages/map_rules.h"

namespace Pages::MapRecord {

namespace {

using PlanTable::ConfigManager;

constexpr float kPercent = 100;

}  // namespace

std::vector<const Tiers*> Stages() {
    std::vector<const Tiers*> stages;
    // Bound by reference, so the pointers lead into the table itself and hold only as long as its
    // entries stay in place.
    for (const auto& [stage, tiers] : ConfigManager::mapCnfListDic) stages.push_back(&tiers);
    return stages;
}

int32_t RowCount(size_t stages) {
    return Pages::GridRows(stages, kCellsPerRow);
}

// Walks the tiers upwards and stops at the first one the points do not reach. With tiers at 10, 30
// and 60 and 35 points, the first two join the total and the third becomes current with rank 3.
// With 60 points the loop runs out: the rank stays 3 and the current tier stays the first.
Stage StageOf(const DataBase::RoleData& role, const Tiers& tiers) {
    Stage stage;
    if (tiers.empty()) return stage;
    stage.thisCnf = tiers.front();
    const auto* points = role.MapRecordDic.Find(tiers.front()->Sign);
    stage.curVal = points ? *points : 0;
    for (const auto* tier : tiers) {
        ++stage.rank;
        // Points equal to the requirement count as reached.
        if (stage.curVal < tier->AtlasIntegral) {
            stage.thisCnf = tier;
            break;
        }
        Extend::Add(stage.totalAttribute, &tier->RewardAttribute, 1);
    }
    return stage;
}

float Fill(const Stage& stage) {
    // No tier, or one that asks for no points, counts as full, which also avoids a division by
    // zero.
    if (!stage.thisCnf || stage.thisCnf->AtlasIntegral <= 0) return 1;
    // 35 points towards 60 give about 0.583. Once all tiers are reached the points are measured
    // against tier 1, and the cap keeps the bar at 1.
    return std::min(static_cast<float>(stage.curVal) / static_cast<float>(stage.thisCnf->AtlasIntegral), 1.0F);
}

std::string NameText(const Stage& stage) {
    if (!stage.thisCnf) return {};
    return fmt::format("{} {}", Pages::Map::ShownName(stage.thisCnf->ShowName), stage.rank);
}

std::string BarText(float fill) {
    return fmt::format("探索度\n{:.1f}%", fill * kPercent);
}

std::string DetailsText(const Stage& stage) {
    Data::Attribute tier;
    if (stage.thisCnf) Extend::Add(tier, &stage.thisCnf->RewardAttribute, 1);
    return "本阶段属性：\n" + extendItemShowCell::GetAttributeText(tier, "\t") + "\n探索综合属性:\n" +
           extendItemShowCell::GetAttributeText(stage.totalAttribute, "\t");
}

}  // namespace Pages::MapRecord
