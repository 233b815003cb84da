/*
 * Runs SQL on one SQLite connection that its callers share, one statement at a time. Run prepares
 * the statement, binds its values, hands each row to the callback and finalises it, all under the
 * mutex; Check turns a failed result code into an exception with the connection's last message.
 */
#include "service/database.h"

#include <sqlite3.h>

#include <stdexcept>

#include "engine/storage/files.h"

namespace service {
namespace {

constexpr int kBusyMilliseconds = 2000;

struct Binder {
    sqlite3_stmt* statement;
    int index;

    int operator()(int64_t number) const { return sqlite3_bind_int64(statement, index, number); }
    int operator()(std::string_view text) const {
        // SQLITE_STATIC makes no copy, so the bytes must outlive the statement; Run finalises it
        // before its caller's values go.
        return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    int operator()(engine::ByteView blob) const {
        return sqlite3_bind_blob64(statement, index, blob.data(), blob.size(), SQLITE_STATIC);
    }
};

}  // namespace

int64_t Database::Row::Number(int column) const {
    return sqlite3_column_int64(statement_, column);
}

engine::ByteView Database::Row::Blob(int column) const {
    // Asked before the length, since fetching the blob may convert the value. The view holds only
    // until the next step.
    const auto* bytes = static_cast<const uint8_t*>(sqlite3_column_blob(statement_, column));
    return {bytes, static_cast<size_t>(sqlite3_column_bytes(statement_, column))};
}

Database::Database(const std::filesystem::path& file, const char* schema) : connection_(nullptr, sqlite3_close) {
    if (!std::filesystem::exists(file)) engine::WriteFileAtomically(file, {});
    sqlite3* opened = nullptr;
    const int result = sqlite3_open(file.c_str(), &opened);
    // Owned before the check: a failed open usually yields a handle too, which carries the message
    // and must be closed.
    connection_.reset(opened);
    Check(result);
    Check(sqlite3_busy_timeout(opened, kBusyMilliseconds));
    Check(sqlite3_exec(opened, schema, nullptr, nullptr, nullptr));
}

int Database::Run(const char* sql, std::initializer_list<Value> values, const std::function<void(const Row&)>& each) {
    // Held through the callbacks as well, so `each` must not call Run on the same database: the
    // mutex is not recursive.
    const std::lock_guard lock(mutex_);
    sqlite3_stmt* statement = nullptr;
    Check(sqlite3_prepare_v2(connection_.get(), sql, -1, &statement, nullptr));
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> finalizer(statement, sqlite3_finalize);

    int index = 0;
    for (const Value& value : values) Check(std::visit(Binder{statement, ++index}, value));

    for (int rows = 0;; ++rows) {
        const int result = sqlite3_step(statement);
        if (result == SQLITE_DONE) return rows;
        if (result != SQLITE_ROW) Check(result);
        if (each) each(Row(statement));
    }
}

void Database::Check(int result) const {
    if (result != SQLITE_OK) throw std::runtime_error(std::string("database: ") + sqlite3_errmsg(connection_.get()));
}

}  // namespace service
