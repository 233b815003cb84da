#pragma once

#include <cstdint>
#include <tuple>
#include <vector>

namespace Data {

enum class ItemType : int32_t { Weapon = 0, Cloth = 1, Jewel = 2, CostItem = 3, Goods = 4 };

/// One entry of the bag: a stack, or a single piece of equipment.
struct GameItem {
    int64_t Uid = 0;     ///< Its key in the bag: the item id for a stack, a random id for equipment.
    int32_t ItemId = 0;  ///< A PlanTable::Item row.
    int32_t Star = 0;
    Data::ItemType ItemType = Data::ItemType::Weapon;
    int64_t Count = 0;
    int32_t StrengthLevel = 0;
    std::vector<int32_t> AttributeId;  ///< Extra entries of equipment, one for each star: PlanTable::EquipSuper rows.
    int32_t CurExp = 0;                ///< Towards the next strengthening level.
    bool Locked = false;               ///< The player has barred it from being dismantled.

    auto Fields() { return std::tie(Uid, ItemId, Star, ItemType, Count, StrengthLevel, AttributeId, CurExp, Locked); }
};

}  // namespace Data

namespace Extend {

constexpr bool IsEquip(Data::ItemType type) {
    return type < Data::ItemType::CostItem;
}

}  // namespace Extend
