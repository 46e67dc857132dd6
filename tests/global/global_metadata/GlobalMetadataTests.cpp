/*
 * Drives the metadata singleton from package texts on disk to the values a caller reads, and
 * through loads that must fail. A test writes its content first, then brings the packages up, then
 * awaits InitializeAsync through Run, which hands back the failure's message or an empty string.
 * The texts come from the fixture's levels, characters and tutorial strings, so changing one of
 * them before WriteContent changes what is loaded.
 */
#include <gtest/gtest.h>

#include <string>

#include "global/metadata/GlobalMetadata.h"
#include "global/support/GameContentTest.h"

namespace Lumivane::GlobalManager {
namespace {

class GlobalMetadataTest : public Testing::GameContentTest {
  protected:
    // The singleton outlives a single test, so it is dropped here as well as in TearDown; the
    // check that a new instance starts unloaded depends on it.
    void SetUp() override {
        GameContentTest::SetUp();
        DestroySingleton<GlobalMetadata>();
    }
    void TearDown() override {
        DestroySingleton<GlobalMetadata>();
        GameContentTest::TearDown();
    }
};

// The three roots load from the main package and are kept together; the asset texts are released
// once parsed.
TEST_F(GlobalMetadataTest, LoadsTheThreeRootsFromTheMainPackage) {
    WriteContent();
    ASSERT_EQ(InitializePackages(), "");
    GlobalMetadata& metadata = GlobalMetadata::Instance();
    EXPECT_FALSE(metadata.IsLoaded());
    EXPECT_EQ(Run(metadata.InitializeAsync({})), "");
    ASSERT_TRUE(metadata.IsLoaded());
    ASSERT_EQ(metadata.LevelMetadata().Levels->size(), 1u);
    EXPECT_EQ((*metadata.LevelMetadata().Levels)[0].Title, "Song");
    ASSERT_EQ(metadata.Characters().size(), 3u);
    EXPECT_EQ(metadata.Characters()[2].TachiePath, "Characters/Lyra");
    EXPECT_EQ(metadata.TutorialMetadata().ChartPath, "song/hard");
}

// Each load that fails, fails the whole initialisation with its message and stores nothing: a
// root without its essential part, an asset the package lacks, and a text the reader refuses.
TEST_F(GlobalMetadataTest, AFailedLoadStoresNothing) {
    struct Case {
        const char* name;
        std::string levels;
        std::string characters;
        std::string tutorial;
        std::string message;
    };
    // Copies the fixture's texts before the loop overwrites them, so a case that breaks one root
    // still gets the other two intact.
    const Case defaults{"", levels, characters, tutorial, ""};
    // The first case must succeed: an empty list counts as a level list and "LEVELS" matches
    // whatever its letter case, while an absent list or a null root is refused.
    const Case cases[] = {
        {"empty level list", R"({"LEVELS": []})", defaults.characters, defaults.tutorial, ""},
        {"no level list", R"({"songs": []})", defaults.characters, defaults.tutorial,
         "Metadata 'Metadata_level' does not contain a level list."},
        {"null level file", "null", defaults.characters, defaults.tutorial,
         "Metadata 'Metadata_level' does not contain a level list."},
        {"empty tutorial chart", defaults.levels, defaults.characters, R"({"chart_path": ""})",
         "Metadata 'Metadata_tutorial' does not contain a tutorial chart."},
        {"undeclared enum", R"({"levels": [{"id": 1, "status": "Hidden"}]})", defaults.characters,
         defaults.tutorial, "Metadata_level: levels[0].status"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        levels = c.levels;
        characters = c.characters;
        tutorial = c.tutorial;
        WriteContent();
        // Both the packages and the singleton are renewed, so a case neither reads the previous
        // case's content nor finds its metadata already loaded.
        ResetPackages();
        DestroySingleton<GlobalMetadata>();
        ASSERT_EQ(InitializePackages(), "");
        const std::string message = Run(GlobalMetadata::Instance().InitializeAsync({}));
        // Only the start is compared, which leaves the reader free to add detail after
        // "Metadata_level: levels[0].status". An empty expectation would match any message here,
        // so the next check ties emptiness to success.
        EXPECT_EQ(message.substr(0, c.message.size()), c.message);
        EXPECT_EQ(message.empty(), c.message.empty()) << message;
        EXPECT_EQ(GlobalMetadata::Instance().IsLoaded(), c.message.empty());
    }
    // A new instance that was never initialised throws on access instead of handing out empty
    // metadata.
    DestroySingleton<GlobalMetadata>();
    EXPECT_THROW(GlobalMetadata::Instance().CharacterMetadata(), Engine::InvalidOperationException);
}

// A main package without the character asset fails with the load message.
TEST_F(GlobalMetadataTest, AMissingAssetFailsTheLoad) {
    WriteContent();
    // The manifest leaves out Metadata_character and has to be in place before the packages
    // initialise.
    folder_.WriteManifest("Lumivane", {{"Metadata_level", "Text", "Metadata/levels.json"},
                                       {"Metadata_tutorial", "Text", "Metadata/tutorial.json"}});
    ASSERT_EQ(InitializePackages(), "");
    EXPECT_EQ(Run(GlobalMetadata::Instance().InitializeAsync({})),
              "Failed to load metadata asset: Metadata_character.");
    EXPECT_FALSE(GlobalMetadata::Instance().IsLoaded());
}

}  // namespace
}  // namespace Lumivane::GlobalManager
