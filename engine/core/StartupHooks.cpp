/*
 * Keeps the hooks of all stages in one list and filters it on each run, so the order of adding
 * holds within a stage.
 */
#include "engine/core/StartupHooks.h"

#include <exception>

#include "engine/base/Log.h"

namespace Engine {

void StartupHooks::Add(StartupStage stage, std::function<void()> hook) {
    hooks_.push_back({stage, std::move(hook)});
}

void StartupHooks::Run(StartupStage stage) const {
    for (const Hook& hook : hooks_) {
        if (hook.stage != stage)
            continue;
        try {
            hook.run();
        } catch (const std::exception& error) {
            Log::Exception(error);
        }
    }
}

}  // namespace Engine
