#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/resources/PackageManifest.h"
#include "support/PackageFolder.h"

namespace Engine {
namespace {

using Lumivane::Testing::PackageEntry;
using Lumivane::Testing::PackageFolder;

class PackageManifestTest : public ::testing::Test {
  protected:
    void WriteRaw(const std::string& json) const {
        std::filesystem::create_directories(folder_.Folder("Charts"));
        std::ofstream(folder_.Folder("Charts") / PackageManifest::kFileName) << json;
    }

    PackageFolder folder_;
};

// Every entry that could reach a file outside its folder, or that names nothing usable, is refused
// with its own line; the good entry beside them resolves to its file inside the folder.
TEST_F(PackageManifestTest, RefusesEntriesThatLeaveTheFolderOrNameNothing) {
    WriteRaw(R"({"package": "Charts", "entries": [
        {"location": "song/hard", "file": "charts/song-hard.chart", "kind": "Text"},
        {"location": "up", "file": "../secret.txt", "kind": "Text"},
        {"location": "rooted", "file": "/etc/passwd", "kind": "Text"},
        {"location": "sneaky", "file": "charts/../../secret.txt", "kind": "Text"},
        {"location": "numbered", "file": 7, "kind": "Text"},
        {"location": "  ", "file": "blank.chart", "kind": "Text"},
        {"file": "nameless.chart", "kind": "Text"},
        {"location": "kindless", "file": "kindless.chart"},
        {"location": "song/hard", "file": "other.chart", "kind": "Text"},
        "not an object"]})");
    const PackageManifest manifest = PackageManifest::Read(folder_.Folder("Charts"));

    ASSERT_EQ(manifest.Entries().size(), 1u);
    const PackageManifestEntry* entry = manifest.Find("song/hard");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->file, folder_.Folder("Charts") / "charts" / "song-hard.chart");
    EXPECT_EQ(entry->kind, "Text");
    const std::vector<std::string> expected = {
        "entry \"up\" points outside the package folder: ../secret.txt",
        "entry \"rooted\" points outside the package folder: /etc/passwd",
        "entry \"sneaky\" points outside the package folder: charts/../../secret.txt",
        "entry \"numbered\" has a file that is not text.",
        "entry 5 has no location.",
        "entry 6 has no location.",
        "entry \"kindless\" has no kind.",
        "entry \"song/hard\" is listed twice.",
        "entry 9 has no location.",
    };
    EXPECT_EQ(manifest.Problems(), expected);
    for (const char* refused : {"up", "rooted", "sneaky", "numbered", "kindless"})
        EXPECT_EQ(manifest.Find(refused), nullptr) << refused;
}

// A manifest that is missing, is not JSON or has no entry list cannot be read at all.
TEST_F(PackageManifestTest, UnreadableManifestsThrowNamingTheFile) {
    EXPECT_THROW(PackageManifest::Read(folder_.Folder("Nowhere")), InvalidDataException);
    for (const char* json : {"{\"entries\": [", "[]", "{\"entries\": {}}"}) {
        WriteRaw(json);
        try {
            PackageManifest::Read(folder_.Folder("Charts"));
            ADD_FAILURE() << json;
        } catch (const InvalidDataException& error) {
            EXPECT_NE(std::string(error.what()).find("manifest.json"), std::string::npos) << error.what();
        }
    }
}

// The version is a hash of what the package holds: the same files in another entry order give the
// same text, one changed byte or one renamed location gives another.
TEST_F(PackageManifestTest, VersionFollowsTheContentNotTheOrder) {
    folder_.WriteText("Charts", "a.chart", "first");
    folder_.WriteText("Charts", "b.chart", "second");
    const auto version_of = [this](const std::vector<PackageEntry>& entries) {
        const std::string none;
        folder_.WriteManifest("Charts", entries, &none);
        return PackageManifest::Read(folder_.Folder("Charts")).ComputeVersion();
    };
    const std::string version = version_of({{"a", "Text", "a.chart"}, {"b", "Text", "b.chart"}});
    EXPECT_EQ(version.size(), 16u);
    EXPECT_EQ(version.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(version_of({{"b", "Text", "b.chart"}, {"a", "Text", "a.chart"}}), version);
    EXPECT_NE(version_of({{"a", "Text", "a.chart"}, {"c", "Text", "b.chart"}}), version);
    folder_.WriteText("Charts", "b.chart", "secone");
    EXPECT_NE(version_of({{"a", "Text", "a.chart"}, {"b", "Text", "b.chart"}}), version);
    EXPECT_THROW(version_of({{"a", "Text", "missing.chart"}}), InvalidDataException);
}

}  // namespace
}  // namespace Engine
