#pragma once

// The shaders of the note layers, registered as engine shaders on first use (GLSL that stays
// inside OpenGL ES 3.0):
// - "Lumivane/Note": sprite notes (taps, track taps, catches). Pass "ShortNote" blends the sprite
//   over the scene; pass "ShortNoteDepth" then writes depth where the sprite is mostly opaque, so
//   long-note bodies drawn later stay under the notes. Properties `_CloseEndZ`, `_FarEndZ` (the
//   fade-in and fade-out depths), `_CounterParallaxStrength` and `_DisableCounterParallax`.
// - "Lumivane/Slide Node": the same passes for slide node meshes, tinted by the renderer's user
//   value (packed 8-bit RGBA, red lowest; 0 reads as white).
// - "Lumivane/Track": passes "TrackShadow" (the track pressed flat onto `_ShadowPlaneY` inside the
//   `_ShadowBounds` box, x min/max and z min/max) and "TrackBody" (the track sprite in the track
//   colour, cut behind the judgement line and faded out far away).
// - "Lumivane/Judge Line": the judge-line sprite in pass "TrackJudgeLine".
//   The short-note and judge-line passes are batchable: their materials keep counter-parallax
//   off, so every vertex stays where its object's matrix puts it.
// - "Lumivane/Long Note": the merged long-note mesh: "LongNoteSide", "NoteAlpha" (bodies and hook
//   node sprites), "NoteScreen" (a glow over held bodies, drawn where at most two overlap) and
//   "LongNoteLine" (the centre line), with `_Color`, `_DisableCounterParallax`, `_FadeRangeZ`,
//   `_CutFadeRangeZ` (held bodies, their lines and all sides end at the judgement line) and
//   `_NodeCounterParallaxStrength`.
// - "Lumivane/Line": screen-width lines in passes "SRPDefaultUnlit" (floor) and "TrackBeatLine"
//   (across tracks), with `_LineWidth` (pixels at `_ReferenceScreenHeight`), `_LineAlpha` and the
//   four note values copied from the tap material.
// Main thread only.

namespace Engine {
class Shader;
}

namespace Lumivane::Scenes::GameplayScene {

class NoteShaders {
  public:
    static Engine::Shader& Note();
    static Engine::Shader& SlideNode();
    static Engine::Shader& Track();
    static Engine::Shader& JudgeLine();
    static Engine::Shader& LongNote();
    static Engine::Shader& Line();
};

}  // namespace Lumivane::Scenes::GameplayScene
