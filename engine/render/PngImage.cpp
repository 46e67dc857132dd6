/*
 * Converts between PNG files and vectors of RGBA pixels through libpng's simplified API. Read
 * learns the size from the header, allocates the pixels and decodes into them; Write checks the
 * size, opens the file itself and encodes from the caller's span. Both turn libpng's failures into
 * exceptions.
 */
#include "engine/render/PngImage.h"

#include <png.h>

#include <cstdio>
#include <memory>

#include "engine/base/Exceptions.h"

namespace Engine {
namespace {

// unique_ptr calls this only for a non-null pointer, so a failed fopen never reaches fclose.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

PngImage PngImage::Read(const std::filesystem::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0)
        throw InvalidDataException("Cannot read the PNG file '" + path.string() + "'.");
    image.format = PNG_FORMAT_RGBA;
    PngImage result;
    result.width = static_cast<int>(image.width);
    result.height = static_cast<int>(image.height);
    // The cast makes the product a size_t; 50000 x 50000 would overflow an int.
    result.pixels.resize(static_cast<std::size_t>(result.width) * result.height);
    // A negative row stride makes libpng store the last row first, which is bottom-up order.
    const png_int_32 stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    if (png_image_finish_read(&image, nullptr, result.pixels.data(), stride, nullptr) == 0) {
        png_image_free(&image);
        throw InvalidDataException("Cannot decode the PNG file '" + path.string() + "'.");
    }
    return result;
}

void PngImage::Write(const std::filesystem::path& path,
                     int width,
                     int height,
                     std::span<const Color32> pixels) {
    // Checked before the file is opened, because mode "wb" empties an existing file. A 4 x 2 image
    // needs exactly 8 pixels.
    if (width < 1 || height < 1 || pixels.size() != static_cast<std::size_t>(width) * height)
        throw ArgumentException("The pixels do not match the image size.", "pixels");
    File file(std::fopen(path.c_str(), "wb"));
    if (file == nullptr)
        throw InvalidDataException("Cannot write the PNG file '" + path.string() + "'.");
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    // A width of 4 gives a stride of 16 components, negated to -16, so the span's first row
    // becomes the file's last.
    const png_int_32 stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    if (png_image_write_to_stdio(&image, file.get(), 0, pixels.data(), stride, nullptr) == 0)
        throw InvalidDataException("Cannot encode the PNG file '" + path.string() + "'.");
}

}  // namespace Engine
