/*
 * Computes each texture pixel by pixel from distances: to the centre for the spark, to a circle
 * for the ring, and to the letter outlines for the words. The sheets share one tile scheme, in
 * which t runs from 0 to 1 over four tiles and drives size, rise and fade. Shape goes into alpha,
 * while the colour stays unmultiplied. One font, loaded at the start of DrawAll, serves all the
 * words.
 */
#include "tools/note_atlas/ParticleTextures.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string_view>

#include "engine/text/Font.h"
#include "tools/support/Rgba.h"
#include "tools/support/WordField.h"

namespace Tools {
namespace {

struct Rgb {
    float r, g, b;
};

Engine::Color32 Pixel(Rgb colour, float alpha) {
    return ToColor32({colour.r, colour.g, colour.b, alpha});
}

// A white glow: a bright core in a soft halo, fading to nothing at the edge.
ParticleTexture Spark() {
    constexpr int kSize = 64;
    ParticleTexture texture{"Particles/spark.png", kSize, kSize, {}};
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Pixel centres map to -1..1 across the texture, so r is 0 in the middle and 1 where
            // the circle touches the sides.
            const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2.0f - 1.0f;
            const float r = std::sqrt(dx * dx + dy * dy);
            // The Gaussian alone would still be about 0.002 at r = 1 and never reach zero; the
            // linear factor brings it to exactly 0 there and keeps the corners empty.
            const float halo = std::exp(-r * r * 6.0f) * Clamp01(1.0f - r);
            const float core = std::exp(-r * r * 60.0f);
            // Near the centre the sum is about 1.75, so the clamp gives the core a small, fully
            // opaque middle.
            texture.pixels.push_back(Pixel({1.0f, 1.0f, 1.0f}, Clamp01(halo * 0.8f + core)));
        }
    }
    return texture;
}

// Four tiles (left to right from the top row) of a ring that widens, thins and fades.
ParticleTexture Ring() {
    constexpr int kTile = 128;
    ParticleTexture texture{"Particles/ring.png", kTile * 2, kTile * 2, {}};
    // Sized up front because the tiles are written by index, starting with the top row, which lies
    // last in memory.
    texture.pixels.resize(static_cast<std::size_t>(texture.width) * texture.height);
    for (int tile = 0; tile < 4; ++tile) {
        const float t = static_cast<float>(tile) / 3.0f;
        // Over the tiles the radius goes 0.45, 0.6, 0.75, 0.9 and the alpha falls from 1 to 0.3.
        // The last ring is thin enough (0.04) to have all but vanished at the tile's side, 0.1
        // further out, so it does not bleed into its neighbour.
        const float radius = 0.45f + 0.45f * t;
        const float thickness = 0.09f - 0.05f * t;
        const float alpha = 1.0f - 0.7f * t;
        const int left = (tile % 2) * kTile;
        // Rows are stored bottom first, so tiles 0 and 1 start at row 128 and tiles 2 and 3 at row
        // 0.
        const int bottom = (1 - tile / 2) * kTile;
        for (int y = 0; y < kTile; ++y) {
            for (int x = 0; x < kTile; ++x) {
                const float dx = (static_cast<float>(x) + 0.5f) / kTile * 2.0f - 1.0f;
                const float dy = (static_cast<float>(y) + 0.5f) / kTile * 2.0f - 1.0f;
                const float off = std::fabs(std::sqrt(dx * dx + dy * dy) - radius);
                const float band = std::exp(-(off * off) / (thickness * thickness));
                const std::size_t at = static_cast<std::size_t>(bottom + y) * texture.width + left + x;
                texture.pixels[at] = Pixel({1.0f, 1.0f, 1.0f}, band * alpha);
            }
        }
    }
    return texture;
}

