// lumivane-play: the headless play of one chart.

#include <iostream>

#include "app/lumivane-play/PlayTool.h"

int main(int argc, char** argv) {
    return Lumivane::App::PlayTool(std::cout, std::cerr).Run(argc, argv);
}
