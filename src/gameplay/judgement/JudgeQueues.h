#pragma once

// The five queues of the judgement service, handed by reference to its input handler. Each keeps
// its capacity across resets; removal moves the last entry into the freed slot, so every pass that
// removes walks its queue from the last entry to the first. Main thread only.

#include <cstddef>
#include <vector>

#include "gameplay/notes/JudgeEntries.h"

namespace Lumivane::Gameplay::Judgement {

template <class Entry>
class JudgeQueue {
  public:
    static constexpr std::size_t kInitialCapacity = 32;

    JudgeQueue() { entries_.reserve(kInitialCapacity); }

    std::size_t Count() const { return entries_.size(); }
    Entry& operator[](std::size_t index) { return entries_[index]; }
    const Entry& operator[](std::size_t index) const { return entries_[index]; }
    void Add(const Entry& entry) { entries_.push_back(entry); }
    void RemoveAt(std::size_t index) {
        entries_[index] = entries_.back();
        entries_.pop_back();
    }
    void Clear() { entries_.clear(); }

  private:
    std::vector<Entry> entries_;
};

using LaneTapQueue = JudgeQueue<Notes::LaneTapJudgeEntry>;
using TrackTapQueue = JudgeQueue<Notes::TrackTapJudgeEntry>;
using CatchQueue = JudgeQueue<Notes::CatchJudgeEntry>;
using HookQueue = JudgeQueue<Notes::HookJudgeEntry>;
using SlideQueue = JudgeQueue<Notes::SlideJudgeEntry>;

}  // namespace Lumivane::Gameplay::Judgement
