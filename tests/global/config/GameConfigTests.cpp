#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include <unistd.h>

#include "engine/base/Exceptions.h"
#include "global/config/GameConfig.h"

namespace Lumivane::GlobalManager {
namespace {

class GameConfigTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("lumivane-config-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path Write(const std::string& text) {
        const std::filesystem::path path = dir_ / "config.json";
        std::ofstream(path) << text;
        return path;
    }

    std::filesystem::path dir_;
};

// Every known key is read; absent keys stay unset.
TEST_F(GameConfigTest, ReadsKnownKeys) {
    const GameConfig config = GameConfig::Load(
        Write(R"({"dataDir": "/d", "accountUrl": "http://127.0.0.1:9000", "deviceId": "x"})"), true);
    EXPECT_EQ(config.data_dir, "/d");
    EXPECT_EQ(config.account_url, "http://127.0.0.1:9000");
    EXPECT_EQ(config.device_id, "x");
    EXPECT_FALSE(config.content_root.has_value());
    EXPECT_FALSE(config.site_url.has_value());
}

// A tool's flags win over the file --config names; what no flag gives stays the file's.
TEST_F(GameConfigTest, ToolFlagsWinOverTheNamedFile) {
    const std::string file =
        Write(R"({"dataDir": "/d", "deviceId": "x", "accountUrl": "https://a.example"})").string();
    Engine::CommandLine command_line("tool", "test");
    for (const char* option : {"config", "data-dir", "device-id"})
        command_line.AddOption(option, "VALUE", "");
    const char* argv[] = {"tool", "--config", file.c_str(), "--data-dir", "/flag"};
    ASSERT_TRUE(command_line.Parse(5, argv));
    const GameConfig config = GameConfig::ForCommandLine(command_line);
    EXPECT_EQ(config.DataDirPath(), std::filesystem::path("/flag"));
    EXPECT_EQ(config.device_id, "x");
    EXPECT_EQ(config.account_url, "https://a.example");
}

// A missing default file is an empty configuration; a missing named file and bad contents are errors
// that name the file.
TEST_F(GameConfigTest, MissingAndBadFiles) {
    EXPECT_FALSE(GameConfig::Load(dir_ / "absent.json", false).data_dir.has_value());
    EXPECT_THROW(GameConfig::Load(dir_ / "absent.json", true), Engine::InvalidOperationException);
    for (const char* text : {"{", "[]", R"({"dataDir": 3})", R"({"colour": "red"})"}) {
        try {
            GameConfig::Load(Write(text), true);
            ADD_FAILURE() << "accepted " << text;
        } catch (const Engine::InvalidOperationException& error) {
            EXPECT_NE(std::string(error.what()).find("config.json"), std::string::npos) << error.what();
        }
    }
}

// A default path that cannot be checked is an error naming it, never an abort or a silent default:
// a symlink loop, and (unless the tests run as root, who may search anything) a folder that may
// not be searched.
TEST_F(GameConfigTest, UncheckablePaths) {
    std::filesystem::create_directory_symlink(dir_ / "loop", dir_ / "loop");
    std::vector<std::filesystem::path> paths = {dir_ / "loop" / "config.json"};
    std::filesystem::create_directory(dir_ / "locked");
    std::filesystem::permissions(dir_ / "locked", std::filesystem::perms::none);
    if (::geteuid() != 0)
        paths.push_back(dir_ / "locked" / "lumivane" / "config.json");
    for (const auto& path : paths) {
        try {
            GameConfig::Load(path, false);
            ADD_FAILURE() << "read " << path;
        } catch (const Engine::InvalidOperationException& error) {
            EXPECT_NE(std::string(error.what()).find(path.string() + ": cannot be checked"),
                      std::string::npos)
                << error.what();
        }
    }
    std::filesystem::permissions(dir_ / "locked", std::filesystem::perms::owner_all);
}

// The default path follows XDG_CONFIG_HOME when it is absolute, else HOME.
TEST_F(GameConfigTest, DefaultPath) {
    // Restores one environment variable at the end of the test.
    struct SavedVariable {
        explicit SavedVariable(const char* name) : name_(name) {
            const char* value = std::getenv(name);
            had_ = value != nullptr;
            value_ = had_ ? value : "";
        }
        ~SavedVariable() { had_ ? setenv(name_, value_.c_str(), 1) : unsetenv(name_); }
        const char* name_;
        bool had_;
        std::string value_;
    };
    SavedVariable saved_config("XDG_CONFIG_HOME");
    SavedVariable saved_home("HOME");
    setenv("XDG_CONFIG_HOME", "/xdg", 1);
    EXPECT_EQ(GameConfig::DefaultPath(), std::filesystem::path("/xdg/lumivane/config.json"));
    setenv("XDG_CONFIG_HOME", "relative", 1);
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(GameConfig::DefaultPath(), std::filesystem::path("/home/player/.config/lumivane/config.json"));
}

}  // namespace
}  // namespace Lumivane::GlobalManager