// Four tiles of the word in its colour over a glow: full, then rising and fading out.
ParticleTexture JudgeWord(Engine::Font& font, std::u32string_view word, std::string file, Rgb colour) {
    constexpr int kTile = 256;
    const WordField field(font, word);
    // Sample pixels to texture pixels: the word fills most of the tile's width.
    const float scale = std::min(0.86f * kTile / static_cast<float>(field.Width()),
                                 0.4f * kTile / static_cast<float>(field.Height()));
    // Turns a field distance into texture pixels, so the coverage below ramps over one texture
    // pixel at the outline whatever the word's scale.
    const float spread_pixels = static_cast<float>(Engine::FontFace::kSpread) * scale;
    ParticleTexture texture{std::move(file), kTile * 2, kTile * 2, {}};
    texture.pixels.resize(static_cast<std::size_t>(texture.width) * texture.height);
    // The letters are the grade's colour moved 55% towards white, which sets them off from the
    // glow in the plain colour.
    const Rgb face{0.55f + 0.45f * colour.r, 0.55f + 0.45f * colour.g, 0.55f + 0.45f * colour.b};
    for (int tile = 0; tile < 4; ++tile) {
        const float t = static_cast<float>(tile) / 3.0f;
        // Gives 1, 1, about 0.67 and 0.35 for the four tiles.
        const float alpha = tile < 2 ? 1.0f : 1.0f - 0.65f * (t - 0.33f) / 0.67f;
        const float rise = 10.0f * t;
        const int left = (tile % 2) * kTile;
        const int bottom = (1 - tile / 2) * kTile;
        for (int y = 0; y < kTile; ++y) {
            for (int x = 0; x < kTile; ++x) {
                // Field coordinates, top row first, centred in the tile.
                const float fx = (static_cast<float>(x) + 0.5f - kTile * 0.5f) / scale + field.Width() * 0.5f;
                // The field counts rows downwards and the texture upwards, hence the minus on y.
                // Adding rise moves the word up, by 10 pixels in the last tile.
                const float fy =
                    (kTile * 0.5f + rise - static_cast<float>(y) - 0.5f) / scale + field.Height() * 0.5f;
                // The word is smaller than its tile, so this also samples points outside the
                // field, negative ones included.
                const float d = field.At(fx, fy);
                const float coverage = Clamp01(0.5f + d * spread_pixels);
                const float glow = Clamp01(1.0f + d) * 0.55f;
                // Letter over glow with straight alpha: mix is the letter's share of the result.
                // On the outline d = 0 gives coverage 0.5 and glow 0.55, so a = 0.775 and mix is
                // about 0.65. Where both are 0 the test avoids dividing by zero.
                const float a = coverage + glow * (1.0f - coverage);
                const float mix = a > 0.0f ? coverage / a : 0.0f;
                const Rgb rgb{colour.r + (face.r - colour.r) * mix, colour.g + (face.g - colour.g) * mix,
                              colour.b + (face.b - colour.b) * mix};
                const std::size_t at = static_cast<std::size_t>(bottom + y) * texture.width + left + x;
                texture.pixels[at] = Pixel(rgb, a * alpha);
            }
        }
    }
    return texture;
}

}  // namespace

std::vector<ParticleTexture> ParticleTextures::DrawAll() {
    std::unique_ptr<Engine::Font> font = Engine::Font::Load("Judgement", "sans:bold");
    // Checked before anything is drawn, so a missing face yields no partial list.
    if (font == nullptr)
        throw std::runtime_error("no bold sans face for the judgement words");
    std::vector<ParticleTexture> textures;
    textures.push_back(Spark());
    textures.push_back(Ring());
    textures.push_back(JudgeWord(*font, U"PRECISE", "Particles/judge-precise.png", {1.0f, 0.82f, 0.35f}));
    textures.push_back(JudgeWord(*font, U"ERRATIC", "Particles/judge-erratic.png", {0.4f, 0.9f, 1.0f}));
    textures.push_back(JudgeWord(*font, U"ASTRAY", "Particles/judge-astray.png", {0.75f, 0.55f, 1.0f}));
    textures.push_back(JudgeWord(*font, U"ERROR", "Particles/judge-error.png", {1.0f, 0.32f, 0.36f}));
    return textures;
}

}  // namespace Tools
