#pragma once

// Something waiting in the main-thread scheduler for one timing of the frame: an await of a frame,
// a delay or a condition, or a cancel-after timer. It lives wherever its owner lives (mostly in a
// coroutine frame); the scheduler only links it. Main thread only.

#include "engine/tasks/IntrusiveList.h"

namespace Engine {

class ScheduledWait : public IntrusiveListNode {
  public:
    // Asked at each run of the wait's timing; true when the wait is over. The scheduler then
    // unlinks it and calls Resume.
    virtual bool Poll() = 0;
    virtual void Resume() = 0;
    // The scheduler is shutting down and has already unlinked the wait; it will not be polled again.
    virtual void Abandon() = 0;

  protected:
    ScheduledWait() = default;
    ~ScheduledWait() = default;
};

}  // namespace Engine
