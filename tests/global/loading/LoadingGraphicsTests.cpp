// The loading screen's own meshes: the spinner's arc radii and fading tail, and the line's alpha
// gradient.

#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTestSupport.h"
#include "engine/ui/VertexHelper.h"
#include "utilities/loading/LoadingLineGraphic.h"
#include "utilities/loading/LoadingSpinnerGraphic.h"

namespace Lumivane::Utilities::Loading {
namespace {

class LoadingGraphicsTest : public Engine::Testing::UiTest {
  protected:
    template <typename T>
    T& Make(Engine::Vector2 size) {
        Engine::GameObject& object = Engine::GameObject::Create<Engine::RectTransform>("Graphic");
        static_cast<Engine::RectTransform&>(object.GetTransform()).SetSizeDelta(size);
        return object.AddComponent<T>();
    }
};

// Half the smaller side is the outer radius and 2 less the inner one (never below 0); 49 vertex
// pairs make 48 segments, from 12 % of the colour's alpha at the start to all of it at the end.
TEST_F(LoadingGraphicsTest, SpinnerArc) {
    struct Case {
        Engine::Vector2 size;
        float outer;
        float inner;
    };
    for (const Case& c : {Case{{100.0f, 40.0f}, 20.0f, 18.0f}, Case{{3.0f, 3.0f}, 1.5f, 0.0f}}) {
        auto& spinner = Make<LoadingSpinnerGraphic>(c.size);
        const Engine::VertexHelper& mesh = spinner.GetMesh();
        ASSERT_EQ(mesh.VertexCount(), 98u);
        EXPECT_EQ(mesh.Indices().size(), 48u * 6u);
        // The pivot is the centre, so the arc starts on +x at the radii.
        EXPECT_NEAR(mesh.Vertices()[0].position.x, c.inner, 1e-4f);
        EXPECT_NEAR(mesh.Vertices()[1].position.x, c.outer, 1e-4f);
        EXPECT_NEAR(mesh.Vertices()[1].position.y, 0.0f, 1e-4f);
        EXPECT_EQ(mesh.Vertices()[0].color.a, 31);
        EXPECT_EQ(mesh.Vertices()[97].color.a, 255);
    }
}

// The opaque side takes the colour and the other side the colour at alpha 0.
TEST_F(LoadingGraphicsTest, LineGradient) {
    for (const bool opaque_on_right : {false, true}) {
        auto& line = Make<LoadingLineGraphic>({200.0f, 10.0f});
        line.SetOpaqueOnRight(opaque_on_right);
        const Engine::VertexHelper& mesh = line.GetMesh();
        ASSERT_EQ(mesh.VertexCount(), 4u);
        EXPECT_EQ(mesh.Indices(), (std::vector<std::uint32_t>{0, 1, 2, 2, 3, 0}));
        const std::uint8_t left = opaque_on_right ? 0 : 255;
        EXPECT_EQ(mesh.Vertices()[0].color.a, left);
        EXPECT_EQ(mesh.Vertices()[1].color.a, left);
        EXPECT_EQ(mesh.Vertices()[2].color.a, 255 - left);
        EXPECT_EQ(mesh.Vertices()[2].uv.x, 1.0f);
        EXPECT_EQ(mesh.Vertices()[1].uv.y, 1.0f);
    }
}

}  // namespace
}  // namespace Lumivane::Utilities::Loading
