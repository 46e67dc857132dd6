#pragma once

// The track layers of the note pass: renderer lists of the four track shader tags, drawn in the
// order shadow, body, bar line, judge line. Main thread only.

#include <array>

namespace Engine {
class RenderContext;
}

namespace Lumivane::Gameplay::Render {

class TrackPass {
  public:
    static constexpr std::array<const char*, 4> kTags = {"TrackShadow", "TrackBody", "TrackBeatLine",
                                                         "TrackJudgeLine"};

    static void Draw(Engine::RenderContext& context, unsigned layer_mask);
};

}  // namespace Lumivane::Gameplay::Render
