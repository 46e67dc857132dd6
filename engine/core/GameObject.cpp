/*
 * Links objects into the scene tree and keeps the active flags of a subtree consistent. A new
 * object goes under its parent, taking over the parent's scene and activity, or becomes a root of
 * the target scene. SetActive changes only the object's own switch; RefreshActivation derives the
 * effective flags and hands affected components to the runner, which decides on callbacks.
 */
#include "engine/core/GameObject.h"

#include "engine/base/Exceptions.h"
#include "engine/core/ComponentRunner.h"
#include "engine/core/SceneList.h"

namespace Engine {

void GameObject::Attach(Transform& transform, Transform* parent) {
    transform_ = &transform;
    transform.game_object_ = this;
    components_.push_back(&transform);
    if (parent != nullptr) {
        scene_handle_ = parent->GetGameObject().scene_handle_;
        parent->children_.push_back(&transform);
        transform.parent_ = parent;
        active_in_hierarchy_ = parent->GetGameObject().active_in_hierarchy_;
        return;
    }
    SceneList& scenes = SceneList::Instance();
    SceneRecord* scene = scenes.Find(scenes.TargetForNewObjects());
    if (scene == nullptr) {
        // The object is unreachable from any scene, so it goes at once rather than leaking.
        ObjectStore::Instance().DestroyNow(*this);
        throw InvalidOperationException("No scene is loaded to create the object in.");
    }
    scene_handle_ = scene->handle;
    scene->roots.push_back(&transform);
}

void GameObject::AttachComponent(Component& component) {
    // The back pointer comes first because Register may sync at once, which reads the object's
    // state and can run Awake.
    component.game_object_ = this;
    components_.push_back(&component);
    ComponentRunner::Instance().Register(component);
}

void GameObject::SetActive(bool active) {
    if (active_self_ == active)
        return;
    active_self_ = active;
    RefreshActivation();
}

void GameObject::RefreshActivation() {
    ComponentRunner& runner = ComponentRunner::Instance();
    ComponentRunner::ScratchLease lease(runner);
    // First settle every flag of the subtree, then run callbacks, so that a callback sees a
    // consistent tree and may change it without breaking this walk.
    std::vector<GameObject*>& subtree = lease.Objects();
    subtree.push_back(this);
    // The list grows while it is walked, and parents precede their children, so the parent flag
    // read here is already settled. Indexing survives the reallocation that push_back can cause.
    for (std::size_t i = 0; i < subtree.size(); ++i) {
        GameObject& game_object = *subtree[i];
        const Transform* parent = game_object.transform_->parent_;
        const bool parent_active = parent == nullptr || parent->GetGameObject().active_in_hierarchy_;
        const bool active = game_object.active_self_ && parent_active;
        // When a parent is switched on but its child is off by its own switch, the child stays
        // inactive and its descendants are not visited.
        if (active == game_object.active_in_hierarchy_)
            continue;  // An unchanged object keeps its whole subtree unchanged.
        game_object.active_in_hierarchy_ = active;
        for (Component* component : game_object.components_)
            if (component != game_object.transform_)
                lease.Components().emplace_back(component);
        for (Transform* child : game_object.transform_->children_)
            subtree.push_back(&child->GetGameObject());
    }
    // An earlier callback may have destroyed a later component, whose handle then yields null.
    for (const WeakHandle<Component>& handle : lease.Components())
        if (Component* component = handle.Get())
            runner.Sync(*component);
}

Component* GameObject::FindInChildren(bool (*matches)(const Component&),
                                      bool include_inactive,
                                      std::vector<Component*>* out) const {
    // Descendants of an inactive object are inactive too, so the whole branch can be skipped.
    if (!include_inactive && !active_in_hierarchy_)
        return nullptr;
    for (Component* component : components_) {
        if (!matches(*component))
            continue;
        if (out == nullptr)
            return component;
        out->push_back(component);
    }
    // When collecting into out, the recursion returns null, so the loop goes on through all
    // siblings.
    for (Transform* child : transform_->children_)
        if (Component* found = child->GetGameObject().FindInChildren(matches, include_inactive, out))
            return found;
    return nullptr;
}

}  // namespace Engine
