/*
 * Plays one chart from loading to the end of the run. Start launches Run, which wraps Play and
 * turns whatever escapes it into a log entry and a failed outcome. Play loads the chart, then the
 * song, waits until the manager is playable, restarts it and waits for the end. Meanwhile
 * LateUpdate compares chart time with the sorted screenshot list; playing_ and restart_frame_ tell
 * it when that time counts. The next_screenshot_ cursor is shared by LateUpdate and
 * ReportMissedScreenshots, so each screenshot is either requested or reported missing, once.
 */
#include "ChartPlay.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "audio/tervox/Sample.h"
#include "engine/audio/AudioSettings.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/tasks/WaitUntilAwaiter.h"
#include "gameplay/chart/ChartReadException.h"
#include "gameplay/chart/ChartReader.h"
#include "gameplay/chart/GroupRuntime.h"
#include "gameplay/chart_service/ChartService.h"
#include "gameplay/services/Services.h"
#include "scenes/game_flow/injector/GameplaySceneInjector.h"

namespace Lumivane::App {
// Without a score service the result is empty, and the line that ends the play simply stops after
// its chart time.
std::string ChartPlay::JudgedSummary() {
    const Gameplay::IScoreService* score = Gameplay::Services::Find<&Gameplay::IGameplayServices::Score>();
    if (score == nullptr)
        return {};
    return " Judged " + std::to_string(score->Judged()) + " of " + std::to_string(score->Total()) + ": " +
           std::to_string(score->Precise()) + " precise, " + std::to_string(score->Erratic()) + " erratic, " +
           std::to_string(score->Astray()) + " astray, " + std::to_string(score->Error()) + " error.";
}

std::unique_ptr<Gameplay::Chart::Chart> ChartPlay::ReadChart(const std::string& chart) {
    std::error_code error;
    std::filesystem::path file = chart;
    // The error_code overload returns false for a path that cannot be examined instead of
    // throwing, so such a name still gets its chance as a bundled chart. A file on disk wins over
    // a bundled chart of the same name.
    if (!std::filesystem::is_regular_file(file, error)) {
        const std::string bundled = Engine::Resources::PackageFile("Charts", chart, "Text");
        if (bundled.empty())
            throw std::runtime_error(chart +
                                     ": no such chart file, nor a chart of the Charts package under " +
                                     Engine::Resources::Root());
        file = bundled;
    }
    // Binary mode keeps the platform from translating line ends, so the reader gets the bytes as
    // stored.
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        throw std::runtime_error(file.string() + ": cannot open the chart");
    try {
        std::unique_ptr<Gameplay::Chart::Chart> read = Gameplay::Chart::ChartReader(stream).Read();
        // The playability check stays inside the try block so that a refusal is reported with the
        // file's name, as a read error is.
        Gameplay::Chart::GroupRuntime::RequirePlayable(*read);
        return read;
    } catch (const Gameplay::Chart::ChartReadException& failure) {
        throw std::runtime_error(failure.InFile(file.string()));
    } catch (const std::exception& failure) {
        throw std::runtime_error(file.string() + ": " + failure.what());
    }
}

std::shared_ptr<Engine::AudioClip> ChartPlay::SilentSong(int length_ms) {
    const int rate = Engine::AudioSettings::OutputSampleRate();
    // The product is taken in 64 bits: ten minutes at 48000 Hz is 600000 * 48000, far beyond a
    // 32-bit int, before the division by 1000. A length of 1500 ms at that rate gives 72000
    // frames. Zero and negative lengths count as 1 ms, which gives 48.
    return Engine::AudioClip::CreateSilent("Silence", std::int64_t{std::max(length_ms, 1)} * rate / 1000, 1,
                                           rate);
}

ChartPlay::ChartPlay(Setup setup, Outcome& outcome) : setup_(std::move(setup)), outcome_(outcome) {}

void ChartPlay::Start() {
    // The manager must sit on the same object as this component. It is held weakly, so every use
    // has to allow for it being gone.
    manager_ = GetGameObject().GetComponent<Gameplay::GameplayManager>();
    Run(GetCancellationTokenOnDestroy()).Forget();
}

Gameplay::GameplayManager& ChartPlay::Manager() const {
    Gameplay::GameplayManager* manager = manager_.Get();
    if (manager == nullptr)
        throw Engine::InvalidOperationException("The play's GameplayManager is gone.");
    return *manager;
}

// A manager that is gone counts as over, so the wait in Play ends instead of polling for an object
// that cannot come back.
bool ChartPlay::IsOver() const {
    const Gameplay::GameplayManager* manager = manager_.Get();
    return manager == nullptr || IsPlayOver(*manager);
}

bool ChartPlay::IsPlayOver(const Gameplay::GameplayManager& manager) {
    return Scenes::GameFlow::GameplaySceneInjector::IsEndOfPlay(manager);
}

void ChartPlay::LateUpdate() {
    const Gameplay::GameplayManager* manager = manager_.Get();
    // The frame of the restart has not displayed the chart at the start time yet.
    if (manager == nullptr || !playing_ || Engine::Time::FrameCount() <= restart_frame_)
        return;
    const int time_ms = manager->CurrentTime();
    const std::vector<PlayOptions::Screenshot>& shots = setup_.screenshots;
    // One frame can pass several times: with shots at 1000, 1000 and 1500 ms, a frame at 1510 ms
    // requests all three with the same frame number. The cursor only moves forward, so this relies
    // on the list being sorted by time.
    for (; next_screenshot_ < shots.size() && shots[next_screenshot_].time_ms <= time_ms;
         ++next_screenshot_) {
        if (setup_.request_screenshot)
            setup_.request_screenshot(Engine::Time::FrameCount(), shots[next_screenshot_].path);
        Engine::Log::Info("Screenshot at chart time " + std::to_string(time_ms) +
                          " ms: " + shots[next_screenshot_].path);
    }
}

void ChartPlay::OnApplicationQuit() {
    // A run cut short (by --frames, or closed) ends before the play does.
    const Gameplay::GameplayManager* manager = manager_.Get();
    ReportMissedScreenshots(playing_ && manager != nullptr
                                ? "the run ended at chart time " + std::to_string(manager->CurrentTime()) +
                                      " ms"
                                : "the run ended before the play started");
}

// The cursor is left at the end of the list, so when the application quits after Play has already
// reported, the second call finds nothing to log.
void ChartPlay::ReportMissedScreenshots(const std::string& stopped) {
    for (; next_screenshot_ < setup_.screenshots.size(); ++next_screenshot_) {
        Engine::Log::Error("No screenshot at chart time " +
                           std::to_string(setup_.screenshots[next_screenshot_].time_ms) + " ms: " + stopped +
                           ".");
        outcome_.failed = true;
    }
}

// Start forgets this task, so no caller is there to receive an exception; failures have to be
// handled here.
Engine::Task<> ChartPlay::Run(Engine::CancellationToken token) {
    try {
        co_await Play(token);
    } catch (const Engine::OperationCanceledException&) {
        // The scene went first; the run is ending anyway.
    } catch (...) {
        Engine::Log::Exception(std::current_exception(), this);
        outcome_.failed = true;
        if (setup_.quit_when_over)
            Engine::Application::Quit();
    }
}

Engine::Task<> ChartPlay::Play(Engine::CancellationToken token) {
    using Gameplay::Judgement::JudgementInputMode;
    // The judge mode, the pause permission and the title are set before the chart is loaded.
    Manager().SetJudgementMode(setup_.automatic ? JudgementInputMode::Auto : JudgementInputMode::Touch);
    Manager().SetPauseAllowed(true);
    Manager().SetSongInfo(setup_.title, "");
    // The chart is moved out of the setup, so Play can run only once for each component.
    co_await Manager().LoadChartAsync(std::move(setup_.chart), token);
    if (setup_.song == nullptr) {
        const Gameplay::IChartService* chart =
            Gameplay::Services::Find<&Gameplay::IGameplayServices::Chart>();
        if (chart == nullptr)
            throw Engine::InvalidOperationException("The gameplay scene has no chart service.");
        // The length comes from the chart service, which is why the song is made after the chart
        // has loaded. If judging ends at 60000 ms, the silence lasts 61000 ms.
        setup_.song = SilentSong(Gameplay::ChartService::JudgingEnd(*chart) + kSilentTailMs);
    }
    co_await Manager().LoadAudioAsync(setup_.song, token);
    // The hit sounds load on their own after the scene starts.
    co_await Engine::WaitUntil([this] { return manager_.Get() == nullptr || manager_.Get()->IsPlayable(); },
                               token);
    // The wait above also ends when the manager is gone; Manager() then throws and Run reports the
    // failure.
    Manager().Restart();
    // LateUpdate ignores frames up to and including this one, so a chart time from before the
    // restart cannot trigger a screenshot.
    restart_frame_ = Engine::Time::FrameCount();
    playing_ = true;

    co_await Engine::WaitUntil([this] { return IsOver(); }, token);
    // The time is read before the pause and the clear animation, so the log gives the moment at
    // which the play ended.
    const int end_ms = Manager().CurrentTime();
    Manager().Pause();
    co_await Manager().WaitForClearAnimation(token);
    Engine::Log::Info("The play is over at chart time " + std::to_string(end_ms) + " ms." + JudgedSummary());
    ReportMissedScreenshots("the play ended at " + std::to_string(end_ms) + " ms");
    if (setup_.quit_when_over)
        Engine::Application::Quit();
}

}  // namespace Lumivane::App
