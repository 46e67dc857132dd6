// lumivane-play: the headless play of one chart.

#include <iostream>
#include <string>
#include <vector>

#include "app/lumivane-play/PlayTool.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return Lumivane::App::PlayTool(std::cout, std::cerr).Run(arguments);
}
