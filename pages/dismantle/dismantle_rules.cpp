/*
 * Finds the pieces that can be dismantled, takes the ticked ones apart and prepares the gains for
 * display. TakeParts works on Uid and item pairs and asks the bag about each again, so a list from
 * Candidates may be out of date by then. Its gains reach the bag only after the last piece is
 * taken, and Merged then folds the same gains for the window without touching the bag.
 */
#include "pages/dismantle/dismantle_rules.h"

#include <algorithm>
#include <map>

#include "core/config/config_manager.h"
#include "core/player/attribute_extend.h"
#include "foundation/saturating.h"
#include "pages/package_rules.h"

namespace Pages::Dismantle {

ItemList Candidates(const DataBase::RoleData& role) {
    ItemList candidates = Package::SortedBag(role);
    std::erase_if(candidates, [&role](const auto& item) {
        return !Extend::IsEquip(item->ItemType) || item->Locked || Package::IsWorn(role, item->Uid);
    });
    return candidates;
}

Outcome TakeParts(DataBase::RoleData& role, const std::vector<Ticked>& ticked) {
    Outcome outcome;
    for (const auto& [uid, itemId] : ticked) {
        if (Package::CheckTakePart(role, uid, itemId)) continue;
        const auto* cnf = PlanTable::ConfigManager::GetConfigById<PlanTable::Item>(itemId);
        if (!cnf) continue;
        // The yield comes from the piece as it was, and is copied before the bag adds one stack into another.
        const ItemList yield = Package::TakePartYield(*Package::StillHeld(uid, itemId), *cnf);
        DataBase::TakeItemFromPackage(uid, 1);
        ++outcome.taken;
        if (cnf->TakePart.empty()) {
            ++outcome.empty;
            continue;
        }
        for (const auto& record : yield) {
            if (record) outcome.gained.push_back(std::make_shared<Data::GameItem>(*record));
        }
    }
    // The bag gets copies of its own, so stacking there cannot change the counts that the outcome
    // reports.
    role.AddItemToPackage(Extend::Copies(outcome.gained), true);
    return outcome;
}

// Counts 3 and 5 of one item show as a single 8, at the place of the first record; equipment is
// never folded, so two equal pieces stay two entries.
ItemList Merged(const ItemList& gained) {
    ItemList shown;
    std::map<int32_t, std::shared_ptr<Data::GameItem>> stacks;
    for (const auto& record : gained) {
        if (!record) continue;
        if (!Extend::IsEquip(record->ItemType)) {
            if (const auto stack = stacks.find(record->ItemId); stack != stacks.end()) {
                stack->second->Count = SaturatingAdd(stack->second->Count, record->Count);
                continue;
            }
        }
        auto copy = std::make_shared<Data::GameItem>(*record);
        if (!Extend::IsEquip(record->ItemType)) stacks.emplace(record->ItemId, copy);
        shown.push_back(std::move(copy));
    }
    return shown;
}

}  // namespace Pages::Dismantle
