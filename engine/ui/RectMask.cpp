/*
 * Reduces the masks above a graphic to one clip box. ClipFor walks from a transform up through its
 * parents, takes the world box of each active mask from WorldRect and narrows a running
 * intersection with it. Nothing is cached here, so each call reflects the transforms as they
 * stand.
 */
#include "engine/ui/RectMask.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

Rect RectMask::WorldRect() const {
    const auto* rect_transform = dynamic_cast<const RectTransform*>(&GetTransform());
    if (rect_transform == nullptr)
        return {};
    const std::array<Vector3, 4> corners = rect_transform->GetWorldCorners();
    float x_min = corners[0].x, x_max = corners[0].x, y_min = corners[0].y, y_max = corners[0].y;
    // Taking the extremes over the corners gives an upright bounding box even when rotation or a
    // negative scale has moved corner 0 away from the minimum.
    for (const Vector3& corner : corners) {
        x_min = std::min(x_min, corner.x);
        x_max = std::max(x_max, corner.x);
        y_min = std::min(y_min, corner.y);
        y_max = std::max(y_max, corner.y);
    }
    return Rect::MinMaxRect(x_min, y_min, x_max, y_max);
}

ClipRect RectMask::ClipFor(const Transform& transform) {
    ClipRect clip;
    for (const Transform* current = &transform; current != nullptr; current = current->Parent()) {
        const RectMask* mask = current->GetComponent<RectMask>();
        if (mask == nullptr || !mask->IsActiveAndEnabled())
            continue;
        const Rect rect = mask->WorldRect();
        const Vector3 scale = current->LossyScale();
        const Vector2 softness{mask->softness_.x * scale.x, mask->softness_.y * scale.y};
        if (!clip.enabled) {
            clip = {rect, softness, true};
            continue;
        }
        clip.rect = Rect::MinMaxRect(
            std::max(clip.rect.XMin(), rect.XMin()), std::max(clip.rect.YMin(), rect.YMin()),
            std::min(clip.rect.XMax(), rect.XMax()), std::min(clip.rect.YMax(), rect.YMax()));
        // Masks that do not overlap give a negative size: x ranges 0..100 and 150..200 meet as
        // 150..100, width -50, which becomes width 0 at x 150.
        if (clip.rect.width < 0.0f || clip.rect.height < 0.0f)
            clip.rect = Rect(clip.rect.x, clip.rect.y, std::max(clip.rect.width, 0.0f),
                             std::max(clip.rect.height, 0.0f));
        clip.softness = Vector2::Max(clip.softness, softness);
    }
    return clip;
}

}  // namespace Engine
