#pragma once

// A handle to a loaded scene (or to the keep-across-scenes holder): cheap to copy and compare,
// and invalid once the scene is unloaded. Scenes are made by SceneManager from the builders of
// SceneRegistry. Main thread only.

#include <cstddef>
#include <string>
#include <vector>

namespace Engine {

class GameObject;

class Scene {
  public:
    Scene() = default;
    explicit Scene(int handle) : handle_(handle) {}

    int Handle() const { return handle_; }
    // True while the scene exists (it is being built or is loaded).
    bool IsValid() const;
    bool IsLoaded() const;
    // The file name of the location without folder and extension; empty when invalid.
    const std::string& Name() const;
    // The location the scene was registered under; empty when invalid.
    const std::string& Path() const;

    std::size_t RootCount() const;
    // The root objects in their order.
    std::vector<GameObject*> GetRootGameObjects() const;
    void GetRootGameObjects(std::vector<GameObject*>& out) const;

    friend bool operator==(Scene, Scene) = default;

  private:
    int handle_ = 0;
};

}  // namespace Engine
