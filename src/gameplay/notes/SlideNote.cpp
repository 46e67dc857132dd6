/*
 * Computes one slide segment's eased shape, builds its body outline and passes display, judging
 * and restart calls on to the presenter, queue, chain judge and nodes. The outline reads the
 * scroll positions, so positions must be recomputed before it is built. A judging pass lets the
 * shared chain judge advance first, then queues the segment once its window is near. A node
 * between two segments is handled by the segment it ends, and only the chain's first segment also
 * handles its start node.
 */
#include "gameplay/notes/SlideNote.h"

#include <algorithm>

#include "engine/base/Mathf.h"
#include "gameplay/notes/ILongNoteReports.h"
#include "gameplay/notes/INoteJudgeQueue.h"
#include "gameplay/notes/INotePresenter.h"
#include "gameplay/notes/SlideChainJudge.h"
#include "gameplay/notes/SlideNode.h"
#include "gameplay/notes/Track.h"
#include "gameplay/runtime/CurveMath.h"
#include "gameplay/runtime/LaneGeometry.h"

namespace Lumivane::Gameplay::Notes {
void SlideNote::LinkAfter(SlideNote* previous) {
    previous_ = previous;
    if (previous != nullptr) {
        previous->next_ = this;
    }
}

void SlideNote::SetWidthEasing(EasingType easing) {
    width_easing_ = easing;
    NormaliseWidthEasing();
}

void SlideNote::SetStartWidth(float width) {
    start_width_ = width;
    NormaliseWidthEasing();
}

void SlideNote::SetEndWidth(float width) {
    end_width_ = width;
    NormaliseWidthEasing();
}

void SlideNote::NormaliseWidthEasing() {
    // The replaced easing is not remembered. Both widths begin at 0, so an easing set before them
    // turns Straight and stays so when they later differ; set the widths first, then the easing.
    if (Engine::Mathf::Approximately(start_width_, end_width_)) {
        width_easing_ = EasingType::Straight;
    }
}

float SlideNote::Progress(int time_ms) const {
    // Callers rule out a zero span before dividing here. Working in double keeps the subtractions
    // from overflowing int. For a segment from 1000 to 1400, time 1100 gives 0.25 and time 900
    // clamps to 0.
    const double span = static_cast<double>(EndTime()) - Time();
    return static_cast<float>(std::clamp((static_cast<double>(time_ms) - Time()) / span, 0.0, 1.0));
}

float SlideNote::XAt(int time_ms) const {
    // A segment without duration has no progress to divide out, so it holds its start value.
    if (EndTime() <= Time()) {
        return start_x_;
    }
    return static_cast<float>(Runtime::CurveMath::Eased(x_easing_, Progress(time_ms), start_x_, end_x_));
}

float SlideNote::WidthAt(int time_ms) const {
    if (EndTime() <= Time()) {
        return start_width_;
    }
    return WidthAtFraction(Progress(time_ms));
}

float SlideNote::WidthAtFraction(float fraction) const {
    const double p = std::clamp(static_cast<double>(fraction), 0.0, 1.0);
    return static_cast<float>(Runtime::CurveMath::Eased(width_easing_, p, start_width_, end_width_));
}

bool SlideNote::IsStraight() const {
    const bool x_straight =
        x_easing_ == EasingType::Straight || Engine::Mathf::Approximately(start_x_, end_x_);
    const bool width_straight =
        width_easing_ == EasingType::Straight || Engine::Mathf::Approximately(start_width_, end_width_);
    return x_straight && width_straight;
}

void SlideNote::SetBody(SlideBodyJudgeState state, int since_ms, int grace_length_ms) {
    body_.Set(state, since_ms, grace_length_ms,
              state == SlideBodyJudgeState::Grace1 || state == SlideBodyJudgeState::Grace2);
}

void SlideNote::BuildPolyline() {
    using Engine::Vector3;
    using Runtime::CurveMath;
    using Runtime::LaneGeometry;
    constexpr float kTolerance = 0.1f;
    constexpr int kMaxPieces = 1024;
    if (track_ == nullptr) {
        return;
    }
    const float track_width = track_->Width();
    const Vector3 p0{start_x_ * track_width, 0.0f, LaneGeometry::TimeToDistance(Position())};
    const Vector3 p1{end_x_ * track_width, 0.0f, LaneGeometry::TimeToDistance(EndPosition())};
    // A straight body needs only its two end rows. The lower bound of 1 also keeps the fraction's
    // division below valid; 3 pieces give 4 rows and 8 points.
    const int pieces =
        IsStraight() ? 1 : std::clamp(CurveMath::SegmentCount(p0, p1, kTolerance), 1, kMaxPieces);
    edge_points_.clear();
    edge_coordinates_.clear();
    edge_points_.reserve(static_cast<std::size_t>(pieces + 1) * 2);
    edge_coordinates_.reserve(static_cast<std::size_t>(pieces + 1) * 2);
    const Vector3 origin = CurveMath::EasedPoint(x_easing_, 0.0f, p0, p1);
    for (int i = 0; i <= pieces; ++i) {
        const float fraction = static_cast<float>(i) / static_cast<float>(pieces);
        const Vector3 centre = CurveMath::EasedPoint(x_easing_, fraction, p0, p1);
        const float half = track_width * WidthAtFraction(fraction) / 2.0f;
        // The width is a share of the track's: a track 4 wide and a segment width of 0.5 put the
        // edges 1 unit either side of the centre. The +x edge comes first and takes u = 0.
        edge_points_.push_back(Vector3{centre.x + half, centre.y, centre.z} - origin);
        edge_points_.push_back(Vector3{centre.x - half, centre.y, centre.z} - origin);
        edge_coordinates_.push_back({0.0f, fraction});
        edge_coordinates_.push_back({1.0f, fraction});
    }
    body_width_ = track_width * 0.25f;
}

bool SlideNote::AnyViewShown() const {
    return IsVisible() || (start_node_ != nullptr && start_node_->IsVisible()) ||
           (end_node_ != nullptr && end_node_->IsVisible());
}

void SlideNote::RecomputePosition(const IScrollTimeline& timeline) {
    LongVisualObject::RecomputePosition(timeline);
    if (first_of_chain_ && start_node_ != nullptr) {
        start_node_->RecomputePosition(timeline);
    }
    if (end_node_ != nullptr) {
        end_node_->RecomputePosition(timeline);
    }
}

void SlideNote::UpdateDisplay(double position, int time_ms, const GroupSettings&, INotePresenter& presenter) {
    presenter.Display(*this, position, time_ms);
}

void SlideNote::UpdateJudging(int time_ms, const GroupSettings& settings, INoteJudgeQueue* queue) {
    if (!settings.judged || queue == nullptr) {
        return;
    }
    if (ILongNoteReports* reports = queue->LongNoteReports(); reports != nullptr && chain_judge_ != nullptr) {
        // This runs before the queued check, so a segment already in the queue still drives the
        // chain judge. Each segment of the chain makes this call, and the judge does its work once
        // per distinct time.
        chain_judge_->TimeUpdate(time_ms, queue->JudgesAutomatically(), *reports);
    }
    if (queued_) {
        return;
    }
    // A chain's first segment from 1000 to 1400 has the window 875 to 2050 and can be queued from
    // 675 to 2050, both ends included; a later segment with the same times opens at 1000 and can
    // be queued from 800.
    if (WindowStart() - kRegisterEarlyMs <= time_ms && time_ms <= WindowEnd()) {
        queue->EnqueueSlide({WindowStart(), WindowEnd(), Time(), this});
        queued_ = true;
    }
}

void SlideNote::Restart(int time_ms) {
    if (chain_judge_ != nullptr) {
        chain_judge_->Restart(time_ms);
    }
    RestartSegment(time_ms);
}

void SlideNote::RestartSegment(int time_ms) {
    // A segment whose late window has passed counts as queued already, which keeps the judging
    // pass from queuing it again. With an end at 1400, a restart at 2050 still leaves it open and
    // one at 2051 does not.
    queued_ = EndTime() + kRegisterLateMs < time_ms;
    // Only a restart inside the segment resumes it as held, counted from the restart time. For
    // 1000 to 1400, restarts at 1001 and 1400 give Active, while 1000 and 1401 give Default.
    if (Time() < time_ms && EndTime() >= time_ms) {
        body_.Reset(SlideBodyJudgeState::Active, time_ms);
    } else {
        body_.Reset(SlideBodyJudgeState::Default, 0);
    }
    if (first_of_chain_ && start_node_ != nullptr) {
        start_node_->Restart(time_ms);
    }
    if (end_node_ != nullptr) {
        end_node_->Restart(time_ms);
    }
}

void SlideNote::Clear() {
    Despawn();
    edge_points_ = {};
    edge_coordinates_ = {};
    if (first_of_chain_ && start_node_ != nullptr) {
        start_node_->Despawn();
    }
    if (end_node_ != nullptr) {
        end_node_->Despawn();
    }
}

}  // namespace Lumivane::Gameplay::Notes
