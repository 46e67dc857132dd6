/*
 * Loads, unloads and switches scenes, keeping the records of SceneList in step and raising the two
 * scene events. The asynchronous calls only queue a PendingOperation; UpdateOperations later
 * carries it out through Activate or UnloadNow. LoadScene skips the queue and calls Activate
 * directly. A scene is added unloaded, filled by its builder, marked loaded and only then
 * announced, so code that looks for loaded scenes does not find one that is half built.
 */
#include "engine/core/SceneManager.h"

#include <exception>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/ComponentRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneList.h"
#include "engine/core/SceneRegistry.h"

namespace Engine {
namespace {

struct PendingOperation {
    std::shared_ptr<AsyncOperation> operation;
    const SceneRegistry::Entry* entry = nullptr;  // Null for unloads.
    LoadSceneMode mode = LoadSceneMode::Single;
    int scene_handle = 0;  // The scene to unload.
};

std::vector<PendingOperation>& Pending() {
    static std::vector<PendingOperation> pending;
    return pending;
}

Event<Scene, LoadSceneMode>& LoadedEvent() {
    static Event<Scene, LoadSceneMode> event;
    return event;
}

Event<Scene, Scene>& ActiveChangedEvent() {
    static Event<Scene, Scene> event;
    return event;
}

// The new handle is stored before the event is raised, so listeners that ask for the active scene
// already get the new one. Setting the same handle again raises nothing.
void ChangeActive(int handle) {
    SceneList& scenes = SceneList::Instance();
    const Scene previous(scenes.active_handle);
    if (previous.Handle() == handle)
        return;
    scenes.active_handle = handle;
    ActiveChangedEvent().Raise(previous, Scene(handle));
}

// Destroys every root of the record, including roots that OnDestroy callbacks create in it.
void DestroyRoots(SceneRecord& record) {
    // Weak handles in a separate list, because each destroy changes record.roots and its callbacks
    // may destroy other roots too. The outer loop repeats until no new roots turn up.
    std::vector<WeakHandle<GameObject>> roots;
    while (!record.roots.empty()) {
        roots.clear();
        for (Transform* root : record.roots)
            roots.emplace_back(&root->GetGameObject());
        for (const WeakHandle<GameObject>& root : roots)
            if (GameObject* game_object = root.Get())
                Object::DestroyImmediate(*game_object);
    }
}

// With hand_over, an active scene passes the role to the first remaining loaded scene.
void UnloadNow(int handle, bool hand_over) {
    SceneList& scenes = SceneList::Instance();
    SceneRecord* record = scenes.Find(handle);
    if (record == nullptr || handle == SceneList::kHolderHandle)
        return;
    // Set before any callback runs, so an OnDestroy that asks to unload this scene again is
    // refused.
    record->unloading = true;
    DestroyRoots(*record);
    const bool was_active = scenes.active_handle == handle;
    scenes.Remove(handle);
    if (was_active && hand_over) {
        // Stays 0, meaning no active scene, when no loaded scene remains.
        int next = 0;
        for (const auto& other : scenes.Scenes())
            if (other->loaded) {
                next = other->handle;
                break;
            }
        // Remove cleared the active handle, so the change is reported from the unloaded scene.
        scenes.active_handle = handle;
        ChangeActive(next);
    }
}

// Builds the scene, then (for Single) unloads the others, then wakes its components and reports
// it. The old scenes stay when the builder fails. Returns the error text, empty on success.
std::string Activate(const SceneRegistry::Entry& entry, LoadSceneMode mode, Scene& loaded) {
    SceneList& scenes = SceneList::Instance();
    ComponentRunner& runner = ComponentRunner::Instance();
    SceneRecord& record = scenes.Add(entry.name, entry.location);
    const int handle = record.handle;
    std::string error;
    runner.BeginBuild();
    // While the handle is on this stack, objects created without a parent land in this scene. It
    // is a stack because a builder may itself load another scene.
    scenes.building.push_back(handle);
    try {
        entry.builder(Scene(handle));
    } catch (const std::exception& exception) {
        error = exception.what();
    } catch (...) {
        error = "The scene builder threw a value that is not an exception.";
    }
    scenes.building.pop_back();
    if (!error.empty()) {
        // The roots go before EndBuild, so components of a failed scene are never woken.
        DestroyRoots(*scenes.Find(handle));
        scenes.Remove(handle);
        runner.EndBuild();
        Log::Error("Scene '" + entry.name + "' could not be built: " + error);
        return error;
    }
    if (mode == LoadSceneMode::Single) {
        // The handles are copied first because UnloadNow removes records from the list being
        // walked.
        std::vector<int> others;
        for (const auto& other : scenes.Scenes())
            if (other->handle != handle)
                others.push_back(other->handle);
        // Removing the active scene resets the active handle to 0. Putting the old value back lets
        // the change be reported once and from the right scene: when scene 2 replaces active scene
        // 1, listeners get 1 and 2, not 0 and 2. The old handle is already invalid by then.
        const int previous_active = scenes.active_handle;
        for (int other : others)
            UnloadNow(other, false);
        scenes.active_handle = previous_active;
    }
    // Must come before ChangeActive, so that listeners find the new active scene loaded.
    scenes.Find(handle)->loaded = true;
    // An additive load takes the active role only when no loaded scene holds it, as with the first
    // scene of a run.
    if (mode == LoadSceneMode::Single || !Scene(scenes.active_handle).IsLoaded())
        ChangeActive(handle);
    runner.EndBuild();
    loaded = Scene(handle);
    LoadedEvent().Raise(loaded, mode);
    return {};
}

std::string UnknownSceneError(std::string_view name) {
    return "Scene '" + std::string(name) + "' couldn't be loaded because it is not registered.";
}

}  // namespace

// An unknown scene still gives an operation, already completed with the error, so the caller need
// not check for null.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view location_or_name,
                                                             LoadSceneMode mode) {
    auto operation = std::make_shared<AsyncOperation>();
    const SceneRegistry::Entry* entry = SceneRegistry::Find(location_or_name);
    if (entry == nullptr) {
        const std::string error = UnknownSceneError(location_or_name);
        Log::Error(error);
        operation->Complete(error);
        return operation;
    }
    Pending().push_back({operation, entry, mode, 0});
    return operation;
}

