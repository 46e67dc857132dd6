/*
 * Checks how Resources::PackageFile turns a package, a location and a kind into a path. The
 * fixture builds a temporary content root holding one readable and one unparsable manifest, and
 * points the shared Resources root at it for the length of a test. The test then asks for one good
 * entry and walks a table of requests that must each give an empty string.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/resources/Resources.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

class PackageFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("lumivane-packages-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        fs::create_directories(root_ / "Charts");
        fs::create_directories(root_ / "Broken");
        // The temporary stream closes at the end of the statement, so the manifest is on disk
        // before any lookup. Each entry after the first is bad in one way: a number as file, a
        // climbing path, an absolute path.
        std::ofstream(root_ / "Charts" / "manifest.json") << R"({"package": "Charts", "entries": [
                 {"location": "song/hard", "file": "song-hard.chart", "kind": "Text"},
                 {"location": "odd", "file": 7, "kind": "Text"},
                 {"location": "escape", "file": "../secret.txt", "kind": "Text"},
                 {"location": "rooted", "file": "/etc/passwd", "kind": "Text"}]})";
        std::ofstream(root_ / "Broken" / "manifest.json") << "{\"entries\": [";
        // Must be read before SetRoot replaces it, or TearDown would have nothing to restore.
        previous_root_ = Resources::Root();
        Resources::SetRoot(root_.string());
    }
    void TearDown() override {
        Resources::SetRoot(previous_root_);
        fs::remove_all(root_);
    }

    fs::path root_;
    std::string previous_root_;
};

// A location resolves only to the file its manifest names, with the asked kind, inside the package
// folder; anything else (unknown, wrong kind, malformed, climbing out) finds nothing.
TEST_F(PackageFileTest, ResolvesOnlyThroughTheManifestInsideThePackage) {
    // The chart file itself is never created, so resolving must not depend on its existence.
    EXPECT_EQ(Resources::PackageFile("Charts", "song/hard", "Text"),
              (root_ / "Charts" / "song-hard.chart").string());
    struct Case {
        const char* package;
        const char* location;
        const char* kind;
    };
    // "song-hard.chart" is a file name rather than a location, so it must miss although the
    // manifest mentions it.
    const Case misses[] = {{"Charts", "song/normal", "Text"},    {"Charts", "song-hard.chart", "Text"},
                           {"Charts", "song/hard", "AudioClip"}, {"Charts", "odd", "Text"},
                           {"Charts", "escape", "Text"},         {"Charts", "rooted", "Text"},
                           {"Broken", "song/hard", "Text"},      {"Missing", "song/hard", "Text"},
                           {"../Charts", "song/hard", "Text"},   {"", "song/hard", "Text"}};
    for (const Case& c : misses)
        EXPECT_EQ(Resources::PackageFile(c.package, c.location, c.kind), "")
            << c.package << " " << c.location;
}

}  // namespace
}  // namespace Engine
