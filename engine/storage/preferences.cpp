#include "engine/storage/preferences.h"

#include <sqlite3.h>

#include <stdexcept>

#include "engine/base/log.h"
#include "engine/storage/files.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

/// Long enough for the copy of the log into the main file, which holds changes up while it waits for the disk.
constexpr int kBusyMilliseconds = 2000;
constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};
constexpr auto kPrivate = fs::perms::owner_read | fs::perms::owner_write;
/// The bytes of an SQLite file's header. SQLite takes a file of one byte for an empty store and would overwrite it.
constexpr uintmax_t kHeaderBytes = 100;

struct DatabaseError : std::runtime_error {
    explicit DatabaseError(sqlite3* database)
        : std::runtime_error(sqlite3_errmsg(database)), code(sqlite3_errcode(database)) {}
    DatabaseError(int error_code, const char* message) : std::runtime_error(message), code(error_code) {}

    /// A full disk or a busy file says nothing against the file itself.
    bool BlamesTheFile() const {
        return code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_ERROR || code == SQLITE_CANTOPEN;
    }

    int code;
};

class Statement {
public:
    Statement(sqlite3* database, const char* sql) : database_(database) {
        if (sqlite3_prepare_v2(database, sql, -1, &statement_, nullptr) != SQLITE_OK) throw DatabaseError(database);
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(statement_); }

    /// The text must outlive the statement.
    Statement& Bind(int index, const std::string& text) {
        if (sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8) != SQLITE_OK) {
            throw DatabaseError(database_);
        }
        return *this;
    }

    /// Whether there is another row.
    bool Step() {
        const int result = sqlite3_step(statement_);
        if (result != SQLITE_ROW && result != SQLITE_DONE) throw DatabaseError(database_);
        return result == SQLITE_ROW;
    }

    std::string Text(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        return text ? std::string(text, sqlite3_column_bytes(statement_, column)) : std::string();
    }

private:
    sqlite3* database_;
    sqlite3_stmt* statement_ = nullptr;
};

}  // namespace

