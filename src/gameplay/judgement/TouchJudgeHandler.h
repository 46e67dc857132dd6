#pragma once

// The handler of the touch mode: drains the pointer frames that the touch collector buffered since
// the last tick into touch points in screen pixels with their lanes, and matches them against the
// judgement queues: taps by time and screen distance, catches and held notes by zone, catches again
// at their time; it flashes every touched lane. With no touch handler in the input library it
// attaches nothing and yields no points. Main thread only (the collector takes the input thread's
// frames under its lock).

#include <memory>
#include <utility>
#include <vector>

#include "engine/math/Vector2.h"
#include "gameplay/judgement/IJudgementInputHandler.h"
#include "gameplay/judgement/TouchCamera.h"
#include "gameplay/judgement/TouchInputCollector.h"
#include "gameplay/judgement/TouchProjection.h"
#include "gameplay/notes/TouchPoint.h"
#include "input/core/InputVector.h"

namespace Lumivane::Gameplay::Judgement {

using Notes::InputPhase;
using Notes::TouchPoint;

class TouchJudgeHandler : public IJudgementInputHandler {
  public:
    // The screen the touches are mapped to, in pixels.
    explicit TouchJudgeHandler(Engine::Vector2 screen_pixels);
    ~TouchJudgeHandler() override;

    void Collect() override;
    void JudgeTaps(int now_ms, LaneTapQueue& lane_taps, TrackTapQueue& track_taps) override;
    void JudgeHolds(int now_ms,
                    HookQueue& hooks,
                    CatchQueue& catches,
                    SlideQueue& slides,
                    LaneTapQueue& lane_taps,
                    TrackTapQueue& track_taps) override;
    void JudgeCatches(int now_ms, CatchQueue& catches) override;
    void FlashTouchedLanes(int now_ms) override;
    void ClearFrameCache() override { track_hits_.clear(); }
    void Reset() override { track_hits_.clear(); }
    void Activate() override;
    void Deactivate() override;

    // This tick's points, in the order they were added.
    const std::vector<TouchPoint>& Points() const { return points_; }
    bool IsAttached() const { return collector_ != nullptr && collector_->SelectedHandler() != nullptr; }

  protected:
    bool IsActive() const { return active_; }
    // The camera this tick's points are mapped with.
    const TouchCamera& Camera() const { return camera_; }
    // Adds a point to this tick's set (once).
    void AddPoint(const TouchPoint& point);

  private:
    struct Found {
        int index = -1;
        int abs_delta = 0;
        float distance2 = 0.0f;
    };
    struct CachedHit {
        const Notes::Track* track;
        TouchPoint point;
        TouchProjection::TrackHit hit;
    };

    bool HasId(const std::vector<int>& ids, int id) const;
    int DelayOf(int id) const;
    Engine::Vector2 LaneScreenPoint(int lane) const;
    bool InLaneZone(int lane, const TouchPoint& point) const;
    bool InTrackZone(float x, float width, const Notes::Track& track, const TouchPoint& point);
    Found SearchLaneTaps(const LaneTapQueue& lane_taps,
                         const TouchPoint& point,
                         int judged_ms,
                         bool own_lane) const;
    Found SearchTrackTaps(const TrackTapQueue& track_taps, const TouchPoint& point, int judged_ms);
    bool TapCompetes(const TouchPoint& point,
                     int hold_ms,
                     int now_ms,
                     const LaneTapQueue& lane_taps,
                     const TrackTapQueue& track_taps);
    void Claim(int id);

    Engine::Vector2 screen_pixels_;
    TouchCamera camera_;
    Halvoric::Input::InputVector reference_;
    Engine::Vector2 hit_zone_;  // Half extents of a lane's touch rectangle, read each tick.
    std::unique_ptr<TouchInputCollector> collector_;
    bool active_ = false;
    std::vector<TouchSample> samples_;
    std::vector<TouchInputCollector::CurrentFrame> current_;
    std::vector<TouchPoint> points_;
    std::vector<int> ids_;
    std::vector<int> used_ids_;
    std::vector<std::pair<int, int>> input_delays_;  // (pointer id, ms) for this tick's Down points.
    std::vector<CachedHit> track_hits_;
};

}  // namespace Lumivane::Gameplay::Judgement
