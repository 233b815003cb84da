#include <algorithm>
#include <ctime>
#include <utility>

#include "core/battle/battle_manager.h"
#include "core/battle/store_player.h"
#include "core/player/role_data.h"
#include "engine/base/random.h"
#include "tests/support/shipped_config.h"
#include "tools/bench/bench.h"

// The worst field of the game is stage 50: a wave of 150 comes on top of the 75 still standing, with the elite and
// the main fighter 227 fighters, while the main fighter's skills strike twelve at a time. Without a screen the battle
// must run far faster than real time, its cost must grow no faster than its fighters, and an hour of it must leave
// nothing behind.
namespace {

using battle::RoleKind;

constexpr int32_t kStage = 50;
constexpr int64_t kTick = battle::rules::kTickMills;
/// The hour is timed a tenth at a time, each tenth followed by this many rounds of the plain rules.
constexpr int kHourSlices = 10;
constexpr int kPlainRulesEachSlice = 50;
/// The old limits over their references' times on a quiet machine: a hundredth of real time, 10 ms a second, over
/// the plain rules, 1.9 ms; and a hundredth, 36 s an hour or 3.6 s a tenth, over the plain rules after each tenth,
/// 95 ms.
constexpr double kMostSecondShare = 5;
constexpr double kMostHourShare = 38;

/// The player's own rules, with a main fighter that stands for as long as the measurement lasts.
class Sturdy final : public battle::StorePlayer {
public:
    Data::Attribute RoleAttribute() override {
        Data::Attribute attribute = StorePlayer::RoleAttribute();
        attribute.Hp = 1'000'000'000'000;
        attribute.Atk = attribute.NeiGong = attribute.Magic = 200'000;
        return attribute;
    }
    void Save() override {}
    void OfflineRewardGiven() override {}
};

/// A level-60 swordsman on stage 50 with both twelve-target sword skills slotted.
void MakeCharacter() {
    DataBase::ClearData(*PlanTable::ConfigManager::GetConfigById<PlanTable::MenPai>(5), "剑客");
    DataBase::RoleData& role = DataBase::GetRoleData();
    int64_t need = 0;
    for (int32_t level = 1; level < 60; ++level) {
        need += PlanTable::ConfigManager::GetConfigById<PlanTable::LevelHP>(level)->upNeed;
    }
    role.AddExp(need);
    for (const int32_t skill : {417, 419}) role.AddSkill(skill);
    role.SetSkillOnPos(1, 417);
    role.SetSkillOnPos(2, 419);
    role.CurMap = kStage;
}

struct Field {
    explicit Field(int32_t fighters) {
        manager.StartBattle();
        const auto& stage = *PlanTable::ConfigManager::GetConfigById<PlanTable::GameMap>(kStage);
        manager.MakeMon(RoleKind::Elite, stage);
        while (static_cast<int32_t>(manager.GetEnemyList().size() + 1) > fighters) {
            manager.RemoveRoleMap(manager.GetEnemyList().back()->uid);
        }
        while (static_cast<int32_t>(manager.GetEnemyList().size() + 1) < fighters) {
            manager.MakeMon(RoleKind::Monster, stage);
        }
    }
    void Play(int64_t mills) {
        for (const int64_t end = timers.NowMills() + mills; timers.NowMills() < end;) {
            timers.AdvanceTo(timers.NowMills() + kTick);
            busiest_crowd = std::max(busiest_crowd, manager.FightersInUse());
        }
    }

    Sturdy player;
    battle::ManualTimers timers{1'000'000, 1'800'000'000'000};
    battle::NullBattleView view;
    battle::BattleManager manager{player, timers, view};
    /// The most fighter objects in use at once, seen tick by tick.
    size_t busiest_crowd = 0;
};

const bench::Topic kBattle("battle", [](bench::Report& report) {
    test::LoadShippedConfig();
    engine::random::Seed(50);
    MakeCharacter();

    // The processor time of one second of the worst field, against the second it stands for.
    {
        Field field(227);
        field.Play(5'000);
        const bench::Share second = bench::Paired([&] { field.Play(1000); }, [] { bench::Keep(bench::PlainRules()); });
        report.Print("stage50_share_of_real_time", second.work_ms / 1000);
        report.AddShare("stage50_second", "plain_rules", second, kMostSecondShare);
    }

    // Per fighter, a field of 227 costs no more a tick than one of 28.
    double per_fighter[2] = {};
    int index = 0;
    for (const int32_t fighters : {28, 227}) {
        Field field(fighters);
        field.Play(5'000);
        // A field that the twelve-target skills thin out is refilled, so that its size holds.
        const auto& stage = *PlanTable::ConfigManager::GetConfigById<PlanTable::GameMap>(kStage);
        const double ms = bench::Milliseconds([&] {
            field.Play(kTick * 10);
            while (static_cast<int32_t>(field.manager.GetEnemyList().size() + 1) < fighters) {
                field.manager.MakeMon(RoleKind::Monster, stage);
            }
        });
        per_fighter[index++] = ms / 10 / fighters;
    }
    report.Add("tick_cost_per_fighter_growth_28_to_227", per_fighter[1] / per_fighter[0], 1.5);

    // An hour after two hours' warm-up: no more fighter objects, no more repeating tasks, and no more one-shot
    // tasks waiting at the busiest moment than chance makes (hits in flight come and go with the kills).
    {
        // The measurements above draw as often as their timing lets them; this one starts afresh.
        engine::random::Seed(3600);
        Field field(227);
        const auto busiest = [&field](double hours) {
            size_t peak = 0;
            for (int64_t i = 0; i < static_cast<int64_t>(hours * 36'000); ++i) {
                field.Play(100);
                peak = std::max(peak, field.timers.Pending());
            }
            return peak;
        };
        const size_t warm_peak = busiest(2);
        // The pool makes a fighter whenever all of its own are in use, so a crowd one larger than any of the warm-up's
        // may grow it at any time: only objects beyond the busiest crowd it has served count. A fighter that never
        // went back would stay out of the pool instead, and the hour's busiest crowd would outgrow the warm-up's.
        const size_t objects = std::max(field.manager.FighterObjects(), field.busiest_crowd);
        const size_t warm_crowd = std::exchange(field.busiest_crowd, 0);
        const size_t repeating = field.timers.Repeating();
        size_t peak = 0;
        // A tenth of the hour at a time, each against the plain rules right after it, so that the machine's other
        // work falls on both alike.
        double seconds = 0;
        const bench::Share tenth = bench::Alternate(
            [&] {
                const double ms = bench::WallMilliseconds([&] { peak = std::max(peak, busiest(1.0 / kHourSlices)); });
                seconds += ms / 1000;
                return ms;
            },
            [] { return bench::PlainRulesWallMilliseconds(kPlainRulesEachSlice); }, kHourSlices);
        const size_t served = std::max(objects, field.busiest_crowd);
        report.Add("hour_new_fighter_objects",
                   static_cast<double>(std::max(field.manager.FighterObjects(), served) - served), 0);
        report.Add("hour_busiest_crowd_share_of_warm_up",
                   static_cast<double>(field.busiest_crowd) / static_cast<double>(warm_crowd), 1.25);
        report.Add("hour_new_repeating_tasks", static_cast<double>(field.timers.Repeating() - repeating), 0);
        report.Add("hour_busiest_tasks_share_of_warm_up", static_cast<double>(peak) / static_cast<double>(warm_peak),
                   1.25);
        report.Print("hour_wall_share_of_real_time", seconds / 3600);
        report.AddShare("hour_tenth_wall", "plain_rules", tenth, kMostHourShare);
    }
});

}  // namespace
