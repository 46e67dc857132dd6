#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/ui/FontMaterials.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiTestSupport.h"
#include "gameplay/fonts/TextEffectMaterials.h"
#include "gameplay/hud/MetadataService.h"

namespace Lumivane::Gameplay::Hud {
namespace {

class MetadataServiceTest : public Engine::Testing::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas_ = &MakeCanvas("Gameplay Canvas");
    }
    Engine::Label& MakeLabel(std::string_view name) {
        Engine::RectTransform& rect = MakeRect(name, canvas_->GetTransform(), {0, 0}, {400, 60});
        return rect.GetGameObject().AddComponent<Engine::Label>();
    }
    MetadataService& Make(Engine::Label* title, Engine::Label* difficulty) {
        MetadataService& service = canvas_->GetGameObject().AddComponent<MetadataService>();
        service.SetSongTitleText(title);
        service.SetDifficultyText(difficulty);
        service.AddChanged([this](std::string_view t, std::string_view d) { events_.emplace_back(t, d); });
        return service;
    }

    Engine::Canvas* canvas_ = nullptr;
    std::vector<std::pair<std::string, std::string>> events_;
};

// Empty texts on a fresh service change nothing; a new pair is stored, shown and announced once,
// and setting it again does nothing.
TEST_F(MetadataServiceTest, SetTextsAnnouncesOnlyChanges) {
    Engine::Label& title = MakeLabel("Title");
    Engine::Label& difficulty = MakeLabel("Difficulty");
    title.SetText("placeholder");
    MetadataService& service = Make(&title, &difficulty);
    EXPECT_EQ(title.Text(), "");  // setting the label wrote the current (empty) text

    service.SetTexts({}, {});
    EXPECT_TRUE(events_.empty());

    service.SetTexts("Starfall", "Veritas 12");
    service.SetTexts("Starfall", "Veritas 12");
    ASSERT_EQ(events_.size(), 1u);
    EXPECT_EQ(events_[0], std::make_pair(std::string("Starfall"), std::string("Veritas 12")));
    EXPECT_EQ(service.Title(), "Starfall");
    EXPECT_EQ(service.Difficulty(), "Veritas 12");
    EXPECT_EQ(title.Text(), "Starfall");
    EXPECT_EQ(difficulty.Text(), "Veritas 12");

    // One side changing is a change; a label set elsewhere is written again on enabling.
    service.SetTexts("Starfall", {});
    EXPECT_EQ(events_.size(), 2u);
    title.SetText("other");
    service.SetEnabled(false);
    service.SetEnabled(true);
    EXPECT_EQ(title.Text(), "Starfall");
}

// Without labels the texts, cover and events still work.
TEST_F(MetadataServiceTest, WorksWithoutLabels) {
    MetadataService& service = Make(nullptr, nullptr);
    service.SetTexts("Starfall", "Insane");
    service.SetDifficultyEffect(Fonts::TextEffect::Glow({1, 0, 0, 1}, 1.0f, 0.25f, 0.7f, 0.02f));
    EXPECT_EQ(events_.size(), 1u);
    EXPECT_EQ(service.Cover(), nullptr);
}

// The difficulty effect goes to the difficulty label only; none puts its font's material back.
TEST_F(MetadataServiceTest, DifficultyEffectTintsTheDifficultyLabel) {
    Engine::Label& title = MakeLabel("Title");
    Engine::Label& difficulty = MakeLabel("Difficulty");
    MetadataService& service = Make(&title, &difficulty);
    Engine::Material& own = Engine::FontMaterials::MaterialFor(*difficulty.GetFont());

    service.SetDifficultyEffect(Fonts::TextEffect::Glow({0.6f, 0.2f, 1, 1}, 1.0f, 0.25f, 0.7f, 0.02f));
    EXPECT_NE(difficulty.SharedMaterial(), &own);
    EXPECT_TRUE(difficulty.SharedMaterial()->IsKeywordEnabled("GLOW_ON"));
    EXPECT_EQ(title.SharedMaterial(), &own);

    service.SetDifficultyEffect(Fonts::TextEffect::None());
    EXPECT_EQ(difficulty.SharedMaterial(), &own);
}

}  // namespace
}  // namespace Lumivane::Gameplay::Hud
