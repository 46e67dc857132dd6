/*
 * Wraps one compiled statement: bind, step, read columns, and reset to run it again. SQLite
 * failures in binding, stepping and resetting pass through Check, which turns them into a
 * SqliteException. Column reads aren't checked and are meant for the row the last Step returned.
 */
#include "utilities/database/SqliteStatement.h"

#include <sqlcipher/sqlite3.h>

#include "utilities/database/SqliteException.h"

namespace Lumivane::Utilities::Database {

SqliteStatement::~SqliteStatement() {
    // Finalizing null does nothing, which lets a moved-from statement be destroyed.
    sqlite3_finalize(handle_);
}

SqliteStatement& SqliteStatement::Bind(int index, std::int64_t value) {
    Check(sqlite3_bind_int64(handle_, index, value));
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, double value) {
    Check(sqlite3_bind_double(handle_, index, value));
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::string_view value) {
    Check(sqlite3_bind_text64(handle_, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
    return *this;
}

bool SqliteStatement::Step() {
    const int result = sqlite3_step(handle_);
    if (result == SQLITE_ROW)
        return true;
    if (result == SQLITE_DONE)
        return false;
    // sqlite3_step never returns SQLITE_OK, so Check throws here and the return after it isn't
    // reached.
    Check(result);
    return false;
}

int SqliteStatement::Run() {
    while (Step()) {
    }
    return sqlite3_changes(sqlite3_db_handle(handle_));
}

void SqliteStatement::Reset() {
    Check(sqlite3_reset(handle_));
}

std::int32_t SqliteStatement::ColumnInt(int index) const {
    return sqlite3_column_int(handle_, index);
}

std::int64_t SqliteStatement::ColumnInt64(int index) const {
    return sqlite3_column_int64(handle_, index);
}

float SqliteStatement::ColumnFloat(int index) const {
    return static_cast<float>(sqlite3_column_double(handle_, index));
}

std::string SqliteStatement::ColumnText(int index) const {
    // The text is fetched before its size because fetching may convert the value to UTF-8, and
    // sqlite3_column_bytes then counts the converted bytes.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(handle_, index));
    if (text == nullptr)
        return {};
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(handle_, index)));
}

void SqliteStatement::Check(int result) const {
    if (result != SQLITE_OK) {
        // The code and message belong to the connection's latest call, so they must be read before
        // anything else uses the connection.
        sqlite3* connection = sqlite3_db_handle(handle_);
        throw SqliteException(sqlite3_extended_errcode(connection), sqlite3_errmsg(connection));
    }
}

}  // namespace Lumivane::Utilities::Database
