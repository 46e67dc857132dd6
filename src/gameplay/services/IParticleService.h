/*
 * Lets gameplay code request judgement visuals without knowing how they are drawn. Each effect
 * request carries a grade or the note object itself together with its placement, and none returns
 * a result, so a caller cannot learn whether anything appeared.
 */
#pragma once

// The judgement texts and hit effects of a play. A scale of zero stands for unit scale. Main thread
// only.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "gameplay/notes/JudgeTypes.h"

namespace Lumivane::Gameplay::Notes {
// Declared only, since the methods take these types by reference; an implementation that reads
// their members has to include the full definitions.
class HookNote;
class SlideChainJudge;
class SlideNode;
}  // namespace Lumivane::Gameplay::Notes

namespace Lumivane::Gameplay {

class IParticleService {
  public:
    using JudgeTypes = Judgement::JudgeTypes;

    virtual ~IParticleService() = default;

    // Takes no time argument, so an implementation that animates has to get the elapsed time
    // elsewhere.
    virtual void Tick() = 0;
    virtual void TapBurst(JudgeTypes grade,
                          Engine::Vector3 position,
                          Engine::Quaternion rotation,
                          Engine::Vector3 scale) = 0;
    virtual void HookFlick(JudgeTypes grade, Engine::Vector3 from, Engine::Vector3 to) = 0;
    virtual void JudgeText(JudgeTypes grade, Engine::Vector3 position) = 0;
    virtual void Burst(JudgeTypes grade, Engine::Vector3 position) = 0;
    // Carries no grade: whatever the effect depends on besides the position has to come from the
    // hook.
    virtual void HookPress(const Notes::HookNote& hook, Engine::Vector3 position) = 0;
    virtual void CatchBurst(JudgeTypes grade,
                            Engine::Vector3 position,
                            Engine::Quaternion rotation,
                            Engine::Vector3 scale) = 0;
    virtual void SlidePress(const Notes::SlideChainJudge& chain,
                            Engine::Vector3 position,
                            Engine::Quaternion rotation,
                            Engine::Vector3 scale) = 0;
    virtual void SlideHit(const Notes::SlideNode& node,
                          Engine::Vector3 position,
                          Engine::Quaternion rotation,
                          Engine::Vector3 scale) = 0;
    virtual void Clear() = 0;
};

}  // namespace Lumivane::Gameplay
