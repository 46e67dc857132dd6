/*
 * Checks that SpriteAtlasLoader::Load follows a manifest to an atlas table and its page image, and
 * throws InvalidDataException when a step fails. SetUp writes the page and a valid table but no
 * manifest, so each test calls Manifest before Load. Later Write and Manifest calls replace those
 * files to break one thing at a time. The Resources root is shared state, swapped in SetUp and put
 * back in TearDown.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/render/PngImage.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SpriteAtlasLoader.h"

namespace Engine {
namespace {

// A content root in a temporary folder with one package "Pack".
class SpriteAtlasLoaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's name keeps the folders of different tests apart, and the removal below clears
        // what an interrupted run may have left.
        root_ =
            std::filesystem::temp_directory_path() /
            ("atlas-loader-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "Pack" / "Art");
        previous_root_ = Resources::Root();
        Resources::SetRoot(root_.string());
        std::vector<Color32> pixels(64 * 32, Color32{10, 20, 30, 255});
        PngImage::Write(root_ / "Pack" / "Art" / "page.png", 64, 32, pixels);
        Write("Art/atlas.json",
              R"({"page": "Art/Page", "sprites": [
                   {"name": "Head", "rect": [2, 4, 20, 10], "pivot": [0.5, 0], "border": [3, 0, 3, 0],
                    "pixelsPerUnit": 50}]})");
    }
    void TearDown() override {
        Resources::SetRoot(previous_root_);
        std::filesystem::remove_all(root_);
    }
    // Opening the stream truncates an existing file, so a second call replaces the content. The
    // parent folder must already exist.
    void Write(const std::string& file, const std::string& text) {
        std::ofstream(root_ / "Pack" / file) << text;
    }
    // Names both the table and its page. The arguments are pasted into the JSON unescaped, so they
    // must not hold quotes or backslashes.
    void Manifest(const std::string& atlas_file, const std::string& page_kind = "Texture2D") {
        Write("manifest.json", R"({"package": "Pack", "entries": [
            {"location": "Art/Atlas", "file": ")" +
                                   atlas_file + R"(", "kind": "SpriteAtlas"},
            {"location": "Art/Page", "file": "Art/page.png", "kind": ")" +
                                   page_kind + R"("}]})");
    }

    std::filesystem::path root_;
    std::string previous_root_;
};

TEST_F(SpriteAtlasLoaderTest, LoadsEverySpriteOnThePage) {
    Manifest("Art/atlas.json");
    SpriteAtlas& atlas = SpriteAtlasLoader::Load("Pack", "Art/Atlas");
    const Sprite* head = atlas.GetSprite("Head");
    // Stops the test here on a missing sprite, since the lines below dereference the pointer.
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->GetRect().x, 2.0f);
    EXPECT_EQ(head->GetRect().y, 4.0f);
    EXPECT_EQ(head->GetRect().width, 20.0f);
    // The table gives the pivot as a fraction of the rect, while the sprite reports pixels: 0.5 *
    // 20 = 10 across and 0 * 10 = 0 in height.
    EXPECT_EQ(head->Pivot().x, 10.0f);
    EXPECT_EQ(head->Pivot().y, 0.0f);
    EXPECT_EQ(head->Border().x, 3.0f);
    EXPECT_EQ(head->PixelsPerUnit(), 50.0f);
    ASSERT_NE(head->GetTexture(), nullptr);
    EXPECT_EQ(head->GetTexture()->Width(), 64);
    EXPECT_EQ(head->GetTexture()->GetPixel(0, 0), (Color32{10, 20, 30, 255}));
}

TEST_F(SpriteAtlasLoaderTest, RefusesWhatTheManifestDoesNotNameInsideThePackage) {
    // A file outside the package, a page of the wrong kind, an unknown location, a broken table.
    Manifest("../outside.json");
    EXPECT_THROW(SpriteAtlasLoader::Load("Pack", "Art/Atlas"), InvalidDataException);
    // The atlas entry is valid again, but its page is now listed as Text, so the failure comes
    // from the page lookup.
    Manifest("Art/atlas.json", "Text");
    EXPECT_THROW(SpriteAtlasLoader::Load("Pack", "Art/Atlas"), InvalidDataException);
    EXPECT_THROW(SpriteAtlasLoader::Load("Pack", "Art/Missing"), InvalidDataException);
    EXPECT_THROW(SpriteAtlasLoader::Load("../Pack", "Art/Atlas"), InvalidDataException);
    // Restores a good manifest so that only the table can cause the next two failures; the first
    // table lacks the rect and the other sprite fields.
    Manifest("Art/atlas.json");
    Write("Art/atlas.json", R"({"page": "Art/Page", "sprites": [{"name": "Head"}]})");
    EXPECT_THROW(SpriteAtlasLoader::Load("Pack", "Art/Atlas"), InvalidDataException);
    // The rect is one pixel too wide: 0 + 65 exceeds the page's 64, while its height of 8 fits
    // within 32.
    Write("Art/atlas.json",
          R"({"page": "Art/Page", "sprites": [{"name": "Big", "rect": [0, 0, 65, 8], "pivot": [0, 0],
               "border": [0, 0, 0, 0], "pixelsPerUnit": 100}]})");
    EXPECT_THROW(SpriteAtlasLoader::Load("Pack", "Art/Atlas"), InvalidDataException);
}

}  // namespace
}  // namespace Engine
