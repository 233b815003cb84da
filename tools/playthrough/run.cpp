/*
 * Plays one character through game days on a virtual clock. Play sets up the profile, session and
 * services, then a Runner creates the character and goes through the day's sittings: the first
 * starts the game again from its save, the later ones bring it back from the background. Within a
 * sitting, short battle steps alternate with boss presses, stage moves, training ticks and upkeep,
 * and the day each goal is met is noted on the way. Meeting both goals or running out of days ends
 * the loop; a last save and the totals follow.
 */
#include "tools/playthrough/run.h"

#include <fmt/core.h>

#include <chrono>
#include <memory>

#include "core/config/config_manager.h"
#include "core/player/data_base.h"
#include "core/player/role_data.h"
#include "core/player/service_links.h"
#include "engine/base/clock.h"
#include "engine/base/random.h"
#include "engine/platform/session.h"
#include "engine/storage/files.h"
#include "foundation/time/calendar.h"
#include "pages/create_role_rules.h"
#include "pages/manor/manor_rules.h"
#include "pages/training/training_rules.h"
#include "tools/playthrough/field.h"
#include "tools/playthrough/policy.h"

namespace playthrough {
namespace {

constexpr int64_t kDaySec = 86400;
constexpr int64_t kHourSec = 3600;
constexpr int64_t kMinuteSec = 60;
constexpr int64_t kMillsPerSecond = 1000;
constexpr int64_t kMicrosPerSecond = 1'000'000;

/// Day one starts at midnight of a Monday, by the device's calendar (UTC), so that a seed replays whatever the day
/// of the run.
constexpr int64_t kFirstMidnight = 1'799'020'800;

/// A player's day: a few short sittings, the game sent to the background between them, and closed for the night
/// after the last one, to be started again in the morning.
struct Sitting {
    int64_t startSec;  ///< From midnight.
    int64_t lengthSec;
};
// Must stay in ascending order without overlaps, since the gap before a sitting is its start less
// the present time. The first entry also sets when the character is created and which sitting
// begins with a restart.
constexpr Sitting kDay[] = {
    {7 * kHourSec + 30 * kMinuteSec, 20 * kMinuteSec},   // before work
    {12 * kHourSec + 30 * kMinuteSec, 15 * kMinuteSec},  // lunch
    {18 * kHourSec + 30 * kMinuteSec, 30 * kMinuteSec},  // evening
    {22 * kHourSec, 20 * kMinuteSec},                    // last look before bed
};

/// Within a sitting, the battle plays on in steps of this length, after each of which the player may press the boss
/// button or move on to a stage that has opened.
constexpr int64_t kStepMills = 500;
/// The player looks over the bag, the skills, training and the manor this often.
constexpr int64_t kTendEverySec = 2 * kMinuteSec;

constexpr const char* kName = "试剑客";

class Runner {
public:
    explicit Runner(const Options& options) : options_(options) {
        result_.sect = options.sect;
        // Indexed by stage id, so 60 stages take 61 entries and entry 0 stays empty. The last
        // stage must be at least 1, as Done reads the last entry.
        result_.stageDays.resize(static_cast<size_t>(options.lastStage) + 1);
        clock_.SetUnixMicros(kFirstMidnight * kMicrosPerSecond);
        engine::random::Seed(options.seed);
    }

    Result Run() {
        const auto wallStart = std::chrono::steady_clock::now();
        Create();
        for (int32_t day = 0; day < options_.maxDays && !Done(); ++day) {
            for (const Sitting& sitting : kDay) {
                const int64_t start = kFirstMidnight + day * kDaySec + sitting.startSec;
                // Measured from the calendar, not from the previous sitting's length, so a sitting
                // that ends early or late does not shift the next one. From 22:20 to 07:30 it is
                // 33,000 seconds.
                const int64_t gap = start - Now();
                // The loop variable is a reference, so the address tells the first sitting of the
                // day. On day one the gap is 0, and the new character goes straight through a save
                // and a reload.
                if (&sitting == &kDay[0]) {
                    Restart(gap);
                } else {
                    field_->Away(gap);
                }
                Sit(sitting.lengthSec);
                // Leaves only the day's sittings: the day's line is still reported before the
                // outer loop sees that the run is done.
                if (Done()) break;
            }
            if (options_.onDay) options_.onDay(DayLine(day));
        }
        // The field goes before the last save, as in Restart, and Finish comes after it because it
        // reads the stored record back.
        field_.reset();
        DataBase::Save();
        Finish();
        result_.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        return result_;
    }

private:
    int64_t Now() const { return UtilsExtend::CurTimeOfSeconds(); }
    // Counted from 0 with the time of day as a fraction: 07:30 on the first day is 27,000 / 86,400
    // = 0.3125. DayLine numbers its days from 1.
    double Day() const { return static_cast<double>(Now() - kFirstMidnight) / kDaySec; }
    DataBase::RoleData& Role() { return DataBase::GetRoleData(); }

    /// A new account makes its character as the creation page does, and starts the game.
    void Create() {
        DataBase::SetRoleData(Data::RoleData{});
        const auto* sect = PlanTable::ConfigManager::GetConfigById<PlanTable::MenPai>(options_.sect.sect);
        if (!sect) throw std::runtime_error("no sect " + std::to_string(options_.sect.sect));
        // The creation page opens once the first sitting begins.
        clock_.Advance(0);
        clock_.SetUnixMicros((kFirstMidnight + kDay[0].startSec) * kMicrosPerSecond);
        Pages::CreateRole::CreateCharacter(Role(), *sect, kName);
        field_ = std::make_unique<Field>(clock_, player_);
    }

