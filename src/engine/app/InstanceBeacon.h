#pragma once
// Lets a second start on a data folder ask the game that holds it to come to
// the front, without touching the folder: the holder listens on an abstract
// local socket named after the folder (it vanishes with the process, leaves
// no file behind) and a second start only connects to it.
//
//   engine::InstanceBeacon beacon(appName, dataDir);
//   beacon.Listen([] { PostToMainThread(RaiseWindow); });   // the holder; called on its own thread
//   ...
//   if (engine::InstanceBeacon::Knock(appName, dataDir)) ...  // a second start
#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

namespace engine {

class InstanceBeacon {
public:
    InstanceBeacon(const std::string& appName, const std::filesystem::path& dataDir);
    ~InstanceBeacon();
    InstanceBeacon(const InstanceBeacon&) = delete;
    InstanceBeacon& operator=(const InstanceBeacon&) = delete;

    // False when the name is taken or no socket can be made; nothing then listens.
    bool Listen(std::function<void()> knocked);
    // True when a holder heard it.
    static bool Knock(const std::string& appName, const std::filesystem::path& dataDir);

private:
    static std::string NameFor(const std::string& appName, const std::filesystem::path& dataDir);

    std::string name_;
    int fd_ = -1;
    std::atomic<bool> stopping_{false};
    std::thread listener_;
};

} // namespace engine
