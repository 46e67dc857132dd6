#pragma once

// The one component of type T for the whole run (loading screen, asset packages, metadata, menu
// music, sound effects, debug overlay). The first access adopts an active T found in the loaded
// scenes, or creates an object "[<T's name>]" carrying a new T, and keeps that object across
// scene changes. Later accesses return it without searching again; a second T placed in a later
// scene is neither found nor removed. T derives from GlobalSingleton<T>. Main thread only.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakHandle.h"
#include "utilities/singleton/ShortTypeName.h"

namespace Lumivane::Utilities::Singleton {

template <typename T>
class GlobalSingleton : public Engine::Component {
  public:
    // Throws InvalidOperationException when there is no T yet and no scene to create it in, and
    // ObjectDisposedException when the adopted T was destroyed after all.
    static T& Instance() {
        if (!resolved_) {
            T* found = Engine::Object::FindFirstObjectByType<T>();
            if (found == nullptr) {
                // Appended in steps: GCC 12 warns falsely (-Wrestrict) about "[" + name once inlined.
                std::string holder_name = "[";
                holder_name += ShortTypeName<T>();
                holder_name += ']';
                Engine::GameObject& holder = Engine::GameObject::Create(holder_name);
                Engine::Object::DontDestroyOnLoad(holder);
                found = &holder.AddComponent<T>();
            } else {
                Engine::Object::DontDestroyOnLoad(found->GetTransform().Root().GetGameObject());
            }
            instance_ = found;
            resolved_ = true;
        }
        return *instance_;
    }

    // Forgets the instance so the next access resolves again; tests only.
    static void ResetInstanceForTesting() {
        instance_.Reset();
        resolved_ = false;
    }

  protected:
    GlobalSingleton() = default;

  private:
    static inline bool resolved_ = false;
    static inline Engine::WeakHandle<T> instance_;
};

}  // namespace Lumivane::Utilities::Singleton
