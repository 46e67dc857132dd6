/*
 * Draws each badge as a function of pixel position: signed distances give the shapes, coverage
 * turns them into alpha, and layers are laid over one another from the fill up to the letters.
 * Lettering fits a word's distance field into a box and is built once per picture, outside the
 * paint function, which then samples it for every pixel. The shapes use coordinates centred on the
 * picture, whereas the lettering takes pixels from the bottom-left corner, so both sets appear in
 * the paint functions.
 */
#include "tools/menu_art/BadgeArt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/support/WordField.h"

namespace Tools {
namespace {

constexpr Rgba kWhite{1.0f, 1.0f, 1.0f, 1.0f};

Rgba FromBytes(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
}

// A word placed in a box of the picture: centred on (centre_x, centre_y) and scaled to fit
// max_width by max_height, all in pixels.
class Lettering {
  public:
    // The smaller of the two ratios keeps the word's proportions and makes it fit in both
    // directions.
    Lettering(Engine::Font& font,
              std::u32string_view word,
              float centre_x,
              float centre_y,
              float max_width,
              float max_height)
        : field_(font, word),
          scale_(std::min(max_width / static_cast<float>(field_.Width()),
                          max_height / static_cast<float>(field_.Height()))),
          centre_x_(centre_x),
          centre_y_(centre_y) {}

    // Coverage of the letters at a pixel centre (y up) and of a soft shadow around them.
    float Coverage(float x, float y) const {
        // The field's distance is positive inside the letters. The spread and the scale turn it
        // into picture pixels, so the edge blends over one pixel: 0.25 pixels outside the outline
        // gives a coverage of 0.25.
        return Clamp01(0.5f + Distance(x, y) * static_cast<float>(Engine::FontFace::kSpread) * scale_);
    }
    // Without the conversion to pixels the fade takes the field's whole range: full at the outline
    // and inside, gone where the distance reaches -1.
    float Halo(float x, float y) const { return Clamp01(1.0f + Distance(x, y)); }

  private:
    float Distance(float x, float y) const {
        // Undoes the placement, from picture pixels back to field pixels, with the word's centre
        // landing on the field's centre.
        const float fx = (x - centre_x_) / scale_ + field_.Width() * 0.5f;
        // The subtraction is reversed because y grows upwards in the picture and downwards in the
        // field.
        const float fy = (centre_y_ - y) / scale_ + field_.Height() * 0.5f;
        return field_.At(fx, fy);
    }

