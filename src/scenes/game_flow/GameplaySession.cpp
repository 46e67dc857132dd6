/*
 * Keeps what one play needs in a single process-wide State: the chosen song, its loaded assets and
 * its result. Select begins a new play, PrepareAssets loads into a separate Run and moves that
 * into the State once the chart and audio are good, and CreateChart then parses the held text. The
 * cover and tutorial images are optional, so their failure does not stop a preparation. The State
 * has no lock.
 */
#include "scenes/game_flow/GameplaySession.h"

#include <exception>
#include <sstream>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/packages/TextAsset.h"
#include "engine/tasks/WhenAll.h"
#include "gameplay/chart/ChartReader.h"
#include "global/asset_packages/GlobalAssetPackages.h"
#include "utilities/assets/AssetReference.h"

namespace Lumivane::Scenes::GameFlow {
namespace {

using Utilities::Assets::AssetReference;
using SpriteReference = AssetReference<Engine::Sprite>;

// True for empty text too; the range from tab to carriage return also covers line feed, vertical
// tab and form feed.
bool IsBlank(std::string_view text) {
    for (char c : text)
        if (c != ' ' && (c < '\t' || c > '\r'))
            return false;
    return true;
}

// Serves both the check during preparation and CreateChart, so a text that passed the first is
// read the same way by the second.
std::unique_ptr<Gameplay::Chart::Chart> ReadChart(const std::string& text) {
    std::istringstream stream(text);
    return Gameplay::Chart::ChartReader(stream).Read();
}

GlobalManager::GlobalAssetPackages& Packages() {
    return GlobalManager::GlobalAssetPackages::Instance();
}

// Assets sit beside the references that loaded them. The raw pointers in tutorial_images come from
// image_handles, so the two must be filled and emptied together.
struct State {
    std::shared_ptr<const SongSelection> selection;
    std::shared_ptr<const GameplayResult> result;
    std::optional<std::string> chart_text;
    std::shared_ptr<Engine::AudioClip> audio_clip;
    Engine::WeakHandle<Engine::Sprite> cover;
    std::unique_ptr<AssetReference<Engine::AudioClip>> audio_handle;
    std::unique_ptr<SpriteReference> cover_handle;
    std::vector<std::unique_ptr<SpriteReference>> image_handles;
    std::map<std::string, Engine::Sprite*, std::less<>> tutorial_images;
};

// Built on first use, so it does not depend on the order in which statics of other files are set
// up.
State& Session() {
    static State state;
    return state;
}

}  // namespace

// What one preparation has opened; shared with its loads, which may outlive a failed run.
struct GameplaySession::Run {
    // Held here so that the loads can keep references to its paths across their waits, even if the
    // session selects another song meanwhile.
    std::shared_ptr<const SongSelection> selection;
    AssetReference<Engine::TextAsset> chart;
    std::unique_ptr<AssetReference<Engine::AudioClip>> audio;
    std::unique_ptr<SpriteReference> cover = std::make_unique<SpriteReference>();
    std::vector<std::unique_ptr<SpriteReference>> images;
};

// Null is refused before anything changes. The old result and assets belong to the previous song,
// so they go, and IsPrepared is false afterwards.
void GameplaySession::Select(std::shared_ptr<const SongSelection> selection) {
    if (selection == nullptr)
        throw Engine::ArgumentNullException("selection");
    Session().selection = std::move(selection);
    Session().result.reset();
    ReleaseAssets();
}

void GameplaySession::SetResult(std::shared_ptr<const GameplayResult> result) {
    if (result == nullptr)
        throw Engine::ArgumentNullException("result");
    Session().result = std::move(result);
}

void GameplaySession::Clear() {
    Session().selection.reset();
    Session().result.reset();
    ReleaseAssets();
}

// Forgets the clip, the cover and the image pointers before releasing the references they came
// from, so the State does not name a released asset. With nothing held it has no effect.
void GameplaySession::ReleaseAssets() {
    State& state = Session();
    state.chart_text.reset();
    state.audio_clip.reset();
    state.cover = nullptr;
    if (state.audio_handle)
        state.audio_handle->Release();
    state.audio_handle.reset();
    if (state.cover_handle)
        state.cover_handle->Release();
    state.cover_handle.reset();
    state.tutorial_images.clear();
    for (const std::unique_ptr<SpriteReference>& image : state.image_handles)
        image->Release();
    state.image_handles.clear();
}

// The cover and the tutorial images do not count, since a play can go on without them.
bool GameplaySession::IsPrepared() {
    return Session().chart_text.has_value() && Session().audio_clip != nullptr;
}

// Every call parses the text anew and hands the caller its own chart, so changes to one chart do
// not show in the next.
std::unique_ptr<Gameplay::Chart::Chart> GameplaySession::CreateChart() {
    if (!Session().chart_text)
        throw Engine::InvalidOperationException("The gameplay session holds no prepared chart.");
    return ReadChart(*Session().chart_text);
}

// Leaves the session's assets alone until the commit at the end: a failed chart or audio load, a
// chart the reader rejects or a cancellation throws before that. When the assets are already
// prepared it returns at once.
Engine::Task<void> GameplaySession::PrepareAssets(Engine::CancellationToken cancellation) {
    if (IsPrepared())
        co_return;
    if (!HasSelection())
        throw Engine::InvalidOperationException("No song has been selected.");
    auto run = std::make_shared<Run>();
    run->selection = Selection();
    const SongSelection& selection = *run->selection;
    run->chart = AssetReference<Engine::TextAsset>(selection.ChartPath, Packages().ChartPackage());
    run->audio =
        std::make_unique<AssetReference<Engine::AudioClip>>(selection.AudioPath, Packages().AudioPackage());

    std::vector<Engine::Task<bool>> loads;
    // The order matters: the results are read by position below, 0 for the chart and 1 for the
    // audio. The other two are not checked, as those loads are optional.
    loads.push_back(run->chart.LoadAsync());
    loads.push_back(run->audio->LoadAsync());
    loads.push_back(LoadCoverAsync(run, cancellation));
    loads.push_back(LoadTutorialImagesAsync(run));
    // Whatever happens below, the run's handles go with `run` unless committed into the session.
    const std::vector<bool> loaded =
        co_await Engine::WhenAll(std::move(loads)).AttachCancellation(cancellation);
    cancellation.ThrowIfCancellationRequested();
    if (!loaded[0])
        throw Engine::InvalidOperationException("Could not load chart '" + selection.ChartPath + "'.");
    if (!loaded[1])
        throw Engine::InvalidOperationException("Could not load audio '" + selection.AudioPath + "'.");
    // Goes backwards so that erasing does not shift entries still to be visited: if images 1 and 3
    // of four failed, 3 is erased first and 1 keeps its index.
    for (std::size_t i = run->images.size(); i-- > 0;) {
        if (run->images[i]->HasAsset())
            continue;
        Engine::Log::Warning("Could not load tutorial image '" + run->images[i]->Location() +
                             "'. The marker is skipped.");
        run->images[i]->Release();
        run->images.erase(run->images.begin() + static_cast<std::ptrdiff_t>(i));
    }
    std::string chart_text = run->chart.Asset()->Text();
    // The chart made here is dropped; the call matters only for an exception from the reader,
    // which ends the preparation while the session is still untouched.
    ReadChart(chart_text);
    // The last point where cancellation can stop the run. No wait follows, so the commit below
    // goes through in one piece.
    cancellation.ThrowIfCancellationRequested();

    // What an earlier preparation left (a clip that went away) is let go before the new handles
    // take its place, so no handle leaks.
    ReleaseAssets();
    State& state = Session();
    state.chart_text = std::move(chart_text);
    // Must be taken before the next line moves the reference out of the run.
    state.audio_clip = run->audio->SharedAsset();
    state.audio_handle = std::move(run->audio);
    // A cover that did not load stays in the run and goes with it, leaving the session's cover
    // null.
    if (run->cover->HasAsset()) {
        state.cover = run->cover->Asset();
        state.cover_handle = std::move(run->cover);
    }
    for (std::unique_ptr<SpriteReference>& image : run->images) {
        // The location and the sprite are read before the move empties the pointer. Locations do
        // not repeat, because duplicates were left out at loading.
        state.tutorial_images[image->Location()] = image->Asset();
        state.image_handles.push_back(std::move(image));
    }
    run->images.clear();
    run->chart.Release();
}

// Tries the song's own cover and then the default one. A blank path, a missing cover package or a
// location it does not have leads to the default without a warning, and so does a first attempt
// that returns false.
Engine::Task<bool> GameplaySession::LoadCoverAsync(std::shared_ptr<Run> run,
                                                   Engine::CancellationToken cancellation) {
    const std::shared_ptr<Engine::AssetPackage>& covers = Packages().CoverPackage();
    const std::string& path = run->selection->CoverPath;
    if (!IsBlank(path) && covers && covers->HasLocation(path)) {
        try {
            if (co_await run->cover->SwitchAsync(path, covers).AttachCancellation(cancellation))
                co_return true;
        } catch (const Engine::OperationCanceledException&) {
            // Passed on ahead of the general handler, so a cancellation is neither reported as a
            // broken cover nor answered by loading the default.
            throw;
        } catch (const std::exception& failure) {
            Engine::Log::Warning("Could not load cover '" + path + "': " + failure.what() +
                                 " The default cover is used.");
        }
    }
    try {
        co_return co_await run->cover->SwitchAsync(std::string(kDefaultCoverLocation), covers)
            .AttachCancellation(cancellation);
    } catch (const Engine::OperationCanceledException&) {
        throw;
    } catch (const std::exception& failure) {
        Engine::Log::Warning(std::string("Could not load the default cover: ") + failure.what() +
                             " The play has no cover.");
        co_return false;
    }
}

// Having no tutorial or no markers counts as success. A false result only says that some image is
// missing; PrepareAssets finds out which by looking at the images themselves.
Engine::Task<bool> GameplaySession::LoadTutorialImagesAsync(std::shared_ptr<Run> run) {
    const auto& tutorial = run->selection->Tutorial;
    if (tutorial == nullptr || !tutorial->Markers)
        co_return true;
    std::vector<Engine::Task<bool>> loads;
    for (const auto& marker : *tutorial->Markers) {
        const std::string& location = marker.ImagePath;
        if (location.empty())
            continue;
        // Markers may share a picture: locations A, B, A give two loads, and both A markers find
        // the same sprite by its location.
        bool known = false;
        for (const std::unique_ptr<SpriteReference>& image : run->images)
            known = known || image->Location() == location;
        if (known)
            continue;
        run->images.push_back(std::make_unique<SpriteReference>(location, Packages().MainPackage()));
        // Passes an index, not a reference to the element, because later additions may move the
        // vector's storage.
        loads.push_back(LoadImageAsync(run, run->images.size() - 1));
    }
    bool all = true;
    for (bool loaded : co_await Engine::WhenAll(std::move(loads)))
        all = all && loaded;
    co_return all;
}

Engine::Task<bool> GameplaySession::LoadImageAsync(std::shared_ptr<Run> run, std::size_t index) {
    // A broken image is only a skipped marker; the warning comes with the skip.
    try {
        co_return co_await run->images[index]->LoadAsync();
    } catch (const std::exception&) {
        co_return false;
    }
}

// This and the accessors below that return references show the live session, so a later Select or
// Clear changes what they refer to. Copy the shared pointer to keep the object.
const std::shared_ptr<const SongSelection>& GameplaySession::Selection() {
    return Session().selection;
}
const std::shared_ptr<const GameplayResult>& GameplaySession::Result() {
    return Session().result;
}
const std::optional<std::string>& GameplaySession::ChartText() {
    return Session().chart_text;
}
const std::shared_ptr<Engine::AudioClip>& GameplaySession::AudioClip() {
    return Session().audio_clip;
}
// Null when no cover is held or when the sprite behind the weak handle is gone.
Engine::Sprite* GameplaySession::Cover() {
    return Session().cover.Get();
}
const std::map<std::string, Engine::Sprite*, std::less<>>& GameplaySession::TutorialImages() {
    return Session().tutorial_images;
}

// Empties the State; the static object itself lives on and can be filled again.
void GameplaySession::ResetStatics() {
    Clear();
}

}  // namespace Lumivane::Scenes::GameFlow
