#pragma once

// The five queues of the judgement service, handed by reference to its input handler. Removal moves
// the last entry into the freed slot, so every pass that removes walks its queue from the last entry
// to the first. Main thread only.

#include "gameplay/notes/JudgeEntries.h"
#include "gameplay/runtime/ValueList.h"

namespace Lumivane::Gameplay::Judgement {

inline constexpr int kJudgeQueueCapacity = 32;

using LaneTapQueue = Runtime::ValueList<Notes::LaneTapJudgeEntry>;
using TrackTapQueue = Runtime::ValueList<Notes::TrackTapJudgeEntry>;
using CatchQueue = Runtime::ValueList<Notes::CatchJudgeEntry>;
using HookQueue = Runtime::ValueList<Notes::HookJudgeEntry>;
using SlideQueue = Runtime::ValueList<Notes::SlideJudgeEntry>;

}  // namespace Lumivane::Gameplay::Judgement
