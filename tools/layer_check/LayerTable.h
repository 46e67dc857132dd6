#pragma once

// The layer table of cmake/layers.txt: the folders that #include paths are written from, and the
// rank of every layer folder. A path lies in the layer of the longest listed folder that holds it,
// so a new folder below a listed one belongs to that layer without an entry of its own. Read-only
// after Parse; any thread.

#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace Tools::LayerCheck {

struct Layer {
    int rank = 0;
    std::string folder;  // Relative to the source root, without a trailing '/'.
};

// A known edge up the table, listed so it stays visible until it is mended: code under `from` may
// name code under `to`.
struct Allowance {
    std::string from;
    std::string to;
};

class LayerTable {
  public:
    // Reads the table; throws std::runtime_error naming the line of a malformed entry.
    static LayerTable Parse(std::istream& text);

    // The layer of a path relative to the source root, or none for a path outside every layer.
    std::optional<Layer> LayerOf(const std::string& path) const;
    // True when an allowance covers the edge from one path to another.
    bool Allows(const std::string& from, const std::string& to) const;

    const std::vector<std::string>& IncludeRoots() const { return include_roots_; }
    const std::vector<Layer>& Layers() const { return layers_; }

  private:
    std::vector<std::string> include_roots_;
    std::vector<Layer> layers_;
    std::vector<Allowance> allowances_;
};

}  // namespace Tools::LayerCheck
