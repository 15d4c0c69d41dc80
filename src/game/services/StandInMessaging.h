#pragma once
// The stand-in for the platform's messaging service: the dependency check
// the analytics services ask for at start, and the device token. Both answer
// from a worker thread, on the main thread.
#include "game/services/ServiceWorker.h"

#include <functional>
#include <string>

class StandInMessaging {
public:
    explicit StandInMessaging(engine::MainThreadQueue& answers) : worker_(answers) {}

    // `available` is what the check finds (a run without the services answers false).
    void CheckDependencies(bool available, std::function<void(bool available)> answer);
    void RequestToken(std::function<void(const std::string& token)> answer);

private:
    ServiceWorker worker_;
};
