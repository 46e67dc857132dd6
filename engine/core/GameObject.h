#pragma once

// An object of the scene tree: a name, a layer, an active switch, one Transform and any number
// of components. Created with GameObject::Create, owned by the object store, referred to from
// other objects only through WeakHandle. Activating or deactivating it runs the callbacks of its
// whole subtree after the tree's flags are settled, so callbacks may change the tree safely.
// Main thread only.

#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/ObjectStore.h"
#include "engine/core/Scene.h"

namespace Engine {

class GameObject final : public Object {
  public:
    // Use Create; public only so that the object store can construct it.
    explicit GameObject(std::string_view name) { SetName(name); }

    // A new object at the root of the scene being built (or of the active scene), or under parent
    // with its local pose at identity. TTransform lets UI objects carry a derived transform.
    // Throws InvalidOperationException when no scene is loaded and no parent is given.
    template <typename TTransform = Transform>
    static GameObject& Create(std::string_view name = "New Game Object", Transform* parent = nullptr) {
        GameObject& game_object = ObjectStore::Instance().Create<GameObject>(name);
        game_object.Attach(ObjectStore::Instance().Create<TTransform>(), parent);
        return game_object;
    }

    Transform& GetTransform() const { return *transform_; }
    Scene GetScene() const { return Scene(scene_handle_); }

    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool ActiveSelf() const { return active_self_; }
    bool ActiveInHierarchy() const { return active_in_hierarchy_; }
    void SetActive(bool active);

    // Adds a component; it is awoken and enabled at once when the object is active (after the
    // build for scene and template content) and started before its next Update.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a component type");
        T& component = ObjectStore::Instance().Create<T>(std::forward<Args>(args)...);
        AttachComponent(component);
        return component;
    }

    // The first component of type T on this object, or null.
    template <typename T>
    T* GetComponent() const {
        for (Component* component : components_)
            if (T* match = dynamic_cast<T*>(component))
                return match;
        return nullptr;
    }
    // Appends every component of type T on this object to out.
    template <typename T>
    void GetComponents(std::vector<T*>& out) const {
        for (Component* component : components_)
            if (T* match = dynamic_cast<T*>(component))
                out.push_back(match);
    }
    // The first component of type T on this object or a descendant, depth first in sibling order.
    // Objects inactive in the hierarchy are searched only when include_inactive.
    template <typename T>
    T* GetComponentInChildren(bool include_inactive = false) const {
        return static_cast<T*>(FindInChildren(&Matches<T>, include_inactive, nullptr));
    }
    template <typename T>
    void GetComponentsInChildren(bool include_inactive, std::vector<T*>& out) const {
        std::vector<Component*> found;
        FindInChildren(&Matches<T>, include_inactive, &found);
        for (Component* component : found)
            out.push_back(static_cast<T*>(component));
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool include_inactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(include_inactive, out);
        return out;
    }

    // The components in the order they were added; the transform is first.
    const std::vector<Component*>& Components() const { return components_; }

  private:
    friend class ComponentRunner;
    friend class Object;
    friend class ObjectStore;
    friend class SceneManager;
    friend class Transform;

    template <typename T>
    static bool Matches(const Component& component) {
        return dynamic_cast<const T*>(&component) != nullptr;
    }

    void Attach(Transform& transform, Transform* parent);
    void AttachComponent(Component& component);
    // With out null, returns the first match; otherwise appends every match and returns null.
    Component* FindInChildren(bool (*matches)(const Component&),
                              bool include_inactive,
                              std::vector<Component*>* out) const;
    // Recomputes active-in-hierarchy for this subtree, then runs the callbacks it implies.
    void RefreshActivation();

    Transform* transform_ = nullptr;
    std::vector<Component*> components_;
    int scene_handle_ = 0;
    int layer_ = 0;
    bool active_self_ = true;
    bool active_in_hierarchy_ = true;
};

}  // namespace Engine

#include "engine/core/Transform.h"
