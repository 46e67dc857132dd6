#pragma once

// One open connection to an encrypted SQLite file. The only way statements reach the database:
// SQL text is fixed by the caller's code and every outside value goes through a bound parameter
// of a prepared statement (SqliteStatement). Not for sharing between threads: one owner thread.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "utilities/database/SqliteStatement.h"

struct sqlite3;

namespace Lumivane::Utilities::Database {

class SqliteConnection {
  public:
    // Opens the file read-write, creating it when missing, and applies the key before anything
    // is read. The key is checked at once by reading the schema, so a wrong key or a file that
    // is not a database (one shorter than a page among them) fails here with a SqliteException and
    // leaves the file as it was.
    SqliteConnection(const std::filesystem::path& path, std::string_view key);

    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // Compiles one statement; its parameters are bound on the returned object.
    SqliteStatement Prepare(std::string_view sql);
    // Runs one statement without parameters (schema and transaction control only).
    void Execute(std::string_view sql);

    // Rows written by the most recent insert, update or delete.
    int Changes() const;
    std::int64_t LastInsertRowId() const;

  private:
    struct Closer {
        void operator()(sqlite3* handle) const;
    };

    std::unique_ptr<sqlite3, Closer> handle_;
};

}  // namespace Lumivane::Utilities::Database
