// The real local server program in a process of its own, and the small process helper it runs on: for
// tests and measurements that must not share the client's process with the server.
#pragma once

#include <fcntl.h>
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace testing_support {

inline bool waitFor(const std::function<bool()>& done, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A program in a process of its own, its output in a log file; killed when the object goes.
class Program {
  public:
    Program(const std::vector<std::string>& arguments, const std::map<std::string, std::string>& extraEnvironment,
            const std::filesystem::path& log)
        : log_(log) {
        std::vector<std::string> environment;
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string text = *entry;
            if (!extraEnvironment.contains(text.substr(0, text.find('=')))) {
                environment.push_back(text);
            }
        }
        for (const auto& [key, value] : extraEnvironment) {
            environment.push_back(key + "=" + value);
        }
        std::vector<char*> argv;
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (std::string& entry : environment) {
            envp.push_back(entry.data());
        }
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Program() { kill(); }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool started() const { return pid_ > 0; }
    bool running() {
        if (pid_ <= 0 || status_) {
            return false;
        }
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            status_ = status;
            return false;
        }
        return true;
    }
    // Ends it as a crash would, if it still runs.
    void kill() {
        if (running()) {
            ::kill(pid_, SIGKILL);
            int status = 0;
            ::waitpid(pid_, &status, 0);
            status_ = status;
        }
    }
    // Whether it ended by SIGKILL of its own within the time.
    bool killedItselfWithin(double seconds) {
        return waitFor([this] { return !running(); }, seconds) && WIFSIGNALED(*status_) &&
               WTERMSIG(*status_) == SIGKILL;
    }
    std::string log() const { return readFile(log_); }

  private:
    pid_t pid_ = -1;
    std::optional<int> status_;
    std::filesystem::path log_;
};

// solvane-server (the program at that path) with its test controls, on a free port, over one data folder.
class ServerProcess {
  public:
    ServerProcess(const std::filesystem::path& program, const std::filesystem::path& data,
                  const std::filesystem::path& log)
        : program_({program.string(), "--port", "0", "--data", data.string(), "--test-controls"}, {}, log) {
        // It names its address on its first line once it listens.
        const std::string marker = "listening on ";
        waitFor(
            [&] {
                const std::string text = program_.log();
                const size_t at = text.find(marker);
                if (at != std::string::npos && text.find('\n', at) != std::string::npos) {
                    address_ = text.substr(at + marker.size(), text.find('\n', at) - at - marker.size());
                    return true;
                }
                return !program_.running();
            },
            30);
    }

    bool started() { return !address_.empty() && program_.running(); }
    const std::string& address() const { return address_; }
    Program& program() { return program_; }

    std::unique_ptr<httplib::Client> http() const {
        auto client = std::make_unique<httplib::Client>(address_);
        client->set_read_timeout(60, 0);
        return client;
    }
    bool post(const std::string& path, const std::string& json) const {
        const auto answer = http()->Post(path, json, "application/json");
        return answer && answer->status == 200;
    }

  private:
    Program program_;
    std::string address_;
};

}  // namespace testing_support
