#pragma once

// Small asset files and package folders in a temporary content root, for the suites of the
// package layer and the code that loads through it: a text, a silent WAV, a tiny PNG, and a
// manifest written from a list of entries and stamped with its content hash as the build does.
// The root is removed with the object.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include "engine/math/Color32.h"
#include "engine/render/PngImage.h"
#include "engine/resources/PackageManifest.h"

namespace Lumivane::Testing {

// A mono 16-bit WAV of silence at 44.1 kHz.
inline void WriteSilentWav(const std::filesystem::path& path, std::uint32_t frames = 4410) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + frames * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(44100);
    u32(88200);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(frames * 2);
    const std::vector<char> silence(frames * 2, 0);
    out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
}

struct PackageEntry {
    std::string location;
    std::string kind;
    std::string file;  // Empty: the entry names no file.
};

class PackageFolder {
  public:
    PackageFolder() {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = std::filesystem::temp_directory_path() / ("lumivane-packages-" + std::to_string(::getpid()) +
                                                          "-" + test->test_suite_name() + "-" + test->name());
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
    }
    ~PackageFolder() { std::filesystem::remove_all(root_); }
    PackageFolder(const PackageFolder&) = delete;
    PackageFolder& operator=(const PackageFolder&) = delete;

    const std::filesystem::path& Root() const { return root_; }
    std::filesystem::path Folder(const std::string& package) const { return root_ / package; }

    void WriteText(const std::string& package, const std::string& file, const std::string& text) const {
        const std::filesystem::path path = Folder(package) / file;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    void WriteWav(const std::string& package, const std::string& file) const {
        WriteSilentWav(Folder(package) / file);
    }
    // A width x height picture of one colour.
    void WritePng(const std::string& package, const std::string& file, int width, int height) const {
        const std::filesystem::path path = Folder(package) / file;
        std::filesystem::create_directories(path.parent_path());
        const std::vector<Engine::Color32> pixels(static_cast<std::size_t>(width * height),
                                                  Engine::Color32{200, 40, 90, 255});
        Engine::PngImage::Write(path, width, height, pixels);
    }
    // Writes the manifest; stamped with the version the build would write unless a version is
    // given (an empty one leaves the field out).
    void WriteManifest(const std::string& package,
                       const std::vector<PackageEntry>& entries,
                       const std::string* version = nullptr) const {
        nlohmann::json json{{"package", package}, {"entries", nlohmann::json::array()}};
        for (const PackageEntry& entry : entries) {
            nlohmann::json item{{"location", entry.location}, {"kind", entry.kind}};
            if (!entry.file.empty())
                item["file"] = entry.file;
            json["entries"].push_back(item);
        }
        std::filesystem::create_directories(Folder(package));
        const std::filesystem::path path = Folder(package) / Engine::PackageManifest::kFileName;
        std::ofstream(path) << json.dump(2);
        const std::string stamp =
            version ? *version : Engine::PackageManifest::Read(Folder(package)).ComputeVersion();
        if (!stamp.empty())
            json["version"] = stamp;
        std::ofstream(path) << json.dump(2);
    }

  private:
    std::filesystem::path root_;
};

}  // namespace Lumivane::Testing
