/*
 * Loads the difficulty pictures in one batch once the main package is up, then writes the
 * resulting handles into the cards under the carousel and redraws it. The references in labels_
 * own the pictures; cards get only weak handles, built by Sprites. Destruction cancels the flow
 * quietly, and other failures end in the log.
 */
#include "scenes/song_select_scene/DifficultyLabelSprites.h"

#include <exception>
#include <memory>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/tasks/WhenAll.h"
#include "global/asset_packages/GlobalAssetPackages.h"
#include "scenes/song_select_scene/CoverLoads.h"

namespace Lumivane::Scenes::SongSelectScene {
namespace {

using GlobalManager::GlobalAssetPackages;

}  // namespace

void DifficultyLabelSprites::Start() {
    LoadAsync(GetCancellationTokenOnDestroy()).Forget();
}

std::vector<Engine::WeakHandle<Engine::Sprite>> DifficultyLabelSprites::Sprites() const {
    std::vector<Engine::WeakHandle<Engine::Sprite>> sprites;
    // A label that is not loaded still takes its slot, so the index stays difficulty value - 1:
    // with only the second picture loaded the list is empty, picture, empty, empty.
    for (const auto& label : labels_)
        sprites.emplace_back(label.HasAsset() ? label.Asset() : nullptr);
    return sprites;
}

Engine::Task<void> DifficultyLabelSprites::LoadAsync(Engine::CancellationToken cancellation) {
    try {
        co_await GlobalAssetPackages::Instance().WaitUntilInitialized(cancellation);
        const std::shared_ptr<Engine::AssetPackage> main = GlobalAssetPackages::Instance().MainPackage();
        std::vector<Engine::Task<bool>> loads;
        // OrFalse turns one broken picture into a false result, so it cannot fail the WhenAll
        // below for the others.
        for (std::size_t i = 0; i < kLocations.size(); ++i)
            loads.push_back(CoverLoads::OrFalse(labels_[i].SwitchAsync(std::string(kLocations[i]), main)));
        const std::vector<bool> loaded =
            co_await Engine::WhenAll(std::move(loads)).AttachCancellation(cancellation);
        for (std::size_t i = 0; i < kLocations.size(); ++i) {
            if (!loaded[i])
                Engine::Log::Warning("Difficulty label could not be loaded from the main package: " +
                                         std::string(kLocations[i]),
                                     this);
        }
        SongCardScroller* scroller = scroller_.Get();
        if (scroller == nullptr)
            co_return;
        const std::vector<Engine::WeakHandle<Engine::Sprite>> sprites = Sprites();
        // The handles go into the cards before Refresh, which draws from them.
        for (SongCard* card : scroller->GetGameObject().GetComponentsInChildren<SongCard>(true))
            card->GetFields().DifficultyLabel = sprites;
        scroller->Refresh();
    } catch (const Engine::OperationCanceledException&) {
        co_return;
    } catch (...) {
        Engine::Log::Exception(std::current_exception(), this);
    }
}

}  // namespace Lumivane::Scenes::SongSelectScene
