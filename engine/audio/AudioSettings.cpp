/*
 * Reads the clock straight from the native mixer, caching nothing.
 */
#include "engine/audio/AudioSettings.h"

#include "tervox/TervoxCore.h"

namespace Engine {

double AudioSettings::DspTime() {
    return Tervox_GetOutputDSPTime();
}

}  // namespace Engine