    /// The game is quit, the time passes, and it starts again from its save.
    void Restart(int64_t gap) {
        field_.reset();
        if (!DataBase::Save()) throw std::runtime_error("the save could not be written");
        clock_.Advance(static_cast<double>(gap));
        const auto stored = Player::PreferenceStorage().Get(DataBase::roleDataKey);
        const auto role = stored ? DataBase::StringToRoleData(*stored) : nullptr;
        if (!role) throw std::runtime_error("the save could not be read back");
        DataBase::SetRoleData(*role);
        // Runs on the reloaded record and after the clock has moved, so that the training sees the
        // time at which the game starts again.
        Pages::Training::CatchUp(Role(), Now());
        field_ = std::make_unique<Field>(clock_, player_);
    }

    void Sit(int64_t seconds) {
        const int64_t end = Now() + seconds;
        int64_t nextTraining = Now() + Pages::Training::kTickSeconds;
        // Due at once, so the upkeep runs after the sitting's first step and not two minutes in.
        int64_t nextTend = Now();
        while (Now() < end && !Done()) {
            field_->Play(kStepMills);
            if (field_->View().BossOffered() && !field_->Manager().bossSummoned) {
                field_->View().PressBoss();
                ++bossPresses_;
            }
            if (Role().CheckMapPass(Role().CurMap)) {
                // Noted before the move, while the clock still stands at the step that cleared the
                // stage.
                NoteStages();
                policy::ChooseStage(Role());
            }
            if (Now() >= nextTraining) {
                Pages::Training::Tick(Role(), 1, Now(), false);
                // Adds to the due time instead of restarting from the present, so that a late step
                // does not stretch the rhythm.
                nextTraining += Pages::Training::kTickSeconds;
            }
            if (Now() >= nextTend) {
                policy::Tend(Role(), Now());
                // The manor is checked only here, right after the upkeep that raises its
                // buildings.
                NoteManor();
                nextTend += kTendEverySec;
            }
        }
    }

    std::string DayLine(int32_t day) {
        DataBase::RoleData& role = Role();
        // Called for its effect, ahead of reading the combat power; Finish does the same.
        role.GetRoleAttribute();
        std::string buildings;
        for (const auto& building : Pages::Manor::buildIdName) {
            buildings += std::to_string(Pages::Manor::Level(role, building.id)) + " ";
        }
        std::string worn;
        for (const auto& [pos, uid] : role.OnPosWeapon) {
            if (const auto* piece = role.Package.Find(uid)) {
                // Item, stars and strengthening: item 810 with 2 stars at level 40 reads
                // "810*2+40".
                worn += fmt::format("{}*{}+{} ", (*piece)->ItemId, (*piece)->Star, (*piece)->StrengthLevel);
            }
        }
        std::string skills;
        for (const auto& [pos, id] : role.PosSkillList) {
            if (const auto* skill = role.RoleSkills.Find(id)) skills += fmt::format("{}:{} ", id, (*skill)->Level);
        }
        std::string training;
        for (const auto& [kind, info] : role.KongFuLevel) training += fmt::format("{} ", info->Level);
        buildings += "| worn " + worn + "| skills " + skills + "| training " + training;
        return fmt::format("day {} stage {} level {} power {} gold {} bag {} deaths {} bosses {} furnace {} manor {}",
                           day + 1, role.CurMap, role.Level, role.GetRoleBattleCnt(), role.GoldCnt, role.Package.size(),
                           player_.deaths, bossPresses_, role.LianDanLuLevel, buildings);
    }

    void NoteStages() {
        for (int32_t stage = 1; stage <= options_.lastStage; ++stage) {
            auto& day = result_.stageDays[static_cast<size_t>(stage)];
            // A day once noted is kept, so the callback hears of a stage once, even if several are
            // found cleared together.
            if (day || !Role().CheckMapPass(stage)) continue;
            day = Day();
            if (options_.onStage) options_.onStage(stage, *day);
        }
    }

    void NoteManor() {
        if (result_.manorDay || options_.buildingLevel <= 0) return;
        for (const auto& building : Pages::Manor::buildIdName) {
            // One building short of the level is enough to leave the day unset until a later look.
            if (Pages::Manor::Level(Role(), building.id) < options_.buildingLevel) return;
        }
        result_.manorDay = Day();
    }

    // Only the last stage's entry counts for the fighting; a building level of 0 or less drops the
    // manor's half.
    bool Done() const {
        const bool fought = result_.stageDays.back().has_value();
        return fought && (options_.buildingLevel <= 0 || result_.manorDay.has_value());
    }

    void Finish() {
        result_.done = Done();
        result_.days = Day();
        result_.level = Role().Level;
        Role().GetRoleAttribute();
        result_.combatPower = Role().GetRoleBattleCnt();
        result_.offlineKills = player_.offlineKills;
        result_.save = Player::PreferenceStorage().Get(DataBase::roleDataKey).value_or("");
    }

    // Held by reference: the caller's options must outlive the runner.
    const Options& options_;
    Result result_;
    engine::VirtualClock clock_;
    // Shared by successive fields, so deaths and offline kills add up across restarts. Declared
    // before the field, as is the clock, so that both outlive it.
    FieldPlayer player_;
    std::unique_ptr<Field> field_;
    int64_t bossPresses_ = 0;
};

}  // namespace

Result Play(const Options& options) {
    // Declared ahead of the session, so that the folder is removed only after the session has
    // closed.
    const engine::TemporaryFolder profile;
    const engine::Session session({.profile = profile.Path(), .headless = true});
    Player::ConnectServices([] {});
    return Runner(options).Run();
}

}  // namespace playthrough
