/*
 * Loads the engine's four asset kinds in two stages, joined by a std::any. What Decode stores must
 * be exactly the type its Finish casts to; a mismatch throws, and AssetLoadJob::Complete turns
 * that into a failed load. The deleter of the pointer Finish returns decides what freeing the
 * asset means for that kind.
 */
#include "engine/packages/AssetTraits.h"

#include <fstream>
#include <sstream>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/base/Exceptions.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/core/WeakHandle.h"
#include "engine/packages/TextAsset.h"
#include "engine/render/PngImage.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace Engine {
namespace {

// Kinds that read a file call this first, so an entry without one fails with a clear reason
// instead of a read error.
void RequireFile(const std::filesystem::path& file, std::string_view location) {
    if (file.empty())
        throw InvalidDataException("The manifest entry \"" + std::string(location) + "\" names no file.");
}

}  // namespace

std::any AssetTraits<TextAsset>::Decode(const std::filesystem::path& file, std::string_view location) {
    RequireFile(file, location);
    // Binary mode keeps the bytes as they are, without line-end translation.
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    if (!stream || !(text << stream.rdbuf()))
        throw InvalidDataException("The file of \"" + std::string(location) + "\" cannot be read.");
    return text.str();
}

std::shared_ptr<TextAsset> AssetTraits<TextAsset>::Finish(std::any& decoded, std::string_view location) {
    // Moves the text out of decoded, so Finish can be run only once on the same data.
    return std::make_shared<TextAsset>(std::string(location),
                                       std::any_cast<std::string&&>(std::move(decoded)));
}

std::any AssetTraits<AudioClip>::Decode(const std::filesystem::path& file, std::string_view location) {
    RequireFile(file, location);
    std::shared_ptr<AudioClip> clip = AudioClip::FromFile(file.string(), true);
    if (!clip || clip->LoadState() != AudioClipLoadState::Loaded)
        throw InvalidDataException("The file of \"" + std::string(location) + "\" cannot be read as sound.");
    return clip;
}

std::shared_ptr<AudioClip> AssetTraits<AudioClip>::Finish(std::any& decoded, std::string_view) {
    std::shared_ptr<AudioClip> clip = std::any_cast<std::shared_ptr<AudioClip>>(decoded);
    // Freed with its last handle for everyone who still points at it, as an unloaded asset is.
    return std::shared_ptr<AudioClip>(clip.get(), [clip](AudioClip*) { clip->Destroy(); });
}

std::any AssetTraits<Sprite>::Decode(const std::filesystem::path& file, std::string_view location) {
    RequireFile(file, location);
    return PngImage::Read(file);
}

std::shared_ptr<Sprite> AssetTraits<Sprite>::Finish(std::any& decoded, std::string_view location) {
    // A reference avoids copying the pixels and is valid only while decoded is left unchanged.
    const PngImage& image = std::any_cast<const PngImage&>(decoded);
    Texture2D& texture = Texture2D::Create(location, image.width, image.height);
    texture.SetPixels(image.pixels);
    texture.Apply();
    // The rectangle spans the whole picture: a 64 by 32 image gives {0, 0, 64, 32}.
    Sprite& sprite = Sprite::Create(
        location, &texture, {0.0f, 0.0f, static_cast<float>(image.width), static_cast<float>(image.height)},
        {0.5f, 0.5f});
    // The sprite and its texture are objects of the store; weak handles keep the deleter safe
    // when the store freed them first (at shutdown).
    const WeakHandle<Texture2D> texture_handle(texture);
    return std::shared_ptr<Sprite>(&sprite,
                                   [sprite_handle = WeakHandle<Sprite>(sprite), texture_handle](Sprite*) {
                                       // The sprite goes before the texture it was created with,
                                       // so it never outlives that texture here. Each is looked up
                                       // separately, since one may already be gone while the other
                                       // is alive.
                                       if (Sprite* alive = sprite_handle.Get())
                                           Object::DestroyImmediate(*alive);
                                       if (Texture2D* alive = texture_handle.Get())
                                           Object::DestroyImmediate(*alive);
                                   });
}

// There is no file to read, so the empty result is expected and Finish ignores it. The lookup
// waits for Finish, which runs on the main thread.
std::any AssetTraits<ObjectTemplate>::Decode(const std::filesystem::path&, std::string_view) {
    return {};
}

std::shared_ptr<ObjectTemplate> AssetTraits<ObjectTemplate>::Finish(std::any&, std::string_view location) {
    const ObjectTemplate* found = TemplateRegistry::Find(location);
    if (found == nullptr)
        throw InvalidDataException("No object template is registered at \"" + std::string(location) + "\".");
    // The registry owns its templates for the whole run.
    return std::shared_ptr<ObjectTemplate>(const_cast<ObjectTemplate*>(found), [](ObjectTemplate*) {});
}

}  // namespace Engine
