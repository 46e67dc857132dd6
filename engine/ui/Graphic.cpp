/*
 * Caches a graphic's geometry and answers its hit tests. The setters only mark the geometry dirty;
 * GetMesh rebuilds it on demand through OnPopulateMesh, which derived graphics override. Colour
 * and tint are multiplied into the vertices, so a change of either needs a rebuild.
 */
#include "engine/ui/Graphic.h"

#include "engine/base/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontMaterials.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void Graphic::SetColor(Color color) {
    if (color == color_)
        return;
    color_ = color;
    dirty_ = true;
}

void Graphic::SetTint(Color tint) {
    if (tint == tint_)
        return;
    tint_ = tint;
    dirty_ = true;
}

RectTransform& Graphic::GetRectTransform() const {
    auto* rect_transform = dynamic_cast<RectTransform*>(&GetTransform());
    if (rect_transform == nullptr)
        throw InvalidOperationException("A UI graphic needs a RectTransform.");
    return *rect_transform;
}

Canvas* Graphic::GetCanvas() const {
    for (const Transform* current = &GetTransform(); current != nullptr; current = current->Parent())
        if (Canvas* canvas = current->GetComponent<Canvas>())
            return canvas;
    return nullptr;
}

const VertexHelper& Graphic::GetMesh() {
    const Rect rect = GetRectTransform().GetRect();
    // Comparing rectangles catches a resize that nobody marked dirty. The flag is cleared last, so
    // a SetVerticesDirty from inside OnPopulateMesh is lost.
    if (dirty_ || !(rect == built_rect_)) {
        mesh_.Clear();
        OnPopulateMesh(mesh_, rect);
        built_rect_ = rect;
        dirty_ = false;
    }
    return mesh_;
}

bool Graphic::ContainsWorldPoint(Vector2 world_point) const {
    const RectTransform& rect_transform = GetRectTransform();
    // Testing in local space makes rotation and scale count. The point is taken at world z 0, and
    // its local z is ignored.
    const Vector3 local = rect_transform.InverseTransformPoint({world_point.x, world_point.y, 0.0f});
    return rect_transform.GetRect().Contains({local.x, local.y});
}

Material* Graphic::GetMaterialForRendering() {
    return &FontMaterials::ImageMaterial(nullptr);
}

void Graphic::OnPopulateMesh(VertexHelper& mesh, const Rect& rect) {
    mesh.AddQuad(rect.Min(), rect.Max(), {0.0f, 0.0f}, {1.0f, 1.0f}, Color32::FromColor(VertexColor()));
}

Color Graphic::VertexColor() const {
    // A colour alpha of 0.5 with a tint alpha of 0.5 gives 0.25; a white tint leaves the colour as
    // it is.
    return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
}

}  // namespace Engine
