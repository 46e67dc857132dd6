/*
 * Runs hand-written tutorial metadata through TutorialBuilder::Build and checks the script it
 * returns, down to timings, fades, positions, texts and sprites. The fixture first writes and
 * initialises a small set of content packages, then loads the localisation table into the shared
 * I18NManager, since messages carry text keys rather than text. Messages and markers go through
 * one comparison helper for what they have in common, and the test checks their own fields
 * separately.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "global/support/GameContentTest.h"
#include "scenes/game_flow/TutorialBuilder.h"
#include "utilities/i18n/I18NManager.h"

namespace Lumivane::Scenes::GameFlow {
namespace {

namespace Entity = Utilities::Json::Entity::TutorialMetadata;
using Gameplay::Tutorial::TutorialAnchorSpace;
using Utilities::I18N::I18NManager;

// The localisation of the test content, in English.
class TutorialBuilderTest : public GlobalManager::Testing::GameContentTest {
  protected:
    void SetUp() override {
        GameContentTest::SetUp();
        // The manager and its language override are static state, so both are set afresh here,
        // before InitializeAsync; the text checks below compare English strings.
        I18NManager::ResetInstanceForTesting();
        I18NManager::SetSystemLanguageForTesting("en_US.UTF-8");
        OpenDatabase();
        // The row has to be added before WriteContent puts the table on disk. No row is added for
        // "tutorial.missing", which the warning check relies on.
        table += "tutorial.hold,Hold the note,按住音符,ノーツを押し続けて\n";
        WriteContent();
        ASSERT_EQ(InitializePackages(), "");
        ASSERT_EQ(Run(I18NManager::Instance().InitializeAsync({})), "");
    }
    void TearDown() override {
        // Both settings would outlast this fixture, so they are cleared before the base fixture
        // tears down.
        I18NManager::SetSystemLanguageForTesting(std::nullopt);
        I18NManager::ResetInstanceForTesting();
        GameContentTest::TearDown();
    }
};

struct Expected {
    std::int32_t begin_ms;
    std::int32_t end_ms;
    std::int32_t fade_in_ms;
    std::int32_t fade_out_ms;
    Engine::Vector3 anchor;
    Engine::Vector2 offset;
};

// Takes the base item type, so it serves messages and markers alike. The EXPECT checks report
// every differing field in one run, and the trace names the item.
void ExpectItem(const Gameplay::Tutorial::TutorialItem& item,
                const Expected& expected,
                const std::string& row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(item.BeginMs(), expected.begin_ms);
    EXPECT_EQ(item.EndMs(), expected.end_ms);
    EXPECT_EQ(item.FadeInMs(), expected.fade_in_ms);
    EXPECT_EQ(item.FadeOutMs(), expected.fade_out_ms);
    EXPECT_EQ(item.Anchor(), expected.anchor);
    EXPECT_EQ(item.Offset(), expected.offset);
}

// With a chart offset of 250 ms: times move by the offset; two position values give z = 0 and
// four use the first three; absent fades keep 150 ms and given ones (0 included) replace them; a
// message whose key the table lacks is skipped with a warning, a marker whose image was not
// loaded (or that names none) is skipped silently; the order of the metadata is kept.
TEST_F(TutorialBuilderTest, BuildsItemsInChartTime) {
    // Default-made sprites are enough, because the checks compare only their addresses.
    Engine::Sprite hand;
    Engine::Sprite arrow;
    const TutorialBuilder::Images images{{"Tutorial/Hand", &hand}, {"Tutorial/Arrow", &arrow}};

    Entity::TutorialMetadataRoot tutorial;
    // The first offset has three values and keeps two: {5, 6, 7} becomes (5, 6).
    tutorial.Messages = std::vector<Entity::TutorialMessageItem>{
        {0, 1000, std::nullopt, std::nullopt, "tutorial.welcome", TutorialAnchorSpace::Screen,
         std::vector<float>{10, 20}, std::vector<float>{5, 6, 7}},
        {500, 900, 0, 300, "tutorial.missing", TutorialAnchorSpace::Screen, std::nullopt, std::nullopt},
        {2000, 4000, 80, std::nullopt, "tutorial.hold", TutorialAnchorSpace::World,
         std::vector<float>{1, 2, 3, 4}, std::nullopt},
    };
    // A single position value fills x alone, so {7} becomes (7, 0, 0), and an empty offset list
    // becomes (0, 0).
    tutorial.Markers = std::vector<Entity::TutorialMarkerItem>{
        {0, 1000, std::nullopt, 50, "Tutorial/Hand", TutorialAnchorSpace::Screen, std::vector<float>{7},
         std::vector<float>{}, 45.0f, 2.0f},
        {100, 200, std::nullopt, std::nullopt, "Tutorial/Broken", TutorialAnchorSpace::Screen, std::nullopt,
         std::nullopt, 0.0f, 1.0f},
        {100, 200, std::nullopt, std::nullopt, "", TutorialAnchorSpace::Screen, std::nullopt, std::nullopt,
         0.0f, 1.0f},
        {3000, 3500, 0, 0, "Tutorial/Arrow", TutorialAnchorSpace::World, std::vector<float>{1, 2, 3},
         std::vector<float>{-4, 8}, 0.0f, 1.0f},
    };

    const auto script = TutorialBuilder::Build(tutorial, images, 250);

    // An ASSERT, because indexing a shorter list below would be undefined behaviour.
    ASSERT_EQ(script->Messages.size(), 2u);
    ExpectItem(script->Messages[0], {250, 1250, 150, 150, {10, 20, 0}, {5, 6}}, "welcome");
    EXPECT_EQ(script->Messages[0].Text(), "Welcome");
    EXPECT_EQ(script->Messages[0].AnchorSpace(), TutorialAnchorSpace::Screen);
    // The third metadata row lands at index 1 once the second is skipped: 2000 + 250 = 2250 and
    // 4000 + 250 = 4250.
    ExpectItem(script->Messages[1], {2250, 4250, 80, 150, {1, 2, 3}, {0, 0}}, "hold");
    EXPECT_EQ(script->Messages[1].Text(), "Hold the note");
    EXPECT_EQ(script->Messages[1].AnchorSpace(), TutorialAnchorSpace::World);
    EXPECT_TRUE(
        log_.Contains(Engine::LogLevel::Warning,
                      "Tutorial text 'tutorial.missing' is not in the localization table. The message is "
                      "skipped."));

    ASSERT_EQ(script->Markers.size(), 2u);
    ExpectItem(script->Markers[0], {250, 1250, 150, 50, {7, 0, 0}, {0, 0}}, "hand");
    EXPECT_EQ(script->Markers[0].Sprite(), &hand);
    EXPECT_FLOAT_EQ(script->Markers[0].RotationDegrees(), 45.0f);
    EXPECT_FLOAT_EQ(script->Markers[0].Scale(), 2.0f);
    ExpectItem(script->Markers[1], {3250, 3750, 0, 0, {1, 2, 3}, {-4, 8}}, "arrow");
    EXPECT_EQ(script->Markers[1].Sprite(), &arrow);
    EXPECT_FALSE(log_.Contains(Engine::LogLevel::Warning, "Tutorial/Broken"));

    // Metadata without messages or markers still gives a script object, with both lists empty.
    Entity::TutorialMetadataRoot empty;
    const auto nothing = TutorialBuilder::Build(empty, images, 0);
    EXPECT_TRUE(nothing->Messages.empty());
    EXPECT_TRUE(nothing->Markers.empty());
}

}  // namespace
}  // namespace Lumivane::Scenes::GameFlow
