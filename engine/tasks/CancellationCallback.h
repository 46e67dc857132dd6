#pragma once

// Something that runs when a cancellation token fires: an await that ends with a cancellation, a
// linked source, or a callback registered on a token. It lives with its owner and is only linked
// by the token's state, so registering allocates nothing. Main thread only.

#include "engine/tasks/IntrusiveList.h"

namespace Engine {

class CancellationCallback : public IntrusiveListNode {
  public:
    // Called once, on the thread that cancels (the main thread), after the callback was unlinked.
    virtual void OnCanceled() = 0;

  protected:
    CancellationCallback() = default;
    ~CancellationCallback() = default;
};

}  // namespace Engine
