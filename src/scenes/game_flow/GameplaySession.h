#pragma once

// The hand-over store between scenes for one selection: song select or the tutorial launcher puts
// a SongSelection in; while the loading screen changes to "Gameplay" PrepareAssets loads the chart
// text, the song audio, the cover and the tutorial marker images; the gameplay scene reads them
// and stores the GameplayResult; the result scene reads selection and result. It outlives the
// gameplay scene, so a retry plays again without loading anything.
//
// The chart is kept as its text, checked by one parse at preparation: every play set-up takes a
// fresh Chart from CreateChart, since the chart service owns the chart it plays. The session owns
// every asset handle it holds and is the only one to release them. Static; main thread only.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "gameplay/chart/Chart.h"
#include "scenes/game_flow/GameplayResult.h"
#include "scenes/game_flow/SongSelection.h"

namespace Lumivane::Scenes::GameFlow {

class GameplaySession {
  public:
    static constexpr std::string_view kDefaultCoverLocation = "Default Song Cover";

    // Stores the selection, drops the result and releases the assets. Throws
    // ArgumentNullException ("selection") for none.
    static void Select(std::shared_ptr<const SongSelection> selection);
    // Throws ArgumentNullException ("result") for none.
    static void SetResult(std::shared_ptr<const GameplayResult> result);
    // Drops selection and result and releases the assets.
    static void Clear();
    static void ReleaseAssets();

    static bool HasSelection() { return Selection() != nullptr; }
    // The chart text is kept and the audio clip is there.
    static bool IsPrepared();

    // Loads and checks what the play needs; completes at once when already prepared. Throws
    // InvalidOperationException with the fixed messages when there is no selection or the chart
    // or the audio cannot be loaded, the chart reader's exception for a chart that does not read,
    // and OperationCanceledException on cancellation; the session then stays as it was and every
    // handle of the run is released. A cover or marker image that cannot be loaded is a warning.
    static Engine::Task<void> PrepareAssets(Engine::CancellationToken cancellation);

    // A fresh chart of the prepared text; throws InvalidOperationException when not prepared.
    static std::unique_ptr<Gameplay::Chart::Chart> CreateChart();

    static const std::shared_ptr<const SongSelection>& Selection();
    static const std::shared_ptr<const GameplayResult>& Result();
    static const std::optional<std::string>& ChartText();
    static const std::shared_ptr<Engine::AudioClip>& AudioClip();
    // Null when the play has no cover.
    static Engine::Sprite* Cover();
    // The loaded marker images by location.
    static const std::map<std::string, Engine::Sprite*, std::less<>>& TutorialImages();

    // Engine hook at subsystem registration: runs Clear.
    static void ResetStatics();

  private:
    struct Run;
    static Engine::Task<bool> LoadCoverAsync(std::shared_ptr<Run> run,
                                             Engine::CancellationToken cancellation);
    static Engine::Task<bool> LoadTutorialImagesAsync(std::shared_ptr<Run> run);
    static Engine::Task<bool> LoadImageAsync(std::shared_ptr<Run> run, std::size_t index);
};

}  // namespace Lumivane::Scenes::GameFlow
