#include "audio/tervox/NativeLibrary.h"

#include <dlfcn.h>

namespace Plugins::Tervox::Audio {
namespace {

std::string& LibraryName() {
    static std::string name = "Tervox_Core";
    return name;
}

std::atomic<void*>& LibraryHandle() {
    static std::atomic<void*> handle{nullptr};
    return handle;
}

// Entries are static objects, linked at static initialisation on one thread.
NativeLibrary::EntryBase*& FirstEntry() {
    static NativeLibrary::EntryBase* first = nullptr;
    return first;
}

void* OpenLibrary() {
    if (void* handle = LibraryHandle().load(std::memory_order_acquire)) {
        return handle;
    }
    const std::string file = "lib" + LibraryName() + ".so";
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* reason = dlerror();
        const std::string failure = reason != nullptr ? reason : "not found";
        // The loader's search path comes first; then the build's own folder, which a run path
        // cannot always name (a sanitiser runtime that wraps dlopen becomes the caller).
        handle = dlopen((std::string(LUMIVANE_NATIVE_DIR) + "/" + file).c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            throw Engine::EntryPointNotFoundException("Unable to load shared library '" + LibraryName() +
                                                      "': " + failure);
        }
    }
    // A concurrent opener stores the same handle; the loader counts both opens.
    LibraryHandle().store(handle, std::memory_order_release);
    return handle;
}

}  // namespace

const std::string& NativeLibrary::Name() {
    return LibraryName();
}

void* NativeLibrary::Resolve(const char* entry_point) {
    void* library = OpenLibrary();
    dlerror();
    void* address = dlsym(library, entry_point);
    if (address == nullptr) {
        throw Engine::EntryPointNotFoundException("Unable to find an entry point named '" +
                                                  std::string(entry_point) + "' in shared library '" +
                                                  LibraryName() + "'.");
    }
    return address;
}

void NativeLibrary::SetNameForTesting(std::string name) {
    LibraryName() = std::move(name);
    LibraryHandle().store(nullptr, std::memory_order_release);
    for (EntryBase* entry = FirstEntry(); entry != nullptr; entry = entry->next_) {
        entry->address_.store(nullptr, std::memory_order_release);
    }
}

NativeLibrary::EntryBase::EntryBase(const char* name) : name_(name), next_(FirstEntry()) {
    FirstEntry() = this;
}

void* NativeLibrary::EntryBase::Address() const {
    void* address = address_.load(std::memory_order_acquire);
    if (address == nullptr) {
        address = Resolve(name_);
        address_.store(address, std::memory_order_release);
    }
    return address;
}

}  // namespace Plugins::Tervox::Audio
