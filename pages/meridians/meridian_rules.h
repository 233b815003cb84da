#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/config/training_rows.h"
#include "core/player/role_data.h"
#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "net/records/attribute.h"

// The rules of the meridians, apart from the chart that offers them. Training stars pay for meridian points, two a
// star, shared by all three groups; a point is added one at a time and never taken back. The budget is worked out
// from the exercises whenever it is needed and never stored.
namespace Pages::Meridians {

inline constexpr int32_t kPointsPerStar = 2;
/// A point opens the points that need it once it holds this many.
inline constexpr int32_t kPremisePoints = 5;
inline constexpr int32_t kGroups = 3;
/// The chart is a grid of five rows and five columns, with this gap between cells.
inline constexpr int32_t kGridSide = 5;
inline constexpr float slotGapX = 40;

inline constexpr const char* kPremiseShort = "前置经脉最低需要5点";
inline constexpr const char* kNoPoints = "没有剩余点数了";
inline constexpr const char* kFull = "经脉上限";
inline constexpr const char* kLeftPoints = "剩余点数:{}\n点击查看";
inline constexpr const char* kHowToEarn = "练功等级每颗星获得2点";
inline constexpr const char* kPerPoint = "每点增加属性:";
inline constexpr const char* kLevelText = "{}/{}";

/// Two points for every star of every exercise.
int32_t MaxPoints(const DataBase::RoleData& role);
/// The points put into meridian points, in all groups.
int32_t UsedPoints(const DataBase::RoleData& role);
int32_t LevelOf(const DataBase::RoleData& role, int32_t point);

/// The points of one group, in table order.
std::vector<const PlanTable::Pulse*> GroupOf(int32_t group);

/// Why no point can be added to `point` now; none when one can. The tests run in this order: the point it needs has
/// too few, none are left, it is full. `max` is the budget as the point panel took it when it opened; without it, the
/// budget now.
std::optional<std::string> CheckAdd(const DataBase::RoleData& role, const PlanTable::Pulse& point,
                                    std::optional<int32_t> max = std::nullopt);
/// Adds one point when the rules allow it; false, changing nothing, when they refuse.
bool AddPoint(DataBase::RoleData& role, const PlanTable::Pulse& point, std::optional<int32_t> max = std::nullopt);

/// Row and column of the point's cell, 1 to 5 each; a part that is no number counts 0.
struct Cell {
    int32_t row = 0;
    int32_t column = 0;
};
Cell CellOf(const PlanTable::Pulse& point);
/// The side of a cell that fits the grid into an area of this size.
float SlotSize(engine::Vec2 area);
/// The centre of a cell from the top left of the grid's area, y down being negative.
engine::Vec2 CellCentre(Cell cell, float slotSize);

/// The point's colour: gold when full, white when it holds points or is where a group starts, else grey.
engine::Color SlotColor(const DataBase::RoleData& role, const PlanTable::Pulse& point);
/// The colour of a point that has just taken one: white, also when that filled it, for the press to show against the
/// gold of the points filled before; it turns gold with the next drawing of its group.
engine::Color AddedColor();
/// The colour of the line from a point to the one it needs: dim until that one has opened it, then white, and gold
/// once the point itself holds a point.
engine::Color LineColor(const DataBase::RoleData& role, const PlanTable::Pulse& point);

/// What one point adds.
Data::Attribute PerPoint(const PlanTable::Pulse& point);
/// The points left, never below 0: points spent under an earlier budget stay spent.
std::string LeftPointsText(const DataBase::RoleData& role);
std::string LevelText(const DataBase::RoleData& role, const PlanTable::Pulse& point);

}  // namespace Pages::Meridians
