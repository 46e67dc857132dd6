#pragma once

// A callback identified by its target object and its operation, as the input events need: adding
// the same (target, operation) pair twice keeps one copy, and any callback bound to the pair
// removes it. Two pointers, trivially copyable; calling allocates nothing. The target is not owned:
// whoever binds it removes the callback before the target dies. Any thread.

namespace Halvoric::Input {

template <typename... Args>
class InputCallback {
  public:
    // A callback calling target->*Method.
    template <auto Method, typename T>
    static InputCallback Bind(T* target) {
        return InputCallback(target,
                             [](void* object, Args... args) { (static_cast<T*>(object)->*Method)(args...); });
    }

    // A callback calling a free or static function.
    template <auto Function>
    static InputCallback Bind() {
        return InputCallback(nullptr, [](void*, Args... args) { Function(args...); });
    }

    void operator()(Args... args) const { invoke_(target_, args...); }

    bool operator==(const InputCallback&) const = default;

  private:
    using Invoke = void (*)(void*, Args...);

    InputCallback(void* target, Invoke invoke) : target_(target), invoke_(invoke) {}

    void* target_;
    Invoke invoke_;  // One function per (class, operation), so it names the operation.
};

}  // namespace Halvoric::Input
