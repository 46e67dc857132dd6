#pragma once

// Where the database lives and which device's key opens it: the data folder (the file is
// <data folder>/databases/lumivane.db) and the device identifier. The defaults come from the
// platform: $XDG_DATA_HOME/<application id> (or ~/.local/share/<application id>), and an
// identifier derived from the machine id and the application id, so the raw machine id never
// leaves this machine's files. Flags and tests replace either. Plain values; any thread.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Lumivane::GlobalManager {

struct DatabaseEnvironment {
    static constexpr std::string_view kApplicationId = "lumivane";

    std::filesystem::path data_directory;
    std::string device_id;

    // The platform's defaults, each replaced by its override when one is given.
    static DatabaseEnvironment Resolve(std::optional<std::filesystem::path> data_directory_override,
                                       std::optional<std::string> device_id_override);

    // The override when one is given, else the identifier derived from this machine's id.
    static std::string ResolveDeviceId(std::optional<std::string> device_id_override);

    // $XDG_DATA_HOME/<application id> when that variable holds an absolute path, else
    // $HOME/.local/share/<application id>. Throws InvalidOperationException when neither is set.
    static std::filesystem::path DefaultDataDirectory(std::string_view application_id);

    // 32 lower-case hex digits: HMAC-SHA-256 keyed with the machine id over the application id,
    // cut to 128 bits. Stable for one machine and application, unrelated across applications.
    // Throws InvalidOperationException when the machine id file is missing or empty.
    static std::string DeviceIdFromMachineId(const std::filesystem::path& machine_id_file,
                                             std::string_view application_id);
};

}  // namespace Lumivane::GlobalManager
