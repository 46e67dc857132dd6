/*
 * Keeps the scene records and hands out their handles, with the holder as a separate record that
 * lookups know but the scene list leaves out.
 */
#include "engine/core/SceneList.h"

#include <algorithm>

namespace Engine {

SceneList& SceneList::Instance() {
    static SceneList list;
    return list;
}

SceneList::SceneList() {
    holder_.handle = kHolderHandle;
    holder_.name = "DontDestroyOnLoad";
    holder_.loaded = true;
}

SceneRecord* SceneList::Find(int handle) {
    if (handle == kHolderHandle)
        return &holder_;
    for (const auto& record : scenes_)
        if (record->handle == handle)
            return record.get();
    return nullptr;
}

SceneRecord& SceneList::Add(std::string name, std::string path) {
    auto record = std::make_unique<SceneRecord>();
    // Counting starts at 1 and never goes back, so 0 can mean no scene and an old handle never
    // matches a newer one.
    record->handle = ++last_handle_;
    record->name = std::move(name);
    record->path = std::move(path);
    scenes_.push_back(std::move(record));
    return *scenes_.back();
}

void SceneList::Remove(int handle) {
    std::erase_if(scenes_, [handle](const auto& record) { return record->handle == handle; });
    // No successor is picked here; that is left to the caller.
    if (active_handle == handle)
        active_handle = 0;
}

int SceneList::TargetForNewObjects() const {
    return building.empty() ? active_handle : building.back();
}

}  // namespace Engine
