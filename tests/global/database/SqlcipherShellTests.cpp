#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "global/database/GlobalDatabase.h"
#include "global/support/TempDatabase.h"
#include "utilities/database/SqliteException.h"

namespace Lumivane::GlobalManager {
namespace {

using Testing::TempDatabaseTest;

// Runs the distribution's sqlcipher shell on the file with the script as its input.
std::string RunShell(const Testing::TempDataFolder& folder, const std::string& script) {
    const std::filesystem::path script_file = folder.Path() / "script.sql";
    std::ofstream(script_file) << script;
    const std::string command =
        "sqlcipher '" + folder.DatabaseFile().string() + "' < '" + script_file.string() + "' 2>&1";
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
            output += buffer;
        ::pclose(pipe);
    }
    return output;
}

// The file that a saved play leaves (written by lumivane-play --save, as the end of a song saves) is a
// standard SQLCipher database: the stock shell opens it with the device's passphrase and lists the
// three tables and the saved play; without the key it sees no database at all, and the file does not
// begin with SQLite's plain header.
TEST_F(TempDatabaseTest, StockShellReadsTheFileOnlyWithTheKey) {
    const std::string command =
        std::string("'") + LUMIVANE_PLAY_TOOL + "' --chart '" + LUMIVANE_PLAY_CHART +
        "' --auto --save --song-id 42 --difficulty Veritas --constant 12.5 --data-dir '" +
        folder_.Path().string() + "' --device-id " + Testing::kTestDeviceId + " > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    char header[16] = {};
    std::ifstream(folder_.DatabaseFile(), std::ios::binary).read(header, sizeof header);
    EXPECT_NE(std::string(header, sizeof header), std::string("SQLite format 3\0", 16));

    const std::string passphrase = GlobalDatabase::DerivePassphrase(Testing::kTestDeviceId);
    const std::string keyed = RunShell(
        folder_, "PRAGMA key = '" + passphrase + "';\n.tables\nSELECT song_score FROM recent_play_data;\n");
    EXPECT_NE(keyed.find("recent_play_data"), std::string::npos) << keyed;
    EXPECT_NE(keyed.find("settings"), std::string::npos) << keyed;
    EXPECT_NE(keyed.find("song_played_data"), std::string::npos) << keyed;
    EXPECT_NE(keyed.find("1000000"), std::string::npos) << keyed;

    const std::string unkeyed = RunShell(folder_, ".tables\n");
    EXPECT_NE(unkeyed.find("not a database"), std::string::npos) << unkeyed;
    EXPECT_EQ(unkeyed.find("settings"), std::string::npos) << unkeyed;
}

// An unencrypted SQLite file in the database's place is refused rather than used in clear.
TEST_F(TempDatabaseTest, UnencryptedFileIsRefused) {
    std::filesystem::create_directories(folder_.DatabaseFile().parent_path());
    RunShell(folder_, "CREATE TABLE settings (key TEXT PRIMARY KEY, value TEXT);\n");
    ASSERT_TRUE(std::filesystem::exists(folder_.DatabaseFile()));
    GlobalDatabase database;
    EXPECT_THROW(database.Open(), Utilities::Database::SqliteException);
    EXPECT_FALSE(database.IsOpen());
}

}  // namespace
}  // namespace Lumivane::GlobalManager
