/*
 * Drives a battle without a window, so that a test can step through it and look at what came of
 * it. The fixture hands one player record, one hand-driven clock and one recording view to the
 * battle manager, which calls back into them as the fight goes on. Time passes only inside the two
 * play helpers, so a test sets up the player and view, plays on, then reads the totals, bag, texts
 * or windows gathered meanwhile. The character is built from the shipped tables, which have to be
 * loaded first.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/battle/battle_manager.h"
#include "core/config/cell.h"
#include "engine/base/random.h"
#include "tests/support/shipped_config.h"

namespace test {

/// The player's rules as far as the battle needs them, on a plain record: enough to fight with the real tables.
class FakePlayer : public battle::BattlePlayer {
public:
    FakePlayer() {
        record.RoleUid = kUid;
        record.RoleName = "试剑客";
        record.Level = 1;
        record.CurMap = 1;
    }

    /// A character of a sect at a level, its sect's skills learnt and slotted in order.
    void MakeCharacter(int32_t sect, int32_t level) {
        // Both the sect and the level need a row in the loaded tables, as the rows are used
        // without a check. Calling it again starts the skills and attributes afresh but leaves
        // experience, kills and bag alone.
        record.MenPaiId = sect;
        record.Level = level;
        record.RoleSkills.clear();
        record.PosSkillList.clear();
        const auto* row = PlanTable::ConfigManager::GetConfigById<PlanTable::MenPai>(sect);
        int32_t slot = 1;
        for (const int32_t id : row->Skill) Learn(id, 1, slot++);
        const auto* base = PlanTable::ConfigManager::GetConfigById<PlanTable::LevelHP>(level);
        attribute = {};
        // The sect's figures are percentages of the level's base. Multiplying before dividing
        // keeps the fraction: a base of 15 at 150 gives 2250 / 100 = 22, while 150 / 100 first
        // would give 15.
        attribute.Hp = base->HP * row->HP / 100;
        attribute.Atk = int64_t{base->Atk} * row->Atk / 100;
        attribute.NeiGong = int64_t{base->Spell} * row->Spell / 100;
        attribute.Magic = int64_t{base->Mental} * row->Mental / 100;
        attribute.Def = int64_t{base->Armor} * row->Armor / 100;
        attribute.NDef = int64_t{base->Defense} * row->Defense / 100;
        attribute.MDef = int64_t{base->Mental2} * row->Mental2 / 100;
        // The two speeds are fixed here and come from neither table, so they are the same for
        // every sect and level.
        attribute.AtkSpeedVal = 1500;
        attribute.MoveSpeedVal = 300;
    }

    // Learning an id again replaces its skill object. Slots count from 1; a slot of 0 or less
    // leaves the skill learnt but unslotted.
    void Learn(int32_t id, int32_t level, int32_t slot) {
        auto skill = std::make_shared<Data::GameSkill>();
        skill->SkillId = id;
        skill->Level = level;
        record.RoleSkills[id] = skill;
        if (slot > 0) record.PosSkillList[slot] = id;
    }

    Data::RoleData& Record() override { return record; }
    // Hands out a copy, so a test that changes `attribute` affects only what is asked for
    // afterwards.
    Data::Attribute RoleAttribute() override { return attribute; }
    // Experience is only summed, and the level in the record stays put. The total is already
    // raised when `on_exp` runs.
    void AddExp(int64_t gained) override {
        exp += gained;
        if (on_exp) on_exp(gained);
    }
    // Makes one stack holding the whole count, however large; nothing is split.
    std::vector<std::shared_ptr<Data::GameItem>> NewGameItem(int32_t item_id, int64_t count) override {
        auto item = std::make_shared<Data::GameItem>();
        item->ItemId = item_id;
        item->Count = count;
        return {item};
    }
    std::vector<std::shared_ptr<Data::GameItem>> GetItemList(const PlanTable::TextList& cells) override {
        std::vector<std::shared_ptr<Data::GameItem>> items;
        for (const std::string& text : cells) {
            // Field 0 of a cell is the item id and field 1 the count.
            const PlanTable::Cell cell(text);
            for (auto& item : NewGameItem(cell.Int(0), cell.Long(1))) items.push_back(item);
        }
        return items;
    }
    void AddItemToPackage(const std::vector<std::shared_ptr<Data::GameItem>>& items, bool) override {
        // Stacks of the same item are not merged, so `bag` keeps one entry per item handed over,
        // in order of arrival.
        for (const auto& item : items) bag.push_back(item);
    }
    void CountKill(int32_t monster_id) override {
        ++record.MapBossKill[monster_id];
        ++kills;
    }
    bool CheckMapPass(int32_t map) override { return record.PassMap.contains(map); }
    // Entering a map is enough for `CheckMapPass` to hold for it, since that looks for the key and
    // not at the value.
    void NewEnterMap(int32_t map) override { record.PassMap[map] = true; }
    void Save() override { ++saves; }
    void OfflineRewardGiven() override { ++offline_checks; }

    static constexpr int64_t kUid = 4242;

    Data::RoleData record;
    Data::Attribute attribute;
    int64_t exp = 0;
    int kills = 0;
    int saves = 0;
    int offline_checks = 0;
    std::vector<std::shared_ptr<Data::GameItem>> bag;
    std::function<void(int64_t)> on_exp;
};

/// A fighter on screen that keeps its floating texts and the clips it plays.
class WatchingFighterView : public battle::FighterView {
public:
    bool Shown() const override { return shown; }
    void SetShown(bool on) override { shown = on; }
    void SetScale(float) override {}
    void SetPicture(std::string_view) override {}
    void SetNameLabel(std::string_view, bool) override {}
    engine::Vec2 Size() const override { return {100, 100}; }
    void SetPosition(engine::Vec2) override {}
    void FillOwnBars() override {}
    void Dash(engine::Vec2, engine::Vec2, float, float) override {}
    void Tint(bool, float) override {}
    void PunchScale() override {}
    void HitText(battle::TextTone tone, const std::string& text, bool) override { texts.emplace_back(tone, text); }
    void HealText(std::string_view word, int64_t amount) override {
        // The word goes in front of the signed amount: "吸血" and 5 give "吸血+5", an empty word and
        // 40 give "+40".
        texts.emplace_back(battle::TextTone::Heal, std::string(word) + "+" + std::to_string(amount));
    }
    void SkillText(battle::TextTone, const std::string&, bool) override {}
    void PlaySound(std::string_view clip, float) override { sounds.emplace_back(clip); }
    void LevelUpEffect() override {}

    bool shown = true;
    std::vector<std::pair<battle::TextTone, std::string>> texts;
    std::vector<std::string> sounds;
};

/// Keeps what the battle shows that the rules decide: the boss button, the revival bar, item windows. On screen, it
/// holds every effect back until `FinishEffects`, as animations do.
class WatchingView : public battle::NullBattleView {
public:
    std::unique_ptr<battle::FighterView> NewFighterView() override {
        // The choice is made per fighter at creation, so `on_screen` must be set before the
        // fighters whose texts and sounds a test wants to read.
        if (!on_screen) return NullBattleView::NewFighterView();
        return std::make_unique<WatchingFighterView>();
    }
    bool Shown() const override { return on_screen; }
    void PlayEffect(const std::string&, engine::Vec2, engine::Vec2, float, std::function<void(bool)> done) override {
        // Empty callbacks are dropped here because calling an empty `std::function` throws.
        if (done) effects.push_back(std::move(done));
    }
    // Handles run 1, 2, 3 and are not reused; `looping` counts starts and does not fall when an
    // effect ends.
    int StartLoopingEffect(const std::string&, engine::Vec2) override { return ++looping; }
    void EndEffect(int effect) override { ended.push_back(effect); }
    void FinishEffects() {
        // The list is taken out first because a callback may start another effect, and growing the
        // vector being walked would invalidate the loop. Effects started that way wait for the
        // next call.
        auto playing = std::move(effects);
        effects.clear();
        for (auto& done : playing) done(true);
    }

    void SetBossButton(std::function<void()> action) override { boss_button = std::move(action); }
    void ShowRevival(float seconds, const std::string& text) override {
        revival_seconds = seconds;
        revival_text = text;
        revival_shown = true;
    }
    // Only the flag is cleared; the last seconds and text stay readable.
    void HideRevival() override { revival_shown = false; }
    void ShowItems(const std::vector<std::shared_ptr<Data::GameItem>>& items, const std::string& title) override {
        windows.emplace_back(title, items);
    }
    void ShowMapName(int32_t, const std::string& name) override { map_name = name; }

    bool on_screen = false;
    int looping = 0;
    std::vector<int> ended;
    std::vector<std::function<void(bool)>> effects;
    std::function<void()> boss_button;
    bool revival_shown = false;
    float revival_seconds = 0;
    std::string revival_text;
    std::string map_name;
    std::vector<std::pair<std::string, std::vector<std::shared_ptr<Data::GameItem>>>> windows;
};

/// A seeded battle without a screen, on timers that move only when told to.
class BattleTest : public testing::Test {
protected:
    static constexpr int64_t kStart = 1'000'000;
    static constexpr int64_t kWallStart = 1'800'000'000'000;

    BattleTest() {
        // The tables must be in place before `MakeCharacter` reads them.
        LoadShippedConfig();
        engine::random::Seed(kSeed);
        player.MakeCharacter(1, 30);
    }

    /// Plays on in steps of one tick.
    void Play(int64_t mills, int64_t step = battle::rules::kTickMills) {
        const int64_t end = timers.NowMills() + mills;
        while (timers.NowMills() < end) timers.AdvanceTo(std::min(end, timers.NowMills() + step));
    }
    /// Plays until `condition` holds; false when it still does not after `limit` milliseconds.
    [[nodiscard]] bool PlayUntil(const std::function<bool()>& condition, int64_t limit = 600'000) {
        const int64_t end = timers.NowMills() + limit;
        // The condition is tested before time moves, so one that already holds costs no time, and
        // once more after the last tick. Ticks are whole here, so the clock may pass the limit by
        // part of one.
        while (!condition()) {
            if (timers.NowMills() >= end) return false;
            timers.AdvanceTo(timers.NowMills() + battle::rules::kTickMills);
        }
        return true;
    }

    int Count(battle::RoleKind kind) const {
        int count = 0;
        for (const battle::Role* role : manager.GetEnemyList()) count += role->kindOfRole == kind ? 1 : 0;
        return count;
    }

    static constexpr uint64_t kSeed = 20261229;

    battle::ManualTimers timers{kStart, kWallStart};
    WatchingView view;
    FakePlayer player;
    // Declared last so that the timers, view and player it is given are built before it and
    // destroyed after it.
    battle::BattleManager manager{player, timers, view};
};

}  // namespace test
