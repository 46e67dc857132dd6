#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "global/asset_packages/GlobalAssetPackages.h"
#include "scenes/song_select_scene/SongCard.h"
#include "scenes/song_select_scene/SongCardScroller.h"
#include "support/PackageAppTest.h"

namespace Lumivane::Scenes::SongSelectScene {
namespace {

using GlobalManager::GlobalAssetPackages;
using Utilities::Json::Entity::LevelMetadata::LevelDifficulty;

// Covers of two songs (A with its thumbnail, B without one), the default thumbnail and cover, and
// the four packages brought up as start-up does.
class SongCardCoverTest : public Testing::PackageAppTest {
  protected:
    void SetUp() override {
        PackageAppTest::SetUp();
        GlobalAssetPackages::ResetInstanceForTesting();
        for (const char* file : {"a.png", "a-thumb.png", "b.png", "default.png", "default-thumb.png"})
            folder_.WritePng("Covers", file, 4, 4);
        folder_.WriteManifest("Covers", {{"Cover A", "Sprite", "a.png"},
                                         {"Thumb A", "Sprite", "a-thumb.png"},
                                         {"Cover B", "Sprite", "b.png"},
                                         {"Default Song Cover", "Sprite", "default.png"},
                                         {"Default Song Cover Thumbnail", "Sprite", "default-thumb.png"}});
        folder_.WriteManifest("Lumivane", {});
        folder_.WriteManifest("Audios", {});
        folder_.WriteManifest("Charts", {});
        Complete(GlobalAssetPackages::Instance().InitializeAsync());
    }
    void TearDown() override {
        GlobalAssetPackages::ResetInstanceForTesting();
        PackageAppTest::TearDown();
    }

    // A carousel whose cards have only their cover image; the first card made is returned.
    SongCard& MakeCard() {
        Engine::GameObject& object = Engine::GameObject::Create<Engine::RectTransform>("Song Cards");
        object.SetActive(false);
        SongCardScroller& carousel = object.AddComponent<SongCardScroller>();
        carousel.GetFields().cellTemplate.emplace("Tests/Song Card", []() -> Engine::GameObject& {
            Engine::GameObject& card_object = Engine::GameObject::Create<Engine::RectTransform>("Song Card");
            SongCard& card = card_object.AddComponent<SongCard>();
            card.GetFields().cover = card_object.AddComponent<Engine::Image>();
            return card_object;
        });
        object.SetActive(true);
        carousel.SetDifficulty(LevelDifficulty::Illusion);
        carousel.SetItems({Item("Cover A", "Thumb A")});
        return *carousel.GetGameObject().GetComponentInChildren<SongCard>();
    }
    static SongCardItem Item(std::string cover, std::string thumbnail) {
        SongCardItem item;
        item.CoverPath = std::move(cover);
        item.ThumbnailCoverPath = std::move(thumbnail);
        SongCardChart chart;
        chart.Difficulty = LevelDifficulty::Illusion;
        item.Charts.push_back(chart);
        return item;
    }
    static std::string Shown(SongCard& card) {
        const Engine::Sprite* sprite = card.GetFields().cover->GetSprite();
        return sprite ? sprite->Name() : "";
    }
};

// A card handed another song while its cover loads ends with the new song's cover and never shows
// the old one's; a cover the package lacks gives the default cover.
TEST_F(SongCardCoverTest, RecycledCardShowsOnlyItsNewCover) {
    SongCard& card = MakeCard();
    card.UpdateContent(Item("Cover B", ""));
    std::vector<std::string> shown;
    FramesUntil([&] {
        if (shown.empty() || shown.back() != Shown(card))
            shown.push_back(Shown(card));
        return Shown(card) == "Cover B";
    });
    Frames(30);
    EXPECT_EQ(Shown(card), "Cover B");
    for (const std::string& name : shown)
        EXPECT_TRUE(name != "Cover A" && name != "Thumb A") << name;

    // A song whose cover the package does not hold falls back to the default cover.
    card.UpdateContent(Item("Cover C", ""));
    FramesUntil([&] { return Shown(card) == "Default Song Cover"; });
}

}  // namespace
}  // namespace Lumivane::Scenes::SongSelectScene
