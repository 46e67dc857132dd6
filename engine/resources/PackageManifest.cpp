/*
 * Reads a package's JSON manifest from a folder and computes a version string from its contents.
 * Read throws when the manifest as a whole is unusable, but a single bad entry is only noted in
 * problems_ and left out, so the others still load. ComputeVersion hashes the package name, the
 * entries sorted by location and the bytes of their files, so the order in which the manifest
 * lists entries does not affect the result.
 */
#include "engine/resources/PackageManifest.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <memory>

#include <openssl/evp.h>
#include <nlohmann/json.hpp>

#include "engine/base/Exceptions.h"

namespace Engine {
namespace {

// The range from tab to carriage return also covers newline, vertical tab and form feed. Empty
// text counts as blank, as all_of is true for an empty range.
bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

// Owns one OpenSSL digest context. Data may be added in any number of calls, but HexPrefix
// finalises the context, so it comes last and is called once.
class Sha256 {
  public:
    Sha256() : context_(EVP_MD_CTX_new(), &EVP_MD_CTX_free) {
        if (!context_ || EVP_DigestInit_ex(context_.get(), EVP_sha256(), nullptr) != 1)
            throw InvalidOperationException("SHA-256 is not available.");
    }
    void Add(const void* data, std::size_t size) { EVP_DigestUpdate(context_.get(), data, size); }
    // Text with its length first, so neighbouring fields cannot run into each other.
    void AddText(std::string_view text) {
        // Without lengths, "ab" then "c" would feed the same bytes as "a" then "bc"; the lengths
        // 2, 1 and 1, 2 tell them apart.
        AddSize(text.size());
        Add(text.data(), text.size());
    }
    void AddSize(std::uint64_t size) {
        // Writes the lowest byte first whatever the machine's byte order, so 258 becomes 2, 1 and
        // six zeros everywhere.
        std::array<unsigned char, 8> bytes{};
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<unsigned char>(size >> (8 * i));
        Add(bytes.data(), bytes.size());
    }
    std::string HexPrefix(std::size_t digits) {
        std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
        unsigned int length = 0;
        EVP_DigestFinal_ex(context_.get(), digest.data(), &length);
        static constexpr char kHex[] = "0123456789abcdef";
        std::string text;
        // Each byte gives two digits, so an odd request is rounded up: 5 returns 6 digits, while
        // 16 uses the first 8 bytes.
        for (unsigned int i = 0; i < length && text.size() < digits; ++i) {
            text.push_back(kHex[digest[i] >> 4]);
            text.push_back(kHex[digest[i] & 0xF]);
        }
        return text;
    }

