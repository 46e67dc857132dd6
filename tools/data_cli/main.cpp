// lumivane-data: the game's own encrypted database from the command line, opened as start-up opens
// it (the configuration file, then the flags), so scripts and tests can set up and read a player's
// state. `settings list` prints every setting as one JSON object, `settings get KEY` the stored
// text alone, `settings set KEY VALUE` stores through the settings store; `plays` and `best` print
// the saved plays and the best records as JSON arrays. A stored login token shows as "(hidden)".

#include <cstdio>
#include <exception>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/CommandLine.h"
#include "global/config/GameConfig.h"
#include "global/database/GlobalDatabase.h"
#include "global/settings/GlobalSettingsStore.h"
#include "utilities/game_prefs/SettingsPrefs.h"

namespace {

using Lumivane::GlobalManager::GlobalDatabase;
using Lumivane::GlobalManager::GlobalSettingsStore;
using Lumivane::Utilities::GamePrefs::SettingsPrefs;
using nlohmann::json;

constexpr const char* kUsage =
    "expected one of: settings list, settings get KEY, settings set KEY VALUE, plays, best";

Engine::CommandLine MakeCommandLine() {
    Engine::CommandLine command_line(
        "lumivane-data",
        "Read and change the game's local database.\n"
        "Commands: settings list, settings get KEY, settings set KEY VALUE, plays, best.");
    command_line.AddFlag("help", "Print this text and exit.");
    command_line.AddOption("config", "FILE",
                           "Read the data folder and device id from FILE (default: the game's configuration "
                           "file); the flags below override it.");
    command_line.AddOption("data-dir", "DIR", "Use the database in DIR.");
    command_line.AddOption("device-id", "TEXT",
                           "Use TEXT as the device identifier (the database key comes from it).");
    return command_line;
}

// The index of the first argument that is neither an option nor an option's value.
int CommandIndex(int argc, char** argv) {
    int i = 1;
    while (i < argc && std::string_view(argv[i]).starts_with("--")) {
        const std::string_view arg(argv[i]);
        i += (arg == "--help" || arg.find('=') != std::string_view::npos) ? 1 : 2;
    }
    return i;
}

// Texts that are not UTF-8 are shown with replacement characters instead of failing the dump.
std::string Dump(const json& value) {
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

// The login token is a secret: the tool tells whether one is stored, never what it is.
std::string Shown(SettingsPrefs key, std::string text) {
    return (key == SettingsPrefs::AccessToken && !text.empty()) ? std::string("(hidden)") : text;
}

std::optional<SettingsPrefs> KeyOrReport(const std::string& name) {
    const std::optional<SettingsPrefs> key = Lumivane::Utilities::GamePrefs::SettingsPrefsFromName(name);
    if (!key)
        std::fprintf(stderr, "lumivane-data: unknown setting '%s'\n", name.c_str());
    return key;
}

int Settings(const std::vector<std::string>& args) {
    GlobalSettingsStore& store = GlobalSettingsStore::Instance();
    store.Load();
    if (args[0] == "list") {
        json all = json::object();
        for (const SettingsPrefs key : Lumivane::Utilities::GamePrefs::AllSettingsPrefs())
            all[std::string(Lumivane::Utilities::GamePrefs::SettingsPrefsName(key))] =
                Shown(key, store.GetString(key));
        std::cout << Dump(all) << "\n";
        return 0;
    }
    const std::optional<SettingsPrefs> key = KeyOrReport(args[1]);
    if (!key)
        return 1;
    if (args[0] == "get") {
        std::cout << Shown(*key, store.GetString(*key)) << "\n";
        return 0;
    }
    if (!store.Set(*key, args[2])) {
        std::fprintf(stderr, "lumivane-data: the settings store did not store %s\n", args[1].c_str());
        return 1;
    }
    return 0;
}

int Plays() {
    json rows = json::array();
    for (const auto& play : GlobalDatabase::Instance().AllPlayRecords()) {
        rows.push_back({{"id", play.Id},
                        {"songId", play.SongId},
                        {"difficultyId", play.DifficultyId},
                        {"score", play.Score},
                        {"accuracy", play.Accuracy},
                        {"rating", play.Rating},
                        {"playedTime", play.PlayedTime}});
    }
    std::cout << Dump(rows) << "\n";
    return 0;
}

int Best() {
    json rows = json::array();
    for (const auto& record : GlobalDatabase::Instance().AllBestRecords()) {
        rows.push_back({{"songId", record.SongId},
                        {"difficultyId", record.DifficultyId},
                        {"bestScore", record.BestScore},
                        {"bestAccuracy", record.BestAccuracy},
                        {"bestRating", record.BestRating},
                        {"lastPlayedTime", record.LastPlayedTime},
                        {"bestClearStatus", record.BestClearStatus}});
    }
    std::cout << Dump(rows) << "\n";
    return 0;
}

bool IsCommand(const std::string& command, const std::vector<std::string>& args) {
    if (command == "settings") {
        return (args.size() == 1 && args[0] == "list") || (args.size() == 2 && args[0] == "get") ||
               (args.size() == 3 && args[0] == "set");
    }
    return (command == "plays" || command == "best") && args.empty();
}

}  // namespace

int main(int argc, char** argv) {
    Engine::CommandLine command_line = MakeCommandLine();
    const int command_index = CommandIndex(argc, argv);
    if (!command_line.Parse(command_index, argv)) {
        std::fprintf(stderr, "lumivane-data: %s\n", command_line.Error().c_str());
        return 2;
    }
    if (command_line.Has("help")) {
        std::fputs(command_line.Help().c_str(), stdout);
        return 0;
    }
    const std::string command = command_index < argc ? argv[command_index] : "";
    const std::vector<std::string> args(argv + std::min(argc, command_index + 1), argv + argc);
    if (!IsCommand(command, args)) {
        std::fprintf(stderr, "lumivane-data: %s\n", kUsage);
        return 2;
    }
    // Only warnings and failures reach standard error; standard output is the answer.
    Engine::Log::SetQuiet(true);
    try {
        const auto config = Lumivane::GlobalManager::GameConfig::ForCommandLine(command_line);
        GlobalDatabase::Configure(config.DataDirPath(), config.device_id);
        GlobalDatabase::Instance().Open();
        if (command == "settings")
            return Settings(args);
        return command == "plays" ? Plays() : Best();
    } catch (const std::exception& failure) {
        Engine::Log::Exception(failure);
        return 1;
    }
}
