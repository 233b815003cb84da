/*
 * Puts items and currency into the player's bag, takes them out, and tells whether a cost can be
 * paid. Gains of every form end in readItemList, which sends diamonds and gold to their counters
 * and the rest to Package, keyed by Uid. Taking does not check the balance, so a caller that must
 * not overspend asks CheckItemEnough first.
 */
#include <algorithm>
#include <unordered_map>

#include "core/config/cell.h"
#include "core/config/config_manager.h"
#include "core/player/player_links.h"
#include "core/player/role_data.h"
#include "foundation/collections.h"
#include "foundation/saturating.h"

using PlanTable::ConfigManager;
using Player::PlayerLinks;

namespace {

void ShowTopBar() {
    if (PlayerLinks::view) PlayerLinks::view->ShowTopBar();
}

/// Whether the counter or the bag holds `count` of `id`.
bool Holds(const DataBase::RoleData& role, int64_t id, int64_t count) {
    if (id == DataBase::diamondId) return role.DiamondCnt >= count;
    if (id == DataBase::goldId) return role.GoldCnt >= count;
    const auto* entry = role.Package.Find(id);
    return entry && *entry && (*entry)->Count >= count;
}

/// Sums the counts per item id, in 64 bits, so that one item named in two cells must be held for both.
template <typename Cells>
bool HoldsAll(const Cells& cells, int64_t rate, size_t leastParts, bool exactParts) {
    std::unordered_map<int64_t, int64_t> need;
    std::vector<int64_t> order;
    for (const std::string& text : cells) {
        const PlanTable::Cell cell(text);
        if (exactParts ? cell.size() != leastParts : cell.size() < leastParts) continue;
        auto [entry, added] = need.try_emplace(cell.Int(0), 0);
        if (added) order.push_back(entry->first);
        // Saturating, because a huge cost that wrapped round to a small or negative number would
        // pass as affordable.
        entry->second = SaturatingAdd(entry->second, SaturatingMultiply(cell.Long(1), rate));
    }
    const DataBase::RoleData& role = DataBase::GetRoleData();
    return std::ranges::all_of(order, [&](int64_t id) { return Holds(role, id, need.at(id)); });
}

}  // namespace

// Achievements and the flying icons are served before the record is stored, for currency as well
// as for items.
void DataBase::RoleData::readItemList(const ItemList& list, bool show) {
    ConfigManager::GetInstance();
    for (const auto& item : list) {
        if (!item) continue;
        CompleteAchievement(AchievenmentType::GainItem, item->Count, std::to_string(item->ItemId));
        if (show && PlayerLinks::view) PlayerLinks::view->FlyItems(item->ItemId, item->Count);
        if (item->ItemId == diamondId) {
            SetDiamondCnt(item->Count);
        } else if (item->ItemId == goldId) {
            SetGoldCnt(item->Count);
        } else if (item->Count >= 1 && ConfigManager::GetConfigById<PlanTable::Item>(item->ItemId)) {
            // A record of fewer than one makes no entry and takes nothing from a stack: the bag holds no stack of
            // nothing, as a save read back and every taking already have it.
            auto [entry, added] = Package.try_emplace(item->Uid, item);
            // The bag now shares this very object with the caller's list, so a later change to its
            // Count shows in both. A record whose Uid is already there only raises that entry's
            // Count: 5 and 3 make 8.
            if (added) continue;
            if (!entry->second) {
                entry->second = item;
            } else {
                entry->second->Count = SaturatingAdd(entry->second->Count, item->Count);
            }
        }
    }
}

void DataBase::RoleData::AddItemToPackage(const ItemList& items, bool show) {
    readItemList(items, show);
}

void DataBase::RoleData::AddItemToPackage(int32_t itemId, int64_t count, bool show) {
    readItemList(NewGameItem(itemId, count), show);
}

void DataBase::RoleData::AddItemToPackage(std::string_view itemString, bool show) {
    readItemList(Extend::GetItemBean(itemString), show);
}

