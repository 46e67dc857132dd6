// lumivane-package-version --out DIR: stamps each package folder of the content root DIR (every
// folder holding a manifest.json) with its version, the hash of what the package holds, so a
// package's version changes exactly when its content does. A manifest is rewritten only when its
// version changed. A manifest that refuses an entry, or names a file that is not there, fails the
// build here rather than the game's start-up; each problem is printed on its own line.

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/resources/PackageManifest.h"
#include "tools/support/ContentRootArgument.h"

namespace {

// Stamps one folder; false, with the problems printed, when its manifest cannot be stamped.
bool Stamp(const std::filesystem::path& folder) {
    const Engine::PackageManifest manifest = Engine::PackageManifest::Read(folder);
    for (const std::string& problem : manifest.Problems())
        std::cerr << folder.filename().string() << ": manifest " << problem << "\n";
    if (!manifest.Problems().empty())
        return false;
    const std::string version = manifest.ComputeVersion();

    const std::filesystem::path file = folder / Engine::PackageManifest::kFileName;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream old_text;
    old_text << in.rdbuf();
    // Ordered, so the manifest keeps the layout it was written with.
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(old_text.str());
    json["version"] = version;
    const std::string new_text = json.dump(2) + "\n";
    if (new_text != old_text.str())
        std::ofstream(file, std::ios::binary | std::ios::trunc) << new_text;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const auto parsed = Tools::ParseContentRootArgument(
        argc, argv, "lumivane-package-version --out DIR",
        "Writes into the manifest of every package folder under the content root DIR the version of "
        "the package: a hash of its entries and their files.");
    if (const int* exit_code = std::get_if<int>(&parsed))
        return *exit_code;
    const std::filesystem::path& root = std::get<std::filesystem::path>(parsed);
    bool stamped = true;
    try {
        for (const auto& child : std::filesystem::directory_iterator(root))
            if (child.is_directory() &&
                std::filesystem::exists(child.path() / Engine::PackageManifest::kFileName))
                stamped = Stamp(child.path()) && stamped;
    } catch (const std::exception& error) {
        std::cerr << "lumivane-package-version: " << error.what() << "\n";
        return 1;
    }
    return stamped ? 0 : 1;
}
