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

/// Texts by key, kept from one run to the next. Each change is written at once, whole or not at all, but may wait for
/// the disk until MakeDurable(): a crash of the game loses none, a power cut the last. Main thread only, but for
/// MakeDurable().
class Preferences {
public:
    /// A damaged file is moved aside, with an error logged, and the store starts empty. A file that can be read but
    /// not written is moved aside too, and what it held goes on in a new store; where it cannot be moved, it is kept
    /// and read as it stands. Throws std::runtime_error when no store can be kept there at all.
    explicit Preferences(std::filesystem::path file);
    ~Preferences();

    /// Where the unreadable or unwritable file found at the start was moved; empty when there was none.
    const std::filesystem::path& MovedAside() const { return moved_aside_; }

    bool Has(std::string_view key) const;
    std::optional<std::string> Get(std::string_view key) const;

    /// False, with an error logged, when the value could not be written. It then still holds for this run, and is
    /// tried again with every later change and at the end.
    bool Set(std::string_view key, std::string_view value);

    /// Puts every change made so far on the disk, in the main file, and returns once it is there. Safe on any thread,
    /// and holds up no change meanwhile. Throws std::runtime_error when the file cannot be written.
    void MakeDurable() const;

private:
    void Open();
    bool Writable() const;
    /// Moves the file aside and carries what it holds over into a new one.
    void CarryAside();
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
