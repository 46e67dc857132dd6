/*
 * Draws one quad whose two left corners share one colour and whose two right corners share the
 * other, so that interpolation across the quad makes the fade.
 */
#include "utilities/loading/LoadingLineGraphic.h"

#include "engine/math/Color32.h"
#include "engine/ui/VertexHelper.h"

namespace Lumivane::Utilities::Loading {

void LoadingLineGraphic::SetOpaqueOnRight(bool opaque_on_right) {
    opaque_on_right_ = opaque_on_right;
    // The side is baked into the vertex colours, so the mesh must be rebuilt to show a change.
    SetVerticesDirty();
}

void LoadingLineGraphic::OnPopulateMesh(Engine::VertexHelper& mesh, const Engine::Rect& rect) {
    mesh.Clear();
    const Engine::Color color = VertexColor();
    const Engine::Color32 opaque = Engine::Color32::FromColor(color);
    // Only alpha differs between the two ends; fading to a transparent black would darken the
    // middle.
    const Engine::Color32 clear = Engine::Color32::FromColor(color.WithAlpha(0.0f));
    const Engine::Color32 left = opaque_on_right_ ? clear : opaque;
    const Engine::Color32 right = opaque_on_right_ ? opaque : clear;
    const float x0 = rect.x, y0 = rect.y, x1 = rect.x + rect.width, y1 = rect.y + rect.height;
    mesh.AddVert({{x0, y0, 0.0f}, left, {0.0f, 0.0f}});
    mesh.AddVert({{x0, y1, 0.0f}, left, {0.0f, 1.0f}});
    mesh.AddVert({{x1, y1, 0.0f}, right, {1.0f, 1.0f}});
    mesh.AddVert({{x1, y0, 0.0f}, right, {1.0f, 0.0f}});
    mesh.AddTriangle(0, 1, 2);
    mesh.AddTriangle(2, 3, 0);
}

}  // namespace Lumivane::Utilities::Loading
