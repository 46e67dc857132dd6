// The gameplay session's preparation over a small content root: what it loads, what it falls back
// to, which failure wins, and that a prepared session loads nothing again.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "global/support/GameContentTest.h"
#include "scenes/game_flow/GameplaySession.h"

namespace Lumivane::Scenes::GameFlow {
namespace {

class GameplaySessionTest : public GlobalManager::Testing::GameContentTest {
  protected:
    void SetUp() override {
        GameContentTest::SetUp();
        GameplaySession::Clear();
        WriteContent();
        folder_.WritePng("Covers", "default.png", 4, 4);
        // A picture cut short after its header: listed, but it cannot be decoded.
        folder_.WritePng("Covers", "broken.png", 8, 8);
        std::filesystem::resize_file(folder_.Folder("Covers") / "broken.png", 60);
        WriteCovers(true);
    }
    void TearDown() override {
        // The session's handles go before the packages do.
        GameplaySession::Clear();
        GameContentTest::TearDown();
    }

    void WriteCovers(bool with_default) {
        std::vector<Lumivane::Testing::PackageEntry> covers{{"song", "Sprite", "song.png"},
                                                            {"broken", "Sprite", "broken.png"}};
        if (with_default)
            covers.push_back({"Default Song Cover", "Sprite", "default.png"});
        folder_.WriteManifest("Covers", covers);
    }

    static std::shared_ptr<const SongSelection> Selection(
        std::string chart,
        std::string audio,
        std::string cover,
        std::shared_ptr<const SongSelection::TutorialMetadataRoot> tutorial = nullptr) {
        return std::make_shared<const SongSelection>(
            1, SongSelection::LevelDifficulty::Reality, "7", "Song", "Artist", "Designer", std::move(chart),
            std::move(audio), std::move(cover), 7.5f, 0, 0.0f, std::move(tutorial), "Result Scene");
    }

    std::string Prepare() { return Run(GameplaySession::PrepareAssets({})); }
};

// The song's own cover, the default one for a blank or broken cover (the broken one with a
// warning), and no cover at all when the default is missing too; the play is prepared each time.
TEST_F(GameplaySessionTest, CoverFallsBackToTheDefaultThenToNone) {
    struct Case {
        const char* cover;
        bool with_default;
        const char* shown;  // The cover's location, or null for none.
        bool warned;
    };
    for (const Case& c :
         {Case{"song", true, "song", false}, Case{"  ", true, "Default Song Cover", false},
          Case{"broken", true, "Default Song Cover", true}, Case{"", false, nullptr, false}}) {
        SCOPED_TRACE(c.cover);
        GameplaySession::Clear();
        ResetPackages();
        WriteCovers(c.with_default);
        ASSERT_EQ(InitializePackages(), "");
        Engine::Log::ScopedCapture log;
        GameplaySession::Select(Selection("song/hard", "song", c.cover));
        ASSERT_EQ(Prepare(), "");
        EXPECT_TRUE(GameplaySession::IsPrepared());
        Engine::Sprite* cover = GameplaySession::Cover();
        if (c.shown == nullptr) {
            EXPECT_EQ(cover, nullptr);
        } else {
            ASSERT_NE(cover, nullptr);
            EXPECT_EQ(cover->Name(), c.shown);
        }
        EXPECT_EQ(log.Contains(Engine::LogLevel::Warning, "Could not load cover 'broken'"), c.warned);
    }
}

// A chart that does not load fails first even when the audio does not load either; nothing is
// kept. A missing selection fails with its own message.
TEST_F(GameplaySessionTest, ChartFailureWinsAndNothingIsKept) {
    ASSERT_EQ(InitializePackages(), "");
    EXPECT_EQ(Prepare(), "No song has been selected.");
    GameplaySession::Select(Selection("no/chart", "no-audio", "song"));
    EXPECT_EQ(Prepare(), "Could not load chart 'no/chart'.");
    EXPECT_FALSE(GameplaySession::IsPrepared());
    EXPECT_EQ(GameplaySession::Cover(), nullptr);
    GameplaySession::Select(Selection("song/hard", "no-audio", "song"));
    EXPECT_EQ(Prepare(), "Could not load audio 'no-audio'.");
    EXPECT_FALSE(GameplaySession::ChartText().has_value());
}

// A prepared session prepares again at once; every set-up gets its own chart; Clear lets it all go.
TEST_F(GameplaySessionTest, RetryLoadsNothingAndClearReleases) {
    ASSERT_EQ(InitializePackages(), "");
    GameplaySession::Select(Selection("song/hard", "song", "song"));
    ASSERT_EQ(Prepare(), "");
    Engine::Task<void> again = GameplaySession::PrepareAssets({});
    EXPECT_TRUE(again.IsCompleted());
    const auto first = GameplaySession::CreateChart();
    const auto second = GameplaySession::CreateChart();
    EXPECT_NE(first.get(), second.get());
    GameplaySession::Clear();
    EXPECT_FALSE(GameplaySession::IsPrepared());
    EXPECT_FALSE(GameplaySession::HasSelection());
    EXPECT_EQ(GameplaySession::Cover(), nullptr);
}

// Marker images named twice load once; a missing one is warned about and left out.
TEST_F(GameplaySessionTest, TutorialImagesLoadOnceAndSkipMissingOnes) {
    ASSERT_EQ(InitializePackages(), "");
    auto tutorial = std::make_shared<SongSelection::TutorialMetadataRoot>();
    tutorial->Markers.emplace();
    for (const char* image : {"Characters/Aster", "Characters/Aster", "Characters/Nobody"}) {
        tutorial->Markers->emplace_back();
        tutorial->Markers->back().ImagePath = image;
    }
    Engine::Log::ScopedCapture log;
    GameplaySession::Select(Selection("song/hard", "song", "song", tutorial));
    ASSERT_EQ(Prepare(), "");
    EXPECT_EQ(GameplaySession::TutorialImages().size(), 1u);
    EXPECT_EQ(GameplaySession::TutorialImages().count("Characters/Aster"), 1u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning,
                             "Could not load tutorial image 'Characters/Nobody'. The marker is skipped."));
}

// Select refuses none and leaves the store as it was.
TEST_F(GameplaySessionTest, SelectRefusesNone) {
    GameplaySession::Select(Selection("song/hard", "song", "song"));
    EXPECT_THROW(GameplaySession::Select(nullptr), Engine::ArgumentNullException);
    EXPECT_TRUE(GameplaySession::HasSelection());
}

}  // namespace
}  // namespace Lumivane::Scenes::GameFlow
