#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiTestSupport.h"
#include "gameplay/clear/ClearBannerLayout.h"
#include "gameplay/clear/ClearSourceInputs.h"
#include "gameplay/clear/ClearTimeline.h"
#include "gameplay/clear/GameplayClearAnimation.h"
#include "gameplay/clear/GameplayClearBannerView.h"
#include "gameplay/clear/GameplayClearGlitchGraphic.h"
#include "gameplay/clear/GameplayClearStyle.h"

namespace Lumivane::Gameplay::Clear {
namespace {

// The clear rule: a clear needs notes, every one judged, health left and no Error; the banner is
// ALL PRECISE only without Erratic and Astray, and the kind is reported even without a clear.
TEST(GameplayClearStyleTest, ClearRule) {
    struct Case {
        int total, judged, errors, erratic, astray;
        float health;
        bool clear;
        GameplayClearKind kind;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, 1.0f, false, GameplayClearKind::AllPrecise},
        {500, 500, 0, 0, 0, 0.3f, true, GameplayClearKind::AllPrecise},
        {500, 500, 0, 0, 1, 0.3f, true, GameplayClearKind::FullCombo},
        {500, 500, 0, 2, 0, 0.3f, true, GameplayClearKind::FullCombo},
        {500, 500, 1, 0, 0, 0.3f, false, GameplayClearKind::AllPrecise},
        {500, 500, 0, 0, 0, 0.0f, false, GameplayClearKind::AllPrecise},
        {500, 499, 0, 0, 0, 0.3f, false, GameplayClearKind::AllPrecise},
    };
    for (const Case& c : cases) {
        const auto result =
            GameplayClearStyle::TryGetClearKind(c.total, c.judged, c.errors, c.erratic, c.astray, c.health);
        EXPECT_EQ(result.clear, c.clear) << c.total << " " << c.judged << " " << c.errors << " " << c.health;
        EXPECT_EQ(result.kind, c.kind) << c.erratic << " " << c.astray;
    }
}

// The banner lasts its start delay plus the timeline at its playback speed.
TEST(GameplayClearStyleTest, DurationFollowsPlaybackSpeed) {
    GameplayClearStyle style;
    EXPECT_NEAR(style.Duration(), 5.833333f, 1e-5f);
    style.playbackSpeed = 2.0f;
    EXPECT_NEAR(style.Duration(), 0.708333f + 2.5625f, 1e-5f);
    EXPECT_NEAR(style.TimelineTime(1.708333f), 2.0f, 1e-5f);
}

// With control points 0 and 1 the curve's x is m cubed, so bisection must find the cube root to
// within its last step; outside (0, 1) the input passes through.
TEST(ClearTimelineTest, BezierSolvesByBisection) {
    for (float x : {0.001f, 0.125f, 0.3f, 0.5f, 0.9f, 0.999f}) {
        const float m = std::cbrt(x);
        EXPECT_NEAR(ClearTimeline::Bezier(x, 0.0f, 1.0f), m * m * (3.0f - 2.0f * m), 1e-4f) << x;
    }
    EXPECT_NEAR(ClearTimeline::Bezier(0.125f, 0.0f, 1.0f), 0.5f, 1e-4f);
    for (float x : {-0.5f, 0.0f, 1.0f, 1.5f})
        EXPECT_EQ(ClearTimeline::Bezier(x, 1.0f, 0.03f), x);
    // Monotonic over (0, 1) for the settle curve, which bends hard at its start.
    float previous = 0.0f;
    for (int i = 1; i < 100; ++i) {
        const float value = ClearTimeline::Bezier(i / 100.0f, 1.0f, 0.03f);
        EXPECT_GE(value, previous);
        previous = value;
    }
}

// Key lookups: Hold keeps the first value until the second key, Lerp clamps at both ends, and the
// flicker tables are read one frame late and only from their start.
TEST(ClearTimelineTest, KeyTablesAndCurves) {
    struct Case {
        const char* what;
        float value, expected;
    };
    const Case cases[] = {
        {"blink before the second key", ClearTimeline::CursorBlink(0.2f), 0.0f},
        {"blink on", ClearTimeline::CursorBlink(0.4f), 1.0f},
        {"blink off after typing", ClearTimeline::CursorBlink(1.2f), 0.0f},
        {"cursor before the path", ClearTimeline::CursorX(0.0f), 815.3125f - 960.0f},
        {"cursor mid path", ClearTimeline::CursorX(0.5416665f), 0.5f * (883.1875f + 980.3125f) - 960.0f},
        {"cursor after the path", ClearTimeline::CursorX(3.0f), 1139.6875f - 960.0f},
        {"shape flicker early", ClearTimeline::ShapeFlicker(4.0f), 0.0f},
        {"shape flicker lagged", ClearTimeline::ShapeFlicker(4.525f), 1.0f},
        {"shape flicker on", ClearTimeline::ShapeFlicker(4.6f), 1.0f},
        {"shape flicker off", ClearTimeline::ShapeFlicker(4.76f), 0.0f},
        {"cover flicker early", ClearTimeline::CoverFlicker(4.09f), 0.0f},
        {"reveal lift start", ClearTimeline::RevealLift(0.0f), -357.4f + 180.6875f},
        {"reveal lift end", ClearTimeline::RevealLift(1.0f), -1.0f + 180.6875f},
        {"rays before", ClearTimeline::RaysPulse(1.3f), 0.0f},
        {"rays peak", ClearTimeline::RaysPulse(1.6f), 1.0f},
        {"rays after", ClearTimeline::RaysPulse(2.2f), 0.0f},
        {"no collapse before the glow", ClearTimeline::Collapse(4.7f), 1.0f},
        {"collapsed at the end", ClearTimeline::Collapse(5.2f), 0.02f},
        {"settled", ClearTimeline::Settle(3.0f, 0.88f), 0.88f},
        {"ray sweep start", ClearTimeline::RaySweepX(1.0f), -832.0f},
        {"ray sweep end", ClearTimeline::RaySweepX(2.0f), 862.067f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.value, c.expected, 1e-3f) << c.what;
}

std::vector<Engine::Rect> Glyphs(int first, int second) {
    std::vector<Engine::Rect> boxes;
    for (int i = 0; i < first; ++i)
        boxes.push_back({i * 50.0f, 0.0f, 40.0f, 60.0f});
    for (int i = 0; i < second; ++i)
        boxes.push_back({(first + 1 + i) * 50.0f, 0.0f, 40.0f, 60.0f});
    return boxes;
}

// Two words: each word's box, the split halfway across the gap, and the bounds with their margin.
TEST(ClearBannerLayoutTest, SplitsAtTheFirstSpace) {
    const auto boxes = Glyphs(4, 5);
    const ClearBannerLayout layout = ClearBannerLayout::Compute(boxes, 4, true);
    EXPECT_FLOAT_EQ(layout.first.width, 190.0f);
    EXPECT_FLOAT_EQ(layout.second.x, 250.0f);
    EXPECT_FLOAT_EQ(layout.w, 240.0f);
    EXPECT_FLOAT_EQ(layout.split_x, 0.5f * (190.0f + 250.0f));
    EXPECT_FLOAT_EQ(layout.center_x, 245.0f);
    EXPECT_FLOAT_EQ(layout.width, 490.0f + 8.0f);
    EXPECT_FLOAT_EQ(layout.height, 68.0f);
    EXPECT_FLOAT_EQ(layout.qw, 190.0f / 329.4f);
}

// A label with no space (or no glyphs at all) yields finite widths and a finite content range
// throughout the timeline: the missing second word is empty, at the label's right edge.
TEST(ClearBannerLayoutTest, LabelWithoutSpaceStaysFinite) {
    GameplayClearStyle style;
    for (const auto& boxes : {Glyphs(5, 0), std::vector<Engine::Rect>{}}) {
        const ClearBannerLayout layout = ClearBannerLayout::Compute(boxes, 0, false);
        for (float value :
             {layout.w, layout.qw, layout.split_x, layout.second.x, layout.center_x, layout.width})
            EXPECT_TRUE(std::isfinite(value));
        EXPECT_EQ(layout.w, 0.0f);
        ClearSourceInputs inputs;
        inputs.Prepare(layout, style);
        for (float t = 0.0f; t < ClearTimeline::kLength; t += 0.05f) {
            inputs.Update(style, t, true);
            for (const Engine::Vector4& v : inputs.Sent())
                ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) &&
                            std::isfinite(v.w))
                    << t;
        }
    }
}

