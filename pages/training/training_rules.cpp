/*
 * Turns the player's record and the exercise tables into training progress, and into the texts and
 * bar values that show it. An exercise counts as unlocked once KongFuLevel holds an entry for it,
 * so Info is the test that CheckUnlock, Selected and Select share. The usual path is CheckUnlock,
 * Unlock, Select and then Tick, which finds its exercise through Selected. CatchUp sends missed
 * time through the same Tick as a larger number of events. LastLianGongTimeSec links them: Select
 * may set it, Tick moves it and CatchUp measures from it.
 */
#include "pages/training/training_rules.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <map>

#include "core/config/cell.h"
#include "core/config/config_manager.h"
#include "core/player/attribute_extend.h"
#include "core/player/player_links.h"
#include "foundation/saturating.h"

namespace Pages::Training {
namespace {

using PlanTable::ConfigManager;

// Null for a level outside the table. Tick relies on this to recognise the top level, as the one
// whose next level has no row.
const PlanTable::Practice* LevelRow(int32_t level) {
    return ConfigManager::GetConfigById<PlanTable::Practice>(level);
}

}  // namespace

std::vector<Group> Groups() {
    std::vector<Group> groups;
    for (const PlanTable::LianGong* row : ConfigManager::GetConfigList<PlanTable::LianGong>()) {
        // Rows of one group need not stand together in the table: a later row joins the group that
        // its first row opened.
        auto group = std::ranges::find(groups, row->Group, &Group::name);
        if (group == groups.end()) group = groups.insert(groups.end(), Group{row->Group, {}});
        group->rows.push_back(row);
    }
    return groups;
}

// The first part of upNeed is the item id and the second the count.
std::optional<Cost> CostOf(const PlanTable::LianGong& kind) {
    if (kind.upNeed.empty()) return std::nullopt;
    const PlanTable::Cell cell(kind.upNeed);
    return Cost{cell.Int(0), cell.Long(1)};
}

std::string ItemName(int32_t itemId) {
    const auto* item = ConfigManager::GetConfigById<PlanTable::Item>(itemId);
    return item ? item->Name : std::string();
}

// A stored entry whose pointer is null reads the same as no entry, so both count as locked.
Data::KongFuInfo* Info(DataBase::RoleData& role, int32_t kind) {
    auto* entry = role.KongFuLevel.Find(kind);
    return entry ? entry->get() : nullptr;
}

const Data::KongFuInfo* Info(const DataBase::RoleData& role, int32_t kind) {
    const auto* entry = role.KongFuLevel.Find(kind);
    return entry ? entry->get() : nullptr;
}

std::optional<std::string> CheckUnlock(const DataBase::RoleData& role, const PlanTable::LianGong& kind,
                                       std::span<const PlanTable::LianGong* const> group) {
    if (Info(role, kind.Id)) return std::string();
    // The first of the group is recognised by address, so `kind` must be the table's own row, as
    // Groups hands it out, and not a copy.
    const bool first = !group.empty() && group.front() == &kind;
    // The exercise before is found as Id - 1, not by its place in `group`, so the ids within a
    // group must be consecutive.
    if (!first && !Info(role, kind.Id - 1)) return std::string(kPreviousLocked);
    const std::optional<Cost> cost = CostOf(kind);
    if (!cost) return std::string(kNoCost);
    if (!DataBase::CheckItemEnough(cost->itemId, cost->count)) {
        return fmt::format(fmt::runtime(kShortOf), ItemName(cost->itemId), cost->count);
    }
    return std::nullopt;
}

std::string UnlockQuestion(const PlanTable::LianGong& kind) {
    // Without a cost the question would name item 0 and count 0; CheckUnlock refuses such an
    // exercise, so ask it first.
    const Cost cost = CostOf(kind).value_or(Cost{});
    return fmt::format(fmt::runtime(kAskUnlock), ItemName(cost.itemId), cost.count, kind.name);
}

bool Unlock(DataBase::RoleData& role, const PlanTable::LianGong& kind,
            std::span<const PlanTable::LianGong* const> group) {
    // The question may have stood open while the purse changed, or a second question for the same exercise.
    if (CheckUnlock(role, kind, group)) return false;
    // The optional holds a value here, because CheckUnlock has just refused an exercise without a
    // cost.
    const Cost cost = *CostOf(kind);
    DataBase::TakeItemFromPackage(cost.itemId, cost.count);
    role.KongFuLevel[kind.Id] = std::make_shared<Data::KongFuInfo>(Data::KongFuInfo{.CnfId = kind.Id, .Level = 1});
    // Comes after the entry is stored, so that the totals take in the new exercise.
    RefreshTotals(role);
    return true;
}

const PlanTable::LianGong* Selected(const DataBase::RoleData& role) {
    // Id 0 stands for no exercise chosen.
    if (!role.KongFuData || role.KongFuData->CurSelectLianGong == 0) return nullptr;
    const int32_t id = role.KongFuData->CurSelectLianGong;
    const auto* kind = ConfigManager::GetConfigById<PlanTable::LianGong>(id);
    return kind && Info(role, id) ? kind : nullptr;
}

std::string SelectQuestion(const PlanTable::LianGong& kind) {
    return fmt::format(fmt::runtime(kAskTrain), kind.name);
}

bool Select(DataBase::RoleData& role, int32_t kind, std::optional<int64_t> now) {
    if (!Info(role, kind) || !ConfigManager::GetConfigById<PlanTable::LianGong>(kind)) return false;
    if (!role.KongFuData) role.KongFuData = std::make_shared<Data::KongFuData>();
    role.KongFuData->CurSelectLianGong = kind;
    // With a time given, the seconds before the choice do not count towards the new exercise.
    if (now) role.LastLianGongTimeSec = *now;
    return true;
}

int32_t TopLevel() {
    const auto levels = ConfigManager::GetConfigList<PlanTable::Practice>();
    return levels.empty() ? 0 : levels.back()->Id;
}

// Whole stars only: level 19 gives 0, level 20 gives 1 and level 45 gives 2. A negative level
// gives 0.
int32_t Stars(int32_t level) {
    return std::max(level, 0) / kLevelsPerStar;
}

const PlanTable::Practicevalue* DrawEvent() {
    ConfigManager::GetInstance();
    return ConfigManager::lianGongExp.GetOne();
}

std::optional<Outcome> Tick(DataBase::RoleData& role, int32_t times, int64_t now, bool show, const Draw& draw) {
    // Stamped before the checks, so that time spent with nothing trained is not made up later by
    // CatchUp.
    role.LastLianGongTimeSec = now;
    const PlanTable::LianGong* kind = Selected(role);
    if (!kind || times < 1) return std::nullopt;
    // Selected returns a row only when Info finds the entry, so there is one to refer to.
    Data::KongFuInfo& info = *Info(role, kind->Id);

    Outcome outcome{.kind = kind};
    // Items are gathered per item, so that a long absence brings one stack of each rather than thousands.
    std::map<int32_t, int64_t> items;
    for (int32_t i = 0; i < times; ++i) {
        const PlanTable::Practicevalue* event = draw();
        // An empty draw ends the loop but not the tick: what was gathered so far is still granted
        // below.
        if (!event) break;
        if (!outcome.shown) outcome.shown = event;
        outcome.exp = SaturatingAdd<int64_t>(outcome.exp, event->Exp);
        if (event->Items.empty()) continue;
        const PlanTable::Cell cell(event->Items);
        // Items that do not split into exactly an id and a count are passed over, while the
        // event's experience still counts.
        if (cell.size() == 2) items[cell.Int(0)] = SaturatingAdd(items[cell.Int(0)], cell.Long(1));
    }
    for (const auto& [id, count] : items) {
        for (auto& item : DataBase::NewGameItem(id, count)) outcome.items.push_back(std::move(item));
    }

    // Summed in 64 bits and then capped to the 32-bit field, so a huge catch-up stops at the
    // maximum instead of wrapping round to a negative number.
    info.Exp = SaturatingCast<int32_t>(SaturatingAdd<int64_t>(info.Exp, outcome.exp));
    // The bag receives copies, so that later changes to its records do not alter what the outcome
    // reports.
    role.AddItemToPackage(Extend::Copies(outcome.items), show);

    const PlanTable::Practice* need = LevelRow(info.Level);
    // A level without a row has no threshold: the experience stays added, and no level is gained.
    if (!need) return outcome;
    if (!LevelRow(info.Level + 1)) {
        // The top level: the bar stays full and the exercise keeps what it grants.
        info.Exp = std::min(info.Exp, need->Exp);
        return outcome;
    }
    // An if and not a loop, which keeps it to one level a tick. With 340 experience and 100
    // needed, the level rises once and 240 stay, even if the next level needs only 120; the next
    // tick then takes that one.
    if (info.Exp >= need->Exp) {
        ++info.Level;
        info.Exp -= need->Exp;
        // When this step reached the top level, the remainder is cut to that level's own need, the
        // same cap that later ticks apply. The row exists, since it was looked up above as the
        // next level.
        if (!LevelRow(info.Level + 1)) info.Exp = std::min(info.Exp, LevelRow(info.Level)->Exp);
        outcome.levelUp = true;
        RefreshTotals(role);
    }
    return outcome;
}

// A gap of 35 seconds gives 3 and one of 9 gives 0. A clock set back makes the gap negative, which
// falls under the same test; a last tick of 0 means that no time was ever stored.
int32_t MissedTicks(int64_t lastTick, int64_t now) {
    const int64_t gap = now - lastTick;
    if (lastTick == 0 || gap < kTickSeconds) return 0;
    return SaturatingCast<int32_t>(gap / kTickSeconds);
}

std::optional<Outcome> CatchUp(DataBase::RoleData& role, int64_t now, const Draw& draw) {
    if (role.LastLianGongTimeSec == 0) {
        role.LastLianGongTimeSec = now;
        return std::nullopt;
    }
    if (now < role.LastLianGongTimeSec) {
        // The clock went back: training goes on from now, rather than only once the clock has caught up again.
        role.LastLianGongTimeSec = now;
        return std::nullopt;
    }
    const int32_t missed = MissedTicks(role.LastLianGongTimeSec, now);
    // The clock is left alone here, so a gap under ten seconds keeps counting. Once Tick runs it
    // stamps `now`, and a remainder, such as the 5 seconds of a 35-second gap, is dropped.
    if (missed == 0) return std::nullopt;
    return Tick(role, missed, now, true, draw);
}

Bar BarOf(const Data::KongFuInfo* info) {
    if (!info) return {fmt::format(fmt::runtime(kLevelText), 0), kNoExp, 1.0F, 0};
    Bar bar{.level = fmt::format(fmt::runtime(kLevelText), info->Level), .exp = kNoExp, .stars = Stars(info->Level)};
    if (const PlanTable::Practice* need = LevelRow(info->Level)) {
        bar.exp = fmt::format(fmt::runtime(kExpText), info->Exp, need->Exp);
        // 50 of 200 fills a quarter. A need of 0 shows a full bar and avoids dividing by zero;
        // experience above the need, left by the one-level limit, is clamped to full.
        bar.fill = need->Exp > 0 ? std::clamp(static_cast<float>(info->Exp) / static_cast<float>(need->Exp), 0.0F, 1.0F)
                                 : 1.0F;
    }
    return bar;
}

// Empty for a level without a row. Experience within the level plays no part, which is why Tick
// refreshes the totals only when a level is gained.
Data::Attribute LevelAttribute(const Data::KongFuInfo& info) {
    Data::Attribute attribute;
    if (const PlanTable::Practice* level = DataBase::RoleData::LianGongLevelRow(info.Level)) {
        Extend::Add(attribute, DataBase::RoleData::GetLianGongLevelAttribute(info.CnfId, *level), 1);
    }
    return attribute;
}

// Tells of this single event: after a catch-up its experience is not the sum held in Outcome::exp.
std::string TipText(const PlanTable::Practicevalue& event) {
    return fmt::format(fmt::runtime(kTip), event.Describe, event.Exp);
}

std::string LevelUpText(const PlanTable::LianGong& kind) {
    return fmt::format(fmt::runtime(kLevelUp), kind.name);
}

void RefreshTotals(DataBase::RoleData& role) {
    // The fighter's refresh recomputes the totals; without a battle they are recomputed here.
    if (Player::PlayerLinks::mainFighter) return Player::PlayerLinks::mainFighter->FlashMainRoleAttribute(false);
    role.GetRoleAttribute();
}

}  // namespace Pages::Training
