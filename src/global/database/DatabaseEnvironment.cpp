/*
 * Settles two values, the data folder and the device identifier, taking each from its override or
 * else from the platform. The two are independent, so one may be overridden while the other is
 * derived. The folder is only named here, not created. Deriving either value throws when the
 * platform offers nothing to derive it from.
 */
#include "global/database/DatabaseEnvironment.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <array>
#include <cstdlib>
#include <fstream>

#include "engine/base/Exceptions.h"

namespace Lumivane::GlobalManager {
namespace {

constexpr const char* kMachineIdFile = "/etc/machine-id";
constexpr std::size_t kDeviceIdBytes = 16;

// Text of nothing but whitespace comes back empty, which lets the caller catch a blank machine id
// with one test.
std::string Trimmed(std::string text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace

DatabaseEnvironment DatabaseEnvironment::Resolve(std::optional<std::filesystem::path> data_directory_override,
                                                 std::optional<std::string> device_id_override) {
    DatabaseEnvironment environment;
    environment.data_directory =
        data_directory_override ? std::move(*data_directory_override) : DefaultDataDirectory(kApplicationId);
    environment.device_id = ResolveDeviceId(std::move(device_id_override));
    return environment;
}

std::string DatabaseEnvironment::ResolveDeviceId(std::optional<std::string> device_id_override) {
    // Only an absent override leads to the machine id; one holding an empty text is used as it is.
    return device_id_override ? std::move(*device_id_override)
                              : DeviceIdFromMachineId(kMachineIdFile, kApplicationId);
}

std::filesystem::path DatabaseEnvironment::DefaultDataDirectory(std::string_view application_id) {
    // Relative values of XDG_DATA_HOME are invalid and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/')
        return std::filesystem::path(xdg) / application_id;
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0')
        return std::filesystem::path(home) / ".local" / "share" / application_id;
    throw Engine::InvalidOperationException("No data folder: neither XDG_DATA_HOME nor HOME is set.");
}

std::string DatabaseEnvironment::DeviceIdFromMachineId(const std::filesystem::path& machine_id_file,
                                                       std::string_view application_id) {
    std::ifstream file(machine_id_file);
    std::string machine_id;
    // Only the first line is read. If the file could not be opened the string stays empty, so the
    // check below covers both cases.
    std::getline(file, machine_id);
    machine_id = Trimmed(std::move(machine_id));
    if (machine_id.empty())
        throw Engine::InvalidOperationException(
            "No device identifier: the machine id file is missing or empty.");

    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int digest_length = 0;
    // The machine id is the key and the application id the message. Swapping them, or changing
    // either, gives a different identifier and so no longer matches the one a database was opened
    // with.
    HMAC(EVP_sha256(), machine_id.data(), static_cast<int>(machine_id.size()),
         reinterpret_cast<const unsigned char*>(application_id.data()), application_id.size(), digest.data(),
         &digest_length);
    // Wipes this copy of the machine id once the digest no longer needs it. A plain fill could be
    // optimised away, as the string is not read again.
    OPENSSL_cleanse(machine_id.data(), machine_id.size());

    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    // Takes the first 16 of the digest's 32 bytes, high half before low: a byte 0xA7 adds "a7",
    // for 32 digits in all.
    for (std::size_t i = 0; i < kDeviceIdBytes; ++i) {
        id.push_back(kHex[digest[i] >> 4]);
        id.push_back(kHex[digest[i] & 0x0F]);
    }
    return id;
}

}  // namespace Lumivane::GlobalManager
