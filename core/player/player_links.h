#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/geometry.h"
#include "net/http/upload_failure.h"
#include "net/records/game_item.h"
#include "net/records/role_data.h"

namespace engine {
class Node;
}  // namespace engine

// What the player's rules need of the layers around them, in their own words. The shell, the service client and the
// battle implement these; app/ connects them through PlayerLinks. Any link may be missing: then nothing is shown,
// nothing is uploaded and no fighter is refreshed, so the rules run in a test with no screen at all.
namespace Player {

/// What the player store and the record show.
class View {
public:
    virtual ~View() = default;

    /// The top bar afresh from the record: coins, premium currency, combat power, name and level.
    virtual void ShowTopBar() = 0;
    /// The top bar's experience fill.
    virtual void ShowLevelBar() = 0;
    /// The top bar's combat-power text.
    virtual void ShowBattleCount(int64_t battleCnt) = 0;
    /// Icons that fly from the field to their counter or the bag. Display only.
    virtual void FlyItems(int32_t itemId, int64_t count) = 0;
    /// A red floating message.
    virtual void Fly(std::string_view text) = 0;
    /// A dialog with one confirm button; `closed`, when there is one, runs once the player has closed it.
    virtual void Alert(std::string_view text, std::function<void()> closed) = 0;
    /// A dialog with yes and no.
    virtual void Confirm(std::string_view text, std::function<void()> yes, std::function<void()> no) = 0;
    /// A dialog that lists items under a title.
    virtual void ShowItems(const std::vector<std::shared_ptr<Data::GameItem>>& items, std::string_view title) = 0;
    /// Opens the address that the level-35 gift offers, when the build has one.
    virtual void OpenGiftAddress() = 0;
    /// The top bar's level-up effect, played once at a point of the screen in design units.
    virtual void LevelUpEffect(engine::Vec2 position) = 0;
    /// Binds a tap on `button` as every button of the game is bound: the click sound and a short punch, which takes
    /// no second tap, and then `action`. No action takes the binding off.
    virtual void BindButton(engine::Node& button, std::function<void()> action) = 0;
};

/// Why an upload did not store the save: the service client's own account of it.
using UploadFailure = ServiceProvider::UploadFailure;

/// What the player store needs of the game service.
class Service {
public:
    virtual ~Service() = default;

    /// The account of the last login; 0 before any.
    virtual int64_t AccountId() const = 0;
    /// Uploads the save without a loading mask. `done` runs once the upload has ended: with no failure on success.
    /// False, and `done` never runs, when there is no login to upload for.
    virtual bool UploadUserData(const Data::RoleData& role, std::function<void(std::optional<UploadFailure>)> done) = 0;
    /// Asks the service for its time, in Unix seconds, without a loading mask. Without an answer `then` never runs.
    virtual void GetNowSec(std::function<void(int64_t nowSec)> then) = 0;
};

/// Where the save is kept: texts by key that outlast the run.
class Storage {
public:
    virtual ~Storage() = default;

    virtual std::optional<std::string> Get(std::string_view key) const = 0;
    /// False when the text could not be written.
    virtual bool Set(std::string_view key, std::string_view value) = 0;
    /// Whether the whole store was unreadable or unwritable when the game started, and was kept aside: with every save
    /// in it, or with what it held carried over into a new store, when it could still be read.
    virtual bool FoundDamaged() const { return false; }
    /// Hands the save over to a second place, written whole apart from the store, that stands in for it when the
    /// store loses it or cannot take it. Returns at once: the disk is waited for elsewhere.
    virtual void KeepCopy(std::string_view /*text*/) {}
    /// Whether the last save handed over whose write has ended could not be written. Returns at once.
    virtual bool CopyFailed() const { return false; }
    /// What the second place holds; none when it holds nothing.
    virtual std::optional<std::string> Copy() const { return std::nullopt; }
    /// Returns once what was saved and handed over so far is on the disk.
    virtual void WaitForDisk() {}
};

/// The battle's main fighter, while there is one.
class MainFighter {
public:
    virtual ~MainFighter() = default;

    /// Recomputes the fighter from the record's attribute total; `fullBlood` refills its health.
    virtual void FlashMainRoleAttribute(bool fullBlood) = 0;
    /// Plays its level-up effect.
    virtual void LevelUp() = 0;
};

/// The links of the running game. Not owned; each is null while it is missing.
struct PlayerLinks {
    static inline View* view = nullptr;
    static inline Service* service = nullptr;
    static inline Storage* storage = nullptr;
    /// The battle's main fighter, while there is one.
    static inline MainFighter* mainFighter = nullptr;
    /// Ends the application, running its quit hooks. A reset of the save ends with it.
    static inline std::function<void()> quit;
};

}  // namespace Player
