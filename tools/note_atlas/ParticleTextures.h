#pragma once

// The particle textures of the gameplay effects, drawn by code: a soft spark, a hit ring that
// widens and fades over a 2 × 2 sheet, and per judgement grade its word on a 2 × 2 sheet that
// rises and fades (the particle system plays a sheet's tiles over a particle's life). Each is
// white or in its grade's colour with straight alpha, so a particle's start colour tints it. The
// words are set in the bold sans face fontconfig names, from its signed distance fields, so a
// build on the same fonts draws the same pixels. Plain functions; any thread.

#include <string>
#include <vector>

#include "engine/math/Color32.h"

namespace Tools {

struct ParticleTexture {
    // Relative to the main package folder.
    std::string file;
    int width = 0;
    int height = 0;
    // Bottom row first, width * height entries.
    std::vector<Engine::Color32> pixels;
};

class ParticleTextures {
  public:
    // Throws std::runtime_error when no font face can be opened for the words.
    static std::vector<ParticleTexture> DrawAll();
};

}  // namespace Tools
