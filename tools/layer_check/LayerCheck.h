#pragma once

// Compares the code with the layer table: every quoted #include of every C and C++ file in a layer
// folder, and every build target's link dependencies and sources, as the build describes them.
// Each edge that points to a folder of a larger rank is a violation reported with the file and line
// that make it. Single-threaded.

#include <filesystem>
#include <istream>
#include <string>
#include <vector>

#include "tools/layer_check/LayerTable.h"

namespace Tools::LayerCheck {

class LayerCheck {
  public:
    LayerCheck(const LayerTable& table, std::filesystem::path source_root);

    void CheckIncludes();
    // The targets as the build writes them: one line per target of
    // name TAB source folder TAB link dependencies (';'-separated) TAB sources (';'-separated),
    // folders and sources as absolute paths or relative to the source root.
    void CheckTargets(std::istream& targets);

    // "file:line: what is wrong", in the order found.
    const std::vector<std::string>& Violations() const { return violations_; }
    int IncludesChecked() const { return includes_checked_; }
    int LinksChecked() const { return links_checked_; }

  private:
    struct Target {
        std::string name;
        std::string folder;  // Relative to the source root.
        std::vector<std::string> links;
        std::vector<std::string> sources;
    };

    void CheckFile(const std::filesystem::path& file, const Layer& layer);
    // The include's file relative to the source root, or empty when it is not one of ours.
    std::string Resolve(const std::filesystem::path& including_folder, const std::string& include) const;
    std::string Relative(const std::filesystem::path& path) const;
    // The line of folder/CMakeLists.txt that first names `word`, or 0.
    int LineNaming(const std::string& folder, const std::string& word) const;
    void Report(const std::string& where, int line, const std::string& what);

    const LayerTable& table_;
    std::filesystem::path root_;
    std::vector<std::string> violations_;
    int includes_checked_ = 0;
    int links_checked_ = 0;
};

}  // namespace Tools::LayerCheck
