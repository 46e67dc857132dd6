#pragma once

// The index of one package folder, read from its manifest.json:
//   {"package": "Charts", "version": "…", "entries": [{"location": "song/hard", "file": "song-hard.chart",
//   "kind": "Text"}]}
// Every asset of a package is found by its location here and nowhere else: a location is never
// joined into a path. `file` is relative to the folder and may be absent for assets that are not
// files (scenes and object templates, which are builders registered by location). The version is
// a content hash that the build writes into the manifest (ComputeVersion).
//
// Reading keeps the good entries and refuses the others with one line each in Problems: a file
// that leaves the folder (absolute, rooted or with a ".." part), a field that is missing or not
// text, a location that is blank or repeated. Not thread-bound: a manifest is a value.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct PackageManifestEntry {
    std::string location;
    std::string kind;
    // The entry's file inside the package folder, or empty when the entry names none.
    std::filesystem::path file;
    // As written in the manifest, for messages and the version.
    std::string file_text;
};

class PackageManifest {
  public:
    static constexpr std::string_view kFileName = "manifest.json";

    // Reads folder/manifest.json. Throws InvalidDataException naming the file when it is missing,
    // is not JSON, or has no entry list.
    static PackageManifest Read(const std::filesystem::path& folder);

    const std::filesystem::path& Folder() const { return folder_; }
    // The "package" field; empty when absent.
    const std::string& Package() const { return package_; }
    // The "version" field; empty when the manifest was not stamped.
    const std::string& Version() const { return version_; }
    const std::vector<PackageManifestEntry>& Entries() const { return entries_; }
    // The accepted entry of that location, or null.
    const PackageManifestEntry* Find(std::string_view location) const;
    // One line per refused entry, naming it and why.
    const std::vector<std::string>& Problems() const { return problems_; }

    // True for a relative path without a root or a ".." part: one that cannot leave its folder.
    static bool StaysInside(const std::filesystem::path& relative);

    // A hash of the package's content: each accepted entry's location, kind, file name and file
    // bytes, in location order, as 16 lower-case hex digits. The same files give the same text on
    // every machine. Throws InvalidDataException naming the entry when its file cannot be read.
    std::string ComputeVersion() const;

  private:
    std::filesystem::path folder_;
    std::string package_;
    std::string version_;
    std::vector<PackageManifestEntry> entries_;
    std::vector<std::string> problems_;
};

}  // namespace Engine
