/*
 * Finds assets under root_ by two routes. Find probes root_/path with a list of extensions for
 * loose texts and clips, while PackageFile looks the location up in the package's manifest. Both
 * report a miss as an empty string, which the loaders turn into null or nullopt. The manifest is
 * read again on every package lookup that passes the folder check.
 */
#include "engine/resources/Resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/audio/AudioClip.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/PackageManifest.h"

namespace Engine {

std::string Resources::PackageFile(std::string_view package,
                                   std::string_view location,
                                   std::string_view kind) {
    const std::filesystem::path folder{std::string(package)};
    if (!PackageManifest::StaysInside(folder))
        return {};
    try {
        const PackageManifest manifest = PackageManifest::Read(std::filesystem::path(root_) / folder);
        const PackageManifestEntry* entry = manifest.Find(location);
        // The kind must match exactly: asking for a "Texture2D" where the manifest lists a
        // "SpriteAtlas" finds nothing.
        if (entry == nullptr || entry->kind != kind)
            return {};
        return entry->file.string();
    } catch (const InvalidDataException&) {
        // A missing or malformed manifest looks the same to the caller as a missing entry.
        return {};
    }
}

Sprite* Resources::LoadPackageSprite(std::string_view package, std::string_view location) {
    const std::string file = PackageFile(package, location, "Texture2D");
    if (file.empty())
        return nullptr;
    try {
        Texture2D& texture = Texture2D::LoadPng(location, file);
        return &Sprite::Create(
            location, &texture,
            Rect(0.0f, 0.0f, static_cast<float>(texture.Width()), static_cast<float>(texture.Height())),
            {0.5f, 0.5f});
    } catch (const std::exception& failure) {
        Log::Warning("The picture \"" + std::string(location) + "\" cannot be read: " + failure.what());
        return nullptr;
    }
}

std::string Resources::Find(std::string_view path, std::initializer_list<std::string_view> extensions) {
    const std::filesystem::path relative{std::string(path)};
    if (!PackageManifest::StaysInside(relative))
        return {};
    // The order is a priority: with both 2.txt and 2.json present, LoadText gets 2.txt.
    for (std::string_view extension : extensions) {
        std::filesystem::path candidate = std::filesystem::path(root_) / relative;
        // += appends without a separator and keeps dots already in the name, so "test/2" becomes
        // "content/test/2.txt" under the default root.
        candidate += std::string(extension);
        // With an error code, a failed query counts as no file instead of throwing.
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
    // An empty file gives an empty text, not nullopt.
    return text.str();
}

std::shared_ptr<AudioClip> Resources::LoadAudioClip(std::string_view path) {
    const std::string file = Find(path, {".wav", ".ogg", ".flac"});
    if (file.empty())
        return nullptr;
    return AudioClip::FromFile(file, true);
}

}  // namespace Engine
