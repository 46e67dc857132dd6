/*
 * Builds figures from a few signed distances that are negative inside a shape: the minimum of two
 * joins them, the maximum keeps what they share, and a negated distance cuts one out of the other.
 * Each picture starts with a faint or transparent layer and lays the others over it, so the order
 * of the statements decides what hides what. The measures are pixels of fixed picture sizes, so
 * changing a size means changing the numbers too.
 */
#include "tools/menu_art/FigureArt.h"

#include <algorithm>
#include <cmath>

namespace Tools {
namespace {

constexpr Rgba kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Rgba kCyan{0.30f, 0.85f, 1.0f, 1.0f};

// Distance in pixels from a circle.
float Circle(float x, float y, float cx, float cy, float radius) {
    return std::hypot(x - cx, y - cy) - radius;
}

// Distance in pixels from a trapezoid centred on x = 0 between two heights, with the given half
// widths at its bottom and its top (a cloak, a body).
float Trapezoid(float x, float y, float bottom, float top, float bottom_half, float top_half) {
    // Clamping keeps the end widths above and below the shape. The top must be higher than the
    // bottom, or the division fails. For the body at y = 370, t is 0.5 and the half width 142.5.
    const float t = Clamp01((y - bottom) / (top - bottom));
    const float half = bottom_half + (top_half - bottom_half) * t;
    // The side term is measured horizontally, so beside a slanted edge it is somewhat larger than
    // the true distance.
    return std::max(std::fabs(x) - half, std::max(bottom - y, y - top));
}

// The light also serves as a factor for x in Portrait, so its sign picks the side and its size the
// strength.
struct Character {
    const char* file;
    Rgba cloak;
    Rgba hair;
    // Hair drawn long (below the shoulders) or short.
    bool long_hair;
    // Which side the light comes from: -1 left, 1 right.
    float light;
};

MenuPicture Portrait(const Character& character) {
    constexpr float kWidth = static_cast<float>(FigureArt::kPortraitWidth);
    constexpr float kHeight = static_cast<float>(FigureArt::kPortraitHeight);
    const Rgba skin{0.96f, 0.86f, 0.78f, 1.0f};
    const Rgba shade{0.12f, 0.1f, 0.18f, 1.0f};
    return MenuPicture::Draw(
        std::filesystem::path("Lumivane") / "Characters" / character.file, FigureArt::kPortraitWidth,
        FigureArt::kPortraitHeight, [&](float u, float v) {
            // x is 0 on the figure's axis, but y counts from the picture's bottom edge, so the
            // heights below are plain pixel rows out of 1024.
            const float x = (u - 0.5f) * kWidth;
            const float y = v * kHeight;
            const float head = Circle(x, y, 0.0f, 800.0f, 78.0f);
            const float neck = Trapezoid(x, y, 660.0f, 740.0f, 26.0f, 22.0f);
            const float body = Trapezoid(x, y, 60.0f, 680.0f, 190.0f, 95.0f);
            const float hair_back = character.long_hair
                                        ? std::min(Circle(x, y, 0.0f, 815.0f, 96.0f),
                                                   Trapezoid(x, y, 560.0f, 820.0f, 120.0f, 96.0f))
                                        : Circle(x, y, 0.0f, 818.0f, 92.0f);
            // Keeps only the part of the circle above y = 805, which gives the fringe a straight
            // lower edge.
            const float fringe = std::max(Circle(x, y, 0.0f, 830.0f, 86.0f), 805.0f - y);
            // The outline of all parts together, used for the glow and the rim light so that
            // neither follows the seams between the parts. The fringe can be left out because it
            // is clipped to the head when painted.
            const float figure = std::min(std::min(std::min(head, neck), body), hair_back);
            // A glow around the whole figure, in the cloak's colour.
            Rgba colour = WithAlpha(
                character.cloak, 0.45f * (1.0f - Smooth(0.0f, 40.0f, figure)) * Smooth(-2.0f, 0.0f, figure));
            // The back hair goes on first, so that the cloak, neck and face cover its middle.
            colour = Over(colour, character.hair, Cover(hair_back));
            // The cloak darkens away from the light.
            const float lit = Clamp01(0.5f + 0.5f * character.light * x / 190.0f);
            colour =
                Over(colour, Lerp(Lerp(character.cloak, shade, 0.55f), character.cloak, lit), Cover(body));
            // Cuts the body out of the neck, which reaches down to 660 while the cloak's top is at
            // 680. The one pixel of overlap keeps a seam from showing between them.
            colour = Over(colour, Lerp(skin, kWhite, 0.3f * lit), Cover(std::max(neck, -body - 1.0f)));
            colour = Over(colour, Lerp(Lerp(skin, shade, 0.2f), skin, lit), Cover(head));
            // The maximum with the head stops the fringe from spilling over the face's outline.
            colour = Over(colour, character.hair, Cover(std::max(fringe, head)));
            // A clasp of light on the chest and a rim light on the lit side.
            colour = Over(colour, kWhite, Cover(Circle(x, y, 0.0f, 560.0f, 14.0f)));
            // A band from 1 to 5 pixels inside the outline. Its strength grows from the axis to
            // full at 60 pixels towards the light and is clamped to 0 on the other side.
            const float rim = Cover(std::fabs(figure + 3.0f) - 2.0f) * Clamp01(character.light * x / 60.0f);
            return Over(colour, kWhite, 0.8f * rim);
        });
}

MenuPicture Arrow() {
    return MenuPicture::Draw(
        std::filesystem::path("Lumivane") / "Tutorial" / "arrow.png", 128, 128, [](float u, float v) {
            const float x = (u - 0.5f) * 128.0f;
            const float y = (v - 0.5f) * 128.0f;
            // Pointing down: a head below a shaft.
            const float head = std::max(std::fabs(x) * 0.9f + y * 0.6f - 24.0f, -y - 50.0f);
            // 24 pixels wide, from y = -6 to y = 54, and overlapping the head so that the joined
            // shape has no gap.
            const float shaft = std::max(std::fabs(x) - 12.0f, std::fabs(y - 24.0f) - 30.0f);
            const float d = std::min(head, shaft);
            // The glow ends 10 pixels outside the shape. Above the shaft that is y = 64, exactly
            // the picture's edge, so a longer glow would be cut off there.
            Rgba colour = WithAlpha(kCyan, 0.6f * (1.0f - Smooth(0.0f, 10.0f, d)));
            return Over(colour, kWhite, Cover(d));
        });
}

MenuPicture Hand() {
    return MenuPicture::Draw(std::filesystem::path("Lumivane") / "Tutorial" / "hand.png", 128, 128,
                             [](float u, float v) {
                                 // Scaled to pixels, so the radii can be read directly: a disc of
                                 // 16, a ring from 31 to 37 and a fainter one from 50 to 54,
                                 // inside the 64 available.
                                 const float r = std::hypot(u - 0.5f, v - 0.5f) * 128.0f;
                                 Rgba colour = WithAlpha(kWhite, Cover(r - 16.0f));
                                 colour = Over(colour, kCyan, 0.8f * Cover(std::fabs(r - 34.0f) - 3.0f));
                                 return Over(colour, kCyan, 0.45f * Cover(std::fabs(r - 52.0f) - 2.0f));
                             });
}

MenuPicture Frame() {
    return MenuPicture::Draw(std::filesystem::path("Lumivane") / "Tutorial" / "frame.png", 256, 128,
                             [](float u, float v) {
                                 const float x = (u - 0.5f) * 256.0f;
                                 const float y = (v - 0.5f) * 128.0f;
                                 // The box stays 4 pixels clear of each edge, and the cyan band
                                 // below reaches 2 pixels beyond it, so nothing is cut.
                                 const float d = RoundedBox(x, y, 124.0f, 60.0f, 18.0f);
                                 Rgba colour = WithAlpha(kCyan, 0.5f * Cover(std::fabs(d + 4.0f) - 6.0f));
                                 // The white line covers d from -6 to -2, the middle of the cyan
                                 // band from -10 to 2, which leaves 4 pixels of cyan on both
                                 // sides.
                                 return Over(colour, kWhite, Cover(std::fabs(d + 4.0f) - 2.0f));
                             });
}

}  // namespace

std::vector<MenuPicture> FigureArt::Portraits() {
    const std::vector<Character> characters{
        {"aster.png", {0.95f, 0.62f, 0.25f, 1.0f}, {0.35f, 0.2f, 0.12f, 1.0f}, false, -1.0f},
        {"corvin.png", {0.22f, 0.55f, 0.85f, 1.0f}, {0.12f, 0.12f, 0.2f, 1.0f}, false, 1.0f},
        {"lyra.png", {0.8f, 0.35f, 0.75f, 1.0f}, {0.92f, 0.88f, 0.96f, 1.0f}, true, -1.0f},
    };
    std::vector<MenuPicture> pictures;
    // The pictures come out in the order of the list above.
    for (const Character& character : characters)
        pictures.push_back(Portrait(character));
    return pictures;
}

std::vector<MenuPicture> FigureArt::TutorialMarkers() {
    return {Arrow(), Hand(), Frame()};
}

}  // namespace Tools
