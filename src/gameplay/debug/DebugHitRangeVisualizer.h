#pragma once
// A debug overlay of the zones in which the touch judge would accept a touch, for every note that
// is shown and still open in a judged group: translucent quads with an opaque outline, in screen
// pixels. It reads the gameplay services and the note model and changes nothing. The zones use the
// gameplay camera as the touch judge sees it, so they show exactly what the judge tests. While
// enabled it draws at every repaint of the default render pipeline (after the cameras), through
// its own material of "Hidden/Internal-Colored". Main thread only.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/WeakHandle.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "gameplay/judgement/TouchCamera.h"
#include "gameplay/services/IGameplayServices.h"

namespace Lumivane::Gameplay::Notes {
class Track;
}

namespace Lumivane::Gameplay::DebugTools {

class DebugHitRangeVisualizer : public Engine::Component {
  public:
    // Four screen corners, drawn as one filled quad and its four edges 1-2, 2-3, 3-4, 4-1.
    using Quad = std::array<Engine::Vector2, 4>;

    static constexpr Engine::Color kFill{1.0f, 0.4f, 0.7f, 0.3f};
    static constexpr Engine::Color kOutline{1.0f, 0.4f, 0.7f, 1.0f};

    // Replaces out with the zones of this frame; empty without a loaded chart. Chart time comes
    // from the audio service (0 without one), the lane half-size from the judgement service
    // ((0, 0) without one).
    static void CollectQuads(const IGameplayServices& services,
                             const Judgement::TouchCamera& camera,
                             std::vector<Quad>& out);

    // The touch zone of a note of width w at x across track, projected to the screen.
    static Quad TrackZone(const Notes::Track& track, float x, float w, const Judgement::TouchCamera& camera);

    // The zones as drawn at the last repaint (empty before one).
    const std::vector<Quad>& DrawnQuads() const { return quads_; }

  protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    struct Vertex {
        Engine::Vector3 position;
        Engine::Color32 color;
    };

    void Repaint();

    Engine::WeakHandle<Engine::Material> material_;
    Engine::WeakHandle<Engine::Mesh> mesh_;
    std::vector<Quad> quads_;
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    Engine::EventHandlerId repaint_id_ = 0;
};

}  // namespace Lumivane::Gameplay::DebugTools
