#pragma once

// Something drawn on a canvas: a colour, a tint that selectables drive for their state changes
// (so the colour the game set stays its own), whether pointers hit it, and the geometry it fills
// in its rectangle. The geometry is rebuilt only when marked dirty or when the rectangle changed;
// canvas-group alpha and masks are applied when the canvas batches it, not here. The base draws
// a solid rectangle. Needs a RectTransform. Main thread only.

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/VertexHelper.h"

namespace Engine {

class Canvas;
class Material;
class RectTransform;

// What a graphic's geometry samples, so the canvas batches like with like.
enum class GraphicKind {
    // Texture coordinates are normalised into the graphic's texture (none: white).
    Image,
    // Texture coordinates are in pixels of a font's distance-field atlas.
    Text,
};

class Graphic : public Component {
  public:
    Color GetColor() const { return color_; }
    void SetColor(Color color);
    Color Tint() const { return tint_; }
    void SetTint(Color tint);
    bool RaycastTarget() const { return raycast_target_; }
    void SetRaycastTarget(bool raycast_target) { raycast_target_ = raycast_target; }

    // Throws InvalidOperationException when the object has no RectTransform.
    RectTransform& GetRectTransform() const;
    // The nearest canvas on this object or above it, or null.
    Canvas* GetCanvas() const;

    void SetVerticesDirty() { dirty_ = true; }
    // The geometry in local space, rebuilt first when needed.
    const VertexHelper& GetMesh();
    virtual GraphicKind Kind() const { return GraphicKind::Image; }
    // What the canvas draws the geometry with; the base uses the plain white image material.
    virtual Material* GetMaterialForRendering();

    // Whether a world point lies on the graphic (its rectangle, by default).
    virtual bool ContainsWorldPoint(Vector2 world_point) const;

  protected:
    void OnEnable() override { dirty_ = true; }
    // Fills the geometry for rect; the base fills the rectangle with the colour.
    virtual void OnPopulateMesh(VertexHelper& mesh, const Rect& rect);
    // Colour times tint, as vertices carry it.
    Color VertexColor() const;

  private:
    Color color_ = Color::White();
    Color tint_ = Color::White();
    bool raycast_target_ = true;
    bool dirty_ = true;
    Rect built_rect_;
    VertexHelper mesh_;
};

}  // namespace Engine
