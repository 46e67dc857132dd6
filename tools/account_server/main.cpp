// lumivane-account-server: the local account service on 127.0.0.1, and with --site-dir the game's
// web site beside it. Prints "listening on PORT" once it accepts connections and runs until SIGINT
// or SIGTERM.

#include <openssl/rand.h>
#include <signal.h>

#include <cstdio>
#include <exception>
#include <string>

#include "AccountServer.h"
#include "engine/base/NumberFormat.h"
#include "engine/core/CommandLine.h"

namespace {

constexpr const char* kDemoUser = "demo";

std::string RandomPassword() {
    static constexpr char kAlphabet[] = "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof(bytes)) != 1)
        throw std::runtime_error("no random bytes");
    std::string password;
    for (unsigned char byte : bytes)
        password += kAlphabet[byte % (sizeof(kAlphabet) - 1)];
    return password;
}

}  // namespace

int main(int argc, char** argv) {
    Engine::CommandLine command_line("lumivane-account-server",
                                     "A local account service for the game, on 127.0.0.1 only.");
    command_line.AddFlag("help", "Print this text and exit.");
    command_line.AddOption("port", "N", "Listen on port N; 0 picks a free port.");
    command_line.AddOption(
        "users", "FILE",
        "Read the accounts from FILE, a JSON array of {\"username\", \"password\", \"status\"}. "
        "Without it there is one demo account whose random password is printed once.");
    command_line.AddOption("token-seconds", "N", "Tokens expire N seconds after the login (default 3600).");
    command_line.AddFlag("test-control", "Accept scripted replies on POST /test/script (for tests).");
    command_line.AddOption("site-dir", "DIR",
                           "Also serve the game's web site: GET /version and /changelog/{en,zh,ja} answer "
                           "DIR/version.txt and DIR/changelog/CODE.txt as plain text.");
    if (!command_line.Parse(argc, argv)) {
        std::fprintf(stderr, "lumivane-account-server: %s\n", command_line.Error().c_str());
        return 2;
    }
    if (command_line.Has("help")) {
        std::fputs(command_line.Help().c_str(), stdout);
        return 0;
    }
    std::int64_t port = -1;
    const std::string* port_text = command_line.Value("port");
    if (port_text == nullptr || !Engine::NumberFormat::TryParseInt64(*port_text, port) || port < 0 ||
        port > 65535) {
        std::fputs("lumivane-account-server: --port takes a port number from 0 to 65535\n", stderr);
        return 2;
    }
    Lumivane::Tools::AccountServer::Options options;
    options.test_control = command_line.Has("test-control");
    if (const std::string* site = command_line.Value("site-dir"))
        options.site_dir = *site;
    if (const std::string* seconds = command_line.Value("token-seconds")) {
        std::int64_t value = 0;
        if (!Engine::NumberFormat::TryParseInt64(*seconds, value) || value <= 0) {
            std::fputs("lumivane-account-server: --token-seconds takes a positive number\n", stderr);
            return 2;
        }
        options.token_lifetime = std::chrono::seconds(value);
    }

    // Blocked before any thread starts, so only sigwait below receives them.
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);
    try {
        Lumivane::Tools::AccountServer server(options);
        if (const std::string* users = command_line.Value("users")) {
            for (const auto& user : Lumivane::Tools::AccountServer::ReadUsersFile(*users))
                server.AddUser(user);
        } else {
            const std::string password = RandomPassword();
            server.AddUser({kDemoUser, password, "active"});
            std::printf("demo account: %s  password: %s\n", kDemoUser, password.c_str());
        }
        const int bound = server.Start(static_cast<int>(port));
        std::printf("listening on %d\n", bound);
        std::fflush(stdout);
        int received = 0;
        sigwait(&stop_signals, &received);
        server.Stop();
        return 0;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "lumivane-account-server: %s\n", failure.what());
        return 1;
    }
}
