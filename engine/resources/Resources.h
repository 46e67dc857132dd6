#pragma once
// Built-in resources loaded by path: a text or an audio clip under the application's content root,
// named without extension ("test/2"). A text must carry a known text extension, a clip a sound
// file's. Paths that climb out of the root (a ".." part or an absolute path) find nothing.
// Assets of a package folder are found by location through its manifest.json instead, never by
// joining the location into a path. Main thread only.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class AudioClip;
class Sprite;

class Resources {
  public:
    static void SetRoot(std::string root) { root_ = std::move(root); }
    static const std::string& Root() { return root_; }
    // The folder of files that ship as they are and are read as plain files (videos, the
    // localisation table): "StreamingAssets" under the content root.
    static std::filesystem::path StreamingAssetsPath() {
        return std::filesystem::path(root_) / "StreamingAssets";
    }
    // The file's text, or none when no file with a text extension is there.
    static std::optional<std::string> LoadText(std::string_view path);
    // The decoded clip, or null when no sound file is there.
    static std::shared_ptr<AudioClip> LoadAudioClip(std::string_view path);
    // The file that the package's manifest names for the location, when the entry has that kind
    // and the file stays inside the package folder; else empty.
    static std::string PackageFile(std::string_view package,
                                   std::string_view location,
                                   std::string_view kind);

    // A sprite over the whole of the package's Texture2D entry at the location (pivot at its
    // centre, 100 pixels per unit), for scene data that draws built-in pictures; null when the
    // package lists no such texture or its PNG cannot be read.
    static Sprite* LoadPackageSprite(std::string_view package, std::string_view location);

  private:
    // The first existing file of root/path + one of the extensions, or empty.
    static std::string Find(std::string_view path, std::initializer_list<std::string_view> extensions);

    static inline std::string root_ = "content";
};

}  // namespace Engine
