/*
 * Answers an overlay template load with a plain registry lookup, so the task never suspends and a
 * cancelled token ends it before the lookup.
 */
#include "global/debug_overlay/TemplateRegistrySource.h"

#include "engine/core/TemplateRegistry.h"

namespace Lumivane::GlobalManager {

Engine::Task<const Engine::ObjectTemplate*> TemplateRegistrySource::LoadTemplateAsync(
    std::string location,
    Engine::CancellationToken cancellation) {
    cancellation.ThrowIfCancellationRequested();
    co_return Engine::TemplateRegistry::Find(location);
}

}  // namespace Lumivane::GlobalManager
