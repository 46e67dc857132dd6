#pragma once

// A reference from one object to another that can be destroyed first. It reads as gone (Get()
// returns null) from the moment its target is freed, and never dangles: it holds the target's
// slot in the object store and the slot's generation, not ownership. Copying is free.
// Every cross-object reference in the game uses one. Main thread only.

#include <cstdint>
#include <type_traits>

#include "engine/base/Exceptions.h"
#include "engine/core/ObjectStore.h"

namespace Engine {

template <typename T>
class WeakHandle {
  public:
    WeakHandle() = default;
    WeakHandle(std::nullptr_t) {}
    WeakHandle(T* target) {
        if (target != nullptr) {
            slot_ = ObjectStore::SlotOf(*target);
            generation_ = ObjectStore::GenerationOf(*target);
        }
    }
    WeakHandle(T& target) : WeakHandle(&target) {}
    template <typename U>
    requires std::is_convertible_v<U*, T*> WeakHandle(const WeakHandle<U>& other) : WeakHandle(other.Get()) {}

    // The target, or null when it was never set or has been destroyed.
    T* Get() const {
        if (generation_ == 0)
            return nullptr;
        return static_cast<T*>(ObjectStore::Instance().Resolve(slot_, generation_));
    }
    bool IsAlive() const { return Get() != nullptr; }
    explicit operator bool() const { return IsAlive(); }

    // Throws ObjectDisposedException when the target is gone, as touching a destroyed object is
    // a fault in the caller, never something to read through.
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }

    void Reset() { *this = WeakHandle(); }

    friend bool operator==(const WeakHandle& a, const WeakHandle& b) {
        return a.slot_ == b.slot_ && a.generation_ == b.generation_;
    }

  private:
    T& Checked() const {
        T* target = Get();
        if (target == nullptr)
            throw ObjectDisposedException("Object",
                                          "The object has been destroyed but is still being accessed.");
        return *target;
    }

    std::uint32_t slot_ = 0;
    // 0 marks an empty handle; live slots never carry generation 0.
    std::uint32_t generation_ = 0;
};

}  // namespace Engine
