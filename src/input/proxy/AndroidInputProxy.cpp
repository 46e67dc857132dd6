#include "input/proxy/AndroidInputProxy.h"

#include <mutex>
#include <unordered_map>

namespace Halvoric::Input::Engine::Android {
namespace {

struct Registrations {
    std::mutex mutex;
    std::unordered_map<std::int32_t, AndroidInputProxy_Callback> callbacks;
};

Registrations& TheRegistrations() {
    static Registrations registrations;
    return registrations;
}

}  // namespace

void AndroidInputProxy_RegisterCallback(std::int32_t hid, AndroidInputProxy_Callback cb) {
    Registrations& registrations = TheRegistrations();
    std::lock_guard lock(registrations.mutex);
    registrations.callbacks[hid] = cb;
}

AndroidInputProxy_Callback AndroidInputProxy_FindCallback(std::int32_t hid) {
    Registrations& registrations = TheRegistrations();
    std::lock_guard lock(registrations.mutex);
    const auto found = registrations.callbacks.find(hid);
    return found == registrations.callbacks.end() ? nullptr : found->second;
}

}  // namespace Halvoric::Input::Engine::Android
