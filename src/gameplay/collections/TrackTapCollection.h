#pragma once

// A group's track taps, judged within 200 ms of the current time. Main thread only.

#include "gameplay/collections/ShortObjectCollection.h"
#include "gameplay/notes/TrackTapNote.h"

namespace Lumivane::Gameplay::Collections {

class TrackTapCollection : public ShortObjectCollection<Notes::TrackTapNote> {};

}  // namespace Lumivane::Gameplay::Collections
