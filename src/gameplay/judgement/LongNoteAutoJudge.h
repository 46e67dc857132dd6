#pragma once

// The automatic player's side of hook and slide judging: it holds every hook and slide from its
// time, so each hook ending and slide node is judged a success at the first tick at or after its
// time. A hook ending reports as its judging path orders it: the ending's grade is stored and a
// successful ending released first, then combo, score, the judgement text, and for a success the
// flick or burst and the hit sound. A slide node reports its hit particle and sound and releases
// its view before combo, score and the judgement text. Main thread only.

namespace Lumivane::Gameplay::Notes {
class HookNote;
class SlideNote;
}  // namespace Lumivane::Gameplay::Notes

namespace Lumivane::Gameplay::Judgement {

class LongNoteAutoJudge {
  public:
    // Called for a hook in its window: lands its head, keeps its body held and settles its ending.
    static void UpdateHook(Notes::HookNote& hook, int now_ms);
    // Called for a slide segment in its window: holds it and judges the nodes it has reached.
    static void HoldSlide(Notes::SlideNote& slide, int now_ms);
};

}  // namespace Lumivane::Gameplay::Judgement
