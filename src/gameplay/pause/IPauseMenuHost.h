#pragma once
// What the pause menu needs of the play it pauses: whether it can be played, its times in chart
// milliseconds, and pause, resume and restart. The gameplay manager's play controls provide it.
// Main thread only.

namespace Lumivane::Gameplay::Pause {

class IPauseMenuHost {
  public:
    virtual ~IPauseMenuHost() = default;
    virtual bool IsPlayable() const = 0;
    // Chart-time length of the song, ms.
    virtual int Duration() const = 0;
    // Current chart time, ms.
    virtual int CurrentTime() const = 0;
    // Chart time a play starts from, ms (the lead-in before the first note).
    virtual int StartTime() const = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    // Seeks to the start time with a full reset and resumes.
    virtual void Restart() = 0;
};

}  // namespace Lumivane::Gameplay::Pause
