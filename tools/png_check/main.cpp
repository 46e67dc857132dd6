// lumivane-png-check FILE [--differs OTHER] [LEFT TOP RIGHT BOTTOM]: counts the distinct colours of a
// PNG inside a region given as fractions of its width and height from the top-left corner (the
// whole image by default), prints the count and exits 0 when there are at least two, 1 for a flat
// region and 2 when the files or the arguments cannot be used. With --differs it compares the
// region with the same region of OTHER instead: 0 when some pixel differs (or the sizes do), 1 when
// they are the same.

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
            "Usage: lumivane-png-check FILE [--differs OTHER.png] [LEFT TOP RIGHT BOTTOM]\n\n"
            "Counts the distinct colours of FILE inside the region (fractions of the width and height from "
            "the\n"
            "top-left corner; default the whole image). Exit code 0 for two or more colours, 1 for a flat\n"
            "region, 2 for a file or arguments that cannot be used.\n"
            "With --differs, compares the region of FILE with that of OTHER.png: exit code 0 when some "
            "pixel\n"
            "differs (or the sizes do), 1 when the regions are the same.");
        return 0;
    }
    double region[4] = {0.0, 0.0, 1.0, 1.0};
    const char* other_file = nullptr;
    int first_fraction = 2;
    if (argc >= 4 && std::string_view(argv[2]) == "--differs") {
        other_file = argv[3];
        first_fraction = 4;
    }
    if (argc != first_fraction && argc != first_fraction + 4) {
        std::fputs(
            "lumivane-png-check: expected FILE [--differs OTHER.png] [LEFT TOP RIGHT BOTTOM]; see --help\n",
            stderr);
        return kUsageError;
    }
    for (int i = first_fraction; i < argc; ++i) {
        if (!ParseFraction(argv[i], region[i - first_fraction])) {
            std::fprintf(stderr, "lumivane-png-check: '%s' is not a fraction from 0 to 1\n", argv[i]);
            return kUsageError;
        }
    }
    Engine::PngImage image;
    Engine::PngImage other;
    const char* reading = argv[1];
    try {
        image = Engine::PngImage::Read(reading);
        if (other_file != nullptr) {
            reading = other_file;
            other = Engine::PngImage::Read(reading);
        }
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "lumivane-png-check: %s: %s\n", reading, failure.what());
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
    if (other_file != nullptr) {
        if (other.width != image.width || other.height != image.height) {
            std::printf("sizes differ: %dx%d and %dx%d\n", image.width, image.height, other.width,
                        other.height);
            return 0;
        }
        std::size_t differing = 0;
        for (int y = bottom; y < top; ++y) {
            for (int x = left; x < right; ++x) {
                const std::size_t at = static_cast<std::size_t>(y) * image.width + x;
                differing += image.pixels[at].Packed() != other.pixels[at].Packed() ? 1 : 0;
            }
        }
        std::printf("%zu pixels differ\n", differing);
        return differing > 0 ? 0 : 1;
    }
    std::unordered_set<std::uint32_t> colours;
    for (int y = bottom; y < top; ++y) {
        for (int x = left; x < right; ++x)
            colours.insert(image.pixels[static_cast<std::size_t>(y) * image.width + x].Packed());
    }
    std::printf("%zu colours\n", colours.size());
    return colours.size() >= 2 ? 0 : 1;
}
