#pragma once
// The stand-in remote configuration: one document of named values that the
// content server hands out at BASE/remote_config (content-server
// --remote-config FILE). The transfer runs on the web client's thread, the
// document is read on a worker, and the answer comes on the main thread. A
// document over 1 MB, not JSON, or with values of the wrong kind is refused
// with one log line, and the fetch counts as failed.
#include "game/services/RemoteConfigService.h"
#include "game/services/ServiceWorker.h"

#include "engine/routine/Routine.h"

#include <memory>

namespace engine {
class HttpClient;
class HttpRequest;
} // namespace engine

class ServerRemoteConfig final : public RemoteConfigService {
public:
    static constexpr const char* kPath = "/remote_config";

    ServerRemoteConfig(engine::MainThreadQueue& answers, engine::HttpClient* http, std::string contentServer);
    ~ServerRemoteConfig() override;

    void SetDefaults(RemoteConfigValues::Map defaults, std::function<void(bool set)> done) override;
    void Fetch(double cacheAgeSeconds, std::function<void(bool succeeded)> done) override;
    void Activate() override;
    std::optional<std::string> GetValue(std::string_view key) const override;

private:
    engine::Routine AwaitTransfer(std::shared_ptr<engine::HttpRequest> request, std::function<void(bool)> done);
    void Read(std::string body, std::function<void(bool)> done);

    engine::HttpClient* http_;
    std::string url_;
    RemoteConfigValues::Map fetched_;
    RemoteConfigValues::Map active_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    ServiceWorker worker_;
};
