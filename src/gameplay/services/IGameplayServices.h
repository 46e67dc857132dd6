#pragma once

// The one way gameplay services reach each other: every getter answers the service as its
// interface, or null while that service is missing or destroyed. Callers look a service up at each
// use and skip the call when it is missing. Main thread only.

#include "gameplay/services/IAudioService.h"
#include "gameplay/services/ICameraService.h"
#include "gameplay/services/IChartService.h"
#include "gameplay/services/IComboService.h"
#include "gameplay/services/IHitSoundService.h"
#include "gameplay/services/IInputFeedbackService.h"
#include "gameplay/services/IJudgementService.h"
#include "gameplay/services/IMetadataService.h"
#include "gameplay/services/IParticleService.h"
#include "gameplay/services/IRenderService.h"
#include "gameplay/services/IScoreService.h"

namespace Lumivane::Gameplay {

class IGameplayServices {
  public:
    virtual ~IGameplayServices() = default;

    // True when all eleven services are set.
    virtual bool IsReady() const = 0;
    virtual IAudioService* Audio() const = 0;
    virtual IRenderService* Render() const = 0;
    virtual IChartService* Chart() const = 0;
    virtual IJudgementService* Judgement() const = 0;
    virtual IComboService* Combo() const = 0;
    virtual IScoreService* Score() const = 0;
    virtual IMetadataService* Metadata() const = 0;
    virtual IHitSoundService* HitSound() const = 0;
    virtual IParticleService* Particle() const = 0;
    virtual ICameraService* Camera() const = 0;
    virtual IInputFeedbackService* InputFeedback() const = 0;
};

}  // namespace Lumivane::Gameplay
