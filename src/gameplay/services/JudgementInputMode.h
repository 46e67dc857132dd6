#pragma once

// Who judges the notes of a play: the automatic player or the player's touches. Plain value; any
// thread.

namespace Lumivane::Gameplay::Judgement {

enum class JudgementInputMode : int {
    // Every note is judged perfectly at its time.
    Auto = 0,
    Touch = 1,
};

}  // namespace Lumivane::Gameplay::Judgement
