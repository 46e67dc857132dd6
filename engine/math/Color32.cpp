/*
 * Converts colours channel by channel, alpha treated like the rest; byte 51 becomes 51 / 255 =
 * 0.2.
 */
#include "engine/math/Color32.h"

#include "engine/base/Mathf.h"

namespace Engine {

Color32 Color32::FromColor(Color color) {
    return {Mathf::ChannelToByte(color.r), Mathf::ChannelToByte(color.g), Mathf::ChannelToByte(color.b),
            Mathf::ChannelToByte(color.a)};
}

Color Color32::ToColor() const {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

}  // namespace Engine
