#pragma once

// Stands in for the platform's class loader: the proxy kinds this process can create, by class
// path. The platform layer registers the desktop proxy, tests and tools a scripted one; with none
// registered a touch handler cannot start. A created proxy is shared: the handler holds it, and
// whoever feeds it may hold it too. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "input/proxy/TouchProxy.h"

namespace Halvoric::Input::Engine::Android {

class TouchProxyClasses {
  public:
    using Factory = std::function<std::shared_ptr<TouchProxy>()>;

    static void Register(std::string class_path, Factory factory);
    static void Unregister(std::string_view class_path);
    // The factory of the class, or an empty one when the class is unknown.
    static Factory Find(std::string_view class_path);
    // Forgets every class; runs before the first scene loads and between tests.
    static void ResetStatics();
};

}  // namespace Halvoric::Input::Engine::Android
