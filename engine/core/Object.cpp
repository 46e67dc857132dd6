/*
 * Carries out the static operations of Object on top of the store, the scene records and the
 * component runner. Destruction goes straight to ObjectStore, which queues it or does it at once.
 * Instantiating by location finds the template and continues in the overload that takes one, where
 * the build runs between BeginBuild and EndBuild. Keeping objects across scenes and searching for
 * components both work on the root lists of SceneList.
 */
#include "engine/core/Object.h"

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/core/ComponentRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/SceneList.h"
#include "engine/core/TemplateRegistry.h"

namespace Engine {

void Object::Destroy(Object& object) {
    ObjectStore::Instance().RequestDestroy(object);
}

void Object::DestroyImmediate(Object& object) {
    ObjectStore::Instance().DestroyNow(object);
}

void Object::DontDestroyOnLoad(Object& object) {
    GameObject* game_object = dynamic_cast<GameObject*>(&object);
    // A component stands for its game object; an object that is neither, such as an asset, leaves
    // the pointer null and nothing happens.
    if (auto* component = dynamic_cast<Component*>(&object))
        game_object = &component->GetGameObject();
    if (game_object == nullptr)
        return;
    Transform& transform = game_object->GetTransform();
    if (transform.Parent() != nullptr) {
        Log::Warning("DontDestroyOnLoad only works for root objects.", game_object);
        return;
    }
    if (game_object->scene_handle_ == SceneList::kHolderHandle)
        return;
    // The root must leave its old scene's list before it joins the holder's, or unloading that
    // scene would still destroy it.
    transform.Unlink();
    SceneList::Instance().Holder().roots.push_back(&transform);
    transform.SetSceneOfSubtree(SceneList::kHolderHandle);
}

GameObject& Object::Instantiate(std::string_view location, Transform* parent) {
    const ObjectTemplate* object_template = TemplateRegistry::Find(location);
    if (object_template == nullptr)
        throw ArgumentException("No object template is registered at " + std::string(location), "location");
    return Instantiate(*object_template, parent);
}

GameObject& Object::Instantiate(const ObjectTemplate& object_template, Transform* parent) {
    ComponentRunner& runner = ComponentRunner::Instance();
    ObjectStore& store = ObjectStore::Instance();
    // Ids only grow, so this marks where the build starts: if it is 41, a failed build destroys
    // the game objects numbered 42 and up.
    const std::int64_t last_before = store.LastInstanceId();
    runner.BeginBuild();
    GameObject* root = nullptr;
    try {
        root = &object_template.Build();
    } catch (...) {
        // A half-built clone must not wake up: its objects go before the build ends.
        store.DestroyGameObjectsCreatedAfter(last_before);
        runner.EndBuild();
        throw;
    }
    root->SetName(root->Name() + " (Clone)");
    // The name and the parent are set before the build ends, so the components wake up with both
    // in place.
    if (parent != nullptr)
        root->GetTransform().SetParent(parent, false);
    runner.EndBuild();
    return *root;
}

Component* Object::FindFirstComponent(ComponentMatcher matches, bool include_inactive) {
    SceneList& scenes = SceneList::Instance();
    auto search = [&](const SceneRecord& record) -> Component* {
        for (Transform* root : record.roots)
            if (Component* found = root->GetGameObject().FindInChildren(matches, include_inactive, nullptr))
                return found;
        return nullptr;
    };
    for (const auto& record : scenes.Scenes())
        if (record->loaded)
            if (Component* found = search(*record))
                return found;
    return search(scenes.Holder());
}

}  // namespace Engine
