#include "pages/package_rules.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/config/cell.h"
#include "core/config/config_manager.h"
#include "core/player/attribute_extend.h"
#include "core/player/player_links.h"

namespace Pages::Package {

namespace {

using PlanTable::ConfigManager;

constexpr double kItemWeight = 1'000'000;
constexpr double kStarWeight = 1'000;
constexpr std::string_view kBookFunction = "1";

double SortKey(const Data::GameItem& item) {
    return item.ItemId * kItemWeight + item.Star * kStarWeight;
}

}  // namespace

ItemList SortedBag(const DataBase::RoleData& role) {
    // The keys side by side with the bag's order, so that a bag of thousands sorts without chasing its entries.
    std::vector<std::pair<double, size_t>> keys;
    std::vector<const std::shared_ptr<Data::GameItem>*> entries;
    keys.reserve(role.Package.size());
    entries.reserve(role.Package.size());
    for (const auto& [uid, item] : role.Package) {
        if (!item) continue;
        keys.emplace_back(-SortKey(*item), entries.size());
        entries.push_back(&item);
    }
    // Highest key first, and equal keys in the bag's order: the pairs' own order.
    std::sort(keys.begin(), keys.end());
    ItemList items;
    items.reserve(keys.size());
    for (const auto& [key, at] : keys) items.push_back(*entries[at]);
    return items;
}

std::optional<int32_t> BookSkill(const PlanTable::Item& cnf, const Data::GameItem& item) {
    if (item.ItemType != Data::ItemType::CostItem) return std::nullopt;
    const PlanTable::Cell function(cnf.Function);
    if (function.Text(0) != kBookFunction) return std::nullopt;
    return function.Int(1);
}

Action ActionOf(const DataBase::RoleData& role, const Data::GameItem& item, const PlanTable::Item& cnf) {
    if (Extend::IsEquip(item.ItemType)) return Action::TakePart;
    if (const auto skill = BookSkill(cnf, item)) return role.CheckHaveSkill(*skill) ? Action::TakePart : Action::Learn;
    if (item.ItemType == Data::ItemType::CostItem && !cnf.BuffEffect.empty()) return Action::Pill;
    return Action::None;
}

bool IsWorn(const DataBase::RoleData& role, int64_t uid) {
    return std::ranges::any_of(role.OnPosWeapon, [uid](const auto& worn) { return worn.second == uid; });
}

std::shared_ptr<Data::GameItem> StillHeld(int64_t uid, int32_t itemId) {
    auto item = DataBase::GetItemByUID(uid);
    if (!item || item->ItemId != itemId || item->Count <= 0) return nullptr;
    return item;
}

std::optional<std::string> CheckTakePart(const DataBase::RoleData& role, int64_t uid, int32_t itemId) {
    const auto item = StillHeld(uid, itemId);
    if (!item) return std::string();
    if (item->Locked) return std::string(kLockedText);
    if (IsWorn(role, uid)) return std::string(kWornText);
    return std::nullopt;
}

ItemList TakePartYield(const Data::GameItem& item, const PlanTable::Item& cnf) {
    ItemList yield = Extend::GetItemList(cnf.TakePart);
    for (auto& refund : DataBase::RoleData::TakePartItem(item)) yield.push_back(std::move(refund));
    return yield;
}

std::optional<ItemList> TakePart(DataBase::RoleData& role, int64_t uid, int32_t itemId) {
    if (CheckTakePart(role, uid, itemId)) return std::nullopt;
    const auto* cnf = ConfigManager::GetConfigById<PlanTable::Item>(itemId);
    if (!cnf) return std::nullopt;
    // The yield is worked out before the piece leaves the bag, from the piece as it was.
    const Data::GameItem before = *StillHeld(uid, itemId);
    DataBase::TakeItemFromPackage(uid, 1);
    if (cnf->TakePart.empty()) return ItemList{};
    // The bag keeps the first record of an item as its new stack and adds any later one into it, so what is shown
    // are copies made before the bag sees them.
    ItemList yield = TakePartYield(before, *cnf);
    role.AddItemToPackage(Extend::Copies(yield), true);
    return yield;
}

bool Learn(DataBase::RoleData& role, int64_t uid, int32_t itemId) {
    const auto item = StillHeld(uid, itemId);
    const auto* cnf = ConfigManager::GetConfigById<PlanTable::Item>(itemId);
    if (!item || !cnf) return false;
    const auto skill = BookSkill(*cnf, *item);
    // A second copy confirmed after the first was learned is not eaten.
    if (!skill || role.CheckHaveSkill(*skill)) return false;
    DataBase::TakeItemFromPackage(uid, 1);
    role.AddSkill(*skill);
    return true;
}

bool TakePill(DataBase::RoleData& role, int64_t uid, int32_t itemId, int64_t nowMills) {
    const auto item = StillHeld(uid, itemId);
    const auto* cnf = ConfigManager::GetConfigById<PlanTable::Item>(itemId);
    if (!item || !cnf || cnf->BuffEffect.empty()) return false;
    const PlanTable::Cell effect(cnf->BuffEffect);
    const int32_t buffId = effect.Int(0);
    const int32_t duration = effect.Int(1);
    DataBase::TakeItemFromPackage(uid, 1);
    const auto* buff = ConfigManager::GetConfigById<PlanTable::Buff>(buffId);
    if (!buff) return true;
    auto attribute = std::make_shared<Data::Attribute>();
    if (!buff->Attribute.empty()) Extend::Add(*attribute, &buff->Attribute, 1);
    role.DrugBuff = std::make_shared<Data::Buff>(Data::Buff{
        .Id = buffId, .EndMills = nowMills + duration, .IncreaseMonsterCnt = cnf->Enemy, .Attribute = attribute});
    // The pill works from the moment it is swallowed, not from the fighter's next change of buffs, which on the early
    // stages, whose monsters place none, would wait for the next level or piece of equipment.
    if (auto* fighter = Player::PlayerLinks::mainFighter) fighter->FlashMainRoleAttribute(false);
    return true;
}

bool ToggleLock(Data::GameItem& item) {
    item.Locked = !item.Locked;
    return item.Locked;
}

}  // namespace Pages::Package
