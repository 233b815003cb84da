#pragma once

#include <memory>
#include <optional>
#include <string>

namespace engine {

/// Protected storage for secrets, which never go into the preferences.
class KeyRing {
public:
    virtual ~KeyRing() = default;

    /// Empty when there is no such secret, or no key ring to ask.
    virtual std::optional<std::string> Get(const std::string& name) = 0;
    /// False when the secret could not be stored.
    virtual bool Set(const std::string& name, const std::string& secret) = 0;
};

/// The desktop's key ring. Secrets of different scopes do not see each other.
std::unique_ptr<KeyRing> MakeDesktopKeyRing(std::string scope);
/// One in memory that keeps its secrets until the process ends, one set per scope, so that a session opened again on
/// the same profile finds them as it would in the desktop's.
std::unique_ptr<KeyRing> MakeMemoryKeyRing(const std::string& scope = {});

/// The key ring of the open Session.
KeyRing& TheKeyRing();

}  // namespace engine
