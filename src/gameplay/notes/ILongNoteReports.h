#pragma once

// Where the hook and slide machines send what a judged hook ending or slide node reports, and the
// effects of a held hook or slide: combo, score, particles, hit sounds and the camera tilt, through
// the service registry. Main thread only.

namespace Lumivane::Gameplay::Notes {

class HookNote;
class SlideNode;
class SlideNote;

class ILongNoteReports {
  public:
    virtual ~ILongNoteReports() = default;

    // After the ending's grade is stored: combo, score, judgement text, and for a success the flick
    // or burst with its hit sound. judged_ms is the chart time the ending counts as judged at.
    virtual void HookEndingJudged(HookNote& hook, int judged_ms) = 0;
    // The press effect and hold sound of a held hook between its time and its end time.
    virtual void HookProgress(HookNote& hook, int now_ms) = 0;
    // A node about to succeed: its hit particle and sound.
    virtual void SlideNodeHit(SlideNode& node) = 0;
    // After the node's grade is stored: combo, score and the judgement text.
    virtual void SlideNodeJudged(SlideNode& node, int judged_ms) = 0;
    // The hold sound, the camera tilt and the press particle of a held segment.
    virtual void SlideHold(SlideNote& segment, int now_ms) = 0;
};

}  // namespace Lumivane::Gameplay::Notes
