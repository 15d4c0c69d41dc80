#pragma once
// The project's content server, started as a child process on a free
// loopback port for one test and stopped with it. What it saw (one JSON
// line per request, with the headers) is read back from its log.
#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

class ContentServerProcess {
public:
    ContentServerProcess(const std::filesystem::path& root, const std::filesystem::path& scratch,
                         std::vector<std::string> faults = {})
        : log_(scratch / "server-log.jsonl"), out_(scratch / "server-out.txt")
    {
        std::vector<std::string> args = {CONTENT_SERVER_PATH, "--root", root.string(), "--port", "0", "--log",
                                         log_.string()};
        args.insert(args.end(), faults.begin(), faults.end());
        const pid_t parent = ::getpid();
        pid_ = ::fork();
        if (pid_ == 0) {
            // A test that crashes skips its destructor: the server must not outlive it.
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (::getppid() != parent)
                ::_exit(1);
            std::FILE* out = std::fopen(out_.c_str(), "w");
            if (out)
                ::dup2(::fileno(out), STDOUT_FILENO);
            std::vector<char*> argv;
            for (auto& a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        // The first line names the port it took.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        const std::regex listening("listening on (http://127\\.0\\.0\\.1:([0-9]+)/vellumtide)");
        while (port_ == 0 && std::chrono::steady_clock::now() < deadline) {
            std::ifstream in(out_);
            std::string line;
            std::smatch m;
            if (std::getline(in, line) && std::regex_search(line, m, listening)) {
                base_ = m[1];
                port_ = std::stoi(m[2]);
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        }
    }
    ~ContentServerProcess()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
    }
    ContentServerProcess(const ContentServerProcess&) = delete;
    ContentServerProcess& operator=(const ContentServerProcess&) = delete;

    bool Running() const { return port_ != 0; }
    const std::string& Base() const { return base_; }
    int Port() const { return port_; }

    // Every request the server answered so far, oldest first.
    std::vector<nlohmann::json> Seen() const
    {
        std::vector<nlohmann::json> lines;
        std::ifstream in(log_);
        for (std::string line; std::getline(in, line);)
            if (auto j = nlohmann::json::parse(line, nullptr, false); j.is_object())
                lines.push_back(j);
        return lines;
    }
    std::vector<nlohmann::json> Seen(const std::string& kind) const
    {
        std::vector<nlohmann::json> lines;
        for (auto& j : Seen())
            if (j["kind"] == kind)
                lines.push_back(j);
        return lines;
    }

private:
    std::filesystem::path log_;
    std::filesystem::path out_;
    pid_t pid_ = -1;
    int port_ = 0;
    std::string base_;
};
