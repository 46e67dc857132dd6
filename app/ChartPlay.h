#pragma once

// The play of one chart asked for on the command line (--play), on the gameplay manager's object of
// the gameplay scene: it loads the chart and the song (a silent song as long as the chart when none
// is given), starts the play from its lead-in, asks for a screenshot on the first frame whose chart
// time has reached each requested time, and once the play is over (the song has finished or chart
// time has reached its length) and the clear banner has played out, ends the run when asked to.
// A failure is logged and marked in the outcome that the caller keeps. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LaunchOptions.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/WeakHandle.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "gameplay/chart/Chart.h"
#include "gameplay/manager/GameplayManager.h"

namespace Lumivane::App {

class ChartPlay final : public Engine::Component {
  public:
    // Asks the platform for a PNG of the given frame, taken once it is drawn.
    using ScreenshotRequest = std::function<void(std::int64_t frame, const std::string& path)>;
    // Kept by the caller, which outlives the run.
    struct Outcome {
        bool failed = false;
    };
    struct Setup {
        std::unique_ptr<Gameplay::Chart::Chart> chart;
        // Shown as the song title: the chart as it was asked for.
        std::string title;
        // Null: a silent song as long as the chart.
        std::shared_ptr<Engine::AudioClip> song;
        bool automatic = false;
        // In order of time.
        std::vector<PlayOptions::Screenshot> screenshots;
        // Null when nothing is drawn.
        ScreenshotRequest request_screenshot;
        // Quit the application once the play and its clear banner are over.
        bool quit_when_over = false;
    };

    // The silent song lasts this long past the chart's last judgement.
    static constexpr int kSilentTailMs = 1000;

    // The chart of a file, else of a bundled chart's location in the "Charts" package. Throws
    // std::runtime_error with a one-line reason when neither gives a playable chart.
    static std::unique_ptr<Gameplay::Chart::Chart> ReadChart(const std::string& chart);
    // Mono silence of the given length at the output sample rate, holding no samples.
    static std::shared_ptr<Engine::AudioClip> SilentSong(int length_ms);

    ChartPlay(Setup setup, Outcome& outcome);

    // The song's sample has finished, or chart time has reached the play's length.
    static bool IsPlayOver(const Gameplay::GameplayManager& manager);
    // " Judged N of M: P precise, E erratic, A astray, R error." for the line that ends a play.
    static std::string JudgedSummary();

  protected:
    void Start() override;
    void LateUpdate() override;
    void OnApplicationQuit() override;

  private:
    Engine::Task<> Run(Engine::CancellationToken token);
    Engine::Task<> Play(Engine::CancellationToken token);
    // Throws InvalidOperationException when the manager is gone.
    Gameplay::GameplayManager& Manager() const;
    bool IsOver() const;
    // Marks the run failed for each screenshot time not reached, saying where the play stopped.
    void ReportMissedScreenshots(const std::string& stopped);

    Setup setup_;
    Outcome& outcome_;
    Engine::WeakHandle<Gameplay::GameplayManager> manager_;
    bool playing_ = false;
    std::int64_t restart_frame_ = 0;
    std::size_t next_screenshot_ = 0;
};

}  // namespace Lumivane::App
