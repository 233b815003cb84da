#include "engine/storage/key_ring.h"

#include <libsecret/secret.h>

#include <map>

#include "engine/base/log.h"

namespace engine {
namespace {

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
        const bool stored =
            secret_password_store_sync(&kSchema, SECRET_COLLECTION_DEFAULT, label.c_str(), secret.c_str(), nullptr,
                                       &error, "scope", scope_.c_str(), "name", name.c_str(), nullptr);
        NoteFailure(error);
        return stored;
    }

private:
    std::string scope_;
};

class MemoryKeyRing final : public KeyRing {
public:
    explicit MemoryKeyRing(std::string scope) : secrets_(Scopes()[std::move(scope)]) {}

    std::optional<std::string> Get(const std::string& name) override {
        const auto found = secrets_.find(name);
        return found == secrets_.end() ? std::nullopt : std::optional(found->second);
    }
    bool Set(const std::string& name, const std::string& secret) override {
        secrets_[name] = secret;
        return true;
    }

private:
    /// Sessions come one at a time, on the main thread.
    static std::map<std::string, std::map<std::string, std::string>>& Scopes() {
        static std::map<std::string, std::map<std::string, std::string>> scopes;
        return scopes;
    }

    std::map<std::string, std::string>& secrets_;
};

}  // namespace

std::unique_ptr<KeyRing> MakeDesktopKeyRing(std::string scope) {
    return std::make_unique<DesktopKeyRing>(std::move(scope));
}

std::unique_ptr<KeyRing> MakeMemoryKeyRing(std::string scope) {
    return std::make_unique<MemoryKeyRing>(std::move(scope));
}

}  // namespace engine
