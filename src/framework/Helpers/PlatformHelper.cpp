/*
 * Answers which language the app runs in and hands store pages, mails and quitting over to the
 * platform. The language is the override if one is set, else it comes from the device's locale
 * tag, which is split and, apart from Chinese, matched first by English name and then by a table
 * of codes. Store and mail requests become percent-encoded URLs that the device services open.
 * Addresses, override and quit hook sit in one process-wide settings object that the setters
 * change and later calls read; no lock guards it.
 */
#include "framework/Helpers/PlatformHelper.h"

#include "engine/core/AsciiCase.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/platform/DeviceServices.h"
#include "engine/platform/LocaleTag.h"

#include <utility>

namespace Corvane::Helpers {
namespace {

struct Settings {
    std::string storeAddress = PlatformHelper::kDefaultStoreAddress;
    std::string feedbackAddress = PlatformHelper::kDefaultFeedbackAddress;
    std::function<void()> quitHook;
    std::optional<SystemLanguage> language;
};

Settings& Current()
{
    static Settings settings;
    return settings;
}

bool IsUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.' || c == '~';
}

std::string EscapeQueryValue(std::string_view value)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Bytes are taken as unsigned, since a negative char would index kHex out of bounds. "@" is
    // 0x40, so its halves 4 and 0 give "%40"; the two UTF-8 bytes of "å" give "%C3%A5".
    for (unsigned char c : value) {
        if (IsUnreserved(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

struct LanguageCode {
    std::string_view code;
    std::string_view englishName;
};

// The platform's English names of the languages it knows (old codes too).
constexpr LanguageCode kLanguageNames[] = {
    {"af", "Afrikaans"},
    {"ar", "Arabic"},
    {"eu", "Basque"},
    {"be", "Belarusian"},
    {"bg", "Bulgarian"},
    {"ca", "Catalan"},
    {"zh", "Chinese"},
    {"cs", "Czech"},
    {"da", "Danish"},
    {"nl", "Dutch"},
    {"en", "English"},
    {"et", "Estonian"},
    {"fo", "Faroese"},
    {"fi", "Finnish"},
    {"fr", "French"},
    {"de", "German"},
    {"el", "Greek"},
    {"he", "Hebrew"},
    {"iw", "Hebrew"},
    {"hu", "Hungarian"},
    {"is", "Icelandic"},
    {"id", "Indonesian"},
    {"in", "Indonesian"},
    {"it", "Italian"},
    {"ja", "Japanese"},
    {"ko", "Korean"},
    {"lv", "Latvian"},
    {"lt", "Lithuanian"},
    {"no", "Norwegian"},
    {"nb", "Norwegian Bokmål"},
    {"nn", "Norwegian Nynorsk"},
    {"pl", "Polish"},
    {"pt", "Portuguese"},
    {"ro", "Romanian"},
    {"ru", "Russian"},
    {"sh", "Serbo-Croatian"},
    {"sr", "Serbian"},
    {"hr", "Croatian"},
    {"bs", "Bosnian"},
    {"sk", "Slovak"},
    {"sl", "Slovenian"},
    {"es", "Spanish"},
    {"sv", "Swedish"},
    {"th", "Thai"},
    {"tr", "Turkish"},
    {"uk", "Ukrainian"},
    {"vi", "Vietnamese"},
    {"hi", "Hindi"},
    {"fil", "Filipino"},
    {"ms", "Malay"},
    {"fa", "Persian"},
    {"ga", "Irish"},
    {"cy", "Welsh"},
    {"sw", "Swahili"},
    {"bn", "Bengali"},
    {"ur", "Urdu"},
};

// Where the platform files the languages whose names are not in the list.
constexpr std::pair<std::string_view, SystemLanguage> kSystemLanguageOf[] = {
    {"nb", SystemLanguage::Norwegian},     {"nn", SystemLanguage::Norwegian},     {"sh", SystemLanguage::SerboCroatian},
    {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian},
};

bool IsTraditionalChinese(const engine::LocaleTag& parts)
{
    // A script, when present, decides alone: "hans" with region "tw" is not traditional. The
    // region counts only without a script, and the parts must be in lower case to match.
    if (!parts.script.empty())
        return parts.script == "hant";
    return parts.region == "tw" || parts.region == "hk" || parts.region == "mo";
}

} // namespace

std::string_view PlatformHelper::EnglishLanguageName(std::string_view code)
{
    // The table's codes are lower case, so "DE" finds "de". The returned view points into that
    // static table and stays valid after the call.
    std::string lower = engine::ToLowerAscii(code);
    for (const auto& entry : kLanguageNames)
        if (entry.code == lower)
            return entry.englishName;
    return {};
}

SystemLanguage PlatformHelper::LanguageForLocale(std::string_view locale)
{
    engine::LocaleTag parts = engine::SplitLocaleTag(locale);
    // The name alone ("Chinese") cannot tell the two written forms apart, and
    // a reader of traditional characters should get them.
    if (parts.language == "zh")
        return IsTraditionalChinese(parts) ? SystemLanguage::ChineseTraditional : SystemLanguage::Chinese;
    if (auto named = SystemLanguageFromName(EnglishLanguageName(parts.language)))
        return *named;
    // Matches by code, because several languages share one value here: "sr", "hr" and "bs" all
    // give SerboCroatian. A code that passes both lookups without a match ends as English.
    for (const auto& [code, language] : kSystemLanguageOf)
        if (code == parts.language)
            return language;
    return SystemLanguage::English;
}

SystemLanguage PlatformHelper::GetLanguage()
{
    if (Current().language)
        return *Current().language;
    engine::DeviceServices* device = engine::Current().device;
    return device ? LanguageForLocale(device->Language()) : SystemLanguage::English;
}

void PlatformHelper::SetLanguageOverride(std::optional<SystemLanguage> language) { Current().language = language; }

void PlatformHelper::SetStoreAddress(std::string address) { Current().storeAddress = std::move(address); }

// The reference is to the live setting, so its text changes with the next SetStoreAddress.
const std::string& PlatformHelper::StoreAddress() { return Current().storeAddress; }

std::string PlatformHelper::StorePageUrl(std::string_view packageName)
{
    const std::string& address = StoreAddress();
    // An address that already has a query is extended instead of getting a second '?': "x" becomes
    // "x?id=com.corvane.solitaire", and "x?a=1" becomes "x?a=1&id=com.corvane.solitaire".
    char joiner = address.find('?') == std::string::npos ? '?' : '&';
    return address + joiner + kStoreQueryKey + "=" + EscapeQueryValue(packageName);
}

bool PlatformHelper::IsPackageName(std::string_view name)
{
    if (name.empty() || name.size() > 255)
        return false;
    int parts = 0;
    // True at the beginning and after each dot, while a part still lacks its first letter. A dot
    // met in this state means an empty part, which refuses leading and doubled dots.
    bool atStart = true;
    for (char c : name) {
        if (c == '.') {
            if (atStart)
                return false;
            atStart = true;
            continue;
        }
        bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        bool digit = c >= '0' && c <= '9';
        if (atStart) {
            if (!letter)
                return false;
            atStart = false;
            ++parts;
        } else if (!letter && !digit && c != '_') {
            return false;
        }
    }
    // A trailing dot leaves atStart true, so "com." fails; "com" fails with one part, and
    // "com.corvane" passes with two.
    return !atStart && parts >= 2;
}

void PlatformHelper::OnRateUs()
{
    engine::DeviceServices* device = engine::Current().device;
    if (!device)
        return;
    std::string packageName = device->PackageName();
    if (!IsPackageName(packageName)) {
        engine::LogWarning("not opening the store page: \"", packageName, "\" is not a package name");
        return;
    }
    if (!StoreAddress().starts_with("https://")) {
        engine::LogWarning("not opening the store page: ", StoreAddress(), " is not an https address");
        return;
    }
    std::string url = StorePageUrl(packageName);
    engine::Log("opening the store page ", url);
    if (!device->OpenUrl(url))
        engine::LogWarning("could not open the store page ", url);
}

std::string PlatformHelper::MailUrl(std::string_view to, std::string_view subject, std::string_view body)
{
    std::string lines;
    // Adds a CR only where a line feed lacks one, so "a\nb\r\nc" becomes "a\r\nb\r\nc". This has
    // to happen before the encoding, which turns each break into "%0D%0A".
    for (size_t i = 0; i < body.size(); ++i) {
        if (body[i] == '\n' && (i == 0 || body[i - 1] != '\r'))
            lines += '\r';
        lines += body[i];
    }
    std::string address = EscapeQueryValue(to);
    // The escaping turned each '@' into "%40", and the address gets it back. A "%40" already in
    // the input is not touched, because its percent sign was escaped too and it now reads "%2540".
    for (size_t at = address.find("%40"); at != std::string::npos; at = address.find("%40", at + 1))
        address.replace(at, 3, "@");
    return "mailto:" + address + "?subject=" + EscapeQueryValue(subject) + "&body=" + EscapeQueryValue(lines);
}

void PlatformHelper::SetFeedbackAddress(std::string address) { Current().feedbackAddress = std::move(address); }

bool PlatformHelper::OnSendMail(std::string_view subject, std::string_view body)
{
    engine::DeviceServices* device = engine::Current().device;
    if (!device)
        return false;
    std::string url = MailUrl(Current().feedbackAddress, subject, body);
    if (device->OpenUrl(url))
        return true;
    // The URL holds the whole mail body and is left out of the log.
    engine::LogWarning("could not offer the feedback mail");
    return false;
}

void PlatformHelper::OnApplicationQuit()
{
#ifdef __ANDROID__
    // With no device, the Android build falls through to the quit hook below.
    if (engine::DeviceServices* device = engine::Current().device) {
        device->MoveToBackground();
        return;
    }
#endif
    if (Current().quitHook)
        Current().quitHook();
    else
        engine::LogWarning("OnApplicationQuit: the app set no quit hook");
}

void PlatformHelper::SetQuitHook(std::function<void()> hook) { Current().quitHook = std::move(hook); }

} // namespace Corvane::Helpers
