#pragma once

// How a package loads an asset of type T. A specialisation gives:
//   static constexpr std::string_view kKind;   the manifest kind of such assets
//   static std::any Decode(const std::filesystem::path& file, std::string_view location);
//       on a worker: reads and decodes the entry's file (empty for entries without one) into
//       plain data; throws with a reason when it cannot
//   static std::shared_ptr<T> Finish(std::any& decoded, std::string_view location);
//       on the main thread: makes the asset; when the last handle lets it go, the shared pointer's
//       deleter frees it (scene-store assets are destroyed, clips marked destroyed)
// The engine's kinds follow: "Text" (TextAsset), "AudioClip" (sound files libsndfile reads),
// "Sprite" (a PNG as one whole-picture sprite, pivot in the centre, 100 pixels per unit) and
// "ObjectTemplate" (a builder registered by location in TemplateRegistry, no file). Scenes are
// loaded with AssetPackage::LoadSceneAsync. Game code adds its own data assets the same way.

#include <any>
#include <filesystem>
#include <memory>
#include <string_view>

namespace Engine {

class AudioClip;
class ObjectTemplate;
class Sprite;
class TextAsset;

template <typename T>
struct AssetTraits;

template <>
struct AssetTraits<TextAsset> {
    static constexpr std::string_view kKind = "Text";
    static std::any Decode(const std::filesystem::path& file, std::string_view location);
    static std::shared_ptr<TextAsset> Finish(std::any& decoded, std::string_view location);
};

template <>
struct AssetTraits<AudioClip> {
    static constexpr std::string_view kKind = "AudioClip";
    static std::any Decode(const std::filesystem::path& file, std::string_view location);
    static std::shared_ptr<AudioClip> Finish(std::any& decoded, std::string_view location);
};

template <>
struct AssetTraits<Sprite> {
    static constexpr std::string_view kKind = "Sprite";
    static std::any Decode(const std::filesystem::path& file, std::string_view location);
    static std::shared_ptr<Sprite> Finish(std::any& decoded, std::string_view location);
};

template <>
struct AssetTraits<ObjectTemplate> {
    static constexpr std::string_view kKind = "ObjectTemplate";
    static std::any Decode(const std::filesystem::path& file, std::string_view location);
    static std::shared_ptr<ObjectTemplate> Finish(std::any& decoded, std::string_view location);
};

}  // namespace Engine
