#pragma once

// Sprite loads of the song carousel whose failure only means "show the fallback": a failed load
// (a refused or broken asset) reads as false, a cancellation still ends the flow. Main thread only.

#include <exception>

#include "engine/base/Exceptions.h"
#include "engine/tasks/Task.h"

namespace Lumivane::Scenes::SongSelectScene {

class CoverLoads {
  public:
    static Engine::Task<bool> OrFalse(Engine::Task<bool> load) {
        try {
            co_return co_await std::move(load);
        } catch (const Engine::OperationCanceledException&) {
            throw;
        } catch (const std::exception&) {
            co_return false;
        }
    }
};

}  // namespace Lumivane::Scenes::SongSelectScene
