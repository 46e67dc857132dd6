// lumivane-png-diff A B [LIMIT]: compares two PNGs of the same size pixel by pixel, prints the
// largest difference in any channel, how many pixels differ at all and how many differ by more than
// LIMIT (default 2), and exits 0 when none does, 1 when some pixel does and 2 when a file or the
// arguments cannot be used.

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string_view>

#include "engine/render/PngImage.h"

namespace {

constexpr int kUsageError = 2;

int ChannelDifference(Engine::Color32 a, Engine::Color32 b) {
    const int channels[4] = {std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b),
                             std::abs(a.a - b.a)};
    int largest = 0;
    for (const int c : channels)
        largest = c > largest ? c : largest;
    return largest;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]) == "--help") {
        std::puts(
            "Usage: lumivane-png-diff A B [LIMIT]\n\n"
            "Compares two PNGs of one size and prints the largest channel difference, the number of pixels\n"
            "that differ and the number that differ by more than LIMIT (default 2). Exit code 0 when no "
            "pixel\n"
            "differs by more than LIMIT, 1 when one does, 2 for files or arguments that cannot be used.");
        return 0;
    }
    if (argc != 3 && argc != 4) {
        std::fputs("lumivane-png-diff: expected A B [LIMIT]; see --help\n", stderr);
        return kUsageError;
    }
    int limit = 2;
    if (argc == 4) {
        const std::string_view text(argv[3]);
        const auto result = std::from_chars(text.data(), text.data() + text.size(), limit);
        if (result.ec != std::errc() || result.ptr != text.data() + text.size() || limit < 0) {
            std::fprintf(stderr, "lumivane-png-diff: '%s' is not a channel difference\n", argv[3]);
            return kUsageError;
        }
    }
    Engine::PngImage images[2];
    for (int i = 0; i < 2; ++i) {
        try {
            images[i] = Engine::PngImage::Read(argv[1 + i]);
        } catch (const std::exception& failure) {
            std::fprintf(stderr, "lumivane-png-diff: %s: %s\n", argv[1 + i], failure.what());
            return kUsageError;
        }
    }
    if (images[0].width != images[1].width || images[0].height != images[1].height) {
        std::fprintf(stderr, "lumivane-png-diff: %dx%d and %dx%d differ in size\n", images[0].width,
                     images[0].height, images[1].width, images[1].height);
        return kUsageError;
    }
    int largest = 0;
    long differing = 0;
    long beyond = 0;
    for (std::size_t i = 0; i < images[0].pixels.size(); ++i) {
        const int difference = ChannelDifference(images[0].pixels[i], images[1].pixels[i]);
        largest = difference > largest ? difference : largest;
        differing += difference > 0 ? 1 : 0;
        beyond += difference > limit ? 1 : 0;
    }
    std::printf("largest channel difference %d, %ld pixels differ, %ld by more than %d\n", largest, differing,
                beyond, limit);
    return beyond == 0 ? 0 : 1;
}
