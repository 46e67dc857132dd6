#pragma once

// A piece of behaviour attached to a game object. Derived classes override the lifecycle
// callbacks: Awake once when the object is first active (for scene and template content, after
// the whole build), OnEnable/OnDisable whenever the component becomes active and enabled or stops
// being so, Start once before its first Update, Update and LateUpdate each frame, OnDestroy once
// when it is destroyed, and the application's focus, pause and quit notifications. An exception
// thrown by a callback is logged with the component as context and the frame goes on. Flows the
// component starts take its destruction token, which is cancelled right after OnDestroy.
// Main thread only.

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/CancellationTokenSource.h"

namespace Engine {

class Component : public Object {
  public:
    GameObject& GetGameObject() const { return *game_object_; }
    Transform& GetTransform() const;

    // The component's own switch; callbacks other than Awake run only while it is on and the
    // object is active in the hierarchy.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return active_and_enabled_; }

    // Log lines name the component by its object.
    std::string LogContextName() const override;

    // Cancelled when the component is destroyed, right after its OnDestroy and while it is still
    // whole, so its flows end before its memory goes. Already cancelled once that has happened.
    CancellationToken GetCancellationTokenOnDestroy();

    // Shortcuts to the component's game object.
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool include_inactive = false) const;

  protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*has_focus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

  private:
    friend class ComponentRunner;
    friend class GameObject;
    friend class ObjectStore;

    static constexpr std::size_t kNotRunning = static_cast<std::size_t>(-1);

    // Called by the runner once the destroy callbacks have run.
    void CancelDestroyToken();

    GameObject* game_object_ = nullptr;
    // Made on first request, so components that start no flow cost nothing.
    std::unique_ptr<CancellationTokenSource> destroy_source_;
    bool destroy_canceled_ = false;
    // Index in the runner's update list; kNotRunning for transforms and unregistered components.
    std::size_t update_index_ = kNotRunning;
    bool enabled_ = true;
    bool awoken_ = false;
    bool active_and_enabled_ = false;
    bool started_ = false;
    bool start_queued_ = false;
    // Created inside a scene or template build; woken when the build ends.
    bool awaiting_build_ = false;
};

}  // namespace Engine

#include "engine/core/GameObject.h"

namespace Engine {

template <typename T>
T* Component::GetComponent() const {
    return game_object_->GetComponent<T>();
}

template <typename T>
T* Component::GetComponentInChildren(bool include_inactive) const {
    return game_object_->GetComponentInChildren<T>(include_inactive);
}

}  // namespace Engine
