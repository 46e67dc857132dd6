// lumivane-account: the game's account session from the command line, on the game's own data
// folder. `login USER` reads the password from standard input (never from the command line) and
// logs in as the login window does; `status` restores and checks the stored session as start-up
// does; `logout` signs out. Each prints one JSON object.

#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "engine/base/Log.h"
#include "engine/core/CommandLine.h"
#include "engine/tasks/MainThreadScheduler.h"
#include "global/account/GlobalAccount.h"
#include "global/config/GameConfig.h"
#include "global/database/GlobalDatabase.h"
#include "global/settings/GlobalSettingsStore.h"
#include "utilities/account/AccountApiClient.h"

namespace {

using Lumivane::GlobalManager::GlobalAccount;
using nlohmann::json;

// Longer than a request's own time-out, so a request always ends first.
constexpr std::chrono::seconds kGiveUpAfter{30};
constexpr std::chrono::milliseconds kPumpInterval{5};

Engine::CommandLine MakeCommandLine() {
    Engine::CommandLine command_line("lumivane-account",
                                     "Log in to the account service, show or end the stored session.\n"
                                     "Commands: login USER (password on standard input), status, logout.");
    command_line.AddFlag("help", "Print this text and exit.");
    command_line.AddOption(
        "config", "FILE",
        "Read the data folder, device id and account address from FILE (default: the game's "
        "configuration file); the flags below override it.");
    command_line.AddOption("account-url", "URL", "Use the account service at URL.");
    command_line.AddOption("data-dir", "DIR", "Keep the local database and settings in DIR.");
    command_line.AddOption("device-id", "TEXT", "Use TEXT as the device identifier.");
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

// One line of standard input, without echo when it is a terminal.
std::string ReadPassword() {
    const bool terminal = ::isatty(STDIN_FILENO) != 0;
    termios saved{};
    if (terminal) {
        std::fputs("Password: ", stderr);
        ::tcgetattr(STDIN_FILENO, &saved);
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    std::string password;
    std::getline(std::cin, password);
    if (terminal) {
        ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        std::fputs("\n", stderr);
    }
    if (!password.empty() && password.back() == '\r')
        password.pop_back();
    return password;
}

// Runs the main-thread scheduler until the condition holds; false when it never did.
template <typename Condition>
bool Pump(Engine::MainThreadScheduler& scheduler, Condition condition) {
    const auto give_up = std::chrono::steady_clock::now() + kGiveUpAfter;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > give_up)
            return false;
        std::this_thread::sleep_for(kPumpInterval);
        scheduler.Run(Engine::PlayerLoopTiming::Update);
    }
    return true;
}

json OptionalText(const std::optional<std::string>& text) {
    return text ? json(*text) : json(nullptr);
}

int Login(Engine::MainThreadScheduler& scheduler, const std::string& user) {
    const std::string password = ReadPassword();
    // As in the game, a stored session is in force before the login, and a failed login keeps it.
    GlobalAccount::RestoreSession();
    auto task = GlobalAccount::LoginAsync(user, password, {});
    if (!Pump(scheduler, [&] { return task.IsCompleted(); }))
        throw std::runtime_error("the login did not end");
    const auto result = task.ResultForTesting();
    std::cout << json{{"code", result.Code},
                      {"message", OptionalText(result.Message)},
                      {"signedIn", GlobalAccount::IsSignedIn()},
                      {"userName", result.Data ? json(result.Data->User.Username) : json(nullptr)}}
                     .dump()
              << "\n";
    return result.IsSuccess() ? 0 : 1;
}

int Status(Engine::MainThreadScheduler& scheduler) {
    GlobalAccount::RestoreSession();
    if (GlobalAccount::IsSignedIn() &&
        !Pump(scheduler, [] { return GlobalAccount::LastSessionCheck().has_value(); }))
        throw std::runtime_error("the session check did not end");
    const auto& check = GlobalAccount::LastSessionCheck();
    std::cout << json{{"signedIn", GlobalAccount::IsSignedIn()},
                      {"userName", check && check->Data ? json(check->Data->Username) : json(nullptr)},
                      {"code", check ? json(check->Code) : json(nullptr)}}
                     .dump()
              << "\n";
    return 0;
}

int Logout() {
    GlobalAccount::SignOut();
    std::cout << json{{"signedIn", GlobalAccount::IsSignedIn()}}.dump() << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Engine::CommandLine command_line = MakeCommandLine();
    const int command_index = CommandIndex(argc, argv);
    if (!command_line.Parse(command_index, argv)) {
        std::fprintf(stderr, "lumivane-account: %s\n", command_line.Error().c_str());
        return 2;
    }
    if (command_line.Has("help")) {
        std::fputs(command_line.Help().c_str(), stdout);
        return 0;
    }
    const std::string command = command_index < argc ? argv[command_index] : "";
    const int extra = argc - command_index - 1;
    if (!((command == "login" && extra == 1) ||
          ((command == "status" || command == "logout") && extra == 0))) {
        std::fputs("lumivane-account: expected one of: login USER, status, logout\n", stderr);
        return 2;
    }
    // Only warnings and failures reach standard error; standard output is the JSON answer.
    Engine::Log::SetQuiet(true);
    try {
        // The same places and address as the game: its configuration file, then the flags.
        const auto config = Lumivane::GlobalManager::GameConfig::ForCommandLine(command_line);
        Lumivane::GlobalManager::GlobalDatabase::Configure(config.DataDirPath(), config.device_id);
        if (config.account_url)
            Lumivane::Utilities::Account::AccountApiClient::SetBaseUrl(*config.account_url);

        Engine::MainThreadScheduler scheduler;
        Lumivane::GlobalManager::GlobalDatabase::Instance().Open();
        Lumivane::GlobalManager::GlobalSettingsStore::Instance().Load();
        int exit_code = 0;
        if (command == "login")
            exit_code = Login(scheduler, argv[command_index + 1]);
        else if (command == "status")
            exit_code = Status(scheduler);
        else
            exit_code = Logout();
        GlobalAccount::ResetStatics();
        return exit_code;
    } catch (const std::exception& failure) {
        Engine::Log::Exception(failure);
        return 1;
    }
}