// Adds `cnt` to the balance instead of replacing it; a negative `cnt` takes away. CostGold grows
// with gains alone: 100 in and 30 out leave GoldCnt up by 70 and CostGold up by 100.
void DataBase::RoleData::SetGoldCnt(int64_t cnt) {
    GoldCnt = SaturatingAdd(GoldCnt, cnt);
    if (cnt >= 1) CostGold = SaturatingAdd(CostGold, cnt);
    ShowTopBar();
}

// Works as SetGoldCnt does, with CostDiamond as the running sum of gains.
void DataBase::RoleData::SetDiamondCnt(int64_t cnt) {
    DiamondCnt = SaturatingAdd(DiamondCnt, cnt);
    if (cnt >= 1) CostDiamond = SaturatingAdd(CostDiamond, cnt);
    ShowTopBar();
}

// Scans the whole bag, since entries with different Uids can share an item id. The pointers
// returned are the bag's own items, not copies.
ItemList DataBase::RoleData::GetItemByItemId(int32_t id) const {
    ItemList items;
    for (const auto& [uid, item] : Package) {
        if (item && item->ItemId == id) items.push_back(item);
    }
    return items;
}

bool DataBase::RoleData::HaveItemByItemId(int32_t id) const {
    return std::ranges::any_of(Package, [id](const auto& entry) { return entry.second && entry.second->ItemId == id; });
}

int64_t DataBase::RoleData::GetItemCountByItemId(int32_t id) const {
    int64_t count = 0;
    for (const auto& [uid, item] : Package) {
        if (item && item->ItemId == id) count = SaturatingAdd(count, item->Count);
    }
    return count;
}

std::shared_ptr<Data::GameItem> DataBase::GetItemByUID(int64_t uid) {
    return UtilsExtend::GetValue(GetRoleData().Package, uid);
}

void DataBase::TakeItemFromPackage(int64_t id, int64_t cnt) {
    RoleData& role = GetRoleData();
    // Currency is taken by adding the negated count, and nothing stops the counter at 0.
    if (id == diamondId) return role.SetDiamondCnt(SaturatingSubtract<int64_t>(0, cnt));
    if (id == goldId) return role.SetGoldCnt(SaturatingSubtract<int64_t>(0, cnt));
    auto* entry = role.Package.Find(id);
    if (!entry) return;
    if (*entry) (*entry)->Count = SaturatingSubtract((*entry)->Count, cnt);
    // A stack that is used up leaves the bag: taking 7 from 5 gives -2, and the entry is erased.
    // The same goes for an entry without an item.
    if (!*entry || (*entry)->Count <= 0) role.Package.erase(id);
}

void DataBase::TakeItemFromPackage(const std::vector<std::string>& takeBean) {
    for (const std::string& text : takeBean) {
        const PlanTable::Cell cell(text);
        if (cell.size() >= 2) TakeItemFromPackage(cell.Long(0), cell.Long(1));
    }
}

void DataBase::TakeItemFromPackage(const ItemList& takeBean) {
    for (const auto& item : takeBean) {
        if (!item) continue;
        // Equipment goes by its own Uid and as a whole entry, whatever its Count; other items lose
        // Count from the stack found by item id.
        if (Extend::IsEquip(item->ItemType)) {
            GetRoleData().Package.erase(item->Uid);
        } else {
            TakeItemFromPackage(item->ItemId, item->Count);
        }
    }
}

bool DataBase::CheckItemEnough(const std::vector<std::string>& needString) {
    return HoldsAll(needString, 1, 2, true);
}

// Each count is multiplied by `rateCnt`. Cells may have more than two parts here; the further ones
// are ignored.
bool DataBase::CheckItemEnough(int64_t rateCnt, std::span<const std::string> needString) {
    return HoldsAll(needString, rateCnt, 2, false);
}

bool DataBase::CheckItemEnough(int32_t id, int64_t count) {
    return Holds(GetRoleData(), id, count);
}

// Null records ask for nothing, and an empty list is always enough.
bool DataBase::CheckItemEnough(const ItemList& need) {
    const RoleData& role = GetRoleData();
    return std::ranges::all_of(need, [&](const auto& item) { return !item || Holds(role, item->ItemId, item->Count); });
}
