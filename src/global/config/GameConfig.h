#pragma once

// The game's configuration file: the places and addresses a machine sets once (data folder,
// content root, device identifier, account and web-site base addresses), so they need not be
// passed as flags each run. Flags override it. The file is JSON:
//   {"dataDir": "...", "contentRoot": "...", "deviceId": "...", "accountUrl": "...", "siteUrl": "..."}
// with every key optional. It lives at $XDG_CONFIG_HOME/lumivane/config.json (or
// ~/.config/lumivane/config.json) unless --config names another. Plain values; any thread.

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/CommandLine.h"

namespace Lumivane::GlobalManager {

struct GameConfig {
    std::optional<std::string> data_dir;
    std::optional<std::string> content_root;
    std::optional<std::string> device_id;
    std::optional<std::string> account_url;
    std::optional<std::string> site_url;

    // The default file's path, or none when neither XDG_CONFIG_HOME nor HOME is set.
    static std::optional<std::filesystem::path> DefaultPath();

    // Reads the file. A missing file gives an empty configuration when it is the default one
    // (required false); otherwise, for a path that cannot be checked, and for unreadable text, a value of the
    // wrong type or an unknown key, it throws InvalidOperationException naming the file and the key.
    static GameConfig Load(const std::filesystem::path& path, bool required);

    // What a tool runs with: the file --config names (else the default file, when there is one),
    // with each of --data-dir, --content-root, --device-id and --account-url written over it when
    // given. Throws as Load does.
    static GameConfig ForCommandLine(const Engine::CommandLine& command_line);
    // The data folder as a path, or none.
    std::optional<std::filesystem::path> DataDirPath() const;
};

}  // namespace Lumivane::GlobalManager
