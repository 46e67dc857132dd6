#pragma once

// The groups of notes that are to be hit together, joined on screen by sync lines: notes sorted by
// time and cut where a note comes more than 2 ms after the first of its run; runs of at least two
// notes with one on a track are kept. Built once per chart. Main thread only.

#include <span>
#include <vector>

namespace Lumivane::Gameplay::Notes {
class VisualObject;
class Track;
}  // namespace Lumivane::Gameplay::Notes

namespace Lumivane::Gameplay::Render {

class SyncLineRuns {
  public:
    static constexpr int kToleranceMs = 2;

    struct Member {
        Notes::VisualObject* object = nullptr;
        int time_ms = 0;
        // The track it lies on, or null for a lane note.
        const Notes::Track* track = nullptr;
        // Taps end their lines in cyan, the others in gold.
        bool tap = false;
    };
    // Members [begin, end) of Members().
    struct Run {
        int begin;
        int end;
    };

    // Takes the candidates (any order) and keeps the runs.
    void Build(std::vector<Member> candidates);
    void Clear();
    const std::vector<Member>& Members() const { return members_; }
    const std::vector<Run>& Runs() const { return runs_; }
    std::span<const Member> RunMembers(const Run& run) const {
        return std::span<const Member>(members_).subspan(static_cast<std::size_t>(run.begin),
                                                         static_cast<std::size_t>(run.end - run.begin));
    }

  private:
    std::vector<Member> members_;
    std::vector<Run> runs_;
};

}  // namespace Lumivane::Gameplay::Render
