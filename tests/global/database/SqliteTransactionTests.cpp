#include <gtest/gtest.h>

#include <stdexcept>

#include "global/support/TempDatabase.h"
#include "utilities/database/SqliteConnection.h"
#include "utilities/database/SqliteTransaction.h"

namespace Lumivane::Utilities::Database {
namespace {

int Rows(SqliteConnection& connection) {
    SqliteStatement query = connection.Prepare("SELECT count(*) FROM t;");
    query.Step();
    return query.ColumnInt(0);
}

// A guard that is left without Commit, by an early return or by an exception, undoes its writes;
// a committed one keeps them. Values reach the statement only as bound parameters, so quotes in
// them are just text.
TEST(SqliteTransactionTest, RollsBackUnlessCommitted) {
    GlobalManager::Testing::TempDataFolder folder;
    SqliteConnection connection(folder.Path() / "t.db", "test key");
    connection.Execute("CREATE TABLE t (v TEXT);");
    const auto insert = [&connection](const char* value) {
        connection.Prepare("INSERT INTO t (v) VALUES (?);").Bind(1, std::string_view(value)).Run();
    };

    {
        SqliteTransaction transaction(connection);
        insert("left");
    }
    EXPECT_EQ(Rows(connection), 0);

    try {
        SqliteTransaction transaction(connection);
        insert("thrown");
        throw std::runtime_error("failure half-way");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(Rows(connection), 0);

    {
        SqliteTransaction transaction(connection);
        insert("'); DROP TABLE t; --");
        transaction.Commit();
    }
    SqliteStatement query = connection.Prepare("SELECT v FROM t;");
    ASSERT_TRUE(query.Step());
    EXPECT_EQ(query.ColumnText(0), "'); DROP TABLE t; --");
}

}  // namespace
}  // namespace Lumivane::Utilities::Database
