#include "prefabs/UiSelectSound.h"

namespace Lumivane::Prefabs {

void UiSelectSound::Play() {
    if (for_testing_)
        for_testing_();
}

}  // namespace Lumivane::Prefabs
