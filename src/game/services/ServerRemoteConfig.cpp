/*
 * Fetches the settings document over HTTP and keeps it in two stages. Fetch starts a request,
 * AwaitTransfer waits for it in a routine, and Read parses the body on the worker and brings the
 * result back as an answer. A usable document lands in fetched_, and Activate copies it to
 * active_, where GetValue looks. The shared alive_ flag tells late routines and answers that the
 * service is gone.
 */
#include "game/services/ServerRemoteConfig.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/routine/MainThreadQueue.h"
#include "engine/routine/RoutineScheduler.h"

ServerRemoteConfig::ServerRemoteConfig(engine::MainThreadQueue& answers, engine::HttpClient* http,
                                       std::string contentServer)
    : http_(http), url_(std::move(contentServer) + kPath), worker_(answers)
{
}

// The flag goes down first, so that a waiting routine or an answer from Read that runs later sees
// it and leaves the members alone.
ServerRemoteConfig::~ServerRemoteConfig()
{
    *alive_ = false;
    worker_.Stop();
}

void ServerRemoteConfig::SetDefaults(RemoteConfigValues::Map, std::function<void(bool)> done)
{
    // The caller keeps the defaults; this service only answers fetched values.
    worker_.Run([this, done = std::move(done)] { worker_.Answer([done] { done(true); }); });
}

// The cache age is ignored: with a client present, each call asks the server.
void ServerRemoteConfig::Fetch(double, std::function<void(bool)> done)
{
    // With no client the failure still travels through the worker, like the answer of SetDefaults,
    // and is not reported from inside this call.
    if (!http_) {
        worker_.Run([this, done = std::move(done)] { worker_.Answer([done] { done(false); }); });
        return;
    }
    // One byte over the limit, so that a document that passes it is told apart from one that fits.
    auto request = http_->Get(url_, {}, RemoteConfigValues::kMaxDocumentBytes + 1);
    engine::Engine::Get().Routines().Start(AwaitTransfer(std::move(request), std::move(done)));
}

engine::Routine ServerRemoteConfig::AwaitTransfer(std::shared_ptr<engine::HttpRequest> request,
                                                  std::function<void(bool)> done)
{
    // The request parameter lives in the coroutine frame, so this pointer stays valid for the
    // whole wait.
    const engine::HttpRequest* raw = request.get();
    // Copied before the wait: on resumption the service may be destroyed, and alive_ could then no
    // longer be read through it.
    std::shared_ptr<bool> alive = alive_;
    co_await engine::WaitUntil([raw] { return raw->IsDone(); });
    if (!*alive)
        co_return;
    if (!request->Succeeded()) {
        engine::LogWarning("[RemoteConfig] fetch failed (", request->Error(), "); the in-app defaults stay");
        done(false);
        co_return;
    }
    Read(request->BodyText(), std::move(done));
}

void ServerRemoteConfig::Read(std::string body, std::function<void(bool)> done)
{
    std::shared_ptr<bool> alive = alive_;
    // Parsing is done in this job, but fetched_ is set in the answer, on the main thread, so it
    // needs no lock against Activate.
    worker_.Run([this, alive, body = std::move(body), done = std::move(done)] {
        std::string why;
        auto values = RemoteConfigValues::ReadDocument(body, &why);
        worker_.Answer([this, alive, values = std::move(values), why, done] {
            if (!*alive)
                return;
            if (!values) {
                engine::LogWarning("[RemoteConfig] the document is refused (", why, "); the in-app defaults stay");
                done(false);
                return;
            }
            // Reached only with a usable document; after a failed fetch the previous values stay.
            // GetValue does not see the new ones until Activate.
            fetched_ = *values;
            done(true);
        });
    });
}

// Replaces the whole map, so a key that the newest document lacks stops having a value.
void ServerRemoteConfig::Activate() { active_ = fetched_; }

std::optional<std::string> ServerRemoteConfig::GetValue(std::string_view key) const
{
    auto it = active_.find(key);
    if (it == active_.end())
        return std::nullopt;
    return it->second;
}
