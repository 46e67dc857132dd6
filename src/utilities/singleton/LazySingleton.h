#pragma once

// The single instance of a plain class T, created with T's parameterless constructor on first
// access and kept until the process ends. T derives from LazySingleton<T>. Main thread only: the
// first access creates the instance without a lock. The audio library below this layer has its
// own base (Plugins::Tervox::Algorithm::Singleton), since it cannot reach this one.

#include <memory>

namespace Lumivane::Utilities::Singleton {

template <typename T>
class LazySingleton {
  public:
    static T& Instance() {
        if (!instance_)
            instance_ = std::make_unique<T>();
        return *instance_;
    }

    // Destroys the instance so the next access creates a fresh one; tests only.
    static void ResetInstanceForTesting() { instance_.reset(); }

  protected:
    LazySingleton() = default;

  private:
    static inline std::unique_ptr<T> instance_;
};

}  // namespace Lumivane::Utilities::Singleton
