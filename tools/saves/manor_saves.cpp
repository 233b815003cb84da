#include <cstdint>
#include <utility>

#include "core/player/role_data.h"
#include "pages/manor/manor_rules.h"
#include "tools/saves/saves.h"

// The late character with a manor half built and some of its goods in store, and a new one with a sword worn and
// books for the storage box.
namespace {

namespace Manor = Pages::Manor;

/// Building and level, raised in this order so that each finds the building it needs ahead of it.
constexpr std::pair<int32_t, int32_t> kManor[] = {{1, 6}, {4, 6}, {5, 5}, {6, 3}, {7, 2}, {8, 3}, {9, 1}};
/// Goods in store: grains, timber and ore.
constexpr std::pair<int32_t, int64_t> kGoods[] = {{1304, 500}, {1305, 200}, {1310, 800}, {1307, 300}};

constexpr int32_t kSword = 801;  // 黑木剑
constexpr int32_t kSwordStar = 2;
constexpr int32_t kBook = 8;  // 伏虎掌法
constexpr int64_t kBooks = 3;

void Raise(DataBase::RoleData& role, int32_t building, int32_t level) {
    while (Manor::Level(role, building) < level) {
        const auto* next = Manor::NextRow(role, building);
        if (!next) return;
        // The goods that each level costs are given first, so that the store holds only what is listed below.
        for (const auto& cell : next->ItemNeed) {
            if (!cell.starts_with("3000#")) role.AddItemToPackage(cell, false);
        }
        if (!Manor::Raise(role, building)) return;
    }
}

const saves::Dresser kManorSave("manor", 0, [](DataBase::RoleData& role) {
    saves::DressUp("late", role);
    // The store holds only the goods below, whatever the late character was given for other pages.
    for (const auto& item : Manor::Storage(role)) role.Package.erase(item->Uid);
    for (const auto& [building, level] : kManor) Raise(role, building, level);
    for (const auto& [item, count] : kGoods) role.AddItemToPackage(item, count, false);
});

// A character straight from the creation page, so that its attributes stay what the journey expects whatever the
// late character is given.
const saves::Dresser kBoxSave("storage_box", 0, [](DataBase::RoleData& role) {
    auto sword = DataBase::NewGameItem(kSword, 1).front();
    sword->Star = kSwordStar;
    sword->AttributeId.clear();
    role.AddItemToPackage({sword}, false);
    role.SetEquipOnPos(1, sword->Uid);
    role.AddItemToPackage(kBook, kBooks, false);
});

}  // namespace
