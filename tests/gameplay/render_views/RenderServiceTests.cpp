/*
 * Checks how RenderService places notes, lends them pooled views and takes the views back, and how
 * long notes register with the mesh builders. Factory functions build small object trees,
 * templates wrap those, and the fixture wires them into a service and runs one frame before each
 * test body. The tests then either call Display with a reference position and read the outcome
 * from ViewOf and the pool counts, or take a view straight from a pool. The note tests use a
 * timeline whose positions equal milliseconds, so the expected depths can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/notes/HookNote.h"
#include "gameplay/notes/IScrollTimeline.h"
#include "gameplay/notes/LaneTapNote.h"
#include "gameplay/render/views/RenderService.h"
#include "gameplay/runtime/LaneGeometry.h"
#include "gameplay/services/Services.h"

namespace Lumivane::Gameplay::Render {
namespace {

// Makes a note's scroll position equal its time, so at note speed 1 its depth is (note time -
// reference) / 40.
class IdentityTimeline : public Notes::IScrollTimeline {
  public:
    double PositionAt(int time_ms) const override { return time_ms; }
};

// A bare object is enough here, as the tests read nothing from a tap's view but its transform.
Engine::GameObject& PlainView() {
    return Engine::GameObject::Create("Note");
}

Engine::GameObject& JudgeLineView() {
    Engine::GameObject& object = Engine::GameObject::Create("Judge Line");
    object.AddComponent<Engine::SpriteRenderer>();
    return object;
}

// Builds a root with the children Single and Link, puts Left, Right and Line under Link, and
// points the view's fields at them. The fields are filled by hand because the tests reach the four
// sprite renderers only through them.
Engine::GameObject& HookNodeViewObject() {
    Engine::GameObject& object = Engine::GameObject::Create("Hook Node");
    Engine::GameObject& single = Engine::GameObject::Create("Single", &object.GetTransform());
    Engine::GameObject& link = Engine::GameObject::Create("Link", &object.GetTransform());
    auto& view = object.AddComponent<HookNodeView>();
    view.Single = &single;
    view.Link = &link;
    view.SingleNodeSpriteRenderer = &single.AddComponent<Engine::SpriteRenderer>();
    view.LinkNodeLeftSpriteRenderer =
        &Engine::GameObject::Create("Left", &link.GetTransform()).AddComponent<Engine::SpriteRenderer>();
    view.LinkNodeRightSpriteRenderer =
        &Engine::GameObject::Create("Right", &link.GetTransform()).AddComponent<Engine::SpriteRenderer>();
    view.LinkNodeLineSpriteRenderer =
        &Engine::GameObject::Create("Line", &link.GetTransform()).AddComponent<Engine::SpriteRenderer>();
    return object;
}

// Unlike the hook node view, this one is handed the child objects rather than their renderers, so
// each child carries its own MeshRenderer for a tint to be written to.
Engine::GameObject& SlideNodeViewObject() {
    Engine::GameObject& object = Engine::GameObject::Create("Slide Node");
    Engine::GameObject& tip = Engine::GameObject::Create("Tip", &object.GetTransform());
    Engine::GameObject& mid = Engine::GameObject::Create("Mid", &object.GetTransform());
    tip.AddComponent<Engine::MeshRenderer>();
    mid.AddComponent<Engine::MeshRenderer>();
    auto& view = object.AddComponent<SlideNodeView>();
    view.Tip = &tip;
    view.Mid = &mid;
    return object;
}

class RenderServiceTest : public Engine::Testing::RenderTest {
  protected:
    void SetUp() override {
        // The base fixture goes first because app_, used at the end of this method, comes from it.
        RenderTest::SetUp();
        Engine::Texture2D& page = Engine::Texture2D::Create("NoteAtlas", 64, 64);
        Engine::SpriteAtlas& atlas = Engine::SpriteAtlas::Create("NoteAtlas");
        // One sprite serves the atlas, both mesh builders and the track, since the tests check
        // placement and counts, not images.
        Engine::Sprite& body =
            Engine::Sprite::Create("Body", &page, {0.0f, 0.0f, 32.0f, 32.0f}, {0.5f, 0.0f});
        atlas.Add(body);
        Engine::Shader* shader = Engine::Shader::Find("Unlit/Transparent");
        auto& hooks = Engine::GameObject::Create("Hook Bodies").AddComponent<HookBodyMeshBuilder>();
        hooks.bodySprite = &body;
        hooks.lineSprite = &body;
        auto& slides = Engine::GameObject::Create("Slide Bodies").AddComponent<SlideBodyMeshBuilder>();
        slides.bodyTexture = &body;
        slides.lineTexture = &body;
        Engine::GameObject& root = Engine::GameObject::Create("Render Service");
        service_ = &root.AddComponent<RenderService>();
        service_->tapNoteTemplate = &plain_;
        service_->trackJudgeLineTemplate = &judge_line_;
        service_->trackTapNoteTemplate = &plain_;
        service_->catchNoteTemplate = &plain_;
        service_->hookNodeTemplate = &hook_node_;
        service_->slideNodeTemplate = &slide_node_;
        service_->trackSprite = &body;
        // The list holds the addresses of the service's fields, so the loop sets the fields
        // themselves and not copies of them.
        for (auto* parent :
             {&service_->tapNoteParent, &service_->trackParent, &service_->trackTapNoteParent,
              &service_->catchNoteParent, &service_->hookNodeParent, &service_->slideNodeParent}) {
            *parent = &root.GetTransform();
        }
        service_->trackMaterial = &Engine::Material::Create(shader, "Track");
        service_->longNoteMaterial = &Engine::Material::Create(shader, "LongNote");
        service_->noteAtlas = &atlas;
        service_->hookBodyMeshBuilder = &hooks;
        service_->slideBodyMeshBuilder = &slides;
        // The frame runs only after every template, parent, material and builder is assigned, so
        // the service's first frame finds them all. The tests expect filled pools right after
        // this.
        app_->RunFrame();
    }

    // The templates are members, not locals of SetUp, because the service receives their addresses
    // and still needs them while the test body runs.
    Engine::ObjectTemplate plain_{"Tests/Note", PlainView};
    Engine::ObjectTemplate judge_line_{"Tests/Judge Line", JudgeLineView};
    Engine::ObjectTemplate hook_node_{"Tests/Hook Node", HookNodeViewObject};
    Engine::ObjectTemplate slide_node_{"Tests/Slide Node", SlideNodeViewObject};
    // Not owned: the component belongs to the "Render Service" object made in SetUp.
    RenderService* service_ = nullptr;
};

// The pools start with 10 views each; a tap takes one while in the depth window (at the judge
// line with depth scale 1, still at raw depth -15) and gives it back outside it.
TEST_F(RenderServiceTest, LaneTapDepthWindow) {
    EXPECT_EQ(service_->TapPool()->FreeCount(), RenderService::kPrewarm);
    EXPECT_EQ(service_->HookNodePool()->FreeCount(), RenderService::kPrewarm);
    Notes::LaneTapNote tap;
    tap.SetLane(2);
    tap.SetTime(1000);
    tap.SetGrade(Notes::JudgedNote::JudgeTypes::UnJudged);
    // With the identity timeline the tap sits at position 1000.
    tap.RecomputePosition(IdentityTimeline{});
    // 40 ms of scroll is one world unit at note speed 1.
    struct Case {
        double reference;
        bool shown;
        // Read only when shown is true; the hidden cases leave it at 0.
        float depth;
    };
    // The depths follow from (1000 - reference) / 40: 1600 gives -15, the last depth still shown,
    // 1600.4 gives -15.01 and is hidden, -2600 gives 90, too far ahead, and 0 gives 25. The order
    // matters too: the second case must keep the view it has instead of taking another, and the
    // last must take one again after two hidden cases.
    for (const Case& c : {Case{1000.0, true, 0.0f}, Case{1600.0, true, -15.0f}, Case{1600.4, false, 0.0f},
                          Case{-2600.0, false, 0.0f}, Case{0.0, true, 25.0f}}) {
        service_->Display(tap, c.reference, 0);
        EXPECT_EQ(tap.IsVisible(), c.shown) << c.reference;
        if (c.shown) {
            const Engine::Transform* view = service_->ViewOf(tap);
            ASSERT_NE(view, nullptr);
            EXPECT_NEAR(view->Position().z, c.depth, 1e-4f);
            EXPECT_FLOAT_EQ(view->Position().x, Runtime::LaneGeometry::LanePosition(2).x);
            // Scale grows only ahead of the judge line: depth 25 gives 1 + 4 * 25 / 100 = 2, while
            // -15 is raised to 0 first and gives 1.
            EXPECT_NEAR(view->LocalScale().z, 1.0f + 4.0f * std::max(c.depth, 0.0f) / 100.0f, 1e-5f);
        }
        EXPECT_EQ(service_->TapPool()->InUseCount(), c.shown ? 1 : 0);
    }
}

// A flick ending one lane to the right is laid out with width 1 (a line 0.45 wide), direction
// right, and placed between the two lanes.
TEST_F(RenderServiceTest, FlickEndingLayout) {
    Notes::HookNote hook;
    hook.SetLanes(2, 3);
    hook.Ending().SetLanes(2, 3);
    hook.SetTime(1000);
    hook.SetEndTime(2000);
    hook.Ending().SetTime(2000);
    hook.Head().SetTime(1000);
    // Positions are derived from the times, so this follows the last SetTime.
    hook.RecomputePosition(IdentityTimeline{});
    // At reference 1000 the head is on the judge line and the ending is (2000 - 1000) / 40 = 25
    // units ahead, a depth the tap test shows to be inside the window.
    service_->Display(hook, 1000.0, 1000);
    ASSERT_TRUE(hook.Ending().IsVisible());
    const Engine::Transform* view = service_->ViewOf(hook.Ending());
    ASSERT_NE(view, nullptr);
    const float middle =
        (Runtime::LaneGeometry::LanePosition(2).x + Runtime::LaneGeometry::LanePosition(3).x) / 2;
    EXPECT_FLOAT_EQ(view->Position().x, middle);
    const HookNodeView* node = view->GetGameObject().GetComponent<HookNodeView>();
    EXPECT_EQ(node->Layout(), HookNodeType::Flick);
    EXPECT_NEAR(node->LinkNodeLineSpriteRenderer.Get()->Size().x, 0.45f, 1e-6f);
    EXPECT_TRUE(node->LinkNodeLeftSpriteRenderer.Get()->FlipX() == false);
    EXPECT_TRUE(node->LinkNodeRightSpriteRenderer.Get()->FlipX());
    EXPECT_TRUE(hook.IsVisible());
    EXPECT_EQ(service_->HookBodyMeshBuilder()->RegisteredCount(), 1);

    // Despawning the hook alone must also release what hangs on it: the ending's view, any other
    // node view and the registered body. That is why the pool count has to drop to 0, not just by
    // one.
    hook.Despawn();
    EXPECT_FALSE(hook.Ending().IsVisible());
    EXPECT_EQ(service_->HookBodyMeshBuilder()->RegisteredCount(), 0);
    EXPECT_EQ(service_->HookNodePool()->InUseCount(), 0);
}

// A registry that has only the render service.
class RenderOnlyRegistry : public IGameplayServices {
  public:
    // Keeps a reference, so the render service must outlive the registry.
    explicit RenderOnlyRegistry(IRenderService& render) : render_(render) {}
    bool IsReady() const override { return true; }
    IAudioService* Audio() const override { return nullptr; }
    // Can return a non-const pointer from a const method because constness does not extend through
    // a reference member.
    IRenderService* Render() const override { return &render_; }
    IChartService* Chart() const override { return nullptr; }
    IJudgementService* Judgement() const override { return nullptr; }
    IComboService* Combo() const override { return nullptr; }
    IScoreService* Score() const override { return nullptr; }
    IMetadataService* Metadata() const override { return nullptr; }
    IHitSoundService* HitSound() const override { return nullptr; }
    IParticleService* Particle() const override { return nullptr; }
    ICameraService* Camera() const override { return nullptr; }
    IInputFeedbackService* InputFeedback() const override { return nullptr; }

  private:
    IRenderService& render_;
};

// A hook node view taken from the pool draws through the long-note batch, never through its own
// renderers; given back, it leaves the batch.
TEST_F(RenderServiceTest, HookNodeViewsDrawThroughTheLongNoteBatch) {
    RenderOnlyRegistry registry(*service_);
    // Installed before the view is taken, so that the render service can already be found through
    // Services when the view becomes active.
    Services::SetInstance(&registry);
    HookNodeView& view = service_->HookNodePool()->Get();
    // The qualified call asks for the Component version of Enabled, whatever a renderer class may
    // declare under the same name.
    for (const auto* renderer :
         {view.SingleNodeSpriteRenderer.Get(), view.LinkNodeLeftSpriteRenderer.Get(),
          view.LinkNodeRightSpriteRenderer.Get(), view.LinkNodeLineSpriteRenderer.Get()})
        EXPECT_FALSE(renderer->Component::Enabled());
    EXPECT_EQ(service_->LongNoteMeshBuilder()->RegisteredNodeCount(), 1);
    service_->HookNodePool()->Return(&view);
    EXPECT_EQ(service_->LongNoteMeshBuilder()->RegisteredNodeCount(), 0);
    // The registry is a local of this test, so the global pointer to it is cleared before it goes
    // out of scope.
    Services::SetInstance(nullptr);
}

// The same slide tint twice writes the renderers once.
TEST_F(RenderServiceTest, SlideTintWrittenOnce) {
    SlideNodeView& view = service_->SlideNodePool()->Get();
    view.SetMid();
    view.SetAlpha(0.6f);
    view.SetAlpha(0.6f);
    EXPECT_EQ(view.TintWritesForTesting(), 1);
    // A different alpha must get through, which shows that the repeat was skipped by comparing
    // values and not by writing just once per view.
    view.SetAlpha(0.5f);
    EXPECT_EQ(view.TintWritesForTesting(), 2);
    service_->SlideNodePool()->Return(&view);
}

}  // namespace
}  // namespace Lumivane::Gameplay::Render
