#include "tools/note_atlas/NoteSprites.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "tools/support/Rgba.h"

namespace Tools {
namespace {

constexpr Rgba kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Rgba kCyan{0.30f, 0.85f, 1.0f, 1.0f};
constexpr Rgba kLightCyan{0.62f, 0.96f, 1.0f, 1.0f};
constexpr Rgba kPink{1.0f, 0.46f, 0.74f, 1.0f};
constexpr Rgba kViolet{0.66f, 0.50f, 1.0f, 1.0f};
// Slides lie on tracks of any colour, so they are drawn pale.
constexpr Rgba kLavender{0.88f, 0.84f, 1.0f, 1.0f};

// (x, y) is the pixel centre relative to the picture's centre, in pixels.
using Painter = std::function<Rgba(float x, float y)>;

NoteSprite Draw(std::string name,
                int width,
                int height,
                Engine::Vector2 pivot,
                Engine::Vector4 border,
                const Painter& paint) {
    NoteSprite sprite{std::move(name), width, height, pivot, border, 100.0f, {}};
    sprite.pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const float x = static_cast<float>(column) + 0.5f - static_cast<float>(width) * 0.5f;
            const float y = static_cast<float>(row) + 0.5f - static_cast<float>(height) * 0.5f;
            const Rgba c = paint(x, y);
            sprite.pixels.push_back(ToColor32(c));
        }
    }
    return sprite;
}

// A solid note head: a rounded bar with a light core and a white rim.
Painter NoteHead(float half_width, float half_height, Rgba fill, Rgba core, float rim) {
    return [=](float x, float y) {
        const float radius = std::min(half_height, 28.0f);
        const float d = RoundedBox(x, y, half_width - 1.0f, half_height - 1.0f, radius);
        const float centre = 1.0f - Clamp01(std::fabs(y) / (half_height - rim));
        Rgba colour = Lerp(fill, core, centre * centre);
        colour = Over(colour, kWhite, Smooth(-rim - 1.0f, -rim + 1.0f, d));
        return WithAlpha(colour, Cover(d));
    };
}

// A catch: a pale gold bar inside a dark amber edge, so it shows on a gold track too.
Painter CatchHead(float half_width, float half_height) {
    const Painter head = NoteHead(half_width - 4.0f, half_height - 4.0f, {1.0f, 0.9f, 0.5f, 1.0f},
                                  {1.0f, 0.98f, 0.85f, 1.0f}, 3.0f);
    return [=](float x, float y) {
        const float d = RoundedBox(x, y, half_width - 1.0f, half_height - 1.0f, half_height - 1.0f);
        const Rgba edge = WithAlpha({0.35f, 0.18f, 0.0f, 1.0f}, 0.9f * Cover(d));
        return Over(edge, head(x, y), 1.0f);
    };
}

// A profile across a stretched strip: brighter edges of edge_width pixels around a
// translucent middle; the same in every row, so stretching along the strip shows no seam.
Painter Strip(float half_width, Rgba colour, float middle_alpha, float edge_width) {
    return [=](float x, float) {
        const float from_edge = half_width - std::fabs(x);
        const float edge = 1.0f - Smooth(edge_width * 0.5f, edge_width, from_edge);
        const Rgba tint = Lerp(colour, kWhite, 0.6f * edge);
        return WithAlpha(tint, middle_alpha + (0.95f - middle_alpha) * edge);
    };
}

// A glowing line along the strip: a white core fading out sideways.
Painter LineCore(float half_width, Rgba glow) {
    return [=](float x, float) {
        const float t = std::fabs(x) / half_width;
        const float core = 1.0f - Smooth(0.15f, 0.35f, t);
        const float halo = (1.0f - Smooth(0.2f, 1.0f, t)) * 0.6f;
        const Rgba colour = Lerp(glow, kWhite, core);
        return WithAlpha(colour, std::max(core, halo));
    };
}

// The fill of a flick link (sides and line alike): pink deepening towards +y, so a flip shows
// which way a side faces, and a white rim where the signed distance to the outline nears 0.
Rgba LinkFill(float y, float half_height, float distance) {
    Rgba colour = Lerp(kPink, kWhite, 0.25f * (0.5f - y / (2.0f * half_height)));
    colour = Over(WithAlpha(colour, 0.82f), kWhite, Smooth(-8.0f, -5.0f, distance));
    return WithAlpha(colour, colour.a * Cover(distance));
}

// One side of a flick link: a block open towards +x, where the link line joins it edge to edge
// (a side 2.55 units wide at 1.5 units per lane meets a line of (lanes - 1) * 3 + 0.45).
Painter LinkSide(float half_width, float half_height) {
    return [=](float x, float y) {
        const float d = RoundedBox(x - 40.0f, y, half_width + 40.0f - 1.0f, half_height - 1.0f, 36.0f);
        return LinkFill(y, half_height, d);
    };
}

// The line between the two sides: the same fill, open at both ends.
Painter LinkLine(float half_height) {
    return [=](float, float y) { return LinkFill(y, half_height, std::fabs(y) - half_height + 1.0f); };
}

