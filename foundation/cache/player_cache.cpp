#include "foundation/cache/player_cache.h"

#include "engine/storage/preferences.h"

namespace PlayerCache {

bool HasKey(std::string_view key) {
    return engine::ThePreferences().Has(key);
}

void StoreText(std::string_view key, std::string_view json) {
    // The preferences log a failure themselves, and keep the value for this run.
    engine::ThePreferences().Set(key, json);
}

std::optional<std::string> StoredText(std::string_view key) {
    return engine::ThePreferences().Get(key);
}

}  // namespace PlayerCache
