/*
 * Holds the rules of the meridian points: how many are earned and spent, when one may be added,
 * and how slots and lines are placed and coloured. Earned points come from the stars of the
 * trained skills, spent ones from the level map, and neither sum is stored, so both are counted
 * anew when asked for. Adding a point goes through the check first and refreshes the totals
 * afterwards.
 */
#include "pages/meridians/meridian_rules.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/config/cell.h"
#include "core/config/config_manager.h"
#include "core/player/attribute_extend.h"
#include "foundation/bytes/color_hex.h"
#include "foundation/saturating.h"
#include "pages/training/training_rules.h"

namespace Pages::Meridians {
namespace {

using PlanTable::ConfigManager;

constexpr engine::Color kGold{1, 0.922F, 0.016F, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kGrey{0.5F, 0.5F, 0.5F, 1};
constexpr const char* kDimLine = "273858";

}  // namespace

int32_t MaxPoints(const DataBase::RoleData& role) {
    int32_t points = 0;
    for (const auto& [id, info] : role.KongFuLevel) {
        // Entries without data, or whose id the training table lacks, earn nothing.
        if (!info || !ConfigManager::GetConfigById<PlanTable::LianGong>(id)) continue;
        points = SaturatingAdd(points, Training::Stars(info->Level) * kPointsPerStar);
    }
    return points;
}

int32_t UsedPoints(const DataBase::RoleData& role) {
    int32_t used = 0;
    // A negative level counts as 0 and cannot give points back: levels 3, -2 and 4 use 7. The sum
    // saturates instead of overflowing.
    for (const auto& [id, level] : role.PulseLevelMap) used = SaturatingAdd(used, std::max(level, 0));
    return used;
}

// A point absent from the map has level 0; looking it up does not add it.
int32_t LevelOf(const DataBase::RoleData& role, int32_t point) {
    const int32_t* level = role.PulseLevelMap.Find(point);
    return level ? *level : 0;
}

std::vector<const PlanTable::Pulse*> GroupOf(int32_t group) {
    std::vector<const PlanTable::Pulse*> points;
    for (const PlanTable::Pulse* point : ConfigManager::GetConfigList<PlanTable::Pulse>()) {
        if (point->Group == group) points.push_back(point);
    }
    return points;
}

// Gives the first reason that applies: the premise, then the budget, then the point's own limit.
// Without a given budget the points earned now are counted.
std::optional<std::string> CheckAdd(const DataBase::RoleData& role, const PlanTable::Pulse& point,
                                    std::optional<int32_t> max) {
    if (point.Premise != 0 && LevelOf(role, point.Premise) < kPremisePoints) return std::string(kPremiseShort);
    if (UsedPoints(role) >= max.value_or(MaxPoints(role))) return std::string(kNoPoints);
    if (LevelOf(role, point.Id) >= point.Limit) return std::string(kFull);
    return std::nullopt;
}

bool AddPoint(DataBase::RoleData& role, const PlanTable::Pulse& point, std::optional<int32_t> max) {
    // A refusal leaves the record untouched.
    if (CheckAdd(role, point, max)) return false;
    role.PulseLevelMap[point.Id] = LevelOf(role, point.Id) + 1;
    // After the new level is stored, since the totals are to include it.
    Training::RefreshTotals(role);
    return true;
}

Cell CellOf(const PlanTable::Pulse& point) {
    const PlanTable::Cell cell(point.Ranks);
    return {cell.Int(0), cell.Int(1)};
}

float SlotSize(engine::Vec2 area) {
    const float side = static_cast<float>(kGridSide);
    // The narrower direction decides, so the slots stay square and fit both ways. With five to a
    // side and a gap of 10, an area of 600 by 500 gives min(110, 90) = 90; an area too small for
    // the gaps gives 0.
    return std::max(0.0F, std::min((area.x - side * slotGapX) / side, (area.y - side * slotGapX) / side));
}

// Columns and rows count from 1, and y falls as rows go down. With slots of 90 and a gap of 10 the
// step is 100, so column 2, row 3 lies at (145, -245).
engine::Vec2 CellCentre(Cell cell, float slotSize) {
    const float step = slotSize + slotGapX;
    return {static_cast<float>(cell.column - 1) * step + slotSize / 2,
            -(static_cast<float>(cell.row - 1) * step + slotSize / 2)};
}

engine::Color SlotColor(const DataBase::RoleData& role, const PlanTable::Pulse& point) {
    const int32_t level = LevelOf(role, point.Id);
    // The limit is tested first, so a full point is gold whatever its default.
    if (level >= point.Limit) return kGold;
    if (level > 0 || point.Default) return kWhite;
    return kGrey;
}

engine::Color AddedColor() {
    return kWhite;
}

engine::Color LineColor(const DataBase::RoleData& role, const PlanTable::Pulse& point) {
    static const engine::Color grayColor = UtilsExtend::HexToColor(kDimLine);
    // Dim while the premise is short of points, white once the point is open, gold when it holds a
    // point itself.
    if (LevelOf(role, point.Premise) < kPremisePoints) return grayColor;
    return LevelOf(role, point.Id) >= 1 ? kGold : kWhite;
}

Data::Attribute PerPoint(const PlanTable::Pulse& point) {
    Data::Attribute attribute;
    Extend::Add(attribute, &point.Attribute, 1);
    return attribute;
}

std::string LeftPointsText(const DataBase::RoleData& role) {
    // Kept from going below zero: 10 earned and 12 spent show 0.
    return fmt::format(fmt::runtime(kLeftPoints), std::max(MaxPoints(role) - UsedPoints(role), 0));
}

std::string LevelText(const DataBase::RoleData& role, const PlanTable::Pulse& point) {
    return fmt::format(fmt::runtime(kLevelText), LevelOf(role, point.Id), point.Limit);
}

}  // namespace Pages::Meridians
