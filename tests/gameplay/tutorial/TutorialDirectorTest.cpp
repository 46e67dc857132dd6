#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiTestSupport.h"
#include "gameplay/tutorial/TutorialDirector.h"

namespace Lumivane::Gameplay::Tutorial {
namespace {

TutorialMessage Message(int begin, int end, int fade_in = 150, int fade_out = 150) {
    TutorialMessage item;
    item.SetBeginMs(begin);
    item.SetEndMs(end);
    item.SetFadeInMs(fade_in);
    item.SetFadeOutMs(fade_out);
    return item;
}

// Visible on [BeginMs, EndMs) with linear ramps; a zero fade shows at full alpha on the first
// millisecond; overlapping ramps meet at the smaller one; never above 1.
TEST(TutorialItemTest, AlphaAt) {
    struct Case {
        int begin, end, fade_in, fade_out, t;
        float alpha;
    };
    const Case cases[] = {
        {1000, 2000, 150, 150, 999, 0.0f},  {1000, 2000, 150, 150, 1000, 0.0f},
        {1000, 2000, 150, 150, 1075, 0.5f}, {1000, 2000, 150, 150, 1500, 1.0f},
        {1000, 2000, 150, 150, 1925, 0.5f}, {1000, 2000, 150, 150, 2000, 0.0f},
        {1000, 2000, 0, 150, 1000, 1.0f},   {1000, 2000, 150, 0, 1999, 1.0f},
        {1000, 2000, -5, -5, 1500, 1.0f},   {0, 100, 200, 200, 50, 0.25f},
        {0, 100, 200, 400, 50, 0.125f},     {0, 10000, 1, 1, 5000, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Message(c.begin, c.end, c.fade_in, c.fade_out).AlphaAt(c.t), c.alpha)
            << c.begin << ".." << c.end << " fades " << c.fade_in << "/" << c.fade_out << " at " << c.t;
}

class TutorialDirectorTest : public Engine::Testing::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas_ = &MakeCanvas("Tutorial Canvas");
        Engine::RectTransform& parent = MakeRect("Items", canvas_->GetTransform(), {0, 0}, {1920, 1080});
        TutorialDirector::Fields fields;
        fields.canvas = canvas_;
        fields.messageTemplate = &message_template_;
        fields.markerTemplate = &marker_template_;
        fields.templateParent = &parent;
        director_ = &Engine::GameObject::Create("Tutorial").AddComponent<TutorialDirector>(fields);
    }

    static Engine::GameObject& BuildMessage() {
        Engine::GameObject& object = Engine::GameObject::Create<Engine::RectTransform>("Message");
        object.AddComponent<Engine::Label>().SetText("template");
        return object;
    }
    static Engine::GameObject& BuildMarker() {
        Engine::GameObject& object = Engine::GameObject::Create<Engine::RectTransform>("Marker");
        object.AddComponent<Engine::Image>().SetColor({0.2f, 0.4f, 0.6f, 1.0f});
        return object;
    }

    bool Shown(const Engine::Component* component) const { return component->GetGameObject().ActiveSelf(); }

