#pragma once

// One asset of one package, by location, with T its type (Engine::TextAsset, Engine::Sprite,
// Engine::AudioClip, Engine::ObjectTemplate, or a game data asset with its Engine::AssetTraits).
// See AssetReferenceBase for loading and releasing. Asset() is valid until the reference
// releases or switches. Main thread only.

#include "utilities/assets/AssetReferenceBase.h"

namespace Lumivane::Utilities::Assets {

template <typename T>
class AssetReference : public AssetReferenceBase {
  public:
    explicit AssetReference(std::string location = {},
                            std::shared_ptr<Engine::AssetPackage> package = nullptr)
        : AssetReferenceBase(std::move(location), std::move(package), Engine::AssetType::Of<T>()) {}

    // The asset, or null (with "Asset is null : <location>" logged) while none is loaded.
    T* Asset() const { return static_cast<T*>(AssetObject().get()); }
    // As Asset, for holders that keep a shared pointer (audio sources keep their clip).
    std::shared_ptr<T> SharedAsset() const { return std::static_pointer_cast<T>(AssetObject()); }
};

}  // namespace Lumivane::Utilities::Assets
