#pragma once

// Hands every raw SDL event that the window platform polls to the listeners registered here
// (the desktop touch proxy feeds from it), before the platform acts on the event itself.
// Listeners run on the main thread inside PollEvents and must not add or remove listeners
// from the callback. Registration is main thread only.

#include <SDL.h>

#include <functional>
#include <vector>

namespace Engine {

class SdlEventFeed {
  public:
    using Listener = std::function<void(const SDL_Event&)>;

    // Returns the id to remove the listener with.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
    static void Dispatch(const SDL_Event& event);

  private:
    struct Entry {
        int id;
        Listener listener;
    };
    static std::vector<Entry>& Entries();
    static inline int next_id_ = 1;
};

}  // namespace Engine
