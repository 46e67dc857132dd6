#pragma once

// Loads and unloads scenes and keeps the active one. A load runs the scene's registered builder
// when it activates: Single unloads every other scene first (the keep-across-scenes holder
// stays), Additive keeps them. Async loads reach progress 0.9 on the next frame and activate
// then, or later once AllowSceneActivation is set; unloads finish on the next frame. The
// application loop advances the operations once per frame, after input and before Start.
// Main thread only.

#include <cstddef>
#include <memory>
#include <string_view>

#include "engine/base/Event.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Scene.h"

namespace Engine {

enum class LoadSceneMode { Single, Additive };

class SceneManager {
  public:
    // Starts loading the registered scene. An unknown name gives an operation that is already
    // done with its error set (and an error in the log).
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view location_or_name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    // Loads and activates at once; the application uses it for the first scene. Returns an
    // invalid scene (with an error in the log) when the scene is unknown or its builder fails.
    static Scene LoadScene(std::string_view location_or_name, LoadSceneMode mode = LoadSceneMode::Single);
    // Null (with a warning in the log) when the scene is not loaded, is already being unloaded,
    // or is the last loaded scene.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene scene);

    static Scene GetActiveScene();
    // False when the scene is not loaded.
    static bool SetActiveScene(Scene scene);
    // The loaded scenes in load order; the keep-across-scenes holder is not among them.
    static std::size_t SceneCount();
    static Scene GetSceneAt(std::size_t index);
    // The first loaded scene of that name, else an invalid one.
    static Scene GetSceneByName(std::string_view name);

    // Raised after a scene's components are awoken, for Single and Additive loads.
    static Event<Scene, LoadSceneMode>& SceneLoaded();
    // Raised with the previous and the new active scene; the previous one may already be
    // unloaded (invalid), as when a Single load or an unload replaces it.
    static Event<Scene, Scene>& ActiveSceneChanged();

    // Application loop: advances pending loads and unloads.
    static void UpdateOperations();
    // Application loop, at shutdown: destroys every scene and the holder, drops pending
    // operations and the handlers of both events.
    static void UnloadAll();
};

}  // namespace Engine
