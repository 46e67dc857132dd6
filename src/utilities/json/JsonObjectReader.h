#pragma once

// Reads the properties of one JSON object the way the metadata entities are read: keys match
// without regard to letter case, unknown keys are ignored, an absent key (or a null one) leaves
// the property at its default, and a value that cannot be converted is a JsonReaderException
// naming the asset and the field path. Lists never hold nulls. Not for writing JSON. Any thread;
// the reader only looks at the object it was given.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Lumivane::Utilities::Json {

class JsonObjectReader {
  public:
    // Throws when the value is not an object.
    JsonObjectReader(const nlohmann::json& object, std::string asset, std::string path);

    // Parses the whole text; a syntax error becomes a JsonReaderException of the asset.
    static nlohmann::json ParseText(std::string_view text, std::string_view asset);

    const std::string& Asset() const { return asset_; }
    // The path of a key of this object ("levels[2].id"); the key alone at the root.
    std::string PathOf(std::string_view key) const;

    std::optional<std::string> OptionalText(std::string_view key) const;
    // Empty when absent.
    std::string Text(std::string_view key) const;
    std::int32_t Int32(std::string_view key, std::int32_t fallback = 0) const;
    std::optional<std::int32_t> OptionalInt32(std::string_view key) const;
    float Float(std::string_view key, float fallback = 0.0f) const;
    std::optional<float> OptionalFloat(std::string_view key) const;
    // An enum whose members are 0, 1, ... in the order of names: the member name in any letter
    // case, or the integer value of a declared member.
    std::int32_t EnumByName(std::string_view key,
                            std::string_view type_name,
                            std::span<const std::string_view> names) const;
    std::optional<std::vector<std::string>> TextList(std::string_view key) const;
    std::optional<std::vector<float>> FloatArray(std::string_view key) const;

    // A list of objects, each read by read_item through a reader whose path is "key[i]".
    template <typename T>
    std::optional<std::vector<T>> ObjectList(
        std::string_view key,
        const std::function<T(const JsonObjectReader&)>& read_item) const {
        if (FindNonNull(key) == nullptr)
            return std::nullopt;
        std::vector<T> items;
        VisitList(key, [&](const nlohmann::json& item, const std::string& path) {
            items.push_back(read_item(JsonObjectReader(item, asset_, path)));
        });
        return items;
    }
    // An object property read by read_object, or none when absent or null.
    template <typename T>
    std::optional<T> Object(std::string_view key,
                            const std::function<T(const JsonObjectReader&)>& read_object) const {
        const nlohmann::json* value = FindNonNull(key);
        if (value == nullptr)
            return std::nullopt;
        return read_object(JsonObjectReader(*value, asset_, PathOf(key)));
    }

    [[noreturn]] void Fail(const std::string& path, std::string_view message) const;

  private:
    const nlohmann::json* Find(std::string_view key) const;
    const nlohmann::json* FindNonNull(std::string_view key) const;
    // Calls visit for every item of a list property (an error for anything but a list, or a
    // null item); nothing when absent or null.
    void VisitList(std::string_view key,
                   const std::function<void(const nlohmann::json&, const std::string&)>& visit) const;

    const nlohmann::json& object_;
    std::string asset_;
    std::string path_;
};

}  // namespace Lumivane::Utilities::Json
