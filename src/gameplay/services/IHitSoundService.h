#pragma once

// The hit sounds of judged notes and the held-note voices. A note time identifies a sound, so
// simultaneous notes sound once. Main thread only.

#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"

namespace Lumivane::Gameplay::Notes {
class HookNote;
class SlideNote;
}  // namespace Lumivane::Gameplay::Notes

namespace Lumivane::Gameplay {

class IHitSoundService {
  public:
    virtual ~IHitSoundService() = default;

    virtual Engine::Task<void> Preload(Engine::CancellationToken token) = 0;
    virtual void PlayTap(int id) = 0;
    virtual void PlayTapAlways(int id) = 0;
    virtual void PlayFlick(int id, bool to_right) = 0;
    virtual void PlayCatch(int id) = 0;
    virtual void HoldHook(const Notes::HookNote& hook) = 0;
    virtual void HoldSlide(const Notes::SlideNote& slide) = 0;
    virtual void Tick() = 0;
    virtual void StopAll() = 0;
    virtual void Reset() = 0;
    virtual bool IsReady() const = 0;
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual float Volume() const = 0;
    virtual void SetVolume(float volume) = 0;
    virtual bool NoteFx() const = 0;
    virtual void SetNoteFx(bool note_fx) = 0;
};

}  // namespace Lumivane::Gameplay
