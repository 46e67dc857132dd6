#pragma once

// Stands in for the native touch library: it keeps the callback each handler registers under its
// proxy's id and hands it to the proxy that delivers. A registration stays for the process.
// Any thread.

#include <cstdint>

namespace Halvoric::Input::Engine::Android {

// One pointer of one motion event: pointer id, the platform's action code (0 down, 1 up, 2 move,
// 3 cancel, 5 pointer down, 6 pointer up; -2 ends a batch), the event time in uptime milliseconds
// and the position in pixels from the screen's top-left corner. z and w carry nothing.
// NOLINTBEGIN(readability-identifier-naming): the touch proxy's native entry points keep their names.
using AndroidInputProxy_Callback =
    void (*)(std::int32_t id, std::int32_t action, std::int64_t time, float x, float y, float z, float w);

void AndroidInputProxy_RegisterCallback(std::int32_t hid, AndroidInputProxy_Callback cb);
// The callback registered under the id, or null.
AndroidInputProxy_Callback AndroidInputProxy_FindCallback(std::int32_t hid);
// NOLINTEND(readability-identifier-naming)

}  // namespace Halvoric::Input::Engine::Android
