/*
 * Loads three JSON assets through one shared coroutine, LoadJsonAsync, and publishes them
 * together. Each loader gives it a location, a reader and a check for the part the game cannot do
 * without. InitializeAsync runs the loaders side by side through Keep, which parks each result in
 * shared storage, and moves the results into the members only after all three have succeeded. The
 * accessors throw until then, so InitializeAsync has to finish before the catalogue is read.
 */
#include "global/metadata/GlobalMetadata.h"

#include <exception>
#include <memory>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/packages/TextAsset.h"
#include "engine/tasks/SwitchToMainThreadAwaiter.h"
#include "engine/tasks/SwitchToThreadPoolAwaiter.h"
#include "engine/tasks/WhenAll.h"
#include "global/asset_packages/GlobalAssetPackages.h"
#include "utilities/assets/AssetReference.h"
#include "utilities/character_metadata/CharacterMetadataReader.h"
#include "utilities/level_metadata/LevelMetadataReader.h"
#include "utilities/tutorial_metadata/TutorialMetadataReader.h"

namespace Lumivane::GlobalManager {
namespace {

using Utilities::Assets::AssetReference;
namespace Entity = Utilities::Json::Entity;

// Loads the text asset at the location from the main package, parses it on a worker with Read
// and checks it with Holds; the asset is released however the load ends.
template <typename Root, typename Read, typename Holds>
Engine::Task<Root> LoadJsonAsync(std::string_view location,
                                 std::string_view description,
                                 Read read,
                                 Holds holds,
                                 Engine::CancellationToken token) {
    // The location is copied for use after the suspensions. The description stays a view that is
    // read at the very end, so callers must pass text that outlives the task, such as a literal.
    const std::string name(location);
    AssetReference<Engine::TextAsset> reference(name);
    std::optional<Root> root;
    std::exception_ptr failure;
    try {
        if (!co_await reference.LoadAsync(GlobalAssetPackages::Instance().MainPackage()))
            throw Engine::InvalidOperationException("Failed to load metadata asset: " + name + ".");
        // A cancellation that arrived during the load stops here, before any parsing is started.
        token.ThrowIfCancellationRequested();
        // Taken into a local string on the main thread, so the worker parses without touching the
        // asset.
        const std::string text = reference.Asset()->Text();
        // The parse's failure is kept until the flow is back on the main thread.
        co_await Engine::SwitchToThreadPool();
        try {
            root = read(text, name);
        } catch (...) {
            failure = std::current_exception();
        }
        // Takes no token, so a load cancelled during the parse still comes back to release its
        // asset on the main thread.
        co_await Engine::SwitchToMainThread();
    } catch (...) {
        // Stored rather than rethrown, so that a failed or cancelled load also passes through the
        // release below.
        failure = std::current_exception();
    }
    reference.Release();
    if (failure)
        std::rethrow_exception(failure);
    // The check sees only a root that was parsed. A level document without its list ends as
    // "Metadata 'Metadata_level' does not contain a level list."
    if (!root || !holds(*root))
        throw Engine::InvalidOperationException("Metadata '" + name + "' does not contain " +
                                                std::string(description) + ".");
    co_return std::move(*root);
}

// Awaits the task and keeps its result where the caller can still find it after an early
// failure of another load ended the caller's wait.
template <typename T>
Engine::Task<void> Keep(Engine::Task<T> task, std::shared_ptr<std::optional<T>> into) {
    *into = co_await std::move(task);
}

}  // namespace

Engine::Task<GlobalMetadata::MetadataRoot> GlobalMetadata::LoadLevelMetadataAsync(
    Engine::CancellationToken token) {
    // The check asks only that the list is present, not that it has entries.
    return LoadJsonAsync<MetadataRoot>(
        kLevelLocation, "a level list", Entity::LevelMetadata::LevelMetadataReader::Read,
        [](const MetadataRoot& root) { return root.Levels.has_value(); }, std::move(token));
}

Engine::Task<GlobalMetadata::CharacterMetadataRoot> GlobalMetadata::LoadCharacterMetadataAsync(
    Engine::CancellationToken token) {
    return LoadJsonAsync<CharacterMetadataRoot>(
        kCharacterLocation, "a character list", Entity::CharacterMetadata::CharacterMetadataReader::Read,
        [](const CharacterMetadataRoot& root) { return root.Characters.has_value(); }, std::move(token));
}

Engine::Task<GlobalMetadata::TutorialMetadataRoot> GlobalMetadata::LoadTutorialMetadataAsync(
    Engine::CancellationToken token) {
    // There is no list to look for here; an empty chart path counts as the missing part.
    return LoadJsonAsync<TutorialMetadataRoot>(
        kTutorialLocation, "a tutorial chart", Entity::TutorialMetadata::TutorialMetadataReader::Read,
        [](const TutorialMetadataRoot& root) { return !root.ChartPath.empty(); }, std::move(token));
}

Engine::Task<void> GlobalMetadata::InitializeAsync(Engine::CancellationToken token) {
    // Each Keep holds its own share of the storage, so a load that is still running after a
    // failure ended this coroutine writes into live memory.
    auto levels = std::make_shared<std::optional<MetadataRoot>>();
    auto characters = std::make_shared<std::optional<CharacterMetadataRoot>>();
    auto tutorial = std::make_shared<std::optional<TutorialMetadataRoot>>();
    co_await Engine::WhenAll(Keep(LoadLevelMetadataAsync(token), levels),
                             Keep(LoadCharacterMetadataAsync(token), characters),
                             Keep(LoadTutorialMetadataAsync(token), tutorial));
    // Reached only when all three loads succeeded. No suspension lies between the moves, so
    // main-thread code never sees a partly filled catalogue.
    levels_ = std::move(*levels);
    characters_ = std::move(*characters);
    tutorial_ = std::move(*tutorial);
}

// The reference points into the member, so a further successful InitializeAsync would replace the
// content under anyone still holding it.
const GlobalMetadata::MetadataRoot& GlobalMetadata::LevelMetadata() const {
    if (!levels_)
        throw Engine::InvalidOperationException("Level metadata is not initialized.");
    return *levels_;
}

const GlobalMetadata::CharacterMetadataRoot& GlobalMetadata::CharacterMetadata() const {
    if (!characters_)
        throw Engine::InvalidOperationException("Character metadata is not initialized.");
    return *characters_;
}

const std::vector<GlobalMetadata::Character>& GlobalMetadata::Characters() const {
    // The list can be dereferenced unchecked because LoadCharacterMetadataAsync refuses a root
    // without one.
    return *CharacterMetadata().Characters;
}

const GlobalMetadata::TutorialMetadataRoot& GlobalMetadata::TutorialMetadata() const {
    if (!tutorial_)
        throw Engine::InvalidOperationException("Tutorial metadata is not initialized.");
    return *tutorial_;
}

}  // namespace Lumivane::GlobalManager
