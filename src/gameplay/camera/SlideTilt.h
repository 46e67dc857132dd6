#pragma once

// The camera's roll while slides pull to one side: slides report their lateral positions, the
// sum of the recent reports beyond a dead zone sets a target roll, and the roll follows it on a
// critically damped spring, quicker while growing than while shrinking. A jump in time (a seek
// or restart) drops the reports and the roll at once. Main thread only.

#include <vector>

namespace Lumivane::Gameplay::Camera {

// Scene data of the roll.
struct SlideTiltSettings {
    float slideTiltAngle = 4.0f;       // degrees at full roll
    float slideTiltEnterTime = 0.15f;  // s, while the roll grows or changes side
    float slideTiltExitTime = 0.25f;   // s, while it shrinks
    float slideTiltDeadZone = 3.0f;    // lateral sum below which nothing rolls
    float slideTiltHoldTime = 0.1f;    // s a report stays valid
};

class SlideTilt {
  public:
    static constexpr float kFullRollSum = 6.0f;
    static constexpr unsigned kTimeJumpLimitMs = 500;

    explicit SlideTilt(SlideTiltSettings settings = {});

    // Records x for the source with the time of the last update, replacing its earlier report.
    void Report(const void* source, float x);
    // Moves the roll to song time t (ms); true when the roll differs from the one last returned.
    bool UpdateAt(int time_ms);

    float Roll() const { return roll_; }
    // 0 to 1: how far the lateral sum is past the dead zone towards full roll.
    float Strength(float sum) const;
    int SourceCount() const { return static_cast<int>(sources_.size()); }

  private:
    struct Source {
        const void* key;
        float x;
        int time_ms;
    };

    SlideTiltSettings settings_;
    std::vector<Source> sources_;
    float roll_ = 0.0f;
    float velocity_ = 0.0f;
    float applied_roll_ = 0.0f;
    int last_time_ms_ = 0;
};

}  // namespace Lumivane::Gameplay::Camera
