#pragma once
// The app's place on its platform: the device language, the store folder
// name of the content, the store page, and leaving the app.
//
//   PlatformHelper::GetLanguage();                           // SystemLanguage::German on a de-DE device

//   PlatformHelper::SetQuitHook([&host] { host.Quit(); });   // the app, at start
//   PlatformHelper::OnApplicationQuit();                     // the quit button
//   PlatformHelper::OnRateUs();                              // the rating screen
#include "framework/Localization/SystemLanguage.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Corvane::Helpers {

class PlatformHelper {
public:
    static constexpr const char* kDefaultStoreAddress = "https://play.google.com/store/apps/details";
    static constexpr const char* kStoreQueryKey = "id";

    static std::string GetPlatformString() { return "GooglePlay"; }

    // The device's language, from its locale, asked anew on every call;
    // English without a device.
    static SystemLanguage GetLanguage();
    // A language the app uses instead of the device's for the rest of the
    // run (a developer's switch); nullopt goes back to the device.
    static void SetLanguageOverride(std::optional<SystemLanguage> language);
    // A locale tag ("de-DE", "pt_BR.UTF-8", "zh-Hant", "nb-NO") as a language:
    // its language's English name when that is a name of the list, else the
    // system language the platform files it under (Norwegian Bokmål is
    // Norwegian), else English. Traditional Chinese (script Hant, or Taiwan,
    // Hong Kong, Macao) is ChineseTraditional, other Chinese is Chinese.
    static SystemLanguage LanguageForLocale(std::string_view locale);
    // The English name of a language code, as the platform writes it
    // ("de" -> "German", "nb" -> "Norwegian Bokmål"); empty when unknown.
    static std::string_view EnglishLanguageName(std::string_view code);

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
