#pragma once

// A fresh data folder under the system's temporary folder for one test, with GlobalDatabase
// pointed at it (and at a fixed test device) and its singleton reset; everything is removed
// again when the fixture goes away.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "global/database/GlobalDatabase.h"

namespace Lumivane::GlobalManager::Testing {

inline constexpr const char* kTestDeviceId = "test-device";

class TempDataFolder {
  public:
    TempDataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lumivane-test-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempDataFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path DatabaseFile() const { return path_ / "databases" / "lumivane.db"; }

  private:
    std::filesystem::path path_;
};

class TempDatabaseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GlobalDatabase::Configure(folder_.Path(), kTestDeviceId);
        GlobalDatabase::ResetInstanceForTesting();
    }
    void TearDown() override {
        GlobalDatabase::ResetInstanceForTesting();
        GlobalDatabase::SetClockForTesting(nullptr);
    }

    // The singleton, opened on this test's folder.
    GlobalDatabase& OpenDatabase() {
        GlobalDatabase& database = GlobalDatabase::Instance();
        database.Open();
        return database;
    }

    TempDataFolder folder_;
};

}  // namespace Lumivane::GlobalManager::Testing
