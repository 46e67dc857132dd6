#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Lumivane::Tools {
namespace {

using nlohmann::json;

constexpr int kReadTimeoutMs = 20000;

// A child process with its standard input and output connected to the test.
class Child {
  public:
    explicit Child(std::vector<std::string> args) {
        // Built before the fork: the child of a threaded process only calls exec-safe functions.
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        int to_child[2];
        int from_child[2];
        EXPECT_EQ(::pipe(to_child), 0);
        EXPECT_EQ(::pipe(from_child), 0);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(to_child[0], STDIN_FILENO);
            ::dup2(from_child[1], STDOUT_FILENO);
            ::close(to_child[1]);
            ::close(from_child[0]);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(to_child[0]);
        ::close(from_child[1]);
        input_ = to_child[1];
        output_ = from_child[0];
    }
    ~Child() {
        if (input_ >= 0)
            ::close(input_);
        ::close(output_);
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }

    void Write(const std::string& text) {
        EXPECT_EQ(::write(input_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
        ::close(input_);
        input_ = -1;
    }

    // The next line of output, waiting a bounded time; empty at the end of the output.
    std::string ReadLine() {
        std::string line;
        char c = 0;
        pollfd ready{output_, POLLIN, 0};
        while (::poll(&ready, 1, kReadTimeoutMs) > 0 && ::read(output_, &c, 1) == 1 && c != '\n')
            line += c;
        return line;
    }

    int Wait() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

  private:
    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
};

// The service from a users file on an ephemeral port, and a data folder for the client.
class AccountToolsTest : public ::testing::Test {
  protected:
    AccountToolsTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lumivane-tools-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data());
        std::ofstream(folder_ / "users.json")
            << R"([{"username":"alice","password":"open sesame","status":"active"},)"
            << R"({"username":"carol","password":"open sesame","status":"disabled"}])";
    }
    ~AccountToolsTest() override { std::filesystem::remove_all(folder_); }

    // Starts the service and returns its "listening on PORT" line.
    std::string StartServer() {
        server_ = std::make_unique<Child>(std::vector<std::string>{
            ACCOUNT_SERVER_PATH, "--port", "0", "--users", (folder_ / "users.json").string()});
        const std::string line = server_->ReadLine();
        port_ = line.rfind("listening on ", 0) == 0 ? line.substr(13) : "";
        return line;
    }

    // Runs the client with the password (if any) on standard input; its one JSON line.
    json Client(std::vector<std::string> command, const std::string& password = "") {
        std::vector<std::string> args{ACCOUNT_CLI_PATH,
                                      "--account-url",
                                      "http://127.0.0.1:" + port_,
                                      "--data-dir",
                                      (folder_ / "data").string(),
                                      "--device-id",
                                      "tools-test"};
        args.insert(args.end(), command.begin(), command.end());
        Child client(args);
        client.Write(password + "\n");
        const std::string line = client.ReadLine();
        client.Wait();
        return json::parse(line, nullptr, false);
    }

    std::filesystem::path folder_;
    std::unique_ptr<Child> server_;
    std::string port_;
};

// The service reports its port once it accepts connections.
TEST_F(AccountToolsTest, ServerPrintsItsPort) {
    const std::string line = StartServer();
    ASSERT_FALSE(port_.empty()) << line;
    EXPECT_GT(std::stoi(port_), 0);
}

// A login, a refused login that keeps the session, the start-up check, and a logout, each as the
// client prints it.
TEST_F(AccountToolsTest, ClientLogsInChecksAndLogsOut) {
    ASSERT_FALSE(StartServer().empty());
    EXPECT_EQ(Client({"status"}), (json{{"signedIn", false}, {"userName", nullptr}, {"code", nullptr}}));
    EXPECT_EQ(Client({"login", "alice"}, "open sesame"),
              (json{{"code", 0}, {"message", "ok"}, {"signedIn", true}, {"userName", "alice"}}));
    EXPECT_EQ(Client({"login", "alice"}, "wrong"), (json{{"code", 40101},
                                                         {"message", "Wrong user name or password."},
                                                         {"signedIn", true},
                                                         {"userName", nullptr}}));
    EXPECT_EQ(Client({"login", "carol"}, "open sesame")["code"], 40301);
    EXPECT_EQ(Client({"status"}), (json{{"signedIn", true}, {"userName", "alice"}, {"code", 0}}));
    EXPECT_EQ(Client({"logout"}), (json{{"signedIn", false}}));
    EXPECT_EQ(Client({"status"})["signedIn"], false);
}

}  // namespace
}  // namespace Lumivane::Tools
