/*
 * Answers each question about a scene by looking its handle up in SceneList again, so a handle
 * kept after an unload reads as invalid instead of dangling. Nothing is cached here.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneList.h"

namespace Engine {
namespace {

// Name and Path return references, so an invalid handle needs a string that outlives the call.
const std::string kEmpty;

}  // namespace

bool Scene::IsValid() const {
    return SceneList::Instance().Find(handle_) != nullptr;
}

bool Scene::IsLoaded() const {
    const SceneRecord* record = SceneList::Instance().Find(handle_);
    return record != nullptr && record->loaded;
}

const std::string& Scene::Name() const {
    const SceneRecord* record = SceneList::Instance().Find(handle_);
    return record != nullptr ? record->name : kEmpty;
}

const std::string& Scene::Path() const {
    const SceneRecord* record = SceneList::Instance().Find(handle_);
    return record != nullptr ? record->path : kEmpty;
}

std::size_t Scene::RootCount() const {
    const SceneRecord* record = SceneList::Instance().Find(handle_);
    return record != nullptr ? record->roots.size() : 0;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    GetRootGameObjects(out);
    return out;
}

// Appends to the list without clearing it, and adds nothing when the handle is invalid.
void Scene::GetRootGameObjects(std::vector<GameObject*>& out) const {
    if (const SceneRecord* record = SceneList::Instance().Find(handle_))
        for (Transform* root : record->roots)
            out.push_back(&root->GetGameObject());
}

}  // namespace Engine
