/*
 * Replaces what the player's rules talk to with fakes that record calls and fail on request.
 * PlayerTest points the static links at its own fakes, so a call made through DataBase or the role
 * ends in one of their lists, maps or counters, where the test reads it. Flags such as `full`,
 * `copyFailed` and `loggedIn` choose the failures. The service's answers and the closing of an
 * alert wait for the test, while a confirmation is answered within the call.
 */
#pragma once

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <map>

#include "core/player/player_links.h"
#include "core/player/role_data.h"
#include "engine/base/random.h"
#include "tests/support/shipped_config.h"

namespace test {

/// Keeps what is shown, as lines such as "fly 创角成功", and answers every confirmation as told.
class RecordingView final : public Player::View {
public:
    void ShowTopBar() override { shown.push_back("top"); }
    void ShowLevelBar() override { shown.push_back("level"); }
    void ShowBattleCount(int64_t battleCnt) override { shown.push_back(fmt::format("power {}", battleCnt)); }
    void FlyItems(int32_t itemId, int64_t count) override {
        shown.push_back(fmt::format("items {} {}", itemId, count));
    }
    void Fly(std::string_view text) override { shown.push_back(fmt::format("fly {}", text)); }
    // The action is held, not run, so a test can check what waits for the player to close the
    // alert. A second alert replaces the action of the first.
    void Alert(std::string_view text, std::function<void()> closed) override {
        shown.push_back(fmt::format("alert {}", text));
        closeAlert = std::move(closed);
    }
    // Runs the chosen action before returning. An empty action is skipped, since calling an empty
    // std::function would throw.
    void Confirm(std::string_view text, std::function<void()> yes, std::function<void()> no) override {
        shown.push_back(fmt::format("confirm {}", text));
        if (auto& answer = confirm ? yes : no) answer();
    }
    void ShowItems(const ItemList& items, std::string_view title) override {
        shown.push_back(fmt::format("window {}", title));
        window = items;
    }
    void OpenGiftAddress() override { shown.push_back("address"); }
    void LevelUpEffect(engine::Vec2 /*position*/) override {}
    void BindButton(engine::Node& /*button*/, std::function<void()> /*action*/) override {}

    /// Lines that start with `prefix`.
    std::vector<std::string> Starting(std::string_view prefix) const {
        std::vector<std::string> lines;
        for (const std::string& line : shown) {
            if (line.starts_with(prefix)) lines.push_back(line);
        }
        return lines;
    }

    bool confirm = true;
    std::vector<std::string> shown;
    ItemList window;
    /// What closing the last alert runs.
    std::function<void()> closeAlert;
};

// Keys are kept sorted, which lets a test find a kept-aside save by its place in `values`.
class MemoryStorage final : public Player::Storage {
public:
    std::optional<std::string> Get(std::string_view key) const override {
        const auto found = values.find(std::string(key));
        return found == values.end() ? std::nullopt : std::optional(found->second);
    }
    bool Set(std::string_view key, std::string_view value) override {
        // A refused write leaves the earlier value in place, as the caller's failure handling
        // expects to find it.
        if (full) return false;
        values[std::string(key)] = value;
        return true;
    }

    // Set by the test alone: it does not depend on `values`, so a damaged store can still hold a
    // good save.
    bool FoundDamaged() const override { return damaged; }
    // Returns nothing, so a failed write shows only through CopyFailed, and the previous copy
    // stays.
    void KeepCopy(std::string_view text) override {
        if (!copyFailed) copy = text;
    }
    bool CopyFailed() const override { return copyFailed; }
    std::optional<std::string> Copy() const override { return copy; }

    bool full = false;
    /// The copy's writes fail, as in a folder that cannot be written.
    bool copyFailed = false;
    bool damaged = false;
    std::map<std::string, std::string> values;
    /// The save's second place.
    std::optional<std::string> copy;
};

/// Holds every call until the test answers it.
class HeldService final : public Player::Service {
public:
    int64_t AccountId() const override { return account; }
    // Without a login it returns false and drops `done` uncalled, so the caller has to go on by
    // itself. Otherwise `uploaded` and `uploads` grow together, and one index finds a record and
    // its callback.
    bool UploadUserData(const Data::RoleData& role,
                        std::function<void(std::optional<Player::UploadFailure>)> done) override {
        if (!loggedIn) return false;
        uploaded.push_back(role);
        uploads.push_back(std::move(done));
        return true;
    }
    void GetNowSec(std::function<void(int64_t)> then) override { clocks.push_back(std::move(then)); }

    /// Answers the oldest time question.
    void Answer(int64_t nowSec) {
        // The question leaves the list before it runs, so a callback that asks again can add to
        // `clocks` without disturbing this one. There must be a question waiting, as front() on an
        // empty vector is undefined.
        auto then = std::move(clocks.front());
        clocks.erase(clocks.begin());
        then(nowSec);
    }

    int64_t account = 0;
    bool loggedIn = true;
    std::vector<Data::RoleData> uploaded;
    std::vector<std::function<void(std::optional<Player::UploadFailure>)>> uploads;
    std::vector<std::function<void(int64_t)>> clocks;
};

class CountingFighter final : public Player::MainFighter {
public:
    // Each call raises one counter only: a refill is not counted as a refresh too.
    void FlashMainRoleAttribute(bool fullBlood) override { (fullBlood ? refills : refreshes) += 1; }
    void LevelUp() override { ++levelUps; }

    int refills = 0;
    int refreshes = 0;
    int levelUps = 0;
};

/// The shipped tables, seeded chance, and every link of the player's rules connected to a fake.
class PlayerTest : public testing::Test {
protected:
    PlayerTest() {
        engine::random::Seed(5);
        LoadShippedConfig();
        Player::PlayerLinks::view = &view;
        Player::PlayerLinks::service = &service;
        Player::PlayerLinks::storage = &storage;
        Player::PlayerLinks::mainFighter = &fighter;
    }
    // The body runs before the members are destroyed, so the links are cleared while the fakes
    // they point to still exist.
    ~PlayerTest() override {
        Player::PlayerLinks::view = nullptr;
        Player::PlayerLinks::service = nullptr;
        Player::PlayerLinks::storage = nullptr;
        Player::PlayerLinks::mainFighter = nullptr;
    }

    // The first use reads the save, so a test that needs one in `storage` must put it there before
    // calling this.
    static DataBase::RoleData& Role() { return DataBase::GetRoleData(); }

    RecordingView view;
    HeldService service;
    MemoryStorage storage;
    CountingFighter fighter;
};

}  // namespace test
