#include <cstdint>
#include <string>

#include "core/config/cell.h"
#include "pages/alchemy/drug_rules.h"
#include "pages/wheel/lottery_rules.h"
#include "tools/saves/saves.h"

// The sect rooms. The late character has a furnace raised by its own upgrades, a stock of every alchemy material and a
// few treasure maps. "wheel" is a new character with three maps before a wheel of the first dig site on which only the
// grand slot is left, its prize fixed.
namespace {

constexpr int32_t kFurnaceLevel = 14;
constexpr int32_t kFirstMaterial = 1340;
constexpr int32_t kLastMaterial = 1366;
constexpr int64_t kMaterialStock = 60;
constexpr int64_t kMaps = 5;
constexpr int64_t kWheelMaps = 3;
/// The first dig site's grand prize of the first row: 孔雀翎.
constexpr int32_t kGrandRow = 24;

const saves::Dresser kSectRooms("late", 30, [](DataBase::RoleData& role) {
    while (role.LianDanLuLevel < kFurnaceLevel) {
        // The goods that each level takes come first; the late purse pays the coins.
        for (const std::string& cell : Pages::Drug::NextLevel(role)->ItemNeed) {
            const PlanTable::Cell parts(cell);
            if (parts.Int(0) != DataBase::goldId) role.AddItemToPackage(parts.Int(0), parts.Long(1), false);
        }
        if (!Pages::Drug::Upgrade(role)) break;
    }
    for (int32_t id = kFirstMaterial; id <= kLastMaterial; ++id) role.AddItemToPackage(id, kMaterialStock, false);
    role.AddItemToPackage(Pages::Lottery::kMapId, kMaps, false);
});

const saves::Dresser kLastPrize("wheel", 10, [](DataBase::RoleData& role) {
    role.AddItemToPackage(Pages::Lottery::kMapId, kWheelMaps, false);
    const std::string site = Pages::Lottery::Sites().front().name;
    const auto wheel = Pages::Lottery::CreateLotteryData(role, site);
    wheel->LotteryMap[Pages::Lottery::kGrandSlot] = kGrandRow;
    for (int32_t slot = 1; slot <= Pages::Lottery::kSlots; ++slot) {
        if (slot != Pages::Lottery::kGrandSlot) wheel->PickedData[slot] = true;
    }
});

}  // namespace
