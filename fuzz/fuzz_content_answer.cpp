// The content server's answers as the background theme download receives
// them: the input is the raw HTTP responses (status line, headers, body) the
// server sends, one per request in order, separated by kSeparator. They go
// through the app's curl client, with its size limits, to the download code:
// the {"Url": ...} answer, the catalogue, the pictures and face packages it
// names, checked and saved as the game saves them.
//
// The responses come from a loopback server installed as the HTTP proxy, so
// every http:// address the answers name reaches it.
#include "FuzzSupport.h"
#include "engine/core/Engine.h"
#include "engine/net/CurlHttpClient.h"
#include "engine/routine/RoutineScheduler.h"
#include "framework/Helpers/StreamAssetHelper.h"
#include "game/configs/PokerThemeConfig.h"
#include "game/helpers/ThemeHelper.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string_view>
#include <thread>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSeparator = "\n@@@@\n";

// Answers each connection with the next queued response, then closes it; with
// none left it closes at once, which the client sees as an empty reply.
class ScriptedServer {
public:
    ScriptedServer()
    {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(listener_, 16) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            std::abort();
        port_ = ntohs(address.sin_port);
        std::thread([this] { Serve(); }).detach();
    }

    int Port() const { return port_; }

    void Queue(std::deque<std::string> responses)
    {
        std::lock_guard lock(mutex_);
        responses_ = std::move(responses);
    }
    bool AllSent()
    {
        std::lock_guard lock(mutex_);
        return responses_.empty();
    }

private:
    void Serve()
    {
        for (;;) {
            int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0)
                continue;
            std::string request;
            char buffer[4096];
            while (request.find("\r\n\r\n") == std::string::npos) {
                ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
                if (got <= 0)
                    break;
                request.append(buffer, static_cast<size_t>(got));
            }
            std::string response;
            {
                std::lock_guard lock(mutex_);
                if (!responses_.empty()) {
                    response = std::move(responses_.front());
                    responses_.pop_front();
                }
            }
            for (size_t sent = 0; sent < response.size();) {
                ssize_t put = ::send(client, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
                if (put <= 0)
                    break;
                sent += static_cast<size_t>(put);
            }
            ::shutdown(client, SHUT_RDWR);
            ::close(client);
        }
    }

    int listener_ = -1;
    int port_ = 0;
    std::mutex mutex_;
    std::deque<std::string> responses_;
};

struct Downloader {
    Downloader()
    {
        fs::create_directories(root / "shipped");
        std::string proxy = "http://127.0.0.1:" + std::to_string(server.Port());
        setenv("http_proxy", proxy.c_str(), 1);
        unsetenv("no_proxy");
        unsetenv("NO_PROXY");
        auto& services = fuzz::Installed().services;
        services.http = &http;
        services.contentServer = "http://content.invalid/vellumtide";
        services.persistentDataPath = root / "files";
        services.streamingAssetsPath = root / "shipped";
        Corvane::Helpers::StreamAssetHelper::SetFromText("");
    }

    ScriptedServer server;
    fuzz::ScratchFolder scratch;
    const fs::path& root = scratch.path;
    engine::Engine engine;
    engine::CurlHttpClient http;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Downloader downloader;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::deque<std::string> responses;
    for (size_t at = 0;;) {
        size_t end = input.find(kSeparator, at);
        responses.emplace_back(input.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
        if (end == std::string_view::npos)
            break;
        at = end + kSeparator.size();
    }
    std::error_code ignored;
    fs::remove_all(downloader.root / "files", ignored);
    fs::create_directories(downloader.root / "files");
    downloader.server.Queue(std::move(responses));
    ThemeHelper::Reset();

    engine::Engine& engine = downloader.engine;
    auto download = engine.Routines().Start(ThemeHelper::StartDownload());
    // Until the download ends, or a few frames after every response was taken
    // (to use the last one): from there on it only waits out back-offs and
    // asks again. Back-offs pass in steps of a second.
    int framesAfterAll = 0;
    for (int frame = 0; frame < 100000 && download.IsRunning(); ++frame) {
        const bool inFlight = downloader.http.HasInFlight();
        const bool allSent = downloader.server.AllSent();
        if (!inFlight && allSent && ++framesAfterAll > 8)
            break;
        engine.Step(inFlight || allSent ? 1.0 / 60 : 1.0);
        engine.EndFrame();
        if (inFlight)
            std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    download.Stop();
    while (downloader.http.HasInFlight()) {
        downloader.http.Poll();
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    ThemeHelper::Reset();
    PokerThemeConfig::Initialize(nullptr);
    return 0;
}