    // Must stay declared before scale_: members are initialised in this order, and the scale is
    // computed from the field's size.
    WordField field_;
    float scale_;
    float centre_x_;
    float centre_y_;
};

struct Rank {
    const char* file;
    std::u32string word;
    Rgba colour;
    // The plus ranks and the two top ranks get a second, golden rim.
    bool double_rim;
};

// Distance in pixels from a regular hexagon with a flat top, centred at the origin.
float Hexagon(float x, float y, float radius) {
    constexpr float kCos30 = 0.8660254f;
    const float ax = std::fabs(x);
    const float ay = std::fabs(y);
    // The larger of the distances to the flat side and to the slanted side, with symmetry covering
    // the rest. For radius 100 the sides lie 86.6 from the centre, and both the corner (100, 0)
    // and the point (0, 86.6) give 0.
    return std::max(ay * 1.0f, ax * kCos30 + ay * 0.5f) - radius * kCos30;
}

MenuPicture RankBadge(Engine::Font& font, const Rank& rank) {
    constexpr float kSize = static_cast<float>(BadgeArt::kRankSize);
    // With y upwards, 0.47 sets the word slightly below the middle, at 120.3 of 256 pixels.
    const Lettering letters(font, rank.word, kSize * 0.5f, kSize * 0.47f, kSize * 0.62f, kSize * 0.5f);
    const Rgba deep = Lerp(rank.colour, {0.05f, 0.05f, 0.1f, 1.0f}, 0.55f);
    const Rgba gold = FromBytes(255, 214, 102);
    return MenuPicture::Draw(
        std::filesystem::path("Lumivane") / "Ranks" / rank.file, BadgeArt::kRankSize, BadgeArt::kRankSize,
        [&](float u, float v) {
            const float x = (u - 0.5f) * kSize;
            const float y = (v - 0.5f) * kSize;
            const float d = Hexagon(x, y, kSize * 0.46f);
            Rgba colour = WithAlpha(Lerp(deep, rank.colour, Smooth(-90.0f, 60.0f, y)), Cover(d));
            // A white band where d runs from -12 to -6, so 6 pixels wide and wholly inside the
            // hexagon. The golden one below runs from -20 to -16 and leaves a gap of 4 pixels.
            colour = Over(colour, kWhite, Cover(std::fabs(d + 9.0f) - 3.0f));
            if (rank.double_rim)
                colour = Over(colour, gold, Cover(std::fabs(d + 18.0f) - 2.0f));
            const float px = u * kSize;
            const float py = v * kSize;
            // The shadow is cut at the hexagon's edge, otherwise it would darken the transparent
            // ground around the badge.
            colour = Over(colour, {0.0f, 0.0f, 0.0f, 0.45f}, letters.Halo(px, py) * (d < 0.0f ? 1.0f : 0.0f));
            return Over(colour, kWhite, letters.Coverage(px, py));
        });
}

MenuPicture Label(Engine::Font& font, const char* file, std::u32string_view name, Rgba colour) {
    constexpr float kWidth = static_cast<float>(BadgeArt::kLabelWidth);
    constexpr float kHeight = static_cast<float>(BadgeArt::kLabelHeight);
    // The name fills the left part; the number is drawn over the darker right end by its label.
    const Lettering letters(font, name, kWidth * 0.36f, kHeight * 0.5f, kWidth * 0.58f, kHeight * 0.5f);
    // The darker end begins 230.4 pixels from the left, while the name's box stops at 208, so the
    // two do not meet.
    const Rgba dark = Lerp(colour, {0.0f, 0.0f, 0.0f, 1.0f}, 0.45f);
    return MenuPicture::Draw(std::filesystem::path("Lumivane") / "DifficultyLabels" / file,
                             BadgeArt::kLabelWidth, BadgeArt::kLabelHeight, [&](float u, float v) {
                                 const float x = (u - 0.5f) * kWidth;
                                 const float y = (v - 0.5f) * kHeight;
                                 // The corner radius equals the half height, 39 pixels, which
                                 // makes both ends half circles. The one pixel taken off each side
                                 // leaves room for the smoothed edge.
                                 const float d = RoundedBox(x, y, kWidth * 0.5f - 1.0f, kHeight * 0.5f - 1.0f,
                                                            kHeight * 0.5f - 1.0f);
                                 Rgba fill = Lerp(colour, dark, Smooth(kWidth * 0.22f, kWidth * 0.26f, x));
                                 // A sheen that starts at the middle and reaches 18% white at the
                                 // top.
                                 fill = Lerp(fill, kWhite, 0.18f * Smooth(0.0f, kHeight * 0.5f, y));
                                 Rgba out = WithAlpha(fill, Cover(d));
                                 out = Over(out, kWhite, 0.8f * Cover(std::fabs(d + 4.0f) - 1.5f));
                                 return Over(out, kWhite, letters.Coverage(u * kWidth, v * kHeight));
                             });
}

}  // namespace

std::vector<MenuPicture> BadgeArt::Ranks(Engine::Font& font) {
    const std::vector<Rank> ranks{
        {"rank-d.png", U"D", FromBytes(120, 120, 130), false},
        {"rank-c.png", U"C", FromBytes(176, 120, 72), false},
        {"rank-b.png", U"B", FromBytes(72, 168, 110), false},
        {"rank-b-plus.png", U"B+", FromBytes(72, 190, 150), true},
        {"rank-a.png", U"A", FromBytes(64, 132, 220), false},
        {"rank-a-plus.png", U"A+", FromBytes(90, 160, 255), true},
        {"rank-s.png", U"S", FromBytes(216, 170, 40), false},
        {"rank-s-plus.png", U"S+", FromBytes(240, 196, 60), true},
        {"rank-aleph.png", U"\u2135", FromBytes(150, 90, 230), true},
        {"rank-aleph-plus.png", U"\u2135+", FromBytes(200, 110, 255), true},
    };
    std::vector<MenuPicture> pictures;
    for (const Rank& rank : ranks)
        pictures.push_back(RankBadge(font, rank));
    return pictures;
}

std::vector<MenuPicture> BadgeArt::DifficultyLabels(Engine::Font& font) {
    // The glow colours the difficulty texts use.
    std::vector<MenuPicture> pictures;
    pictures.push_back(Label(font, "illusion.png", U"ILLUSION", FromBytes(57, 130, 213)));
    pictures.push_back(Label(font, "reality.png", U"REALITY", FromBytes(216, 182, 0)));
    pictures.push_back(Label(font, "veritas.png", U"VERITAS", FromBytes(207, 50, 20)));
    pictures.push_back(Label(font, "insane.png", U"INSANE", FromBytes(138, 68, 68)));
    return pictures;
}

}  // namespace Tools
