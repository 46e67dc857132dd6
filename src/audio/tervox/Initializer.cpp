/*
 * Recreates the native engine at start-up and registers its unload for quit last, so a load that
 * throws registers nothing. Whatever is thrown is logged from the outermost exception inwards.
 */
#include "audio/tervox/Initializer.h"

#include "audio/tervox/Tervox.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"

namespace Plugins::Tervox::Audio {

void Initializer::RuntimeInitialize() {
    try {
        // Unloading first lets a second start-up in one process recreate the engine cleanly.
        Tervox::UnloadForEngine();
        Tervox::LoadForEngine();
        Engine::Application::Quitting().Add(&Tervox::UnloadForEngine);
    } catch (...) {
        LogNestedException(std::current_exception(), 10);
    }
}

void Initializer::LogNestedException(std::exception_ptr error, int max_nested) {
    // A chain of three takes three rounds: the innermost carries no nested exception, so the
    // pointer becomes null and the loop ends.
    for (int logged = 0; error != nullptr && logged < max_nested; ++logged) {
        Engine::Log::Exception(error);
        try {
            std::rethrow_exception(error);
        } catch (const std::nested_exception& nested) {
            error = nested.nested_ptr();
        } catch (...) {
            error = nullptr;
        }
    }
}

}  // namespace Plugins::Tervox::Audio
