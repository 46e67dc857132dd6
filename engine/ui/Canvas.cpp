/*
 * Keeps a registry of enabled canvases and turns every root among them into a flat, ordered draw
 * list. OnEnable and OnDisable maintain the registry, RootCanvases filters and sorts it into a
 * second shared vector, and UpdateCanvases walks that result. For each root, Update works out the
 * scale, sizes the root, runs the layout and lets Collect walk the tree. The steps build on each
 * other: scale before size, size before layout, layout before collecting.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {

// Enabled canvases in the order they were enabled; roots are picked out when drawing.
std::vector<Canvas*>& EnabledCanvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

// Result buffer of RootCanvases, refilled on every call, so a reference returned earlier shows the
// newest list and not a snapshot.
std::vector<Canvas*>& SortedRoots() {
    static std::vector<Canvas*> roots;
    return roots;
}

}  // namespace

Canvas& Canvas::CreateOverlay(std::string_view name, int sorting_order) {
    GameObject& object = GameObject::Create<RectTransform>(name);
    auto& canvas = object.AddComponent<Canvas>();
    canvas.SetRenderMode(RenderMode::ScreenSpaceOverlay);
    canvas.SetSortingOrder(sorting_order);
    auto& scaler = object.AddComponent<CanvasScaler>();
    scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({1920.0f, 1080.0f});
    // EventSystem::RaycastTop skips a root canvas that has no enabled raycaster, so this is what
    // lets the overlay take pointer hits.
    object.AddComponent<GraphicRaycaster>();
    // Until its first update sizes it to the screen, the canvas has the size it is designed at, so
    // a layout made at creation already sees sensible bounds.
    static_cast<RectTransform&>(object.GetTransform()).SetSizeDelta({1920.0f, 1080.0f});
    return canvas;
}

// The walk starts at the parent, so the canvas never finds itself. Ancestor canvases that are
// disabled don't count: switching off an outer canvas makes the enabled ones nested in it roots.
bool Canvas::IsRootCanvas() const {
    for (const Transform* current = GetTransform().Parent(); current != nullptr; current = current->Parent())
        if (const Canvas* canvas = current->GetComponent<Canvas>();
            canvas != nullptr && canvas->IsActiveAndEnabled())
            return false;
    return true;
}

RectTransform& Canvas::GetRectTransform() const {
    auto* rect_transform = dynamic_cast<RectTransform*>(&GetTransform());
    if (rect_transform == nullptr)
        throw InvalidOperationException("A canvas needs a RectTransform.");
    return *rect_transform;
}

void Canvas::OnEnable() {
    EnabledCanvases().push_back(this);
}

void Canvas::OnDisable() {
    std::vector<Canvas*>& canvases = EnabledCanvases();
    canvases.erase(std::remove(canvases.begin(), canvases.end(), this), canvases.end());
    // The sorted buffer is purged too, so it holds no pointer to this canvas until the next
    // RootCanvases call.
    std::vector<Canvas*>& roots = SortedRoots();
    roots.erase(std::remove(roots.begin(), roots.end(), this), roots.end());
}

const std::vector<Canvas*>& Canvas::RootCanvases() {
    std::vector<Canvas*>& roots = SortedRoots();
    roots.clear();
    for (Canvas* canvas : EnabledCanvases()) {
        if (!canvas->IsRootCanvas())
            continue;
        // Insertion keeps canvases of equal order in the order they were enabled.
        auto position = std::upper_bound(
            roots.begin(), roots.end(), canvas,
            [](const Canvas* a, const Canvas* b) { return a->sorting_order_ < b->sorting_order_; });
        roots.insert(position, canvas);
    }
    return roots;
}

void Canvas::UpdateCanvases(Vector2 screen_size) {
    for (Canvas* canvas : RootCanvases())
        canvas->Update(screen_size);
}

void Canvas::Update(Vector2 screen_size) {
    // A camera canvas is fitted to its camera's pixel rectangle; without a camera it keeps the
    // full screen size, like an overlay.
    if (const Camera* camera = world_camera_.Get();
        camera != nullptr && render_mode_ == RenderMode::ScreenSpaceCamera)
        screen_size = {camera->PixelRect().width, camera->PixelRect().height};
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    scale_factor_ = scaler != nullptr && scaler->Enabled() ? scaler->ScaleFactorFor(screen_size) : 1.0f;
    // The size below is divided by the factor, so a zero or negative one, such as a constant
    // factor of 0, falls back to 1.
    if (scale_factor_ <= 0.0f)
        scale_factor_ = 1.0f;
    RectTransform& root = GetRectTransform();
    root.SetLocalScale({scale_factor_, scale_factor_, 1.0f});
    root.SetLocalRotation(Quaternion::Identity());
    root.SetAnchorsAndPivot(Vector2::Zero(), Vector2::Zero(), {0.5f, 0.5f});
    // Size is in layout units and position in pixels. On a 960x540 screen with a 1920x1080
    // reference the factor is 0.5, so the root is 1920x1080 units, scaled to 960x540 pixels and
    // centred at (480, 270).
    root.SetSizeDelta(screen_size / scale_factor_);
    root.SetAnchoredPosition(screen_size * 0.5f);
    LayoutGroup::Rebuild(root);
    draw_list_.clear();
    Collect(root, 1.0f);
}

// Pre-order walk: an object's own graphics come before those of its children, which puts children
// on top. An inactive object ends its whole branch. The alpha is passed by value, so a group
// affects its own subtree and not its siblings.
void Canvas::Collect(Transform& transform, float alpha) {
    if (!transform.GetGameObject().ActiveInHierarchy())
        return;
    // Same rule as CanvasGroup::EffectiveAlpha, but carried downwards: groups of 0.5 inside 0.5
    // give 0.25, or 0.5 if the inner one ignores its parents.
    if (const CanvasGroup* group = transform.GetComponent<CanvasGroup>();
        group != nullptr && group->Enabled())
        alpha = group->IgnoreParentGroups() ? group->Alpha() : alpha * group->Alpha();
    for (Component* component : transform.GetGameObject().Components()) {
        auto* graphic = dynamic_cast<Graphic*>(component);
        if (graphic != nullptr && graphic->IsActiveAndEnabled())
            draw_list_.push_back({graphic, alpha, RectMask::ClipFor(transform)});
    }
    for (std::size_t i = 0; i < transform.ChildCount(); ++i)
        Collect(transform.GetChild(i), alpha);
}

}  // namespace Engine
