#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

struct sqlite3;

namespace engine {

/// Texts by key, kept from one run to the next. Each change is written at once, whole or not at all. Main thread only.
class Preferences {
public:
    /// A damaged file is moved aside, with an error logged, and the store starts empty. Throws std::runtime_error when
    /// no store can be kept there at all.
    explicit Preferences(std::filesystem::path file);
    ~Preferences();

    /// Where the unreadable file found at the start was moved; empty when there was none.
    const std::filesystem::path& MovedAside() const { return moved_aside_; }

    bool Has(std::string_view key) const;
    std::optional<std::string> Get(std::string_view key) const;

    /// False, with an error logged, when the value could not be written. It then still holds for this run, and is
    /// tried again with every later change and at the end.
    bool Set(std::string_view key, std::string_view value);

private:
    void Open();
    /// Returns the new name of the file.
    std::filesystem::path MoveAside() const;
    bool WriteUnsaved();

    std::filesystem::path file_;
    std::filesystem::path moved_aside_;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> database_;
    std::map<std::string, std::string, std::less<>> values_;
    std::set<std::string> unsaved_;
};

/// The preferences of the open Session.
Preferences& ThePreferences();

}  // namespace engine