Scene SceneManager::LoadScene(std::string_view location_or_name, LoadSceneMode mode) {
    const SceneRegistry::Entry* entry = SceneRegistry::Find(location_or_name);
    if (entry == nullptr) {
        Log::Error(UnknownSceneError(location_or_name));
        return {};
    }
    // Activate fills this in only on success, so a failed build returns the invalid default
    // handle.
    Scene loaded;
    Activate(*entry, mode, loaded);
    return loaded;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene scene) {
    SceneRecord* record = SceneList::Instance().Find(scene.Handle());
    if (record == nullptr || !record->loaded || record->unloading ||
        scene.Handle() == SceneList::kHolderHandle) {
        Log::Warning("Cannot unload a scene that is not loaded: '" + scene.Name() + "'.");
        return nullptr;
    }
    if (SceneCount() <= 1) {
        Log::Warning("Unloading the last loaded scene is not supported: '" + record->name + "'.");
        return nullptr;
    }
    // Marked now although the unload itself waits for UpdateOperations, so a second request in
    // between is refused above.
    record->unloading = true;
    auto operation = std::make_shared<AsyncOperation>();
    Pending().push_back({operation, nullptr, LoadSceneMode::Single, scene.Handle()});
    return operation;
}

void SceneManager::UpdateOperations() {
    auto& pending = Pending();
    // Operations queued by callbacks during this pass wait for the next frame.
    const std::size_t count = pending.size();
    // The second bound matters when a callback calls UnloadAll, which empties the queue during the
    // walk.
    for (std::size_t i = 0; i < count && i < pending.size(); ++i) {
        // Builders run in one step at activation, so loading itself is done by the next frame.
        if (pending[i].entry != nullptr)
            pending[i].operation->SetProgress(0.9f);
        // Copied: activation runs callbacks that may queue more operations.
        const PendingOperation current = pending[i];
        // A load whose activation is held back takes neither branch; it stays queued at 0.9 and is
        // tried again on the next call.
        if (current.entry == nullptr) {
            UnloadNow(current.scene_handle, true);
            current.operation->Complete();
        } else if (current.operation->AllowSceneActivation()) {
            Scene loaded;
            current.operation->Complete(Activate(*current.entry, current.mode, loaded));
        }
    }
    // Finished entries are removed only after the walk, so the indexes stay valid during it.
    std::erase_if(pending, [](const PendingOperation& p) { return p.operation->IsDone(); });
}

Scene SceneManager::GetActiveScene() {
    return Scene(SceneList::Instance().active_handle);
}

bool SceneManager::SetActiveScene(Scene scene) {
    // The holder counts as loaded, so it has to be ruled out by its handle.
    if (!scene.IsLoaded() || scene.Handle() == SceneList::kHolderHandle)
        return false;
    ChangeActive(scene.Handle());
    return true;
}

std::size_t SceneManager::SceneCount() {
    std::size_t count = 0;
    for (const auto& record : SceneList::Instance().Scenes())
        if (record->loaded)
            ++count;
    return count;
}

// The index counts loaded scenes only: with records loaded, building, loaded, index 1 gives the
// third, since the building one is passed over without lowering the index. An index past the end
// gives an invalid scene.
Scene SceneManager::GetSceneAt(std::size_t index) {
    for (const auto& record : SceneList::Instance().Scenes())
        if (record->loaded && index-- == 0)
            return Scene(record->handle);
    return {};
}

// When several loaded scenes share the name, the one added first is returned.
Scene SceneManager::GetSceneByName(std::string_view name) {
    for (const auto& record : SceneList::Instance().Scenes())
        if (record->loaded && record->name == name)
            return Scene(record->handle);
    return {};
}

Event<Scene, LoadSceneMode>& SceneManager::SceneLoaded() {
    return LoadedEvent();
}

Event<Scene, Scene>& SceneManager::ActiveSceneChanged() {
    return ActiveChangedEvent();
}

// Queued operations are dropped without being completed. All roots are destroyed before any record
// is removed, so OnDestroy callbacks can still look up every scene. The holder is emptied but
// keeps its record, and no change of the active scene is reported.
void SceneManager::UnloadAll() {
    Pending().clear();
    SceneList& scenes = SceneList::Instance();
    std::vector<int> handles;
    for (const auto& record : scenes.Scenes())
        handles.push_back(record->handle);
    for (int handle : handles)
        if (SceneRecord* record = scenes.Find(handle))
            DestroyRoots(*record);
    DestroyRoots(scenes.Holder());
    for (int handle : handles)
        scenes.Remove(handle);
    scenes.active_handle = 0;
    LoadedEvent().Clear();
    ActiveChangedEvent().Clear();
}

}  // namespace Engine
