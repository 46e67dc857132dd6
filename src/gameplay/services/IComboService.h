#pragma once

// The run of consecutive non-missed judgements and the longest run of the play. Main thread only.

#include <functional>

#include "engine/base/Event.h"
#include "gameplay/notes/JudgeTypes.h"

namespace Lumivane::Gameplay {

class IComboService {
  public:
    using ComboHandler = std::function<void(int)>;

    virtual ~IComboService() = default;

    virtual int Combo() const = 0;
    virtual int MaxCombo() const = 0;
    virtual Engine::EventHandlerId AddComboChanged(ComboHandler handler) = 0;
    virtual void RemoveComboChanged(Engine::EventHandlerId id) = 0;
    virtual void Register(Judgement::JudgeTypes grade) = 0;
    // Sets the combo and the maximum to the count of notes passed before a restart.
    virtual void Restore(int count) = 0;
};

}  // namespace Lumivane::Gameplay
