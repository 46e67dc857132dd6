#pragma once

// Where an AudioClip's sample data stands. Loading is reported while a decode is under way.

namespace Engine {

enum class AudioClipLoadState { Unloaded, Loading, Loaded, Failed };

}  // namespace Engine
