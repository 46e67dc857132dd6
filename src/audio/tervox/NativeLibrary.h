#pragma once

// Finds entry points of the native audio library by name at run time. Each NativeEntry keeps the
// address of one entry point: it is looked up on the first call, stored, and used from then on. A
// library or entry point that cannot be found raises EntryPointNotFoundException to the caller and
// stores nothing, so the next call looks again.
//
// Threads: any. Concurrent first calls may look the same name up twice and store the same address.

#include <atomic>
#include <string>

#include "engine/base/Exceptions.h"

namespace Plugins::Tervox::Audio {

class NativeLibrary {
  public:
    // The name the library is opened by ("lib" + name + ".so" on the loader's search path).
    static const std::string& Name();
    // The address of the entry point; throws EntryPointNotFoundException.
    static void* Resolve(const char* entry_point);

    // Opens another build of the library (for example one that lacks some entry points) and forgets
    // every stored address. Not while other threads call into the library.
    static void SetNameForTesting(std::string name);

    class EntryBase {
      public:
        explicit EntryBase(const char* name);
        EntryBase(const EntryBase&) = delete;
        EntryBase& operator=(const EntryBase&) = delete;

      protected:
        void* Address() const;

      private:
        friend class NativeLibrary;
        const char* name_;
        mutable std::atomic<void*> address_{nullptr};
        EntryBase* next_;  // All entries, so a new library name can forget them.
    };
};

// One entry point with its function type, for example NativeEntry<double()>.
template <typename Signature>
class NativeEntry;

template <typename Result, typename... Args>
class NativeEntry<Result(Args...)> final : public NativeLibrary::EntryBase {
  public:
    using EntryBase::EntryBase;

    Result operator()(Args... args) const {
        using Function = Result (*)(Args...);
        return reinterpret_cast<Function>(Address())(args...);
    }
};

}  // namespace Plugins::Tervox::Audio
