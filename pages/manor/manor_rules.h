#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/config/economy_rows.h"
#include "core/player/role_data.h"

// The rules of the manor, apart from its page: the twelve buildings and their levels, the servants that the gatehouse
// gives and the sliders spread over the products, and the production that turns passing time into goods. All of it
// lives in the player record; the times are whole seconds on the device's clock, so the time that the game was closed
// is produced at the first tick after the next start.
namespace Pages::Manor {

struct Building {
    int32_t id;
    const char* name;
};

/// The buildings in the order of the page.
inline constexpr std::array<Building, 12> buildIdName{{
    {1, "门房"},
    {2, "点账房"},
    {3, "库房"},
    {4, "农田"},
    {5, "后山"},
    {6, "药圃"},
    {7, "选矿场"},
    {8, "伐木场"},
    {9, "冶炼厂"},
    {10, "尚药局"},
    {11, "狩猎司"},
    {12, "加工坊"},
}};
/// The building whose level sets the size of the servant pool.
inline constexpr int32_t kGatehouse = 1;

inline constexpr const char* kShortText = "所需升级材料不足";
inline constexpr const char* kAskRaise = "确定升级该建筑吗？";
inline constexpr const char* kInputsTitle = "需要下列材料生产该产品";

/// "", for an id that is not one of the buildings.
const char* BuildingName(int32_t building);
/// "需 {0} 提升至 {1} 级".
std::string NeedOtherText(int32_t otherBuilding, int32_t level);
/// "{0} Lv.{1}".
std::string TitleText(int32_t building, int32_t level);
/// "家丁数量: {0}/{1}".
std::string PeopleCountText(int32_t assigned, int32_t pool);
/// "{0}人".
std::string PeopleText(int32_t servants);
/// "产出:{0}/{1}秒 ".
std::string SpeedText(int32_t servants, int32_t seconds);

/// 0 for a building never raised.
int32_t Level(const DataBase::RoleData& role, int32_t building);
/// The servants at work (the sum over the products) and the pool that the gatehouse gives.
std::pair<int32_t, int32_t> GetWorkUseAndTotal(const DataBase::RoleData& role);
/// The servants still free; never below 0.
int32_t FreeServants(const DataBase::RoleData& role);

/// The row of the building's next level: its cost and the building that must be ahead. Null at the top level, and
/// for a stored level that the table does not reach.
const PlanTable::Build* NextRow(const DataBase::RoleData& role, int32_t building);
/// Why the building cannot be raised now; none when it can.
std::optional<std::string> CheckRaise(const DataBase::RoleData& role, int32_t building);
/// Raises the building one level and pays for it, once the check passes again: production runs on under the
/// question and may have used up the cost. False, changing nothing, when it does not.
bool Raise(DataBase::RoleData& role, int32_t building);

/// How many servants one product of the building may take at its present level.
int32_t WorkerLimit(const DataBase::RoleData& role, int32_t building);
/// The products that the building's levels so far have unlocked, in level order.
std::vector<const PlanTable::Create*> Products(const DataBase::RoleData& role, int32_t building);
/// Whether any level of the building unlocks a product.
bool MakesAnything(int32_t building);
/// The building whose level unlocks the product; 0 for none.
int32_t BuildingOf(int32_t product);
/// The servants on the product, or on all of a building's products.
int32_t Servants(const DataBase::RoleData& role, int32_t product);
int32_t ServantsOfBuilding(const DataBase::RoleData& role, int32_t building);

/// Puts up to `wanted` servants on a product of `building`, within the building's limit and the servants free, and
/// returns the count set. The product's clock is left alone: once servants are back on a product that stood idle, the
/// next tick counts every batch since its last production for the new count.
int32_t SetServants(DataBase::RoleData& role, int32_t building, int32_t product, int32_t wanted);
/// Counts below 0, which an old or edited save may hold, become 0.
void RepairServants(DataBase::RoleData& role);

/// What one tick made of one product.
struct Yield {
    int32_t product = 0;
    int64_t count = 0;
};
/// The production tick at `now`: each product with servants yields one piece per servant and whole batch since its
/// last production, and consumes its inputs for all of them, or makes nothing of that interval when the bag cannot
/// cover them. A clock that went back restarts. The yields go into the bag, with their icons flying.
std::vector<Yield> Produce(DataBase::RoleData& role, int64_t now);

/// The manor products in the bag, in bag order. Stands for productMap: an entry is a product when the Create table
/// has a row of its id, which the table answers itself.
ItemList Storage(const DataBase::RoleData& role);

}  // namespace Pages::Manor
