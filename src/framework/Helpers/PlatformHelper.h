#pragma once
// The app's place on its platform: the device language, the store folder
// name of the content, the store page, and leaving the app.
//
//   PlatformHelper::GetLanguage();                           // SystemLanguage::German on a de-DE device

//   PlatformHelper::SetQuitHook([&host] { host.Quit(); });   // the app, at start
//   PlatformHelper::OnApplicationQuit();                     // the quit button
//   PlatformHelper::OnRateUs();                              // the rating screen
//   PlatformHelper::OnSendMail("Feedback", body);            // a prepared mail to the studio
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
    static constexpr const char* kDefaultFeedbackAddress = "feedback@vellumtide.example.com";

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

    // Opens the store's app-details page of this app through the device. A
    // package name that is not one, or a store address that is not https,
    // opens nothing (a log line): the address goes to another program.
    static void OnRateUs();
    // Offers a mail to the feedback address through the device's mail handler;
    // false when nothing could be opened.
    static bool OnSendMail(std::string_view subject, std::string_view body);
    // On Android the app only goes to the back of the task stack and keeps
    // running; elsewhere it quits through the hook the app set.
    static void OnApplicationQuit();

    // The store address is a setting, so another store or a test page can take its place.
    static void SetStoreAddress(std::string address);
    static const std::string& StoreAddress();
    // The store address with "id" set to the package name.
    static std::string StorePageUrl(std::string_view packageName);

    // Dot-separated names of letters, digits and '_', each starting with a
    // letter, at least two ("com.corvane.solitaire").
    static bool IsPackageName(std::string_view name);
    // A mailto: address with subject and body percent-encoded, line breaks as CR LF.
    static std::string MailUrl(std::string_view to, std::string_view subject, std::string_view body);
    static void SetFeedbackAddress(std::string address);

    static void SetQuitHook(std::function<void()> hook);
};

} // namespace Corvane::Helpers
