/*
 * Owns the analytics, remote configuration and messaging services and answers setting reads from
 * them. Initialized stops any earlier services, reads the packaged defaults and asks for a
 * dependency check; only its positive answer runs StartServices, which lets events through and
 * fetches the remote values. Reads do not wait for that: they try the session values, then the
 * remote service, then the defaults.
 */
#include "game/helpers/AnalyticsHelper.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/routine/MainThreadQueue.h"
#include "framework/Loaders/LoaderHelper.h"
#include "game/services/EventLogSink.h"
#include "game/services/ServerRemoteConfig.h"
#include "game/services/StandInMessaging.h"

namespace {

constexpr const char* kTag = "<color=red>[Analytics][LogEvent]</color>";

struct Running {
    // Shutdown and Initialized both raise it. A first start goes from 0 to 1 to 2 and its check
    // remembers 2; a later Shutdown makes it 3, so that answer no longer matches.
    int generation = 0; // an answer for an earlier start is dropped
    std::unique_ptr<AnalyticsService> analytics;
    std::unique_ptr<RemoteConfigService> remote;
    std::unique_ptr<StandInMessaging> messaging;
};

Running& Services()
{
    static Running running;
    return running;
}

void ReadDefaults()
{
    // Cleared before reading, so an unreadable document leaves no defaults rather than those of an
    // earlier start.
    AnalyticsHelper::remote_config_defaults.clear();
    std::string text = Corvane::Loaders::LoaderHelper::LoadText("remote_config_defaults");
    std::string why;
    auto values = RemoteConfigValues::ReadDocument(text, &why);
    if (!values) {
        engine::LogError("[Analytics] the packaged remote_config_defaults cannot be read (", why, ")");
        return;
    }
    AnalyticsHelper::remote_config_defaults = std::move(*values);
}

void StartServices(bool available)
{
    if (!available) {
        engine::LogWarning("[Analytics] the services are not available; events are not sent in this run");
        return;
    }
    Running& running = Services();
    if (running.analytics)
        running.analytics->SetCollectionEnabled(true);
    // Set even when there is no analytics service, which is why LogEvent also tests the pointer.
    AnalyticsHelper::analytics_initialized = true;
    if (!running.remote)
        return;
    // The defaults are handed over before the fetch is requested.
    running.remote->SetDefaults(AnalyticsHelper::remote_config_defaults, [](bool set) {
        engine::LogWarning("[RemoteConfig] defaults set: ", set ? "yes" : "no");
    });
    running.remote->Fetch(0, [](bool succeeded) {
        // The service is looked up again instead of captured, because Shutdown may have destroyed
        // it before the answer arrives.
        if (succeeded && Services().remote)
            Services().remote->Activate();
    });
    if (running.messaging)
        running.messaging->RequestToken([](const std::string&) {});
}

} // namespace

void AnalyticsHelper::Initialized()
{
    engine::Engine& engine = engine::Engine::Get();
    engine::Services& services = engine::Current();
    std::unique_ptr<AnalyticsService> analytics;
    // Without a data folder the pointer stays null: events are dropped, while remote settings
    // still work.
    if (!services.persistentDataPath.empty())
        analytics = std::make_unique<EventLogSink>(engine.MainQueue(), services.persistentDataPath / "analytics",
                                                   [&engine] { return engine.Time().unscaledTime; });
    auto remote = std::make_unique<ServerRemoteConfig>(engine.MainQueue(), services.http, services.contentServer);
    Initialized(std::move(analytics), std::move(remote));
}

void AnalyticsHelper::Initialized(std::unique_ptr<AnalyticsService> analytics,
                                  std::unique_ptr<RemoteConfigService> remote, bool available)
{
    // Stopping first also outdates a pending dependency answer, so it cannot start the new
    // services early.
    Shutdown();
    ReadDefaults();
    Running& running = Services();
    running.analytics = std::move(analytics);
    running.remote = std::move(remote);
    running.messaging = std::make_unique<StandInMessaging>(engine::Engine::Get().MainQueue());
    // The dependency check answers later, on the main thread, as a real one does.
    const int generation = ++running.generation;
    running.messaging->CheckDependencies(available, [generation](bool ok) {
        if (generation == Services().generation)
            StartServices(ok);
    });
}

// Raising the generation makes a late dependency answer harmless. The defaults and session values
// are kept, so reads still find them afterwards.
void AnalyticsHelper::Shutdown()
{
    Running& running = Services();
    ++running.generation;
    running.messaging.reset();
    running.remote.reset();
    running.analytics.reset();
    analytics_initialized = false;
}

AnalyticsService* AnalyticsHelper::Analytics() { return Services().analytics.get(); }

// A session value wins even when it is empty, whereas an empty remote value gives way to the
// default. The result is nullopt only when the key has neither a session value, a non-empty remote
// value nor a default.
std::optional<std::string> AnalyticsHelper::GetStringValue(std::string_view key)
{
    if (auto it = session_values.find(key); it != session_values.end())
        return it->second;
    std::optional<std::string> fallback;
    if (auto it = remote_config_defaults.find(key); it != remote_config_defaults.end())
        fallback = it->second;
    std::optional<std::string> remote;
    if (RemoteConfigService* service = Services().remote.get())
        remote = service->GetValue(key);
    if (!remote || remote->empty())
        return fallback;
    return remote;
}

// A missing key reads as 0, so callers cannot tell it from a stored 0; GetStringValue can.
float AnalyticsHelper::GetFloatValue(std::string_view key)
{
    auto text = GetStringValue(key);
    return text ? RemoteConfigValues::ReadFloat(*text) : 0.0f;
}

int AnalyticsHelper::GetIntValue(std::string_view key)
{
    auto text = GetStringValue(key);
    return text ? RemoteConfigValues::ReadInt(*text) : 0;
}

std::vector<int> AnalyticsHelper::GetIntArrayValue(std::string_view key)
{
    auto text = GetStringValue(key);
    return text ? RemoteConfigValues::ReadIntArray(*text) : std::vector<int>{};
}

void AnalyticsHelper::LogEvent(const std::string& name)
{
    // The vector type is spelled out because a bare {} would choose the long long overload and
    // send a value of 0.
    LogEvent(name, std::vector<AnalyticsParameter>{});
    engine::LogWarning(kTag, " ", name);
}

void AnalyticsHelper::LogEvent(const std::string& name, long long parameterValue)
{
    LogEvent(name, std::vector<AnalyticsParameter>{{kParameterValue, parameterValue}});
    engine::LogWarning(kTag, " ", name, ",", parameterValue);
}

// The other two overloads end here, so this one check holds back events before the services start
// and after Shutdown. Their log lines are written either way.
void AnalyticsHelper::LogEvent(const std::string& name, std::vector<AnalyticsParameter> parameters)
{
    if (!analytics_initialized)
        return;
    if (AnalyticsService* analytics = Services().analytics.get())
        analytics->LogEvent(name, std::move(parameters));
}
