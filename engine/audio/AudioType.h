#pragma once

// The container format a sound download is decoded as, chosen by whoever asks for it (the audio
// pool takes it from the URL's extension). Unknown accepts whatever the decoder recognises.

namespace Engine {

enum class AudioType { Unknown, OggVorbis, Wav, Mpeg };

}  // namespace Engine
