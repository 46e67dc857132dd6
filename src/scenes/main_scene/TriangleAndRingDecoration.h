#pragma once

// A decoration of two rings turning in opposite directions about their z axes: the outer one by
// its speed, the inner one against its speed, on scaled frame time. Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/WeakHandle.h"

namespace Lumivane::Scenes::MainScene {

class TriangleAndRingDecoration final : public Engine::Component {
  public:
    // Scene data.
    struct Fields {
        Engine::WeakHandle<Engine::Transform> outerRingTransform, innerRingTransform;
        int outerRingRotateSpeed = 0;  // degrees per second
        int innerRingRotateSpeed = 0;
    };

    explicit TriangleAndRingDecoration(Fields fields) : fields_(std::move(fields)) {}

  protected:
    void Update() override;

  private:
    Fields fields_;
};

}  // namespace Lumivane::Scenes::MainScene
