#pragma once

// The container format a fetch decodes an audio download as, chosen from the URL's extension.

namespace Plugins::Tervox::Audio {

enum class AudioType { Unknown, OggVorbis, Wav, Mpeg };

}  // namespace Plugins::Tervox::Audio
