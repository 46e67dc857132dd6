/*
 * Looks up properties of one JSON object, converts them to C++ values, and throws with the asset
 * and field path when a value does not fit. Lookups go through Find or FindNonNull; the second
 * treats null like an absent key, and the choice between them decides whether a null is an error.
 * Lists go through VisitList, which gives each item its own path. The reader holds a reference to
 * the object, so the JSON value must outlive it.
 */
#include "utilities/json/JsonObjectReader.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "utilities/json/JsonReaderException.h"

namespace Lumivane::Utilities::Json {
namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) {
            return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

std::string Describe(const nlohmann::json& value) {
    // Writes the value compactly on one line. Invalid UTF-8 is replaced, since the default handler
    // would throw its own exception while an error message is being built.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

JsonObjectReader::JsonObjectReader(const nlohmann::json& object, std::string asset, std::string path)
    : object_(object), asset_(std::move(asset)), path_(std::move(path)) {
    // Nested readers are checked here too: a number as the third item of "levels" fails with the
    // path "levels[2]".
    if (!object_.is_object())
        Fail(path_.empty() ? "(root)" : path_, "expected an object, found " + Describe(object_));
}

nlohmann::json JsonObjectReader::ParseText(std::string_view text, std::string_view asset) {
    try {
        // Only syntax errors are translated, and they carry no field path because no object has
        // been read yet.
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        throw JsonReaderException(std::string(asset) + ": " + error.what());
    }
}

std::string JsonObjectReader::PathOf(std::string_view key) const {
    // The path "levels[2]" and the key "id" give "levels[2].id".
    return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
}

void JsonObjectReader::Fail(const std::string& path, std::string_view message) const {
    throw JsonReaderException(asset_ + ": " + path + ": " + std::string(message));
}

// Goes through all keys because the library's own lookup is case-sensitive. The pointer refers
// into object_, and a null value is still returned as found.
const nlohmann::json* JsonObjectReader::Find(std::string_view key) const {
    const nlohmann::json* found = nullptr;
    // The last matching key wins, as a repeated key of a JSON object does.
    for (auto it = object_.begin(); it != object_.end(); ++it) {
        if (EqualsIgnoringCase(it.key(), key))
            found = &it.value();
    }
    return found;
}

const nlohmann::json* JsonObjectReader::FindNonNull(std::string_view key) const {
    const nlohmann::json* value = Find(key);
    return (value == nullptr || value->is_null()) ? nullptr : value;
}

std::optional<std::string> JsonObjectReader::OptionalText(std::string_view key) const {
    const nlohmann::json* value = FindNonNull(key);
    if (value == nullptr)
        return std::nullopt;
    if (value->is_string())
        return value->get<std::string>();
    // Numbers and booleans read as their JSON text, as a lenient reader turns them into text.
    if (value->is_number() || value->is_boolean())
        return Describe(*value);
    // Objects and arrays end here. Fail is declared noreturn, which is why no return follows.
    Fail(PathOf(key), "expected a text, found " + Describe(*value));
}

std::string JsonObjectReader::Text(std::string_view key) const {
    return OptionalText(key).value_or(std::string());
}

std::optional<std::int32_t> JsonObjectReader::OptionalInt32(std::string_view key) const {
    const nlohmann::json* value = FindNonNull(key);
    if (value == nullptr)
        return std::nullopt;
    if (value->is_number_integer()) {
        // The library keeps non-negative parsed integers as unsigned. Reading those as signed
        // would turn 18446744073709551615 into -1, which would pass the range check.
        const auto number = value->is_number_unsigned()
                                ? static_cast<long double>(value->get<std::uint64_t>())
                                : static_cast<long double>(value->get<std::int64_t>());
        // Compared in the wide type before narrowing: 2147483647 passes and 2147483648 fails.
        if (number >= std::numeric_limits<std::int32_t>::min() &&
            number <= std::numeric_limits<std::int32_t>::max())
            return static_cast<std::int32_t>(number);
        Fail(PathOf(key), "the number " + Describe(*value) + " does not fit a 32-bit integer");
    }
    if (value->is_number_float()) {
        const double number = value->get<double>();
        // A float without a fraction counts as an integer, so 3.0 gives 3 while 3.5 fails. The
        // range test must come before the cast, which is undefined for values outside the target
        // type.
        if (std::trunc(number) == number && number >= std::numeric_limits<std::int32_t>::min() &&
            number <= std::numeric_limits<std::int32_t>::max())
            return static_cast<std::int32_t>(number);
        Fail(PathOf(key), "expected an integer, found " + Describe(*value));
    }
    Fail(PathOf(key), "expected an integer, found " + Describe(*value));
}

std::int32_t JsonObjectReader::Int32(std::string_view key, std::int32_t fallback) const {
    // Uses Find so that null can be told from absent: an absent key gives the fallback, an
    // explicit null is an error. OptionalInt32 alone would give none for both.
    const nlohmann::json* value = Find(key);
    if (value != nullptr && value->is_null())
        Fail(PathOf(key), "expected an integer, found null");
    return OptionalInt32(key).value_or(fallback);
}

std::optional<float> JsonObjectReader::OptionalFloat(std::string_view key) const {
    const nlohmann::json* value = FindNonNull(key);
    if (value == nullptr)
        return std::nullopt;
    if (!value->is_number())
        Fail(PathOf(key), "expected a number, found " + Describe(*value));
    const double number = value->get<double>();
    // Checked before narrowing: 1e39 is a valid double but too large for a float. Values in range
    // are rounded to the nearest float precision.
    if (std::abs(number) > std::numeric_limits<float>::max())
        Fail(PathOf(key), "the number " + Describe(*value) + " does not fit a float");
    return static_cast<float>(number);
}

float JsonObjectReader::Float(std::string_view key, float fallback) const {
    // As in Int32, only an absent key gives the fallback; null fails.
    const nlohmann::json* value = Find(key);
    if (value != nullptr && value->is_null())
        Fail(PathOf(key), "expected a number, found null");
    return OptionalFloat(key).value_or(fallback);
}

std::int32_t JsonObjectReader::EnumByName(std::string_view key,
                                          std::string_view type_name,
                                          std::span<const std::string_view> names) const {
    // An absent key gives 0, the first member. A null is found here and fails at the end, as it is
    // neither a text nor an integer.
    const nlohmann::json* value = Find(key);
    if (value == nullptr)
        return 0;
    std::string members;
    for (const std::string_view name : names)
        members += (members.empty() ? "" : ", ") + std::string(name);
    // Built before the type is known, because each failing branch below reports the same message
    // with the list of members.
    const std::string not_member =
        Describe(*value) + " is not a member of " + std::string(type_name) + " (" + members + ")";
    if (value->is_string()) {
        const std::string text = value->get<std::string>();
        // The position in names is the enum value: with the names "Locked" and "Open", the text
        // "open" gives 1. A text such as "1" is compared as a name, not read as a number.
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (EqualsIgnoringCase(text, names[i]))
                return static_cast<std::int32_t>(i);
        }
        Fail(PathOf(key), not_member);
    }
    if (value->is_number_integer()) {
        // Only declared members: an integer outside them would make a value no code handles.
        const auto number = value->is_number_unsigned()
                                ? static_cast<long double>(value->get<std::uint64_t>())
                                : static_cast<long double>(value->get<std::int64_t>());
        // With two names, 0 and 1 pass while 2 and -1 fail. 1.0 does not get here, since it is
        // stored as a float.
        if (number >= 0 && number < static_cast<long double>(names.size()))
            return static_cast<std::int32_t>(number);
        Fail(PathOf(key), not_member);
    }
    Fail(PathOf(key), not_member);
}

void JsonObjectReader::VisitList(
    std::string_view key,
    const std::function<void(const nlohmann::json&, const std::string&)>& visit) const {
    const nlohmann::json* value = FindNonNull(key);
    if (value == nullptr)
        return;
    if (!value->is_array())
        Fail(PathOf(key), "expected a list, found " + Describe(*value));
    // Items are visited in order and checked one at a time, so those before a bad item have
    // already been passed to visit when the exception leaves.
    for (std::size_t i = 0; i < value->size(); ++i) {
        const std::string path = PathOf(key) + "[" + std::to_string(i) + "]";
        if ((*value)[i].is_null())
            Fail(path, "a list cannot hold null");
        visit((*value)[i], path);
    }
}

std::optional<std::vector<std::string>> JsonObjectReader::TextList(std::string_view key) const {
    // VisitList does nothing for an absent key and for an empty list alike, so this check keeps
    // them apart: none for the first, an empty vector for the second.
    if (FindNonNull(key) == nullptr)
        return std::nullopt;
    std::vector<std::string> texts;
    VisitList(key, [&](const nlohmann::json& item, const std::string& path) {
        // Stricter than OptionalText: numbers and booleans in the list are not turned into text.
        if (!item.is_string())
            Fail(path, "expected a text, found " + Describe(item));
        texts.push_back(item.get<std::string>());
    });
    return texts;
}

std::optional<std::vector<float>> JsonObjectReader::FloatArray(std::string_view key) const {
    if (FindNonNull(key) == nullptr)
        return std::nullopt;
    std::vector<float> numbers;
    VisitList(key, [&](const nlohmann::json& item, const std::string& path) {
        // The type is tested first because get<double> throws the library's own exception for a
        // text. A number too large for a float fails with the same message as a wrong type.
        if (!item.is_number() || std::abs(item.get<double>()) > std::numeric_limits<float>::max())
            Fail(path, "expected a number, found " + Describe(item));
        numbers.push_back(static_cast<float>(item.get<double>()));
    });
    return numbers;
}

}  // namespace Lumivane::Utilities::Json
