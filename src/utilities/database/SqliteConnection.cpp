#include "utilities/database/SqliteConnection.h"

#ifndef SQLITE_HAS_CODEC
#error "The database layer needs SQLCipher's codec API (SQLITE_HAS_CODEC)."
#endif
#include <sqlcipher/sqlite3.h>

#include <cstdint>
#include <string>
#include <system_error>

#include "utilities/database/SqliteException.h"

namespace Lumivane::Utilities::Database {
namespace {

// Some failures (of the key, for one) leave no message on the connection; the code's text serves.
[[noreturn]] void Fail(sqlite3* handle, int result) {
    const bool has_message = handle != nullptr && sqlite3_errcode(handle) != SQLITE_OK;
    throw SqliteException(result, has_message ? sqlite3_errmsg(handle) : sqlite3_errstr(result));
}

// A database, encrypted or not, is whole pages of 512 bytes at least.
constexpr std::uintmax_t kSmallestPageBytes = 512;

// SQLite takes a file of one byte for an empty database and writes a new one over it; a file with
// bytes but shorter than a page holds something else, which must stay as it is.
bool IsTooShortForADatabase(const std::filesystem::path& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    return !error && size > 0 && size < kSmallestPageBytes;
}

}  // namespace

SqliteConnection::SqliteConnection(const std::filesystem::path& path, std::string_view key) {
    if (IsTooShortForADatabase(path))
        throw SqliteException(SQLITE_NOTADB,
                              path.string() + ": the file holds no database (it is shorter than a page).");
    sqlite3* handle = nullptr;
    const int opened =
        sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite hands out a handle even when opening failed; it must be closed all the same.
    handle_.reset(handle);
    if (opened != SQLITE_OK)
        Fail(handle, opened);
    sqlite3_extended_result_codes(handle, 1);
    const int keyed = sqlite3_key(handle, key.data(), static_cast<int>(key.size()));
    if (keyed != SQLITE_OK)
        Fail(handle, keyed);
    // The key is only tried on the first read; reading the schema makes a wrong key fail now.
    Prepare("SELECT count(*) FROM sqlite_master;").Run();
}

void SqliteConnection::Closer::operator()(sqlite3* handle) const {
    sqlite3_close_v2(handle);
}

SqliteStatement SqliteConnection::Prepare(std::string_view sql) {
    sqlite3_stmt* statement = nullptr;
    const int result =
        sqlite3_prepare_v2(handle_.get(), sql.data(), static_cast<int>(sql.size()), &statement, nullptr);
    if (result != SQLITE_OK)
        Fail(handle_.get(), result);
    return SqliteStatement(statement);
}

void SqliteConnection::Execute(std::string_view sql) {
    Prepare(sql).Run();
}

int SqliteConnection::Changes() const {
    return sqlite3_changes(handle_.get());
}

std::int64_t SqliteConnection::LastInsertRowId() const {
    return sqlite3_last_insert_rowid(handle_.get());
}

}  // namespace Lumivane::Utilities::Database
