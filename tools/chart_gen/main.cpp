// lumivane-chart-gen --out DIR: writes the generated charts (Charts/<song>-<difficulty>.chart) under
// the content root DIR. The charts in content/Charts are this tool's output, committed as text.

#include <filesystem>
#include <fstream>
#include <iostream>

#include "tools/chart_gen/ChartGenerator.h"
#include "tools/content_gen/Catalogue.h"
#include "tools/support/ContentRootArgument.h"

// Writes one file per catalogue entry, in order, creating the folder first and looking each
// chart's song up by name. Parsing yields either a root to work in or an exit code that ends the
// run at once.
int main(int argc, char** argv) {
    const auto parsed = Tools::ParseContentRootArgument(
        argc, argv, "lumivane-chart-gen --out DIR",
        "Writes the generated charts as Charts/<song>-<difficulty>.chart under the content root DIR, "
        "their notes on each song's beat grid.");
    if (const int* exit_code = std::get_if<int>(&parsed))
        return *exit_code;
    const std::filesystem::path folder = std::get<std::filesystem::path>(parsed) / "Charts";
    std::filesystem::create_directories(folder);
    for (const Tools::ChartSpec& chart : Tools::Catalogue::GeneratedCharts()) {
        const std::filesystem::path file = folder / (chart.song + "-" + chart.difficulty + ".chart");
        // Binary mode keeps the line ends as generated on every platform.
        std::ofstream stream(file, std::ios::binary);
        stream << Tools::ChartGenerator::Write(Tools::Catalogue::Song(chart.song), chart);
        // A failed open shows up here too; charts already written stay on disk.
        if (!stream) {
            std::cerr << "lumivane-chart-gen: cannot write " << file.string() << "\n";
            return 1;
        }
    }
    return 0;
}
