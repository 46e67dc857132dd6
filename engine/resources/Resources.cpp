#include "engine/resources/Resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"

namespace Engine {
namespace {

bool StaysInside(const std::filesystem::path& relative) {
    if (relative.empty() || relative.is_absolute() || relative.has_root_name())
        return false;
    for (const auto& part : relative)
        if (part == "..")
            return false;
    return true;
}

}  // namespace

std::string Resources::PackageFile(std::string_view package,
                                   std::string_view location,
                                   std::string_view kind) {
    const std::filesystem::path folder{std::string(package)};
    if (!StaysInside(folder))
        return {};
    const std::filesystem::path package_root = std::filesystem::path(root_) / folder;
    std::ifstream stream(package_root / "manifest.json");
    if (!stream)
        return {};
    const nlohmann::json manifest = nlohmann::json::parse(stream, nullptr, false);
    if (!manifest.is_object() || !manifest.contains("entries") || !manifest["entries"].is_array())
        return {};
    for (const nlohmann::json& entry : manifest["entries"]) {
        // A field that is missing or not a string reads as empty, so a bad entry matches nothing.
        const auto text = [&entry](const char* key) {
            const auto field = entry.is_object() ? entry.find(key) : entry.end();
            return field != entry.end() && field->is_string() ? field->get<std::string>() : std::string();
        };
        if (!entry.is_object() || text("location") != location || text("kind") != kind)
            continue;
        const std::filesystem::path file{text("file")};
        if (!StaysInside(file))
            return {};
        return (package_root / file).string();
    }
    return {};
}

std::string Resources::Find(std::string_view path, std::initializer_list<std::string_view> extensions) {
    const std::filesystem::path relative{std::string(path)};
    if (!StaysInside(relative))
        return {};
    for (std::string_view extension : extensions) {
        std::filesystem::path candidate = std::filesystem::path(root_) / relative;
        candidate += std::string(extension);
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error))
            return candidate.string();
    }
    return {};
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    const std::string file = Find(path, {".txt", ".chart", ".json"});
    if (file.empty())
        return std::nullopt;
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        return std::nullopt;
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

std::shared_ptr<AudioClip> Resources::LoadAudioClip(std::string_view path) {
    const std::string file = Find(path, {".wav", ".ogg", ".flac"});
    if (file.empty())
        return nullptr;
    return AudioClip::FromFile(file, true);
}

}  // namespace Engine
