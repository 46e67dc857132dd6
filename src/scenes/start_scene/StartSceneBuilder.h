#pragma once

// The scene data of "Start Scene": a camera that sways over a bridge running towards it (segments
// meshed in code) under height fog with sun shafts (a global post-processing volume, which also
// holds the transition's lens distortion), the title, the polygon, rings and triangles (pictures of the main
// package drawn at build time) in the decorative group, the notice button, and the scene's components:
// loader, background animation, notice and transition. Registered under its scene name. Main thread only.

#include <string_view>

namespace Lumivane::Scenes::StartScene {

class StartSceneBuilder {
  public:
    static constexpr std::string_view kPolygonLocation = "Start/Polygon";
    static constexpr std::string_view kRingLocation = "Start/Ring";
    static constexpr std::string_view kTriangleLocation = "Start/Triangle";
    static constexpr int kSegmentCount = 4;

    // destination: the scene the tap leads to.
    static void Register(std::string_view destination);
    static void Build(std::string_view destination);
};

}  // namespace Lumivane::Scenes::StartScene
