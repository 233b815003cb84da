/*
 * Offers two key rings behind one interface: one asks the desktop's secret service through
 * libsecret, the other keeps a map in the process. Both find a secret by scope and name together.
 * Failures of the desktop ring are logged and come back as an empty or false result, not as
 * exceptions.
 */
#include "engine/storage/key_ring.h"

#include <libsecret/secret.h>

#include <map>
#include <mutex>

#include "engine/base/log.h"

namespace engine {
namespace {

// The attribute names here must match those passed in Get and Set, or libsecret rejects the call.
const SecretSchema kSchema = {
    "game.sorvane.Secret",
    SECRET_SCHEMA_NONE,
    {{"scope", SECRET_SCHEMA_ATTRIBUTE_STRING}, {"name", SECRET_SCHEMA_ATTRIBUTE_STRING}},
};

/// Many desktops have no key ring, so this is no fault of the game's.
void NoteFailure(GError* error) {
    if (!error) return;
    log::Info("The key ring is not available: {}", error->message);
    g_error_free(error);
}

class DesktopKeyRing final : public KeyRing {
public:
    explicit DesktopKeyRing(std::string scope) : scope_(std::move(scope)) {}

    // A null secret stands for both a missing entry and a failure; only the latter leaves an error
    // to log. The call blocks until the service answers.
    std::optional<std::string> Get(const std::string& name) override {
        GError* error = nullptr;
        const std::unique_ptr<gchar, void (*)(gchar*)> secret(
            secret_password_lookup_sync(&kSchema, nullptr, &error, "scope", scope_.c_str(), "name", name.c_str(),
                                        nullptr),
            &secret_password_free);
        NoteFailure(error);
        return secret ? std::optional<std::string>(secret.get()) : std::nullopt;
    }

    bool Set(const std::string& name, const std::string& secret) override {
        GError* error = nullptr;
        const std::string label = "Sorvane " + name;
        // Storing under the same scope and name replaces the earlier secret. The closing nullptr
        // ends the attribute list.
        const bool stored =
            secret_password_store_sync(&kSchema, SECRET_COLLECTION_DEFAULT, label.c_str(), secret.c_str(), nullptr,
                                       &error, "scope", scope_.c_str(), "name", name.c_str(), nullptr);
        NoteFailure(error);
        return stored;
    }

private:
    std::string scope_;
};

// The object holds just its scope. The secrets are shared by all instances: what one ring stores
// under scope "p", a later ring for "p" finds, and one for "q" does not.
class MemoryKeyRing final : public KeyRing {
public:
    explicit MemoryKeyRing(const std::string& scope) : scope_(scope) {}

    std::optional<std::string> Get(const std::string& name) override {
        const std::scoped_lock lock(Mutex());
        const auto& secrets = Scopes()[scope_];
        const auto found = secrets.find(name);
        // The secret is copied out while the lock is still held, so a later Set cannot disturb the
        // result.
        return found == secrets.end() ? std::nullopt : std::optional(found->second);
    }
    bool Set(const std::string& name, const std::string& secret) override {
        const std::scoped_lock lock(Mutex());
        Scopes()[scope_][name] = secret;
        return true;
    }

private:
    static std::map<std::string, std::map<std::string, std::string>>& Scopes() {
        static std::map<std::string, std::map<std::string, std::string>> scopes;
        return scopes;
    }
    static std::mutex& Mutex() {
        static std::mutex mutex;
        return mutex;
    }

    std::string scope_;
};

}  // namespace

std::unique_ptr<KeyRing> MakeDesktopKeyRing(std::string scope) {
    return std::make_unique<DesktopKeyRing>(std::move(scope));
}

std::unique_ptr<KeyRing> MakeMemoryKeyRing(const std::string& scope) {
    return std::make_unique<MemoryKeyRing>(scope);
}

}  // namespace engine
