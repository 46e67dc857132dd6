#include "input/engine/extension/EngineLogListener.h"

#include <memory>

#include "engine/base/Log.h"
#include "input/core/Shared.h"

namespace Halvoric::Input::Engine::Extension {

void EngineLogListener::AttachToShared() {
    static const std::shared_ptr<EngineLogListener> listener = std::make_shared<EngineLogListener>();
    Shared::Logger().AddListener(listener);
}

void EngineLogListener::OnLog(int level, std::string_view category, const std::string& message) {
    const std::string line = std::string(category) + ": " + message;
    if (level >= 4) {
        ::Engine::Log::Error(line);
    } else if (level == 3) {
        ::Engine::Log::Warning(line);
    } else {
        ::Engine::Log::Info(line);
    }
}

}  // namespace Halvoric::Input::Engine::Extension
