/*
 * Gives each tap kind a fixed name as static text that callers must not free.
 */
#include "prefabs/offset_calibration/TapKind.h"

namespace Lumivane::Prefabs::Settings {

const char* ToString(TapKind kind) {
    switch (kind) {
        case TapKind::Ignored:
            return "Ignored";
        case TapKind::Preparation:
            return "Preparation";
        case TapKind::Measured:
            return "Measured";
        case TapKind::Repeated:
            return "Repeated";
    }
    // Reached only by values outside the enumeration, such as a cast 7.
    return "Ignored";
}

}  // namespace Lumivane::Prefabs::Settings
