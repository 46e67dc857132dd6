#pragma once

// The display side of the note model: places a note's view (or batch registration) for the current
// frame and takes it back when the note despawns. The render service implements it; the model only
// decides when a note is displayed, restarted or cleared. A presenter must outlive every note it
// has attached a view to, or release them all first. Main thread only.

namespace Lumivane::Gameplay::Notes {

class VisualObject;
class LaneTapNote;
class Track;
class TrackTapNote;
class HookNote;
class CatchNote;
class SlideNote;

class INotePresenter {
  public:
    virtual ~INotePresenter() = default;

    // Places the note for chart time t at the group's scroll position; may attach a view.
    virtual void Display(LaneTapNote& note, double position, int time_ms) = 0;
    virtual void Display(Track& track, double position, int time_ms) = 0;
    virtual void Display(TrackTapNote& note, double position, int time_ms) = 0;
    virtual void Display(HookNote& hook, double position, int time_ms) = 0;
    virtual void Display(CatchNote& note, double position, int time_ms) = 0;
    virtual void Display(SlideNote& slide, double position, int time_ms) = 0;

    // Takes back the view that this presenter attached to the object.
    virtual void Release(VisualObject& object) = 0;
};

}  // namespace Lumivane::Gameplay::Notes
