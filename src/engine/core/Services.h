#pragma once
// The platform services the layers above reach: the preference store, the
// device, sound, content and the data folders. The app (or a test) fills one
// Services and installs it for the life of the run:
//
//   engine::Services services;
//   services.prefs = &store;
//   engine::ServicesScope scope(services);   // engine::Current() is now `services`
#include <filesystem>
#include <string>

namespace engine {

class PrefsStore;
class DeviceServices;
class AudioDevice;
class AssetProvider;
class DeviceClock;
class HttpClient;

struct Services {
    PrefsStore* prefs = nullptr;
    DeviceServices* device = nullptr;
    AudioDevice* audio = nullptr;
    AssetProvider* assets = nullptr;
    DeviceClock* clock = nullptr;
    HttpClient* http = nullptr;                // web requests, polled once a frame
    std::filesystem::path dataDir;             // DIR: holds prefs.sqlite3
    std::filesystem::path persistentDataPath;  // DIR/files
    std::filesystem::path streamingAssetsPath; // the shipped loose files and bundles (content/files)
    std::string contentServer;                 // base address of the content server
    bool noTutorial = false;                   // no help pages offered after deals
    std::string celebration;                   // a win celebration forced for tests: "1" to "6", or "off"
};

// The installed services; a default, empty Services when none is installed.
Services& Current();

class ServicesScope {
public:
    explicit ServicesScope(Services& services);
    ~ServicesScope();
    ServicesScope(const ServicesScope&) = delete;
    ServicesScope& operator=(const ServicesScope&) = delete;

private:
    Services* previous_;
};

} // namespace engine
