#pragma once

// Base of a type with one process-wide instance, made by its parameterless constructor on the
// first call of G and kept until the process exits. Derive as `class X : public Singleton<X>`.
// The instance is built once even under concurrent first calls; the instance itself guards nothing.
// The audio library keeps this base of its own: it lies below the utilities, whose singleton bases
// serve the game's global services.

namespace Plugins::Tervox::Algorithm {

template <typename T>
class Singleton {
  public:
    static T& G() {
        static T instance;
        return instance;
    }

  protected:
    Singleton() = default;
};

}  // namespace Plugins::Tervox::Algorithm
