#pragma once

// A group's hook segments, judged while their span overlaps [t - 600, t + 400]. Main thread only.

#include "gameplay/collections/LongObjectCollection.h"
#include "gameplay/notes/HookNote.h"

namespace Lumivane::Gameplay::Collections {

class HookCollection : public LongObjectCollection<Notes::HookNote> {
  public:
    HookCollection() : LongObjectCollection(600, 400) {}
};

}  // namespace Lumivane::Gameplay::Collections
