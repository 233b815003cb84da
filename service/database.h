#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>

#include "engine/base/bytes.h"

struct sqlite3;
struct sqlite3_stmt;

namespace service {

/// One SQLite file. Safe on any thread; each statement is a transaction. Failures are thrown as std::runtime_error.
class Database {
public:
    using Value = std::variant<int64_t, std::string_view, engine::ByteView>;

    /// One row of a result, good for the length of the call that gets it.
    class Row {
    public:
        explicit Row(sqlite3_stmt* statement) : statement_(statement) {}

        int64_t Number(int column) const;
        engine::ByteView Blob(int column) const;
        std::string Text(int column) const { return std::string(engine::AsText(Blob(column))); }

    private:
        sqlite3_stmt* statement_;
    };

    /// A new file is readable by its owner alone. The statements of `schema` run at every start.
    Database(const std::filesystem::path& file, const char* schema);

    /// Runs one statement with `values` in its placeholders, and returns the number of rows that it gave.
    int Run(const char* sql, std::initializer_list<Value> values, const std::function<void(const Row&)>& each = {});

private:
    void Check(int result) const;

    std::mutex mutex_;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection_;
};

}  // namespace service
