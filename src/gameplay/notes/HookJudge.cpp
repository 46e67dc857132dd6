#include "gameplay/notes/HookJudge.h"

#include "gameplay/notes/HookChainState.h"
#include "gameplay/notes/HookNote.h"

namespace Lumivane::Gameplay::Notes {

void HookJudge::Restart() {
    last_time_ = std::numeric_limits<int>::min();
    flicked_ = false;
    if (hook_ != nullptr && hook_->ChainState() != nullptr) {
        hook_->ChainState()->SetAttachTime(0);
    }
}

}  // namespace Lumivane::Gameplay::Notes
