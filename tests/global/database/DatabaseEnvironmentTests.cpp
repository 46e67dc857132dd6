#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "engine/base/Exceptions.h"
#include "global/database/DatabaseEnvironment.h"
#include "global/support/TempDatabase.h"

namespace Lumivane::GlobalManager {
namespace {

// Sets an environment variable for one scope and restores it afterwards.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

// The data folder follows XDG_DATA_HOME when it is absolute, else HOME; with neither there is
// no folder to use.
TEST(DatabaseEnvironmentTest, DataFolderFollowsTheXdgRules) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/data/xdg", "/home/player", "/data/xdg/lumivane"},
        {"relative/xdg", "/home/player", "/home/player/.local/share/lumivane"},
        {nullptr, "/home/player", "/home/player/.local/share/lumivane"},
    };
    for (const Case& c : cases) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(DatabaseEnvironment::DefaultDataDirectory("lumivane"), c.expected);
    }
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", nullptr);
    EXPECT_THROW(DatabaseEnvironment::DefaultDataDirectory("lumivane"), Engine::InvalidOperationException);
}

// The device identifier is an HMAC of the application id under the machine id (checked against
// Python's hmac module), never the machine id itself; a missing or blank machine id is an error.
TEST(DatabaseEnvironmentTest, DeviceIdIsDerivedFromTheMachineId) {
    Testing::TempDataFolder folder;
    const auto machine_id = folder.Path() / "machine-id";
    std::ofstream(machine_id) << "0123456789abcdef0123456789abcdef\n";
    const std::string id = DatabaseEnvironment::DeviceIdFromMachineId(machine_id, "lumivane");
    EXPECT_EQ(id, "c8e4fa6aacdb0a51dd10e67ebf772ecc");
    EXPECT_NE(DatabaseEnvironment::DeviceIdFromMachineId(machine_id, "other.app"), id);

    EXPECT_THROW(DatabaseEnvironment::DeviceIdFromMachineId(folder.Path() / "missing", "lumivane"),
                 Engine::InvalidOperationException);
    std::ofstream(machine_id) << "  \n";
    EXPECT_THROW(DatabaseEnvironment::DeviceIdFromMachineId(machine_id, "lumivane"),
                 Engine::InvalidOperationException);
}

// Overrides replace the platform's answers.
TEST(DatabaseEnvironmentTest, OverridesWin) {
    const DatabaseEnvironment environment = DatabaseEnvironment::Resolve("/tmp/somewhere", "device-7");
    EXPECT_EQ(environment.data_directory, "/tmp/somewhere");
    EXPECT_EQ(environment.device_id, "device-7");
}

}  // namespace
}  // namespace Lumivane::GlobalManager
