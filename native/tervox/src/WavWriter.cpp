/*
 * Open writes a header with zero sizes to reserve its 44 bytes, Write appends samples and counts
 * frames, and Close goes back to write the header again with the real sizes. Without an open file,
 * Write and Close do nothing.
 */
#include "WavWriter.h"

namespace tervox {
namespace {

// Shifts put the lowest byte first, as WAV requires, whatever the machine's byte order.
void Put32(std::FILE* file, std::uint32_t value) {
    const unsigned char bytes[4] = {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
                                    static_cast<unsigned char>(value >> 16),
                                    static_cast<unsigned char>(value >> 24)};
    std::fwrite(bytes, 1, 4, file);
}

void Put16(std::FILE* file, std::uint16_t value) {
    const unsigned char bytes[2] = {static_cast<unsigned char>(value),
                                    static_cast<unsigned char>(value >> 8)};
    std::fwrite(bytes, 1, 2, file);
}

}  // namespace

WavWriter::~WavWriter() {
    Close();
}

bool WavWriter::Open(const std::string& path, int sample_rate) {
    // Finishes a file still open, so its header gets its sizes before frames_ is reset.
    Close();
    file_ = std::fopen(path.c_str(), "wb");
    if (file_ == nullptr) {
        return false;
    }
    sample_rate_ = sample_rate;
    frames_ = 0;
    WriteHeader();
    return true;
}

void WavWriter::Write(const float* samples, int frames) {
    if (file_ == nullptr) {
        return;
    }
    static_assert(sizeof(float) == 4);
    // Little-endian machines only, which is every target of the game.
    std::fwrite(samples, sizeof(float) * 2, static_cast<std::size_t>(frames), file_);
    frames_ += static_cast<std::uint64_t>(frames);
}

void WavWriter::Close() {
    if (file_ == nullptr) {
        return;
    }
    std::fseek(file_, 0, SEEK_SET);
    WriteHeader();
    std::fclose(file_);
    file_ = nullptr;
}

void WavWriter::WriteHeader() {
    // Two 4-byte floats make 8 bytes a frame: 1000 frames give 8000.
    const std::uint32_t data_bytes = static_cast<std::uint32_t>(frames_ * 8);
    std::fwrite("RIFF", 1, 4, file_);
    // 36 is the rest of the header after this field, so those 1000 frames give 8036.
    Put32(file_, 36 + data_bytes);
    std::fwrite("WAVEfmt ", 1, 8, file_);
    Put32(file_, 16);
    Put16(file_, 3);  // IEEE float
    Put16(file_, 2);
    Put32(file_, static_cast<std::uint32_t>(sample_rate_));
    Put32(file_, static_cast<std::uint32_t>(sample_rate_) * 8);
    Put16(file_, 8);
    Put16(file_, 32);
    std::fwrite("data", 1, 4, file_);
    Put32(file_, data_bytes);
}

}  // namespace tervox
