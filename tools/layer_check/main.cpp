// lumivane-layer-check --table FILE --root DIR [--targets FILE]: checks every #include edge of the
// code under DIR, and the link dependencies and sources of the build's targets, against the layer
// table. Prints one line per violation with its file and line. Exit code 0 when there is none, 1
// when there are violations, 2 when the arguments or the table cannot be used.

#include <exception>
#include <fstream>
#include <iostream>

#include "engine/core/CommandLine.h"
#include "tools/layer_check/LayerCheck.h"
#include "tools/layer_check/LayerTable.h"

namespace {

constexpr int kViolations = 1;
constexpr int kUsageError = 2;

}  // namespace

int main(int argc, char** argv) {
    Engine::CommandLine command_line(
        "lumivane-layer-check",
        "Checks the #include edges and the targets' link dependencies against the "
        "layer table.");
    command_line.AddFlag("help", "Shows this text.");
    command_line.AddOption("table", "FILE", "The layer table (cmake/layers.txt).");
    command_line.AddOption("root", "DIR", "The source tree whose layer folders are checked.");
    command_line.AddOption("targets", "FILE", "The build's list of targets (layer_check_targets.txt).");
    if (!command_line.Parse(argc, argv)) {
        std::cerr << command_line.Error() << "\n" << command_line.Help();
        return kUsageError;
    }
    if (command_line.Has("help")) {
        std::cout << command_line.Help();
        return 0;
    }
    const std::string* table_path = command_line.Value("table");
    const std::string* root = command_line.Value("root");
    if (table_path == nullptr || root == nullptr) {
        std::cerr << "lumivane-layer-check: --table and --root are needed\n" << command_line.Help();
        return kUsageError;
    }
    try {
        std::ifstream table_text(*table_path);
        if (!table_text)
            throw std::runtime_error("cannot read " + *table_path);
        const auto table = Tools::LayerCheck::LayerTable::Parse(table_text);
        Tools::LayerCheck::LayerCheck check(table, *root);
        check.CheckIncludes();
        if (const std::string* targets_path = command_line.Value("targets")) {
            std::ifstream targets(*targets_path);
            if (!targets)
                throw std::runtime_error("cannot read " + *targets_path);
            check.CheckTargets(targets);
        }
        for (const std::string& violation : check.Violations())
            std::cout << violation << "\n";
        std::cout << check.IncludesChecked() << " includes and " << check.LinksChecked() << " links checked, "
                  << check.Violations().size() << " against the layer table\n";
        return check.Violations().empty() ? 0 : kViolations;
    } catch (const std::exception& failure) {
        std::cerr << "lumivane-layer-check: " << failure.what() << "\n";
        return kUsageError;
    }
}