Preferences::Preferences(fs::path file) : file_(std::move(file)), database_(nullptr, &sqlite3_close) {
    try {
        Open();
    } catch (const DatabaseError& error) {
        if (!error.BlamesTheFile()) throw std::runtime_error(fmt::format("{}: {}", file_.string(), error.what()));
        // Closing would otherwise write the log of recent changes into the damaged file.
        if (database_) sqlite3_db_config(database_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        database_.reset();
        values_.clear();
        moved_aside_ = MoveAside();
        log::Error("{} is unreadable ({}) and was moved to {}", file_.string(), error.what(), moved_aside_.string());
        Open();
    }
    if (!Writable()) CarryAside();
}

Preferences::~Preferences() {
    WriteUnsaved();
}

bool Preferences::Has(std::string_view key) const {
    return values_.contains(key);
}

std::optional<std::string> Preferences::Get(std::string_view key) const {
    const auto found = values_.find(key);
    return found == values_.end() ? std::nullopt : std::optional(found->second);
}

bool Preferences::Set(std::string_view key, std::string_view value) {
    const auto [entry, added] = values_.try_emplace(std::string(key));
    if (added || entry->second != value) {
        entry->second = value;
        unsaved_.insert(entry->first);
    }
    return WriteUnsaved();
}

void Preferences::MakeDurable() const {
    // A connection of its own, so that the wait for the disk holds up nothing on the main thread but a change made
    // during the copy, which waits for it: the copy keeps other writers out.
    sqlite3* database = nullptr;
    const int opened = sqlite3_open_v2(file_.c_str(), &database, SQLITE_OPEN_READWRITE, nullptr);
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> closer(database, &sqlite3_close);
    int result = opened;
    if (result == SQLITE_OK) {
        sqlite3_busy_timeout(database, kBusyMilliseconds);
        // A connection finds the log only once it reads: until then a checkpoint would do nothing.
        result = sqlite3_exec(database, "PRAGMA schema_version", nullptr, nullptr, nullptr);
    }
    // Syncs the log, copies it into the main file, syncs that and empties the log: a log lost or damaged later takes
    // nothing with it, and an old part of it cannot show through a damaged newer one.
    if (result == SQLITE_OK) {
        result = sqlite3_wal_checkpoint_v2(database, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    }
    if (result != SQLITE_OK) throw std::runtime_error(fmt::format("{}: {}", file_.string(), sqlite3_errstr(result)));
}

void Preferences::Open() {
    // Made here so that it is private from the start. SQLite gives its side files the same permissions.
    if (!fs::exists(file_)) WriteFileAtomically(file_, {});
    // A file made read-only, or a side file that SQLite made so after it, would keep every later change from being
    // written. Not possible for a file of someone else's: then the writes fail and say so.
    for (const std::string& name : {file_.string(), file_.string() + kSideFiles[0], file_.string() + kSideFiles[1]}) {
        std::error_code ignored;
        if (fs::exists(name, ignored)) fs::permissions(name, kPrivate, ignored);
    }
    if (const uintmax_t size = fs::file_size(file_); size > 0 && size < kHeaderBytes) {
        throw DatabaseError(SQLITE_NOTADB, "the file is too short to be a store");
    }

    sqlite3* database = nullptr;
    const int opened = sqlite3_open_v2(file_.c_str(), &database, SQLITE_OPEN_READWRITE, nullptr);
    database_.reset(database);
    if (opened != SQLITE_OK) throw DatabaseError(database);
    sqlite3_busy_timeout(database, kBusyMilliseconds);

    Statement(database, "CREATE TABLE IF NOT EXISTS preference(key TEXT PRIMARY KEY, value TEXT)").Step();
    for (Statement rows(database, "SELECT key, value FROM preference"); rows.Step();) {
        values_[rows.Text(0)] = rows.Text(1);
    }
    // With a write-ahead log a change is atomic without a wait for the disk, so it can be made within a frame.
    Statement(database, "PRAGMA journal_mode = WAL").Step();
    Statement(database, "PRAGMA synchronous = NORMAL").Step();
}

bool Preferences::Writable() const {
    // A write that changes nothing: SQLite opens a store read-only when its header asks for a later version of it, and
    // refuses the first write when one of its files is someone else's and read-only.
    const int result = sqlite3_exec(database_.get(), "DELETE FROM preference WHERE 0", nullptr, nullptr, nullptr);
    return result != SQLITE_READONLY && sqlite3_db_readonly(database_.get(), "main") != 1;
}

void Preferences::CarryAside() {
    // Every later change would be lost, so the file goes aside as a damaged one does; but what it holds was read, and
    // goes on in a new store.
    std::map<std::string, std::string, std::less<>> carried = std::move(values_);
    values_.clear();
    database_.reset();
    try {
        moved_aside_ = MoveAside();
    } catch (const fs::filesystem_error& error) {
        // A folder that cannot be written keeps the store where it is, read as it stands; each write says it fails.
        log::Error("{} can be read but not written, and cannot be moved aside: {}", file_.string(), error.what());
        Open();
        return;
    }
    log::Error("{} can be read but not written, and was moved to {}", file_.string(), moved_aside_.string());
    Open();
    for (auto& [key, value] : carried) {
        unsaved_.insert(key);
        values_.insert_or_assign(key, std::move(value));
    }
    WriteUnsaved();
}

fs::path Preferences::MoveAside() const {
    std::string aside;
    for (int number = 1; aside.empty() || fs::exists(aside); ++number) {
        aside = fmt::format("{}.unreadable-{}", file_.string(), number);
    }
    for (const char* suffix : kSideFiles) {
        if (fs::exists(file_.string() + suffix)) fs::rename(file_.string() + suffix, aside + suffix);
    }
    if (fs::exists(file_)) fs::rename(file_, aside);
    return aside;
}

bool Preferences::WriteUnsaved() {
    return log::Guard("Cannot write " + file_.string(), [&] {
        for (auto key = unsaved_.begin(); key != unsaved_.end(); key = unsaved_.erase(key)) {
            Statement write(database_.get(), "INSERT OR REPLACE INTO preference(key, value) VALUES (?, ?)");
            write.Bind(1, *key).Bind(2, values_.at(*key)).Step();
        }
    });
}

}  // namespace engine
