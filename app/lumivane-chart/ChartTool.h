#pragma once

// The commands of lumivane-chart over the chart reader and writer: check files, print a file's
// canonical text, or summarise it as JSON. Output and errors go to the given streams; each command
// returns the process exit code. One thread.

#include <ostream>
#include <string>
#include <vector>

namespace Lumivane::App {

class ChartTool {
  public:
    ChartTool(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

    // Runs the command line (without the program name).
    int Run(const std::vector<std::string>& arguments);
    static std::string Help();

  private:
    int Check(const std::vector<std::string>& files);
    int Format(const std::string& file);
    int Dump(const std::string& file);

    std::ostream& out_;
    std::ostream& err_;
};

}  // namespace Lumivane::App
