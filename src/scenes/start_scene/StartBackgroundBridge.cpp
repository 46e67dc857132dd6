/*
 * Scrolls a row of child transforms as an endless belt: Awake collects the children once, then
 * Update shifts each by the same step and wraps it by the row's length, which keeps their spacing.
 */
#include "scenes/start_scene/StartBackgroundBridge.h"

#include <algorithm>

#include "engine/base/Time.h"
#include "engine/core/GameObject.h"

namespace Lumivane::Scenes::StartScene {

StartBackgroundBridge::StartBackgroundBridge(Fields fields) : fields_(fields) {
    fields_.segmentLength = std::max(fields_.segmentLength, 0.01f);
    fields_.recycleZ = std::min(fields_.recycleZ, 0.0f);
}

void StartBackgroundBridge::Awake() {
    const Engine::Transform& parent = GetTransform();
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
        Engine::Transform& child = parent.GetChild(i);
        if (child.GetGameObject().ActiveSelf())
            segments_.emplace_back(&child);
    }
}

void StartBackgroundBridge::Update() {
    const float step = fields_.speed * Engine::Time::DeltaTime();
    // Counts every collected handle, even one whose segment is gone, so the others keep their
    // places. With 4 segments of 7.79 the row is 31.16, and a segment reaching -16 goes on at
    // 15.16.
    const float row = fields_.segmentLength * static_cast<float>(segments_.size());
    for (const auto& handle : segments_) {
        Engine::Transform* segment = handle.Get();
        if (segment == nullptr)
            continue;
        Engine::Vector3 position = segment->LocalPosition();
        position.z -= step;
        if (position.z <= fields_.recycleZ)
            position.z += row;
        segment->SetLocalPosition(position);
    }
}

}  // namespace Lumivane::Scenes::StartScene