    Engine::ObjectTemplate message_template_{"Tests/Tutorial Message", &BuildMessage};
    Engine::ObjectTemplate marker_template_{"Tests/Tutorial Marker", &BuildMarker};
    Engine::Canvas* canvas_ = nullptr;
    TutorialDirector* director_ = nullptr;
};

// Screen items place at their anchor plus offset; World items need a camera and a point in front
// of it, and are hidden (not put at the origin) otherwise; a marker without a sprite never shows,
// one with a sprite shows it at its native size.
TEST_F(TutorialDirectorTest, PlacesAndHidesPerEntry) {
    auto script = std::make_shared<TutorialScript>();
    TutorialMessage screen = Message(0, 1000, 0, 0);
    screen.SetText("Tap the note");
    screen.SetAnchor({300, 200, 0});
    screen.SetOffset({10, -5});
    TutorialMessage front = Message(0, 1000, 0, 0);
    front.SetAnchorSpace(TutorialAnchorSpace::World);
    front.SetAnchor({1, 2, 5});
    TutorialMessage behind = front;
    behind.SetAnchor({1, 2, -5});
    script->Messages = {screen, front, behind};
    TutorialMarker unset;
    unset.SetEndMs(1000);
    TutorialMarker arrow = unset;
    Engine::Texture2D& texture = Engine::Texture2D::Create("Arrow", 64, 32);
    Engine::Sprite& sprite = Engine::Sprite::Create("Arrow", &texture, {0, 0, 64, 32}, {0.5f, 0.5f}, 50.0f);
    arrow.SetSprite(&sprite);
    arrow.SetRotationDegrees(90.0f);
    arrow.SetScale(2.0f);
    arrow.SetAnchor({50, 60, 0});
    script->Markers = {unset, arrow};

    director_->Begin(script, nullptr, nullptr);
    EXPECT_TRUE(canvas_->GetGameObject().ActiveSelf());
    director_->UpdateAt(500);
    const auto& messages = director_->MessageInstances();
    const auto& markers = director_->MarkerInstances();
    ASSERT_EQ(messages.size(), 3u);
    ASSERT_EQ(markers.size(), 2u);
    EXPECT_EQ(messages[0]->Text(), "Tap the note");
    EXPECT_TRUE(Shown(messages[0].Get()));
    Engine::Testing::ExpectNear(messages[0]->GetRectTransform().AnchoredPosition(), {310, 195});
    EXPECT_FALSE(Shown(messages[1].Get())) << "no camera";
    EXPECT_FALSE(Shown(markers[0].Get())) << "no sprite";
    ASSERT_TRUE(Shown(markers[1].Get()));
    EXPECT_FLOAT_EQ(markers[1]->GetRectTransform().LocalScale().x, 2.0f);
    EXPECT_NEAR(markers[1]->GetRectTransform().LocalRotation().z, std::sqrt(0.5f), 1e-5f);
    EXPECT_FLOAT_EQ(markers[1]->GetColor().b, 0.6f);
    EXPECT_EQ(markers[1]->GetSprite(), &sprite);
    Engine::Testing::ExpectNear(markers[1]->GetRectTransform().SizeDelta(), {128, 64});

    // The gameplay camera at the origin looking along +z; the overlay canvas fills the screen.
    Engine::Screen::SetSize(1920, 1080);
    UpdateCanvases();
    Engine::Camera& camera = Engine::GameObject::Create("Camera").AddComponent<Engine::Camera>();
    director_->Begin(script, nullptr, &camera);
    director_->UpdateAt(500);
    const Engine::Vector3 screen_point = camera.WorldToScreenPoint({1, 2, 5});
    ASSERT_TRUE(Shown(director_->MessageInstances()[1].Get()));
    Engine::Testing::ExpectNear(director_->MessageInstances()[1]->GetRectTransform().AnchoredPosition(),
                                {screen_point.x - 960, screen_point.y - 540});
    EXPECT_FALSE(Shown(director_->MessageInstances()[2].Get())) << "behind the camera";

    // A canvas drawn by a camera that covers the right half of the screen: the point is read in
    // that camera's viewport, which the canvas fills.
    camera.SetViewportRect({0.5f, 0.0f, 0.5f, 1.0f});
    canvas_->SetRenderMode(Engine::RenderMode::ScreenSpaceCamera);
    canvas_->SetWorldCamera(&camera);
    UpdateCanvases();
    director_->UpdateAt(500);
    const Engine::Vector3 in_half = camera.WorldToScreenPoint({1, 2, 5});
    ASSERT_TRUE(Shown(director_->MessageInstances()[1].Get()));
    Engine::Testing::ExpectNear(director_->MessageInstances()[1]->GetRectTransform().AnchoredPosition(),
                                {in_half.x - 960 - 480, in_half.y - 540}, 0.05f);

    director_->UpdateAt(1000);
    for (const auto& message : director_->MessageInstances())
        EXPECT_FALSE(Shown(message.Get()));
}

// Alpha follows the ramps; Begin with none removes every instance and hides the canvas, after
// which UpdateAt does nothing; messages keep the template's font when none is given.
TEST_F(TutorialDirectorTest, FadesAndEnds) {
    auto script = std::make_shared<TutorialScript>();
    script->Messages = {Message(1000, 2000)};
    director_->Begin(script, nullptr, nullptr);
    Engine::Label* label = director_->MessageInstances()[0].Get();
    Engine::Font* template_font = label->GetFont();
    director_->UpdateAt(1000);
    EXPECT_FALSE(Shown(label));
    director_->UpdateAt(1075);
    EXPECT_TRUE(Shown(label));
    EXPECT_FLOAT_EQ(label->GetColor().a, 0.5f);
    EXPECT_EQ(label->GetFont(), template_font);

    director_->Begin(nullptr, nullptr, nullptr);
    Frames(1);
    EXPECT_FALSE(canvas_->GetGameObject().ActiveSelf());
    EXPECT_TRUE(director_->MessageInstances().empty());
    EXPECT_EQ(Engine::Object::FindFirstObjectByType<Engine::Label>(true), nullptr);
    director_->UpdateAt(1500);
}

}  // namespace
}  // namespace Lumivane::Gameplay::Tutorial
