#pragma once

// A group's catches, judged within 200 ms of the current time. Main thread only.

#include "gameplay/collections/ShortObjectCollection.h"
#include "gameplay/notes/CatchNote.h"

namespace Lumivane::Gameplay::Collections {

class CatchCollection : public ShortObjectCollection<Notes::CatchNote> {};

}  // namespace Lumivane::Gameplay::Collections