// Frames at 60 Hz over timeline spans: the source is redrawn every frame while the glitch moves
// and the words travel, once when nothing moves (only the frame counter changes), and again as
// soon as the cover bar starts.
TEST(ClearSourceInputsTest, SourceRedrawsOnlyWhenSomethingMoves) {
    GameplayClearStyle style;
    ClearSourceInputs inputs;
    inputs.Prepare(ClearBannerLayout::Compute(Glyphs(4, 5), 4, true), style);
    auto redraws = [&](float from, float to) {
        int count = 0;
        for (int frame = 0; from + frame / 60.0f < to; ++frame)
            count += inputs.Update(style, from + frame / 60.0f, true) ? 1 : 0;
        return count;
    };
    EXPECT_EQ(redraws(1.5f, 2.0f), 30);
    EXPECT_EQ(redraws(2.9f, 4.0f), 1);
    EXPECT_EQ(redraws(4.0f, 4.05f), 0);
    EXPECT_GT(redraws(4.1f, 4.2f), 4);
    // The frame counter is still sent.
    inputs.Update(style, 3.0f, true);
    EXPECT_EQ(inputs.Sent()[ClearSourceInputs::kDisplacement].x, 180.0f);
    EXPECT_EQ(inputs.Sent()[ClearSourceInputs::kContentX].x < inputs.Sent()[ClearSourceInputs::kContentX].y,
              true);
    inputs.Update(style, 3.0f, false);
    EXPECT_EQ(inputs.Sent()[ClearSourceInputs::kContentX].x, -1e6f);
}