// The flick end: a link side open towards -x with an arrow pointing to +x.
Painter FlickEnd(float half_width, float half_height) {
    const Painter side = LinkSide(half_width, half_height);
    return [=](float x, float y) {
        Rgba colour = side(-x, y);
        // Chevron: two strokes meeting at a point to the right of the centre.
        const float tip_x = 55.0f;
        const float along = tip_x - x;
        const float stroke = std::fabs(std::fabs(y) - along * 0.9f);
        const float arrow = along >= -6.0f && along <= 120.0f ? Cover(stroke * 0.74f - 14.0f) : 0.0f;
        return Over(colour, kWhite, arrow * Smooth(-10.0f, 0.0f, along));
    };
}

// A flat node of a slide: a rounded plate with a white rim and a darker middle band.
Painter SlidePlate(float half_width, float half_height, float rim, float alpha) {
    return [=](float x, float y) {
        const float d = RoundedBox(x, y, half_width - 1.0f, half_height - 1.0f, half_height * 0.8f);
        Rgba colour = Lerp(kViolet, kLavender, 1.0f - std::fabs(y) / half_height);
        colour = Over(WithAlpha(colour, alpha), kWhite, Smooth(-rim - 1.0f, -rim + 1.0f, d));
        return WithAlpha(colour, colour.a * Cover(d));
    };
}

// The hold ending: a pink cap with a chevron pointing along +y (away from the judge line).
Painter HookCap(float half_width, float half_height) {
    const Painter head = NoteHead(half_width, half_height, kPink, {1.0f, 0.78f, 0.9f, 1.0f}, 6.0f);
    return [=](float x, float y) {
        const Rgba colour = head(x, y);
        const float stroke = std::fabs((y + 14.0f) - (28.0f - std::fabs(x) * 0.6f));
        const float chevron = std::fabs(x) < 46.0f ? Cover(stroke - 5.0f) : 0.0f;
        return Over(colour, kWhite, chevron * colour.a);
    };
}

// The judge line of a track: a bright bar whose ends round off inside the slice border.
Painter JudgeLine(float half_width, float half_height) {
    return [=](float x, float y) {
        const float d = RoundedBox(x, y, half_width - 1.0f, half_height - 1.0f, half_height - 1.0f);
        const float core = 1.0f - Smooth(3.0f, 6.0f, std::fabs(y));
        const float glow = (1.0f - Smooth(0.0f, half_height, std::fabs(y))) * 0.7f;
        return WithAlpha(kWhite, std::max(core, glow) * Cover(d));
    };
}

}  // namespace

std::vector<NoteSprite> NoteSprites::DrawAll() {
    const Engine::Vector2 centre{0.5f, 0.5f};
    const Engine::Vector2 near_edge{0.5f, 0.0f};
    std::vector<NoteSprite> sprites;
    sprites.push_back(Draw("LaneTap", 260, 90, centre, {}, NoteHead(130.0f, 45.0f, kCyan, kLightCyan, 6.0f)));
    sprites.push_back(
        Draw("TrackTap", 256, 80, centre, {}, NoteHead(128.0f, 40.0f, kLightCyan, kWhite, 5.0f)));
    sprites.push_back(Draw("Catch", 565, 44, centre, {}, CatchHead(282.5f, 22.0f)));
    sprites.push_back(Draw("Track", 64, 16, near_edge, {}, Strip(32.0f, kWhite, 0.42f, 5.0f)));
    sprites.push_back(
        Draw("TrackJudgeLine", 96, 28, centre, {24.0f, 0.0f, 24.0f, 0.0f}, JudgeLine(48.0f, 14.0f)));
    sprites.push_back(Draw("HookBody", 250, 16, near_edge, {}, Strip(125.0f, kPink, 0.38f, 10.0f)));
    sprites.push_back(Draw("HookLine", 100, 16, near_edge, {}, LineCore(50.0f, kPink)));
    sprites.push_back(Draw("HookNode", 260, 104, centre, {}, HookCap(130.0f, 52.0f)));
    sprites.push_back(Draw("HookLink", 255, 250, centre, {}, LinkSide(127.5f, 125.0f)));
    sprites.push_back(Draw("HookFlickEnd", 255, 250, centre, {}, FlickEnd(127.5f, 125.0f)));
    sprites.push_back(Draw("HookLinkLine", 64, 250, centre, {}, LinkLine(125.0f)));
    sprites.push_back(Draw("SlideBody", 128, 16, near_edge, {}, Strip(64.0f, kLavender, 0.4f, 8.0f)));
    sprites.push_back(Draw("SlideLine", 64, 16, near_edge, {}, LineCore(32.0f, kViolet)));
    sprites.push_back(Draw("SlideNodeTip", 257, 80, centre, {}, SlidePlate(128.5f, 40.0f, 6.0f, 0.95f)));
    sprites.push_back(Draw("SlideNodeMid", 284, 50, centre, {}, SlidePlate(142.0f, 25.0f, 5.0f, 0.9f)));
    return sprites;
}

}  // namespace Tools
