#pragma once

// A group's lane taps, judged within 200 ms of the current time. Main thread only.

#include "gameplay/collections/ShortObjectCollection.h"
#include "gameplay/notes/LaneTapNote.h"

namespace Lumivane::Gameplay::Collections {

class LaneTapCollection : public ShortObjectCollection<Notes::LaneTapNote> {};

}  // namespace Lumivane::Gameplay::Collections
