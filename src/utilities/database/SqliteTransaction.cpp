#include "utilities/database/SqliteTransaction.h"

#include <exception>

#include "engine/base/Log.h"
#include "utilities/database/SqliteConnection.h"

namespace Lumivane::Utilities::Database {

// IMMEDIATE takes the write lock up front, so a transaction never fails half-way for want of it.
SqliteTransaction::SqliteTransaction(SqliteConnection& connection) : connection_(connection) {
    connection_.Execute("BEGIN IMMEDIATE;");
}

SqliteTransaction::~SqliteTransaction() {
    if (done_)
        return;
    try {
        connection_.Execute("ROLLBACK;");
    } catch (const std::exception& error) {
        // SQLite may already have rolled back on its own (for example after a full disk).
        Engine::Log::Warning(std::string("Rollback failed: ") + error.what());
    }
}

void SqliteTransaction::Commit() {
    connection_.Execute("COMMIT;");
    done_ = true;
}

}  // namespace Lumivane::Utilities::Database
