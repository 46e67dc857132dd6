// lumivane-png-check FILE [LEFT TOP RIGHT BOTTOM]: counts the distinct colours of a PNG inside a
// region given as fractions of its width and height from the top-left corner (the whole image by
// default), prints the count and exits 0 when there are at least two, 1 for a flat region and 2
// when the file or the arguments cannot be used.

#include <charconv>
#include <cmath>
#include <cstdio>
#include <exception>
#include <string_view>
#include <unordered_set>

#include "engine/render/PngImage.h"

namespace {

constexpr int kUsageError = 2;

bool ParseFraction(std::string_view text, double& value) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size() && value >= 0.0 &&
           value <= 1.0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]) == "--help") {
        std::puts(
            "Usage: lumivane-png-check FILE [LEFT TOP RIGHT BOTTOM]\n\n"
            "Counts the distinct colours of FILE inside the region (fractions of the width and height from "
            "the\n"
            "top-left corner; default the whole image). Exit code 0 for two or more colours, 1 for a flat\n"
            "region, 2 for a file or arguments that cannot be used.");
        return 0;
    }
    double region[4] = {0.0, 0.0, 1.0, 1.0};
    if (argc != 2 && argc != 6) {
        std::fputs("lumivane-png-check: expected FILE [LEFT TOP RIGHT BOTTOM]; see --help\n", stderr);
        return kUsageError;
    }
    for (int i = 2; i < argc; ++i) {
        if (!ParseFraction(argv[i], region[i - 2])) {
            std::fprintf(stderr, "lumivane-png-check: '%s' is not a fraction from 0 to 1\n", argv[i]);
            return kUsageError;
        }
    }
    Engine::PngImage image;
    try {
        image = Engine::PngImage::Read(argv[1]);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "lumivane-png-check: %s: %s\n", argv[1], failure.what());
        return kUsageError;
    }
    const int left = static_cast<int>(std::floor(region[0] * image.width));
    const int right = static_cast<int>(std::ceil(region[2] * image.width));
    // Rows are held bottom first.
    const int bottom = image.height - static_cast<int>(std::ceil(region[3] * image.height));
    const int top = image.height - static_cast<int>(std::floor(region[1] * image.height));
    if (left >= right || bottom >= top) {
        std::fputs("lumivane-png-check: the region is empty\n", stderr);
        return kUsageError;
    }
    std::unordered_set<std::uint32_t> colours;
    for (int y = bottom; y < top; ++y) {
        for (int x = left; x < right; ++x)
            colours.insert(image.pixels[static_cast<std::size_t>(y) * image.width + x].Packed());
    }
    std::printf("%zu colours\n", colours.size());
    return colours.size() >= 2 ? 0 : 1;
}