class GameplayClearAnimationTest : public Engine::Testing::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        Engine::Canvas& canvas = MakeCanvas("Gameplay Canvas");
        Engine::RectTransform& banner = MakeRect("Clear", canvas.GetTransform(), {0, 0}, {1920, 1080});
        glitch_ = &banner.GetGameObject().AddComponent<GameplayClearGlitchGraphic>();
        Engine::RectTransform& title = MakeRect("Title", banner, {0, 0}, {1200, 200});
        label_ = &title.GetGameObject().AddComponent<Engine::Label>();
        animation_ = &banner.GetGameObject().AddComponent<GameplayClearAnimation>();
        animation_->SetTitle(label_);
        animation_->SetGlitch(glitch_);
        Frames(1);
    }

    GameplayClearGlitchGraphic* glitch_ = nullptr;
    Engine::Label* label_ = nullptr;
    GameplayClearAnimation* animation_ = nullptr;
};

// Advance before Play does nothing; after Play the banner stays hidden for the start delay plus
// 0.375 s, shows with its kind's label, collapses at the end and hides at 5.833 s.
TEST_F(GameplayClearAnimationTest, VisibleOnlyInsideTheTimeline) {
    EXPECT_FALSE(glitch_->Enabled());
    animation_->Advance(2.0f);
    EXPECT_FALSE(animation_->IsPlaying());
    EXPECT_FALSE(glitch_->Enabled());

    animation_->Play(GameplayClearKind::AllPrecise);
    EXPECT_EQ(label_->Text(), "ALL PRECISE");
    EXPECT_FALSE(label_->Enabled());
    struct Step {
        float dt;
        bool visible, playing;
    };
    const Step steps[] = {{1.08f, false, true},
                          {0.01f, true, true},
                          {4.0f, true, true},
                          {0.74f, true, true},
                          {0.01f, false, false}};
    float elapsed = 0.0f;
    for (const Step& step : steps) {
        animation_->Advance(step.dt);
        elapsed += step.dt;
        EXPECT_EQ(glitch_->Enabled(), step.visible) << elapsed;
        EXPECT_EQ(animation_->IsPlaying(), step.playing) << elapsed;
    }
    EXPECT_NEAR(animation_->Duration(GameplayClearKind::FullCombo), 5.833333f, 1e-5f);

    animation_->Play(GameplayClearKind::FullCombo);
    EXPECT_EQ(label_->Text(), "FULL COMBO");
    animation_->Advance(4.8f + 0.708333f);
    EXPECT_LT(glitch_->GetTransform().LocalScale().y, 0.5f);
    animation_->Hide();
    EXPECT_FALSE(glitch_->Enabled());
    EXPECT_FALSE(animation_->IsPlaying());
}

// With the cache off the source is drawn on every rendered frame.
TEST_F(GameplayClearAnimationTest, CacheOffRedrawsEveryFrame) {
    glitch_->SetCacheSource(false);
    animation_->Play(GameplayClearKind::FullCombo);
    const auto before = glitch_->SourceDrawCount();
    for (int i = 0; i < 60; ++i)
        animation_->Advance(3.0f / 60.0f + (i == 0 ? 2.0f : 0.0f));
    EXPECT_EQ(glitch_->SourceDrawCount() - before, 60);
}

// The registered banner lays its label out with the kind's text while the label itself stays
// hidden, splits it at the space and shows the graphic inside the timeline only.
TEST_F(GameplayClearAnimationTest, RegisteredBannerLaysOutItsLabel) {
    GameplayClearBannerView::Register();
    const Engine::ObjectTemplate* banner_template =
        Engine::TemplateRegistry::Find(GameplayClearBannerView::kLocation);
    ASSERT_NE(banner_template, nullptr);
    Engine::GameObject& banner = Engine::Object::Instantiate(*banner_template, &glitch_->GetTransform());
    Frames(1);
    auto* animation = banner.GetComponent<GameplayClearAnimation>();
    auto* glitch = banner.GetComponent<GameplayClearGlitchGraphic>();
    auto* title = banner.GetComponentInChildren<Engine::Label>(true);
    ASSERT_NE(animation, nullptr);
    animation->Play(GameplayClearKind::AllPrecise);
    EXPECT_EQ(title->Text(), "ALL PRECISE");
    EXPECT_FALSE(title->Enabled());
    if (title->GetFont() != nullptr) {
        EXPECT_GT(glitch->Layout().first.width, 0.0f);
        EXPECT_GT(glitch->Layout().w, 0.0f);
        EXPECT_GT(glitch->Layout().split_x, glitch->Layout().first.XMax());
    }
    animation->Advance(2.0f);
    EXPECT_TRUE(glitch->Enabled());
}

}  // namespace
}  // namespace Lumivane::Gameplay::Clear
