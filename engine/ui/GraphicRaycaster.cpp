/*
 * Finds the top graphic by walking the active subtree and letting each later hit replace the
 * earlier one. The screen point goes unchanged into world-space tests, so the canvas's world
 * coordinates have to match screen pixels.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

namespace Engine {

namespace {

// Depth first in drawing order; the last hit is the one on top.
void RaycastSubtree(const Transform& transform, Vector2 point, bool blocks, Graphic*& top) {
    if (!transform.GetGameObject().ActiveInHierarchy())
        return;
    // An enabled group that blocks and ignores its parents turns hits back on below one that
    // stopped them: (true || false) && true.
    if (const CanvasGroup* group = transform.GetComponent<CanvasGroup>();
        group != nullptr && group->Enabled())
        blocks = (group->IgnoreParentGroups() || blocks) && group->BlocksRaycasts();
    if (blocks) {
        for (Component* component : transform.GetGameObject().Components()) {
            auto* graphic = dynamic_cast<Graphic*>(component);
            if (graphic != nullptr && graphic->IsActiveAndEnabled() && graphic->RaycastTarget() &&
                graphic->ContainsWorldPoint(point) && RectMask::ClipFor(transform).Contains(point))
                top = graphic;
        }
    }
    // Children are walked even when blocks is false, since a group further down may turn it on
    // again.
    for (std::size_t i = 0; i < transform.ChildCount(); ++i)
        RaycastSubtree(transform.GetChild(i), point, blocks, top);
}

}  // namespace

Graphic* GraphicRaycaster::Raycast(Vector2 screen_point) const {
    Graphic* top = nullptr;
    RaycastSubtree(GetTransform(), screen_point, true, top);
    return top;
}

}  // namespace Engine
