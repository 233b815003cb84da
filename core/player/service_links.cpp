#include "core/player/service_links.h"

#include "core/config/config_manager.h"
#include "core/player/data_base.h"
#include "engine/storage/preferences.h"
#include "engine/storage/safe_copy.h"
#include "foundation/cache/player_cache.h"
#include "net/host.h"
#include "net/http/service_provider.h"

namespace Player {
namespace {

/// The sect of the nameless character that the service's order to reset leaves.
constexpr int32_t kResetSect = 1;

class ResettingStore final : public net::PlayerStore {
public:
    void ResetSaveAndQuit() override {
        // The service may refuse the reset's own upload with the same order: then quit at once.
        if (std::exchange(resetting_, true)) {
            if (PlayerLinks::quit) PlayerLinks::quit();
            return;
        }
        const auto* sect = PlanTable::ConfigManager::GetConfigById<PlanTable::MenPai>(kResetSect);
        if (!sect) return;
        DataBase::ClearData(*sect, "", [] {
            if (PlayerLinks::quit) PlayerLinks::quit();
        });
    }

private:
    bool resetting_ = false;
};

}  // namespace

std::optional<std::string> PreferenceStorage::Get(std::string_view key) const {
    std::optional<std::string> text = PlayerCache::StoredText(key);
    if (!text) return std::nullopt;
    // Read quietly: what is not in the cache's form is reported by the store, which keeps it aside.
    try {
        const auto bean = UtilsExtend::Json::parse(*text).get<PlayerCache::SaveBean<std::string>>();
        return bean.Data;
    } catch (const std::exception&) {
        return text;
    }
}

bool PreferenceStorage::Set(std::string_view key, std::string_view value) {
    return engine::ThePreferences().Set(
        key, UtilsExtend::EncodeObject(PlayerCache::SaveBean<std::string>{std::string(value)}));
}

bool PreferenceStorage::FoundDamaged() const {
    return !engine::ThePreferences().MovedAside().empty();
}

void PreferenceStorage::KeepCopy(std::string_view text) {
    engine::TheSaveCopy().Write(std::string(text));
}

bool PreferenceStorage::CopyFailed() const {
    return engine::TheSaveCopy().Failed();
}

std::optional<std::string> PreferenceStorage::Copy() const {
    return engine::TheSaveCopy().Read();
}

void PreferenceStorage::WaitForDisk() {
    // The copy's thread makes the store durable before it writes the copy.
    engine::TheSaveCopy().Wait();
}

int64_t GameService::AccountId() const {
    return ServiceProvider::uidTmp;
}

bool GameService::UploadUserData(const Data::RoleData& role, std::function<void(std::optional<UploadFailure>)> done) {
    // Without a login the client sends nothing and answers nothing.
    if (ServiceProvider::loginToken().empty()) return false;
    auto shared = std::make_shared<std::function<void(std::optional<UploadFailure>)>>(std::move(done));
    ServiceProvider::UploadUserData(
        role, [shared] { (*shared)(std::nullopt); }, [shared](const UploadFailure& failure) { (*shared)(failure); },
        false);
    return true;
}

void GameService::GetNowSec(std::function<void(int64_t nowSec)> then) {
    ServiceProvider::GetNowSec(std::move(then), false);
}

void ConnectServices(std::function<void()> quit) {
    static PreferenceStorage storage;
    static GameService service;
    static ResettingStore store;
    PlayerLinks::storage = &storage;
    PlayerLinks::service = &service;
    PlayerLinks::quit = std::move(quit);
    net::SetPlayerStore(&store);
}

}  // namespace Player
