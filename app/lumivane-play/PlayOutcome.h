#pragma once

// What a headless play ended with, read from its score and combo services before the play's scene
// goes: the figures and records that lumivane-play prints, and for a play on a song its chart-time
// length, where its clock stood and where it was paused. A value type.

#include <optional>
#include <vector>

#include "gameplay/services/IComboService.h"
#include "gameplay/services/IScoreService.h"

namespace Lumivane::App {

struct PlayOutcome {
    int score = 0;
    float accuracy = 0.0f;
    int max_combo = 0;
    int combo = 0;
    float health = 0.0f;
    int precise = 0;
    int erratic = 0;
    int astray = 0;
    int error = 0;
    int judgement_total = 0;
    int judged = 0;
    std::vector<Gameplay::Score::JudgementRecord> records;
    std::optional<int> duration_ms;
    std::optional<int> song_time_ms;
    // For a play paused through its menu: the chart time at which the menu opened, and the frames
    // from then until the song played again (none when it never did).
    std::optional<int> paused_at_ms;
    std::optional<int> paused_frames;

    static PlayOutcome Of(const Gameplay::IScoreService& score, const Gameplay::IComboService& combo) {
        PlayOutcome outcome;
        outcome.score = score.Score();
        outcome.accuracy = score.Accuracy();
        outcome.max_combo = combo.MaxCombo();
        outcome.combo = combo.Combo();
        outcome.health = score.Health();
        outcome.precise = score.Precise();
        outcome.erratic = score.Erratic();
        outcome.astray = score.Astray();
        outcome.error = score.Error();
        outcome.judgement_total = score.Total();
        outcome.judged = score.Judged();
        outcome.records = score.Records();
        return outcome;
    }
};

}  // namespace Lumivane::App
