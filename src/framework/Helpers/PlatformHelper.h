#pragma once
// The app's place on its platform: the store folder name of the content,
// the store page, and leaving the app.
//
//   PlatformHelper::SetQuitHook([&host] { host.Quit(); });   // the app, at start
//   PlatformHelper::OnApplicationQuit();                     // the quit button
//   PlatformHelper::OnRateUs();                              // the rating screen
#include <functional>
#include <string>
#include <string_view>

namespace Corvane::Helpers {

class PlatformHelper {
public:
    static constexpr const char* kDefaultStoreAddress = "https://play.google.com/store/apps/details";
    static constexpr const char* kStoreQueryKey = "id";

    static std::string GetPlatformString() { return "GooglePlay"; }

    // Opens the store's app-details page of this app through the device.
    static void OnRateUs();
    // On Android the app only goes to the back of the task stack and keeps
    // running; elsewhere it quits through the hook the app set.
    static void OnApplicationQuit();

    // The store address is a setting, so another store or a test page can take its place.
    static void SetStoreAddress(std::string address);
    static const std::string& StoreAddress();
    // The store address with "id" set to the package name.
    static std::string StorePageUrl(std::string_view packageName);

    static void SetQuitHook(std::function<void()> hook);
};

} // namespace Corvane::Helpers
