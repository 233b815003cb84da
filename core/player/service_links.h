#pragma once

#include <functional>

#include "core/player/player_links.h"

namespace Player {

/// The save in the preferences, in the typed form of the local cache.
class PreferenceStorage final : public Storage {
public:
    /// A value that is not in the cache's form comes back as it stands, so that it is kept aside as damaged rather
    /// than taken for no save and overwritten.
    std::optional<std::string> Get(std::string_view key) const override;
    bool Set(std::string_view key, std::string_view value) override;
    bool FoundDamaged() const override;
    void KeepCopy(std::string_view text) override;
    bool CopyFailed() const override;
    std::optional<std::string> Copy() const override;
    void WaitForDisk() override;
};

/// The game-service client.
class GameService final : public Service {
public:
    int64_t AccountId() const override;
    bool UploadUserData(const Data::RoleData& role, std::function<void(std::optional<UploadFailure>)> done) override;
    void GetNowSec(std::function<void(int64_t nowSec)> then) override;
};

/// Connects the store to the preferences and the game service, and the service's order to reset the save to the
/// store; the battle connects its own main fighter while it has one. `quit` ends the application. Call it before the
/// first use of the store, and connect the view too.
void ConnectServices(std::function<void()> quit);

}  // namespace Player
