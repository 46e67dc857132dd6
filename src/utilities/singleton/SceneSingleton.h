#pragma once

// A component of type T for the current scene, created on first access on a new object named
// after T (no existing T is searched for) and not kept across scene changes. Destroying it clears
// the instance, so the next access creates a fresh one. T derives from SceneSingleton<T>; a T
// that overrides OnDestroy must call SceneSingleton<T>::OnDestroy. Main thread only.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakHandle.h"
#include "utilities/singleton/ShortTypeName.h"

namespace Lumivane::Utilities::Singleton {

template <typename T>
class SceneSingleton : public Engine::Component {
  public:
    // Throws InvalidOperationException when no scene is loaded.
    static T& Instance() {
        if (!created_) {
            instance_ = &Engine::GameObject::Create(ShortTypeName<T>()).template AddComponent<T>();
            created_ = true;
        }
        return *instance_;
    }

  protected:
    SceneSingleton() = default;

    void OnDestroy() override {
        // Only the instance itself clears the slot; a stray T made by other means does not.
        if (instance_.Get() == static_cast<T*>(this)) {
            instance_.Reset();
            created_ = false;
        }
    }

  private:
    static inline bool created_ = false;
    static inline Engine::WeakHandle<T> instance_;
};

}  // namespace Lumivane::Utilities::Singleton
