#pragma once

// A transaction on a SqliteConnection for the lifetime of this guard: it begins on construction
// and rolls back on destruction unless Commit ran, so an exception or an early return leaves no
// partial write behind. One guard at a time per connection; same thread as the connection.

namespace Lumivane::Utilities::Database {

class SqliteConnection;

class SqliteTransaction {
  public:
    explicit SqliteTransaction(SqliteConnection& connection);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;

    void Commit();

  private:
    SqliteConnection& connection_;
    bool done_ = false;
};

}  // namespace Lumivane::Utilities::Database
