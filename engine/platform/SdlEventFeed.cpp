/*
 * Keeps one process-wide list of listeners and calls them in the order they were added.
 */
#include "engine/platform/SdlEventFeed.h"

#include <algorithm>

namespace Engine {

std::vector<SdlEventFeed::Entry>& SdlEventFeed::Entries() {
    static std::vector<Entry> entries;
    return entries;
}

int SdlEventFeed::AddListener(Listener listener) {
    // Ids count up and are not handed out again, so removing an id twice leaves the other
    // listeners alone.
    const int id = next_id_++;
    Entries().push_back({id, std::move(listener)});
    return id;
}

void SdlEventFeed::RemoveListener(int id) {
    std::vector<Entry>& entries = Entries();
    entries.erase(std::remove_if(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; }),
                  entries.end());
}

void SdlEventFeed::Dispatch(const SDL_Event& event) {
    for (const Entry& entry : Entries())
        entry.listener(event);
}

}  // namespace Engine
