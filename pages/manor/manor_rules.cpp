/*
 * Works out the manor's state from the player record and the building and product tables, and
 * makes the changes to it. A building's stored level picks its table row, and from the rows come
 * the next cost, the servant limit, the pool and the unlocked products. SetServants keeps the
 * counts within those bounds; Produce later turns them and the time kept per product into goods.
 * Sums and products of counts saturate, so a very long absence cannot wrap an amount into a
 * negative one.
 */
#include "pages/manor/manor_rules.h"

#include <fmt/format.h>
#include <algorithm>
#include <unordered_map>

#include "core/config/cell.h"
#include "core/config/config_manager.h"
#include "foundation/saturating.h"

namespace Pages::Manor {

namespace {

using PlanTable::ConfigManager;

// Null for an unknown building as well as for a level without a row; callers turn that into 0 or
// "no next level".
const PlanTable::Build* RowAt(int32_t building, int32_t level) {
    const auto* levels = ConfigManager::buildTypeMap.Find(building);
    if (!levels) return nullptr;
    const auto* row = levels->Find(level);
    return row ? *row : nullptr;
}

/// Product to the building that unlocks it, from the building table.
const std::unordered_map<int32_t, int32_t>& ProductBuildings() {
    // Built once, at the first call, so the building table must be loaded by then; rows loaded
    // later would not be seen.
    static const std::unordered_map<int32_t, int32_t> byProduct = [] {
        std::unordered_map<int32_t, int32_t> map;
        for (const auto& [building, levels] : ConfigManager::buildTypeMap) {
            for (const auto& [level, row] : levels) {
                // Product 0 means that the level unlocks nothing. try_emplace keeps the first
                // building met, should two rows name the same product.
                if (row && row->Product != 0) map.try_emplace(row->Product, building);
            }
        }
        return map;
    }();
    return byProduct;
}

/// The count of each input cell times `amount`, per item id and in 64 bits.
std::vector<std::pair<int64_t, int64_t>> Inputs(const PlanTable::Create& row, int64_t amount) {
    std::vector<std::pair<int64_t, int64_t>> inputs;
    for (const std::string& text : row.ItemNeed) {
        const PlanTable::Cell cell(text);
        // An input needs both an id and a count; a shorter cell is passed over.
        if (cell.size() < 2) continue;
        inputs.emplace_back(cell.Long(0), SaturatingMultiply(cell.Long(1), amount));
    }
    return inputs;
}

}  // namespace

const char* BuildingName(int32_t building) {
    const auto* found = std::ranges::find(buildIdName, building, &Building::id);
    return found == buildIdName.end() ? "" : found->name;
}

std::string NeedOtherText(int32_t otherBuilding, int32_t level) {
    return fmt::format("需 {} 提升至 {} 级", BuildingName(otherBuilding), level);
}

std::string TitleText(int32_t building, int32_t level) {
    return fmt::format("{} Lv.{}", BuildingName(building), level);
}

std::string PeopleCountText(int32_t assigned, int32_t pool) {
    return fmt::format("家丁数量: {}/{}", assigned, pool);
}

std::string PeopleText(int32_t servants) {
    return fmt::format("{}人", servants);
}

std::string SpeedText(int32_t servants, int32_t seconds) {
    return fmt::format("产出:{}/{}秒 ", servants, seconds);
}

int32_t Level(const DataBase::RoleData& role, int32_t building) {
    const auto* level = role.BuildingLevel.Find(building);
    return level ? *level : 0;
}

std::pair<int32_t, int32_t> GetWorkUseAndTotal(const DataBase::RoleData& role) {
    int32_t assigned = 0;
    // One pool serves all buildings, so the sum runs over every product, not just those of one
    // building.
    for (const auto& [product, servants] : role.BuildingPeople) assigned = SaturatingAdd(assigned, servants);
    const auto* row = RowAt(kGatehouse, Level(role, kGatehouse));
    return {assigned, row ? row->Capacity : 0};
}

int32_t FreeServants(const DataBase::RoleData& role) {
    const auto [assigned, pool] = GetWorkUseAndTotal(role);
    // With 12 assigned and a pool of 10 this gives 0, not -2.
    return std::max(pool - assigned, 0);
}

const PlanTable::Build* NextRow(const DataBase::RoleData& role, int32_t building) {
    return RowAt(building, Level(role, building) + 1);
}

std::optional<std::string> CheckRaise(const DataBase::RoleData& role, int32_t building) {
    const PlanTable::Build* next = NextRow(role, building);
    // At the top the page offers no upgrade at all; nothing is said.
    if (!next) return std::string();
    if (!DataBase::CheckItemEnough(next->ItemNeed)) return std::string(kShortText);
    // The other building must already have reached the level being bought: going to level 5 needs
    // it at 5 or more. The materials are checked first, so a shortage hides this reason.
    if (next->UnlockNeed > 0 && Level(role, next->UnlockNeed) < next->Levels) {
        return NeedOtherText(next->UnlockNeed, next->Levels);
    }
    return std::nullopt;
}

bool Raise(DataBase::RoleData& role, int32_t building) {
    if (CheckRaise(role, building)) return false;
    // Fetched before the level is written, since NextRow would afterwards return the row one level
    // further on and charge its cost. It cannot be null here, because CheckRaise refuses when
    // there is no next row.
    const PlanTable::Build* next = NextRow(role, building);
    role.BuildingLevel[building] = next->Levels;
    DataBase::TakeItemFromPackage(next->ItemNeed);
    return true;
}

int32_t WorkerLimit(const DataBase::RoleData& role, int32_t building) {
    const auto* row = RowAt(building, Level(role, building));
    // A building without a row at its level takes no servants, and a negative table value counts
    // as 0.
    return row ? std::max(row->Worker, 0) : 0;
}

std::vector<const PlanTable::Create*> Products(const DataBase::RoleData& role, int32_t building) {
    std::vector<const PlanTable::Create*> products;
    const auto* levels = ConfigManager::buildTypeMap.Find(building);
    if (!levels) return products;
    const int32_t level = Level(role, building);
    for (const auto& [at, row] : *levels) {
        if (!row || row->Product == 0 || row->Levels > level) continue;
        // A product that has no row of its own in the product table is left out, so callers get no
        // null entries.
        if (const auto* product = ConfigManager::GetConfigById<PlanTable::Create>(row->Product)) {
            products.push_back(product);
        }
    }
    return products;
}

bool MakesAnything(int32_t building) {
    return std::ranges::any_of(ProductBuildings(), [building](const auto& entry) { return entry.second == building; });
}

int32_t BuildingOf(int32_t product) {
    const auto& map = ProductBuildings();
    const auto found = map.find(product);
    return found == map.end() ? 0 : found->second;
}

int32_t Servants(const DataBase::RoleData& role, int32_t product) {
    const auto* servants = role.BuildingPeople.Find(product);
    return servants ? std::max(*servants, 0) : 0;
}

int32_t ServantsOfBuilding(const DataBase::RoleData& role, int32_t building) {
    int32_t servants = 0;
    for (const auto& [product, count] : role.BuildingPeople) {
        // Counts of 0 or less are skipped, so they cannot lower the badge's number.
        if (count > 0 && BuildingOf(product) == building) servants = SaturatingAdd(servants, count);
    }
    return servants;
}

int32_t SetServants(DataBase::RoleData& role, int32_t building, int32_t product, int32_t wanted) {
    const int32_t before = Servants(role, product);
    // The product's own servants count as available to it. With a building limit of 8, a pool of
    // 10 and 9 assigned, 4 of them here, one is free: min(8, 1 + 4) = 5, so asking for 7 sets 5
    // and asking for 2 sets 2.
    const int32_t limit = std::min(WorkerLimit(role, building), SaturatingAdd(FreeServants(role), before));
    const int32_t count = std::clamp(wanted, 0, std::max(limit, 0));
    role.BuildingPeople[product] = count;
    return count;
}

void RepairServants(DataBase::RoleData& role) {
    for (auto& [product, servants] : role.BuildingPeople) servants = std::max(servants, 0);
}

std::vector<Yield> Produce(DataBase::RoleData& role, int64_t now) {
    std::vector<Yield> yields;
    // A copy: adding the yields may count achievements and so on, but must not upset this walk.
    const auto people = role.BuildingPeople;
    for (const auto& [product, servants] : people) {
        if (servants <= 0) continue;
        const auto* row = ConfigManager::GetConfigById<PlanTable::Create>(product);
        if (!row) continue;
        // Creates the entry with 0 for a product never worked before. The first tick then only
        // starts its clock and makes nothing, rather than counting from time zero.
        int64_t& last = role.BuildProductTimeSec[product];
        if (last == 0 || now < last) {
            last = now;
            continue;
        }
        // A row without a positive time makes no batches, which also avoids dividing by zero.
        const int64_t batches = row->Times > 0 ? (now - last) / row->Times : 0;
        // The clock stays put until a whole batch is done. Moving it at each tick would keep a
        // product that takes longer than the tick from ever finishing.
        if (batches == 0) continue;
        // Moved before the bag is checked, so an interval without enough inputs is given up, not
        // tried again at the next tick.
        last = now;
        // Three servants over 25 seconds at 10 seconds a batch finish two batches, 6 pieces.
        const int64_t amount = SaturatingMultiply<int64_t>(servants, batches);
        // All or nothing: the inputs must cover the whole amount, or none are taken. Products
        // later in the walk find the bag as the earlier ones left it.
        if (!DataBase::CheckItemEnough(amount, row->ItemNeed)) continue;
        for (const auto& [item, count] : Inputs(*row, amount)) DataBase::TakeItemFromPackage(item, count);
        role.AddItemToPackage(product, amount, true);
        yields.push_back({product, amount});
    }
    return yields;
}

ItemList Storage(const DataBase::RoleData& role) {
    ItemList items;
    for (const auto& [uid, item] : role.Package) {
        if (item && ConfigManager::GetConfigById<PlanTable::Create>(item->ItemId)) items.push_back(item);
    }
    return items;
}

}  // namespace Pages::Manor
