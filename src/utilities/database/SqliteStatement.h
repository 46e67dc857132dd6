#pragma once

// A prepared statement of a SqliteConnection: bind parameters by 1-based index, step through the
// rows, read columns by 0-based index. Text is bound as a copy, so the caller's buffer may go
// away at once. Owned by one thread, and it must not outlive its connection.

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3_stmt;

namespace Lumivane::Utilities::Database {

class SqliteStatement {
  public:
    explicit SqliteStatement(sqlite3_stmt* handle) : handle_(handle) {}
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    SqliteStatement& operator=(SqliteStatement&&) = delete;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    SqliteStatement& Bind(int index, std::int32_t value) { return Bind(index, std::int64_t{value}); }
    SqliteStatement& Bind(int index, std::int64_t value);
    SqliteStatement& Bind(int index, double value);
    SqliteStatement& Bind(int index, std::string_view value);

    // Advances to the next row; false once the statement is done.
    bool Step();
    // Runs the statement to its end and returns the rows it wrote.
    int Run();
    // Makes the statement runnable again with its current bindings.
    void Reset();

    std::int32_t ColumnInt(int index) const;
    std::int64_t ColumnInt64(int index) const;
    float ColumnFloat(int index) const;
    // NULL reads as the empty text.
    std::string ColumnText(int index) const;

  private:
    void Check(int result) const;

    sqlite3_stmt* handle_;
};

}  // namespace Lumivane::Utilities::Database
