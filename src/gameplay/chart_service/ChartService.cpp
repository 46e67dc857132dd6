/*
 * Takes ownership of a chart, builds a runtime for each of its groups and drives them through
 * loading, frames and seeks. Load drops the old state, builds and then raises the loaded event;
 * Build ends in Resync, which takes the time from the audio service and hands it to RestartAt.
 * DisplayAt and JudgeAt pass each frame's time to the runtimes. Services are looked up when
 * needed, and an absent one just leaves out its step.
 */
#include "gameplay/chart_service/ChartService.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "gameplay/notes/CatchNote.h"
#include "gameplay/notes/HookNote.h"
#include "gameplay/notes/LaneTapNote.h"
#include "gameplay/notes/SlideNote.h"
#include "gameplay/notes/TrackTapNote.h"
#include "gameplay/services/Services.h"

namespace Lumivane::Gameplay {

// A null chart is refused before anything is touched, so the held chart stays. If Build throws,
// the new chart is held but IsLoaded stays false and no loaded event is raised.
void ChartService::Load(std::unique_ptr<ChartModel> chart) {
    if (chart == nullptr) {
        throw Engine::ArgumentNullException("chart");
    }
    // The runtimes and the judgement queues point into the old chart: let go of them before it goes,
    // also when the new chart then fails to build.
    Clear();
    ResetJudgementQueues();
    chart_ = std::move(chart);
    Build();
    chart_loaded_.Raise(*chart_);
}

void ChartService::ResetJudgementQueues() {
    IGameplayServices* services = Services::Instance();
    if (IJudgementService* judgement = services != nullptr ? services->Judgement() : nullptr) {
        judgement->Reset();
    }
}

void ChartService::Build() {
    Clear();
    loaded_ = false;
    if (chart_ == nullptr) {
        return;
    }
    // Checked for the whole chart before the first runtime is made, so a chart that fails here
    // leaves groups_ empty.
    Chart::GroupRuntime::RequirePlayable(*chart_);
    for (std::size_t i = 0; i < chart_->groups.size(); ++i) {
        groups_.push_back(std::make_unique<Chart::GroupRuntime>(static_cast<int>(i)));
        groups_.back()->Build(*chart_->groups[i]);
    }
    // Set before the services are asked for: without them the chart still counts as loaded, but
    // the runtimes are not restarted.
    loaded_ = true;
    IGameplayServices* services = Services::Instance();
    if (services == nullptr) {
        return;
    }
    // Bar lines and sync lines are built from the finished runtimes, so this must follow the loop
    // above.
    if (IRenderService* render = services->Render()) {
        if (IBeatLines* bars = render->BeatLines()) {
            bars->BuildBars(*chart_, groups_);
        }
        if (ISyncLines* sync = render->SyncLines()) {
            sync->BuildRuns(groups_);
        }
    }
    // Must come before Resync, which reads the time back from the audio service to place notes,
    // combo, score and camera.
    if (IAudioService* audio = services->Audio()) {
        audio->SeekChart(0, false);
    }
    Resync();
    if (IHitSoundService* sounds = services->HitSound()) {
        sounds->Reset();
    }
    if (IParticleService* particles = services->Particle()) {
        particles->Clear();
    }
}

// Does not reset the judgement queues; Load and Unload do that right after calling it, before the
// chart goes.
void ChartService::Clear() {
    for (const auto& group : groups_) {
        group->Clear();
    }
    groups_.clear();
    loaded_ = false;
    IGameplayServices* services = Services::Instance();
    if (IRenderService* render = services != nullptr ? services->Render() : nullptr) {
        if (IBeatLines* bars = render->BeatLines()) {
            bars->Clear();
        }
        if (ISyncLines* sync = render->SyncLines()) {
            sync->Clear();
        }
    }
}

void ChartService::Unload() {
    // Taken first, because the steps below erase what it looks at. Unloading when nothing is held
    // raises no event.
    const bool had_something = chart_ != nullptr || loaded_ || !groups_.empty();
    Clear();
    ResetJudgementQueues();
    chart_.reset();
    loaded_ = false;
    if (had_something) {
        chart_cleared_.Raise();
    }
}

// A negative index means the first group, while one past the end throws. With two groups, -1 gives
// group 0 and 2 throws; with none, every index throws.
ChartService::GroupRuntime& ChartService::Group(int index) {
    if (index < 0) {
        index = 0;
    }
    if (static_cast<std::size_t>(index) >= groups_.size()) {
        throw Engine::IndexOutOfRangeException();
    }
    return *groups_[static_cast<std::size_t>(index)];
}

void ChartService::DisplayAt(int time_ms) {
    IGameplayServices* services = Services::Instance();
    Notes::INotePresenter* presenter = services != nullptr ? services->Render() : nullptr;
    for (const auto& group : groups_) {
        group->DisplayAt(time_ms, presenter);
    }
    // Bar lines follow the notes placed by the display pass.
    if (IRenderService* render = services != nullptr ? services->Render() : nullptr) {
        if (IBeatLines* bars = render->BeatLines()) {
            bars->UpdateAt(time_ms, groups_);
        }
    }
}

void ChartService::JudgeAt(int time_ms) {
    IGameplayServices* services = Services::Instance();
    Notes::INoteJudgeQueue* queue = services != nullptr ? services->Judgement() : nullptr;
    for (const auto& group : groups_) {
        group->JudgeAt(time_ms, queue);
    }
}

void ChartService::Resync() {
    IGameplayServices* services = Services::Instance();
    IAudioService* audio = services != nullptr ? services->Audio() : nullptr;
    // Without an audio service the restart is at time 0.
    const int time_ms = audio != nullptr ? audio->ChartTime() : 0;
    RestartAt(time_ms);
    if (ICameraService* camera = services != nullptr ? services->Camera() : nullptr) {
        camera->UpdateAt(time_ms);
    }
}

void ChartService::RestartAt(int time_ms) {
    // Combo and score span all groups, so the counts are summed first: groups returning 10 and 5
    // restore both services with 15. The runtimes are restarted even when there are no services.
    int judged_before = 0;
    for (const auto& group : groups_) {
        judged_before += group->RestartAt(time_ms);
    }
    IGameplayServices* services = Services::Instance();
    if (services == nullptr) {
        return;
    }
    ResetJudgementQueues();
    if (IComboService* combo = services->Combo()) {
        combo->Restore(judged_before);
    }
    if (IScoreService* score = services->Score()) {
        score->Reset(judged_before);
    }
}

// Takes the latest deadline or window end over all groups and adds 1 to land just after it: a last
// window ending at 5000 gives 5001. Starting from 0 means that notes ending before 0 do not lower
// the result. Tracks themselves add nothing, and the group settings are not consulted, so a group
// that is not judged counts too.
int ChartService::JudgingEnd(const IChartService& chart) {
    int end = 0;
    for (const auto& group : chart.Groups()) {
        for (const auto* note : group->LaneTaps())
            end = std::max(end, note->Time() + Notes::LaneTapNote::kDeadlineMs);
        for (const auto* note : group->TrackTaps())
            end = std::max(end, note->Time() + Notes::TrackTapNote::kDeadlineMs);
        for (const auto* note : group->Catches())
            end = std::max(end, note->Time() + Notes::CatchNote::kDeadlineMs);
        for (const auto* hook : group->Hooks())
            end = std::max(end, hook->WindowEnd());
        for (const auto* slide : group->Slides())
            end = std::max(end, slide->WindowEnd());
    }
    return end + 1;
}

}  // namespace Lumivane::Gameplay
