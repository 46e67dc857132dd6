/*
 * Checks a source tree against a table of ranked layers: code may include or link its own rank or
 * a lower one, and a higher one only where the table allows it. One pass walks the layer folders
 * and resolves each quoted include to a file; the other reads a text listing of build targets and
 * compares their links and sources. Both turn paths into the same root-relative form before asking
 * the table. They add to one list of violations and never clear it, and neither needs the other to
 * run first.
 */
#include "tools/layer_check/LayerCheck.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <utility>

namespace Tools::LayerCheck {
namespace {

// Empty pieces are dropped: "a;;b" gives a and b, and an empty text gives no parts.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream stream(text);
    while (std::getline(stream, part, separator)) {
        if (!part.empty())
            parts.push_back(part);
    }
    return parts;
}

// "$<LINK_ONLY:name>" (a private dependency of a static library) names `name`.
std::string LinkName(const std::string& item) {
    static const std::regex link_only(R"(^\$<LINK_ONLY:([^>]+)>$)");
    std::smatch match;
    if (std::regex_match(item, match, link_only))
        return match[1];
    return item;
}

std::string Describe(const Layer& layer) {
    return layer.folder + " (rank " + std::to_string(layer.rank) + ")";
}

bool IsSource(const std::filesystem::path& path) {
    const std::string extension = path.extension().string();
    return extension == ".h" || extension == ".cpp" || extension == ".c";
}

}  // namespace

// The root is made absolute and normalised once, because Relative compares paths purely as text
// against it.
LayerCheck::LayerCheck(const LayerTable& table, std::filesystem::path source_root)
    : table_(table), root_(std::filesystem::absolute(std::move(source_root)).lexically_normal()) {}

void LayerCheck::CheckIncludes() {
    std::vector<std::filesystem::path> files;
    for (const Layer& layer : table_.Layers()) {
        const std::filesystem::path folder = root_ / layer.folder;
        // A listed folder that does not exist is skipped; the directory iterator would throw on
        // it.
        if (!std::filesystem::is_directory(folder))
            continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (entry.is_regular_file() && IsSource(entry.path()))
                files.push_back(entry.path());
        }
    }
    // Nested layer folders reach the same file twice. Sorting puts the duplicates side by side, as
    // std::unique needs, and keeps the report order independent of the directory walk.
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());
    for (const std::filesystem::path& file : files) {
        // The file's own layer is the longest listed folder, which may be another than the one walked.
        if (const std::optional<Layer> layer = table_.LayerOf(Relative(file)))
            CheckFile(file, *layer);
    }
}

