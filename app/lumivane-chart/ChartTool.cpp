/*
 * Turns a command line into one of three jobs on chart files. Run picks the job; Check, Format and
 * Dump pass each file through Load, which either hands back a LoadedChart or has already written
 * the error, so they add no message of their own and give exit code 1. Format asks Load for the
 * text alone, while Check and Dump also have the group runtimes built, from which Summary takes
 * its note counts. A wrong command line gives 2.
 */
#include "ChartTool.h"

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "gameplay/chart/ChartReadException.h"
#include "gameplay/chart/ChartReader.h"
#include "gameplay/chart/ChartWriter.h"
#include "gameplay/chart/GroupRuntime.h"

namespace Lumivane::App {
namespace {

using Gameplay::Chart::Chart;
using Gameplay::Chart::GroupRuntime;

// groups[i] is built from chart->groups[i]; groups is empty when Load was told not to build.
// Declared last, the runtimes are destroyed before the chart they were built from.
struct LoadedChart {
    std::unique_ptr<Chart> chart;
    std::vector<std::unique_ptr<GroupRuntime>> groups;
};

// Reads the file and, unless only its text is wanted, builds every group as a play does; otherwise
// reports the first error as FILE:LINE:COLUMN: message and returns nothing.
std::optional<LoadedChart> Load(const std::string& file, std::ostream& err, bool build = true) {
    // Binary mode hands the reader the file's bytes unchanged; text mode would translate line
    // endings on Windows.
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        err << file << ": cannot open the file.\n";
        return std::nullopt;
    }
    LoadedChart loaded;
    try {
        loaded.chart = Gameplay::Chart::ChartReader(stream).Read();
    } catch (const Gameplay::Chart::ChartReadException& error) {
        err << error.InFile(file) << "\n";
        return std::nullopt;
    } catch (const std::exception& error) {
        err << file << ": " << error.what() << "\n";
        return std::nullopt;
    }
    // A chart that reads but cannot be played can still be formatted, because the playability
    // check comes after this return.
    if (!build) {
        return loaded;
    }
    try {
        GroupRuntime::RequirePlayable(*loaded.chart);
        for (std::size_t i = 0; i < loaded.chart->groups.size(); ++i) {
            // The index passed in is the group's place in the chart. A throw midway drops loaded
            // with the groups built so far, so callers never see a partly built chart.
            loaded.groups.push_back(std::make_unique<GroupRuntime>(static_cast<int>(i)));
            loaded.groups.back()->Build(*loaded.chart->groups[i]);
        }
    } catch (const Gameplay::Chart::ChartReadException& error) {
        err << error.InFile(file) << "\n";
        return std::nullopt;
    } catch (const Engine::Exception& error) {
        err << file << ": " << error.Message() << "\n";
        return std::nullopt;
    }
    return loaded;
}

// Needs a chart loaded with build on: the loop runs over loaded.groups, so an unbuilt chart would
// give an empty list and a total of 0. Event and chain counts come from the chart as read, the
// note counts and judgement totals from the runtimes.
nlohmann::ordered_json Summary(const LoadedChart& loaded) {
    nlohmann::ordered_json groups = nlohmann::ordered_json::array();
    int total = 0;
    for (std::size_t i = 0; i < loaded.groups.size(); ++i) {
        const Gameplay::Chart::ChartGroup& group = *loaded.chart->groups[i];
        const GroupRuntime& runtime = *loaded.groups[i];
        // Chains belong to track blocks, so a group whose blocks hold 2, 0 and 3 chains reports 5.
        std::size_t slide_chains = 0;
        for (const auto& block : group.track_blocks) {
            slide_chains += block->slide_chains.size();
        }
        const int judgement_total = runtime.JudgementTotal();
        total += judgement_total;
        groups.push_back({
            {"displayed", group.settings->displayed},
            {"judged", group.settings->judged},
            {"bpm", group.bpm_events.size()},
            {"beat", group.beat_events.size()},
            {"sv", group.speed_events.size()},
            {"laneTaps", runtime.LaneTaps().size()},
            {"tracks", runtime.Tracks().size()},
            {"trackTaps", runtime.TrackTaps().size()},
            {"catches", runtime.Catches().size()},
            {"slideChains", slide_chains},
            {"slideSegments", runtime.Slides().size()},
            {"hookChains", group.hook_chains.size()},
            {"hookSegments", runtime.Hooks().size()},
            {"judgementTotal", judgement_total},
        });
    }
    return {{"offset", loaded.chart->offset}, {"groups", groups}, {"judgementTotal", total}};
}

}  // namespace

std::string ChartTool::Help() {
    return "Usage: lumivane-chart COMMAND FILE...\n"
           "Reads chart files as the game does.\n"
           "\n"
           "Commands:\n"
           "  check FILE...  exit 0 when every file reads and builds; otherwise print\n"
           "                 FILE:LINE:COLUMN: message for the first error of each bad file and exit 1\n"
           "  fmt FILE       print the file's canonical text\n"
           "  dump FILE      print a JSON summary: offset, per group its flags, counts and judgement\n"
           "                 total, and the chart's judgement total\n"
           "  --help         print this text\n";
}

int ChartTool::Run(const std::vector<std::string>& arguments) {
    // No arguments counts as misuse, so the help goes to err_ with code 2; asked for, it goes to
    // out_ with 0.
    if (arguments.empty() || arguments[0] == "--help" || arguments[0] == "-h") {
        (arguments.empty() ? err_ : out_) << Help();
        return arguments.empty() ? 2 : 0;
    }
    const std::string& command = arguments[0];
    const std::vector<std::string> files(arguments.begin() + 1, arguments.end());
    if (command == "check" && !files.empty()) {
        return Check(files);
    }
    if ((command == "fmt" || command == "dump") && files.size() == 1) {
        return command == "fmt" ? Format(files[0]) : Dump(files[0]);
    }
    err_ << "lumivane-chart: unknown command or wrong number of files.\n" << Help();
    return 2;
}

int ChartTool::Check(const std::vector<std::string>& files) {
    int code = 0;
    for (const std::string& file : files) {
        // A bad file sets the code but does not end the loop: good, bad, good gives one message
        // and 1.
        if (!Load(file, err_)) {
            code = 1;
        }
    }
    return code;
}

int ChartTool::Format(const std::string& file) {
    const std::optional<LoadedChart> loaded = Load(file, err_, false);
    if (!loaded) {
        return 1;
    }
    Gameplay::Chart::ChartWriter::Write(out_, *loaded->chart);
    return 0;
}

int ChartTool::Dump(const std::string& file) {
    const std::optional<LoadedChart> loaded = Load(file, err_);
    if (!loaded) {
        return 1;
    }
    out_ << Summary(*loaded).dump(2) << "\n";
    return 0;
}

}  // namespace Lumivane::App
