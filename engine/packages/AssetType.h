#pragma once

// What a package needs to know to load one type of asset: the manifest kind that type is stored
// as, how its file is decoded (on a worker: plain data only, no scene objects) and how the decoded
// data becomes the asset (on the main thread). Made from AssetTraits<T> by AssetType::Of<T>(), one
// object per type, so types compare by address. Immutable; any thread.

#include <any>
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/packages/AssetTraits.h"

namespace Engine {

class AssetType {
  public:
    // Throws (any exception, its text becomes the load's error) when the file cannot be decoded.
    using Decoder = std::any (*)(const std::filesystem::path& file, std::string_view location);
    // Null, or a throw, fails the load.
    using Finisher = std::shared_ptr<void> (*)(std::any& decoded, std::string_view location);

    template <typename T>
    static const AssetType& Of() {
        static const AssetType type(AssetTraits<T>::kKind, &DecodeAs<T>, &FinishAs<T>);
        return type;
    }

    AssetType(const AssetType&) = delete;
    AssetType& operator=(const AssetType&) = delete;

    std::string_view Kind() const { return kind_; }
    std::any Decode(const std::filesystem::path& file, std::string_view location) const {
        return decode_(file, location);
    }
    std::shared_ptr<void> Finish(std::any& decoded, std::string_view location) const {
        return finish_(decoded, location);
    }

  private:
    AssetType(std::string_view kind, Decoder decode, Finisher finish)
        : kind_(kind), decode_(decode), finish_(finish) {}

    template <typename T>
    static std::any DecodeAs(const std::filesystem::path& file, std::string_view location) {
        return AssetTraits<T>::Decode(file, location);
    }
    template <typename T>
    static std::shared_ptr<void> FinishAs(std::any& decoded, std::string_view location) {
        return std::static_pointer_cast<void>(AssetTraits<T>::Finish(decoded, location));
    }

    std::string_view kind_;
    Decoder decode_;
    Finisher finish_;
};

}  // namespace Engine