void LayerCheck::CheckFile(const std::filesystem::path& file, const Layer& layer) {
    // Matches quoted includes only, not angle brackets. The backslash before the last quote keeps
    // the parenthesis and quote from ending the raw string early.
    static const std::regex include_line(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::ifstream text(file);
    std::string line;
    for (int number = 1; std::getline(text, line); ++number) {
        std::smatch match;
        if (!std::regex_search(line, match, include_line))
            continue;
        const std::string included = Resolve(file.parent_path(), match[1]);
        // A name found in no searched folder is neither counted nor reported.
        if (included.empty())
            continue;
        ++includes_checked_;
        const std::optional<Layer> target = table_.LayerOf(included);
        // An existing header outside the table is a violation in itself. Otherwise only a strictly
        // higher rank matters: from rank 2, including rank 2 or 1 passes, while rank 3 needs an
        // allowance.
        if (!target) {
            Report(Relative(file), number, "includes " + included + ", which lies in no layer of the table");
        } else if (target->rank > layer.rank && !table_.Allows(Relative(file), included)) {
            Report(Relative(file), number,
                   "includes " + included + " of " + Describe(*target) + " from " + Describe(layer));
        }
    }
}

std::string LayerCheck::Resolve(const std::filesystem::path& including_folder,
                                const std::string& include) const {
    // The including file's folder comes first, then the include roots in table order; the first
    // existing file wins.
    std::vector<std::filesystem::path> candidates{including_folder / include};
    for (const std::string& include_root : table_.IncludeRoots())
        candidates.push_back(root_ / include_root / include);
    for (const std::filesystem::path& candidate : candidates) {
        if (std::filesystem::is_regular_file(candidate))
            return Relative(candidate.lexically_normal());
    }
    return {};
}

void LayerCheck::CheckTargets(std::istream& targets) {
    std::map<std::string, Target> by_name;
    std::string line;
    while (std::getline(targets, line)) {
        // Fields are name, folder, links and sources, split by tabs. Split would not do here: it
        // drops empty fields, so a target without links would have its sources read as links.
        const std::vector<std::string> fields = [&] {
            std::vector<std::string> parts;
            std::string part;
            std::istringstream stream(line);
            while (std::getline(stream, part, '\t'))
                parts.push_back(part);
            // Short lines are padded with empty strings, so indexes 0 to 3 always exist.
            parts.resize(4);
            return parts;
        }();
        if (fields[0].empty())
            continue;
        Target target{fields[0], Relative(fields[1]), {}, {}};
        for (const std::string& item : Split(fields[2], ';')) {
            const std::string link = LinkName(item);
            // A library listed both plainly and as LINK_ONLY yields one name, which must be
            // counted and reported once.
            if (std::find(target.links.begin(), target.links.end(), link) == target.links.end())
                target.links.push_back(link);
        }
        target.sources = Split(fields[3], ';');
        by_name[target.name] = std::move(target);
    }
    // Runs after all lines are read, since a target may link one listed further down.
    for (const auto& [name, target] : by_name) {
        const std::optional<Layer> layer = table_.LayerOf(target.folder);
        if (!layer)
            continue;
        const std::string cmake_lists = target.folder + "/CMakeLists.txt";
        for (const std::string& link : target.links) {
            const auto linked = by_name.find(link);
            // Names that are not in the listing have no folder to rank, so they are passed over.
            if (linked == by_name.end())
                continue;
            ++links_checked_;
            const std::optional<Layer> linked_layer = table_.LayerOf(linked->second.folder);
            if (linked_layer && linked_layer->rank > layer->rank &&
                !table_.Allows(target.folder, linked->second.folder)) {
                Report(
                    cmake_lists, LineNaming(target.folder, link),
                    name + " of " + Describe(*layer) + " links " + link + " of " + Describe(*linked_layer));
            }
        }
        // A folder is one target: code of another folder comes in by linking that folder's library.
        for (const std::string& source : target.sources) {
            if (source.rfind("$<", 0) == 0)
                continue;
            const std::string relative = Relative(source);
            // Skips sources outside the root and those in the target's own folder or below. The
            // added slash keeps "src/ab/x.cpp" from passing as part of "src/a".
            if (relative.rfind("..", 0) == 0 || relative.rfind(target.folder + "/", 0) == 0)
                continue;
            const std::string file_name = std::filesystem::path(source).filename().string();
            Report(cmake_lists, LineNaming(target.folder, file_name),
                   name + " compiles " + relative + " of another folder instead of linking its library");
        }
    }
}

// Works on the text of the path alone, so the file need not exist: "src/../lib/a.h" becomes
// "lib/a.h", and a path outside the root starts with "..".
std::string LayerCheck::Relative(const std::filesystem::path& path) const {
    const std::filesystem::path absolute = path.is_relative() ? root_ / path : path;
    return absolute.lexically_normal().lexically_relative(root_).generic_string();
}

int LayerCheck::LineNaming(const std::string& folder, const std::string& word) const {
    std::ifstream text(root_ / folder / "CMakeLists.txt");
    std::string line;
    for (int number = 1; std::getline(text, line); ++number) {
        const std::size_t at = line.find(word);
        if (at == std::string::npos)
            continue;
        const auto is_name = [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
        };
        // The word must stand alone: "core" is found in "(core)" but not in "core_utils". Testing
        // for position 0 first avoids reading before the line's start.
        const bool starts = at == 0 || !is_name(line[at - 1]);
        const bool ends = at + word.size() == line.size() || !is_name(line[at + word.size()]);
        if (starts && ends)
            return number;
    }
    return 0;
}

void LayerCheck::Report(const std::string& where, int line, const std::string& what) {
    violations_.push_back(where + ":" + std::to_string(line) + ": " + what);
}

}  // namespace Tools::LayerCheck
