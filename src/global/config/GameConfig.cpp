/*
 * Builds the configuration in layers: empty values, then the JSON file, then command-line flags.
 * ForCommandLine picks the file and tells Load whether its absence is an error, which it is only
 * for a file the user named. Load accepts nothing it does not recognise, and its own checks report
 * through Fail, so each message carries the path.
 */
#include "global/config/GameConfig.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/base/Exceptions.h"

namespace Lumivane::GlobalManager {
namespace {

constexpr const char* kApplicationFolder = "lumivane";

[[noreturn]] void Fail(const std::filesystem::path& path, const std::string& what) {
    throw Engine::InvalidOperationException("Configuration file " + path.string() + ": " + what);
}

}  // namespace

std::optional<std::filesystem::path> GameConfig::DefaultPath() {
    const char* config_home = std::getenv("XDG_CONFIG_HOME");
    // An empty or relative value is not absolute, so it falls through to HOME as if unset.
    if (config_home != nullptr && std::filesystem::path(config_home).is_absolute())
        return std::filesystem::path(config_home) / kApplicationFolder / "config.json";
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0')
        return std::filesystem::path(home) / ".config" / kApplicationFolder / "config.json";
    return std::nullopt;
}

GameConfig GameConfig::Load(const std::filesystem::path& path, bool required) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        // A path that cannot even be checked (a symlink loop, a folder on it that may not be
        // searched) is not a missing file.
        std::error_code error;
        const bool exists = std::filesystem::exists(path, error);
        if (error)
            Fail(path, "cannot be checked: " + error.message());
        // Only a default file that truly does not exist yields an empty configuration. One that
        // exists but cannot be opened is an error even when not required, so its settings are not
        // silently dropped.
        if (!required && !exists)
            return {};
        Fail(path, "cannot be read");
    }
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // With exceptions off, a syntax error yields a discarded value, which lets Fail name the file.
    // An empty file ends up there too.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded())
        Fail(path, "is not valid JSON");
    if (!root.is_object())
        Fail(path, "must hold one JSON object");

    GameConfig config;
    // The table points at the members of this config, so a match writes straight into it:
    // "dataDir" fills data_dir.
    const std::pair<const char*, std::optional<std::string>*> keys[] = {
        {"dataDir", &config.data_dir},   {"contentRoot", &config.content_root},
        {"deviceId", &config.device_id}, {"accountUrl", &config.account_url},
        {"siteUrl", &config.site_url},
    };
    for (const auto& [key, value] : root.items()) {
        auto known = std::find_if(std::begin(keys), std::end(keys),
                                  [&](const auto& entry) { return key == entry.first; });
        // The comparison is exact, so a misspelling such as "datadir" is refused instead of
        // leaving the setting quietly unset.
        if (known == std::end(keys))
            Fail(path, "unknown key \"" + key + "\"");
        if (!value.is_string())
            Fail(path, "\"" + key + "\" must be a text");
        *known->second = value.get<std::string>();
    }
    return config;
}

GameConfig GameConfig::ForCommandLine(const Engine::CommandLine& command_line) {
    const std::string* named = command_line.Value("config");
    const std::optional<std::filesystem::path> file =
        named != nullptr ? std::optional<std::filesystem::path>(*named) : DefaultPath();
    GameConfig config = file ? Load(*file, named != nullptr) : GameConfig{};
    const std::pair<const char*, std::optional<std::string>*> flags[] = {
        {"data-dir", &config.data_dir},
        {"content-root", &config.content_root},
        {"device-id", &config.device_id},
        {"account-url", &config.account_url},
    };
    // A flag that was not given leaves the file's value alone. site_url is not in the table, so
    // only the file can set it.
    for (const auto& [flag, value] : flags) {
        if (const std::string* given = command_line.Value(flag))
            *value = *given;
    }
    return config;
}

std::optional<std::filesystem::path> GameConfig::DataDirPath() const {
    // An empty text still counts as set and gives an empty path, not none.
    return data_dir ? std::optional<std::filesystem::path>(*data_dir) : std::nullopt;
}

}  // namespace Lumivane::GlobalManager
