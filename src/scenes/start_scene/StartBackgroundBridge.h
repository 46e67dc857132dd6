#pragma once

// Moves the bridge segments of the start scene's background towards the camera: each active child
// taken at creation slides back along z by speed per second, and one that reaches recycleZ jumps
// forward by the length of the whole row, so the bridge runs on for ever. Scaled time. Main
// thread only.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/WeakHandle.h"

namespace Lumivane::Scenes::StartScene {

class StartBackgroundBridge final : public Engine::Component {
  public:
    // Scene data.
    struct Fields {
        float speed = 0.2f;           // units per second
        float segmentLength = 7.79f;  // units, at least 0.01
        float recycleZ = -16.0f;      // local z, at most 0
    };

    explicit StartBackgroundBridge(Fields fields);

    const std::vector<Engine::WeakHandle<Engine::Transform>>& Segments() const { return segments_; }

  protected:
    void Awake() override;
    void Update() override;

  private:
    Fields fields_;
    std::vector<Engine::WeakHandle<Engine::Transform>> segments_;
};

}  // namespace Lumivane::Scenes::StartScene
