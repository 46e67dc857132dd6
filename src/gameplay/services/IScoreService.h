#pragma once

// Score (0 to 1,000,000), accuracy and health (0 to 1), the counts per grade and the judgement
// records of a play. Main thread only.

#include <functional>
#include <vector>

#include "engine/base/Event.h"
#include "gameplay/notes/JudgeTypes.h"
#include "gameplay/services/JudgementNoteType.h"
#include "gameplay/services/JudgementRecord.h"

namespace Lumivane::Gameplay {

class IScoreService {
  public:
    using IntHandler = std::function<void(int)>;
    using FloatHandler = std::function<void(float)>;
    using JudgementRecord = Score::JudgementRecord;
    using JudgementNoteType = Score::JudgementNoteType;

    virtual ~IScoreService() = default;

    virtual int Score() const = 0;
    virtual float Accuracy() const = 0;
    virtual float Health() const = 0;
    // Judgements a whole play makes.
    virtual int Total() const = 0;
    virtual int Judged() const = 0;
    virtual int Precise() const = 0;
    virtual int Erratic() const = 0;
    virtual int Astray() const = 0;
    virtual int Error() const = 0;
    // In judgement order; readers must not keep it past the next reset.
    virtual const std::vector<JudgementRecord>& Records() const = 0;
    virtual Engine::EventHandlerId AddScoreChanged(IntHandler handler) = 0;
    virtual void RemoveScoreChanged(Engine::EventHandlerId id) = 0;
    virtual Engine::EventHandlerId AddAccuracyChanged(FloatHandler handler) = 0;
    virtual void RemoveAccuracyChanged(Engine::EventHandlerId id) = 0;
    virtual Engine::EventHandlerId AddHealthChanged(FloatHandler handler) = 0;
    virtual void RemoveHealthChanged(Engine::EventHandlerId id) = 0;
    virtual void RecordJudgement(Judgement::JudgeTypes grade,
                                 int note_time_ms,
                                 int offset_ms,
                                 JudgementNoteType kind) = 0;
    // Starts counting again; the notes already judged before a restart count as Precise.
    virtual void Reset(int already_judged) = 0;
};

}  // namespace Lumivane::Gameplay
