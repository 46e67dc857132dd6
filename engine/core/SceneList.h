#pragma once

// The records behind Scene handles: the loaded scenes in load order, the keep-across-scenes
// holder, the active scene and the scenes being built. An internal type of the engine core,
// shared by SceneManager, Scene, GameObject and Transform; game code uses SceneManager.
// Main thread only.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Transform;

struct SceneRecord {
    int handle = 0;
    std::string name;
    std::string path;
    bool loaded = false;
    bool unloading = false;
    std::vector<Transform*> roots;
};

class SceneList {
  public:
    static SceneList& Instance();

    // The record of a loaded or building scene, or of the holder; null for anything else.
    SceneRecord* Find(int handle);
    SceneRecord& Holder() { return holder_; }
    static constexpr int kHolderHandle = -1;

    SceneRecord& Add(std::string name, std::string path);
    void Remove(int handle);
    // Loaded and building scenes in the order they were added; the holder is not among them.
    const std::vector<std::unique_ptr<SceneRecord>>& Scenes() const { return scenes_; }

    int active_handle = 0;
    // Objects created with no parent go into the innermost scene being built, else the active one.
    std::vector<int> building;
    int TargetForNewObjects() const;

  private:
    SceneList();

    std::vector<std::unique_ptr<SceneRecord>> scenes_;
    SceneRecord holder_;
    int last_handle_ = 0;
};

}  // namespace Engine
