// lumivane-chart: the chart reader and writer on the command line, for chart authors.

#include <iostream>
#include <string>
#include <vector>

#include "ChartTool.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return Lumivane::App::ChartTool(std::cout, std::cerr).Run(arguments);
}
