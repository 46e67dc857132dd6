/*
 * Reads the layer table line by line into three lists and answers path questions by scanning them.
 * Parse cuts trailing slashes, and both lookups depend on it, since they expect a '/' in the path
 * right where the folder's text ends. LayerOf picks the most specific folder, while Allows is
 * content with the first entry that covers both ends of an edge.
 */
#include "tools/layer_check/LayerTable.h"

#include <sstream>
#include <stdexcept>

namespace Tools::LayerCheck {
namespace {

std::string WithoutTrailingSlash(std::string folder) {
    // The size test keeps a lone "/" and makes back() valid; "a//" becomes "a".
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

}  // namespace

LayerTable LayerTable::Parse(std::istream& text) {
    LayerTable table;
    std::string line;
    for (int number = 1; std::getline(text, line); ++number) {
        std::istringstream words(line);
        std::string kind;
        // A blank line fails the extraction, so front() is not reached with an empty word.
        if (!(words >> kind) || kind.front() == '#')
            continue;
        if (kind == "include-root") {
            std::string folder;
            if (words >> folder) {
                table.include_roots_.push_back(WithoutTrailingSlash(folder));
                continue;
            }
        } else if (kind == "allow") {
            Allowance allowance;
            if (words >> allowance.from >> allowance.to) {
                table.allowances_.push_back({WithoutTrailingSlash(std::move(allowance.from)),
                                             WithoutTrailingSlash(std::move(allowance.to))});
                continue;
            }
        } else if (kind == "layer") {
            Layer layer;
            if (words >> layer.rank >> layer.folder) {
                layer.folder = WithoutTrailingSlash(layer.folder);
                table.layers_.push_back(layer);
                continue;
            }
        }
        // Only a fully read entry continues the loop, so an unknown kind and a known kind with a
        // missing or unreadable field both end here.
        throw std::runtime_error("line " + std::to_string(number) + ": expected 'include-root FOLDER', " +
                                 "'layer RANK FOLDER' or 'allow FROM TO'");
    }
    return table;
}

namespace {

bool Inside(const std::string& path, const std::string& folder) {
    // The '/' test stops "engine/core" from holding "engine/core2/a.h"; the size test keeps that
    // index in range.
    return path == folder || (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
                              path[folder.size()] == '/');
}

}  // namespace

bool LayerTable::Allows(const std::string& from, const std::string& to) const {
    for (const Allowance& allowance : allowances_) {
        if (Inside(from, allowance.from) && Inside(to, allowance.to))
            return true;
    }
    return false;
}

std::optional<Layer> LayerTable::LayerOf(const std::string& path) const {
    const Layer* best = nullptr;
    for (const Layer& layer : layers_) {
        const bool inside =
            path == layer.folder ||
            (path.size() > layer.folder.size() && path.compare(0, layer.folder.size(), layer.folder) == 0 &&
             path[layer.folder.size()] == '/');
        // The strict comparison lets the first of two entries for the same folder win.
        if (inside && (best == nullptr || layer.folder.size() > best->folder.size()))
            best = &layer;
    }
    if (best == nullptr)
        return std::nullopt;
    return *best;
}

}  // namespace Tools::LayerCheck