  private:
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context_;
};

}  // namespace

bool PackageManifest::StaysInside(const std::filesystem::path& relative) {
    // A root name alone also fails, since on Windows a path such as "C:file" has one without being
    // absolute.
    if (relative.empty() || relative.is_absolute() || relative.has_root_name() ||
        relative.has_root_directory())
        return false;
    // Whole parts are compared, so "a/../b" is refused although it ends up inside, while "..data"
    // passes.
    for (const auto& part : relative)
        if (part == "..")
            return false;
    return true;
}

PackageManifest PackageManifest::Read(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kFileName;
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        throw InvalidDataException("The package manifest " + file.string() + " cannot be opened.");
    // The false argument turns parse exceptions off; broken JSON comes back as a discarded value,
    // tested next.
    const nlohmann::json json = nlohmann::json::parse(stream, nullptr, false);
    if (json.is_discarded() || !json.is_object())
        throw InvalidDataException("The package manifest " + file.string() + " is not a JSON object.");
    const auto entries = json.find("entries");
    if (entries == json.end() || !entries->is_array())
        throw InvalidDataException("The package manifest " + file.string() + " has no \"entries\" list.");

    PackageManifest manifest;
    manifest.folder_ = folder;
    // Returns false and leaves out untouched when the key is absent or its value is not a string.
    const auto text_of = [](const nlohmann::json& object, const char* key, std::string& out) {
        const auto field = object.find(key);
        if (field == object.end() || !field->is_string())
            return false;
        out = field->get<std::string>();
        return true;
    };
    // Both results are ignored, which makes these two fields optional.
    text_of(json, "package", manifest.package_);
    text_of(json, "version", manifest.version_);
    for (std::size_t index = 0; index < entries->size(); ++index) {
        const nlohmann::json& item = (*entries)[index];
        // Until the location is known, problems can name an entry only by its position, counted
        // from 0.
        const std::string where = "entry " + std::to_string(index);
        PackageManifestEntry entry;
        if (!item.is_object() || !text_of(item, "location", entry.location) || IsBlank(entry.location)) {
            manifest.problems_.push_back(where + " has no location.");
            continue;
        }
        const std::string named = "entry \"" + entry.location + "\"";
        if (!text_of(item, "kind", entry.kind) || entry.kind.empty()) {
            manifest.problems_.push_back(named + " has no kind.");
            continue;
        }
        // An entry without this key is valid and keeps an empty path. A null value is rejected as
        // not text, and an empty string is refused by StaysInside.
        if (item.contains("file")) {
            if (!text_of(item, "file", entry.file_text)) {
                manifest.problems_.push_back(named + " has a file that is not text.");
                continue;
            }
            const std::filesystem::path relative{entry.file_text};
            if (!StaysInside(relative)) {
                manifest.problems_.push_back(named +
                                             " points outside the package folder: " + entry.file_text);
                continue;
            }
            entry.file = folder / relative;
        }
        // The first entry with a location wins. Because this check comes last and looks only at
        // accepted entries, a rejected one does not block a later valid entry of the same
        // location.
        if (manifest.Find(entry.location) != nullptr) {
            manifest.problems_.push_back(named + " is listed twice.");
            continue;
        }
        manifest.entries_.push_back(std::move(entry));
    }
    return manifest;
}

// Compares locations exactly, including case, and returns a pointer into entries_, so it must not
// outlive this manifest or a change to that list.
const PackageManifestEntry* PackageManifest::Find(std::string_view location) const {
    for (const PackageManifestEntry& entry : entries_)
        if (entry.location == location)
            return &entry;
    return nullptr;
}

std::string PackageManifest::ComputeVersion() const {
    // Sorting pointers leaves entries_ in its listed order. Read keeps locations unique, so the
    // sorted order has no ties.
    std::vector<const PackageManifestEntry*> ordered;
    ordered.reserve(entries_.size());
    for (const PackageManifestEntry& entry : entries_)
        ordered.push_back(&entry);
    std::sort(ordered.begin(), ordered.end(),
              [](const PackageManifestEntry* a, const PackageManifestEntry* b) {
                  return a->location < b->location;
              });
    Sha256 hash;
    // The version text from the manifest is not hashed, so editing it alone leaves the result
    // unchanged.
    hash.AddText(package_);
    hash.AddSize(ordered.size());
    std::vector<char> buffer(1 << 16);
    for (const PackageManifestEntry* entry : ordered) {
        hash.AddText(entry->location);
        hash.AddText(entry->kind);
        hash.AddText(entry->file_text);
        // Such an entry still counts through its location, kind and empty file text.
        if (entry->file.empty())
            continue;
        std::ifstream stream(entry->file, std::ios::binary);
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(entry->file, error);
        if (!stream || error)
            throw InvalidDataException("The file of entry \"" + entry->location + "\" (" + entry->file_text +
                                       ") cannot be read.");
        // The size goes ahead of the content for the same reason as in AddText: it marks where one
        // file ends and the next entry begins.
        hash.AddSize(size);
        // The last read normally falls short and ends the loop, so gcount gives the bytes to hash.
        // A file of 100000 bytes arrives as 65536 and then 34464.
        while (stream) {
            stream.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            hash.Add(buffer.data(), static_cast<std::size_t>(stream.gcount()));
        }
    }
    return hash.HexPrefix(16);
}

}  // namespace Engine
