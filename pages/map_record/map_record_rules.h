#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/config/rows.h"
#include "core/player/role_data.h"
#include "net/records/attribute.h"

// The rules of the exploration record, apart from its page: how far each stage's atlas has come and what its reached
// tiers give. The points belong to the game core; the record only reads them.
namespace Pages::MapRecord {

inline constexpr int32_t kCellsPerRow = 3;
inline constexpr float kRowGap = 30;

using Tiers = std::vector<const PlanTable::TujianShow*>;

/// Each stage's tiers, tier 1 first, in the order of the stages.
std::vector<const Tiers*> Stages();
/// The rows of the list: one for each three stages.
int32_t RowCount(size_t stages);

/// Where one stage's atlas stands.
struct Stage {
    /// The first tier still ahead, or tier 1 once all are reached.
    const PlanTable::TujianShow* thisCnf = nullptr;
    /// The number shown beside the name: the tier ahead, or the last once all are reached.
    int32_t rank = 0;
    int32_t curVal = 0;
    /// What the reached tiers give together.
    Data::Attribute totalAttribute;
};
/// Empty tiers give a stage without a current tier.
Stage StageOf(const DataBase::RoleData& role, const Tiers& tiers);

/// The share of the way to the current tier's points, counted from 0, at most 1.
float Fill(const Stage& stage);
/// "<stage name> <rank>", the name without the blanks at its ends.
std::string NameText(const Stage& stage);
/// "探索度\n12.5%".
std::string BarText(float fill);
/// What the current tier gives, then what the reached tiers give together.
std::string DetailsText(const Stage& stage);

}  // namespace Pages::MapRecord
