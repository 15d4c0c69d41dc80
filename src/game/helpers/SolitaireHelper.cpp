/*
 * Finds, reads and downloads content files, and builds the identity and headers sent to the
 * content server. Reading goes through LoadingBundle, which picks the file's place and hands it to
 * LoadingBundleWithFullPath; downloading goes through DownloadFromAzure, which asks the server for
 * an address and then fetches from it. LoadingBundleWithAzure starts no download: it polls until
 * the file is on the device, then loads it. The routines write into a DownloadConfig taken by
 * reference, so it must outlive them, and a load that fails leaves download_bytes as it was.
 */
#include "game/helpers/SolitaireHelper.h"

#include "engine/assets/AssetProvider.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/net/HttpClient.h"
#include "engine/store/PrefsStore.h"
#include "framework/Helpers/StreamAssetHelper.h"
#include "game/SolitaireIdentity.h"
#include "game/helpers/DownloadLimits.h"
#include "game/helpers/LooseFiles.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

namespace {

namespace fs = std::filesystem;

// Only text is lowered, so prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

bool IsWebAddress(std::string_view url)
{
    return StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://");
}

// True means refused; callers stop at once, before the name is joined to a folder or an address.
bool RefuseUnsafe(std::string_view fileName)
{
    if (engine::IsSafeRelativePath(fileName))
        return false;
    engine::LogWarning("[Assetbundle] refused a file name that leaves the content folders: ", fileName);
    return true;
}

std::string NewGuid()
{
    std::random_device seed;
    std::mt19937_64 random((static_cast<uint64_t>(seed()) << 32) ^ seed());
    std::array<uint8_t, 16> bytes{};
    for (auto& b : bytes)
        b = static_cast<uint8_t>(random());
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0f) | 0x40); // version 4
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3f) | 0x80); // RFC 4122 variant
    std::string text;
    char hex[3];
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Dashes before bytes 4, 6, 8 and 10 give the 8-4-4-4-12 form, 36 characters in all.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += '-';
        std::snprintf(hex, sizeof hex, "%02x", bytes[i]);
        text += hex;
    }
    return text;
}

// The platform's identifier of this machine, never sent raw: a hash of
// the machine id seasoned with the app's name, so it names this app only.
std::string DeviceIdentifier()
{
    // Worked out once per process. The seasoning and the constants must stay as they are, or the
    // same machine would come up under another identifier.
    static const std::string id = [] {
        std::ifstream in("/etc/machine-id");
        std::string machine;
        std::getline(in, machine);
        if (machine.empty())
            return std::string("unknown");
        uint64_t h1 = 1469598103934665603ull, h2 = 1099511628211ull * 31;
        for (char c : std::string("vellumtide:") + machine) {
            h1 = (h1 ^ static_cast<unsigned char>(c)) * 1099511628211ull;
            h2 = (h2 ^ static_cast<unsigned char>(c)) * 1469598103934665603ull + 0x9e3779b97f4a7c15ull;
        }
        char text[33];
        std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(h1),
                      static_cast<unsigned long long>(h2));
        return std::string(text);
    }();
    return id;
}

std::string RunningPlatform()
{
#if defined(__ANDROID__)
    return "Android";
#elif defined(_WIN32)
    return "WindowsPlayer";
#elif defined(__APPLE__)
    return "OSXPlayer";
#else
    return "LinuxPlayer";
#endif
}

std::string DecimalText(float value)
{
    // to_chars ignores the locale, so 0.5 is "0.5" even where the decimal sign is a comma. It
    // writes no terminating null, so the end comes from result.ptr.
    char text[32];
    auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

// A plain function, not a routine, and a plain pointer in the lambda (see
// HttpRequest.h); the caller's frame keeps the request alive.
engine::detail::WaitAwaiter WaitDone(const std::shared_ptr<engine::HttpRequest>& request)
{
    const engine::HttpRequest* raw = request.get();
    return engine::WaitUntil([raw] { return raw->IsDone(); });
}

} // namespace

void SolitaireHelper::DownloadConfig::Dispose()
{
    if (download_bytes) {
        // Through a volatile pointer, so the clearing is not optimised away.
        volatile uint8_t* data = download_bytes->data();
        for (size_t i = 0; i < download_bytes->size(); ++i)
            data[i] = 0;
        download_bytes.reset();
    }
    download_request.reset();
}

bool SolitaireHelper::IsAtLocal(std::string_view fileName)
{
    if (RefuseUnsafe(fileName))
        return false;
    return LooseFiles::DownloadedCopy(fileName).has_value() || Corvane::Helpers::StreamAssetHelper::IsAtLocal(fileName);
}

engine::Routine SolitaireHelper::LoadingBundle(std::string file_name, DownloadConfig& download_config)
{
    if (!IsAtLocal(file_name))
        co_return;
    fs::path path;
    // A downloaded copy wins over the file of the same name in streamingAssetsPath.
    if (auto copy = LooseFiles::DownloadedCopy(file_name))
        path = *copy;
    else
        path = engine::Current().streamingAssetsPath / file_name;
    co_await LoadingBundleWithFullPath(path.string(), download_config);
}

engine::Routine SolitaireHelper::LoadingBundleWithFullPath(std::string local_path, DownloadConfig& download_config)
{
    std::string url = local_path.find("://") != std::string::npos ? local_path : "file://" + local_path;
    if (IsWebAddress(url)) {
        engine::HttpClient* http = engine::Current().http;
        if (!http) {
            engine::LogWarning("[Assetbundle] no web client for ", url);
            co_return;
        }
        auto request = http->Get(url, {}, DownloadLimits::ForFile(url));
        co_await WaitDone(request);
        download_config.download_request = request;
        if (request->Succeeded())
            download_config.download_bytes = request->TakeBody();
        else
            engine::LogWarning("[Assetbundle] cannot read ", url, ": ", request->Error());
        co_return;
    }
    if (!StartsWithNoCase(url, "file://")) {
        engine::LogWarning("[Assetbundle] refused an address that is neither a file nor http(s): ", url);
        co_return;
    }
    // A file on the device needs no web stack: read it now.
    auto request = std::make_shared<engine::HttpRequest>(url, engine::HttpHeaders{});
    download_config.download_request = request;
    fs::path path = url.substr(7);
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes;
    if (in)
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    // A file that could not be opened has the fail bit set without end-of-file; an empty file
    // passes and yields empty but present bytes.
    if (!in && !in.eof()) {
        request->Fail("cannot read the file");
        engine::LogWarning("[Assetbundle] cannot read ", path.string());
        co_return;
    }
    // Marked as a finished success, so a caller can check both kinds of source alike; the content
    // itself is in download_bytes, not in this request's body.
    request->Finish(200, "");
    download_config.download_bytes = std::move(bytes);
}

engine::Routine SolitaireHelper::LoadingBundleWithAzure(std::string file_name, DownloadConfig& download_config)
{
    // A refused name would never arrive: end instead of waiting for ever.
    if (RefuseUnsafe(file_name))
        co_return;
    // Looks again every 2 s of real time, with no limit, so something else has to bring the file.
    while (!IsAtLocal(file_name))
        co_await engine::WaitForSecondsRealtime(2);
    co_await LoadingBundle(file_name, download_config);
}

// Seconds to wait before the next try: 3 to the power of retry_number plus 12, held to 300. So 0
// gives 13, 1 gives 15, 2 gives 21, 3 gives 39, 4 gives 93, 5 gives 255, and from 6 on it is 300.
double SolitaireHelper::GetWaitForSeconds(int retry_number)
{
    constexpr double kCap = 300;
    if (retry_number <= 0)
        return 13;
    if (retry_number >= 6) // 3^6 + 12 is already past the cap
        return kCap;
    double power = 1;
    for (int i = 0; i < retry_number; ++i)
        power *= 3;
    return std::min(power + 12, kCap);
}

// Nothing is hashed here: the result is a random id, made on first use and kept in the prefs under
// kInstallIdKey. An empty stored value counts as none and is replaced.
std::string SolitaireHelper::GetDataHashCode()
{
    engine::PrefsStore* prefs = engine::Current().prefs;
    if (!prefs) {
        // With no store the id lasts as long as the process, and is the same on each call until
        // then.
        static const std::string unstored = NewGuid();
        return unstored;
    }
    if (auto stored = prefs->Get(kInstallIdKey); stored && !stored->empty())
        return *stored;
    std::string id = NewGuid();
    prefs->Set(kInstallIdKey, id);
    prefs->Flush();
    return id;
}

// Standard Base64 with padding: three bytes make 24 bits, cut into four 6-bit indexes. "Man" gives
// "TWFu", "Ma" gives "TWE=" and "M" gives "TQ==".
std::string SolitaireHelper::TOBase64(std::string_view content)
{
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((content.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < content.size(); i += 3) {
        // Through uint8_t, or a byte above 127 could be sign-extended and spoil the higher bits.
        uint32_t n = static_cast<uint8_t>(content[i]) << 16 | static_cast<uint8_t>(content[i + 1]) << 8 |
                     static_cast<uint8_t>(content[i + 2]);
        out += kAlphabet[n >> 18 & 63];
        out += kAlphabet[n >> 12 & 63];
        out += kAlphabet[n >> 6 & 63];
        out += kAlphabet[n & 63];
    }
    if (size_t rest = content.size() - i) {
        uint32_t n = static_cast<uint8_t>(content[i]) << 16;
        if (rest == 2)
            n |= static_cast<uint8_t>(content[i + 1]) << 8;
        out += kAlphabet[n >> 18 & 63];
        out += kAlphabet[n >> 12 & 63];
        out += rest == 2 ? kAlphabet[n >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

std::string SolitaireHelper::BaseUrl()
{
    const std::string& setting = engine::Current().contentServer;
    return setting.empty() ? std::string(SolitaireIdentity::kContentServer) : setting;
}

// Percent-encodes byte by byte, so a UTF-8 letter of two bytes becomes two escapes; slashes stay,
// to keep folders as path parts. "a b/c.json" ends as "a%20b/c.json".
std::string SolitaireHelper::ContentUrl(std::string_view fileName)
{
    std::string url = BaseUrl() + "/";
    for (unsigned char c : fileName) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
            url += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            url += escaped;
        }
    }
    return url;
}

engine::HttpHeaders SolitaireHelper::RequestHeaders(std::string_view error_type, float progress)
{
    // error_type can be any error text, so it goes as Base64, which holds no character that would
    // break a header line.
    return {
        {"___did", DeviceIdentifier()},
        {"___pid", GetDataHashCode()},
        {"___pf", RunningPlatform()},
        {"___cv", kAppVersion},
        {"___sv", "1"},
        {"___aid", kProductName},
        {"___pp", DecimalText(progress)},
        {"___tag", TOBase64(error_type)},
    };
}

// Each turn makes up to two requests: the first expects a JSON object with a "Url" from the
// content server, the second fetches the file from there. Success ends the routine with
// download_bytes filled; storing them is left to the caller. A failure in either changes
// error_type and progress, which the next question carries in its headers.
engine::Routine SolitaireHelper::DownloadFromAzure(std::string file_name, DownloadConfig& download_config,
                                                   std::string error_type, float progress, int retry_number)
{
    if (RefuseUnsafe(file_name))
        co_return;
    // One attempt per turn; a failure waits its back-off and tries again, with no end.
    std::string lastLogged;
    auto failed = [&](std::string reason) {
        // A long outage logs one warning per change of reason, not one per turn.
        if (reason != lastLogged)
            engine::LogWarning("[Assetbundle] ", file_name, ": ", reason, "; retrying with back-off");
        lastLogged = reason;
    };
    // A continue also raises retry_number, so from 0 the waits are 13, 15, 21 s and on; a caller
    // can start higher.
    for (;; ++retry_number) {
        // Address and client are read afresh each turn, so a changed contentServer takes effect on
        // the next try.
        const std::string url = ContentUrl(file_name);
        engine::HttpClient* http = engine::Current().http;
        std::shared_ptr<engine::HttpRequest> answer;
        if (http) {
            http->ClearCookies(url);
            answer = http->Get(url, RequestHeaders(error_type, progress), DownloadLimits::kAnswer);
            co_await WaitDone(answer);
        }
        if (!answer || !answer->Succeeded() || answer->Body().empty()) {
            failed(answer ? "connect error (" + (answer->Error().empty() ? "empty answer" : answer->Error()) + ")"
                          : "connect error (no web client)");
            co_await engine::WaitForSecondsRealtime(GetWaitForSeconds(retry_number));
            error_type = "connect error";
            progress = 0;
            continue;
        }
        DownloadUrlConfig address;
        nlohmann::json body = nlohmann::json::parse(answer->BodyText(), nullptr, false);
        if (body.is_object()) {
            if (auto it = body.find("Url"); it != body.end() && it->is_string())
                address.Url = it->get<std::string>();
        }
        answer.reset();
        if (address.Url.empty() || !IsWebAddress(address.Url)) {
            failed(!body.is_object()     ? "shield user (the answer is not a JSON object)"
                   : address.Url.empty() ? "shield user"
                                         : "shield user (not an http(s) address: " + address.Url + ")");
            co_await engine::WaitForSecondsRealtime(GetWaitForSeconds(retry_number));
            error_type = "shield user";
            progress = 0;
            continue;
        }
        // http cannot be null here: without it there is no answer, and the turn has ended above.
        http->ClearCookies(address.Url);
        auto file = http->Get(address.Url, {}, DownloadLimits::ForFile(file_name));
        co_await WaitDone(file);
        if (file->Succeeded()) {
            download_config.download_bytes = file->TakeBody();
            co_return;
        }
        failed("fetch failed: " + file->Error());
        co_await engine::WaitForSecondsRealtime(GetWaitForSeconds(retry_number));
        // The request is still held after the wait, so its error and progress can go out with the
        // next question.
        error_type = file->Error();
        progress = file->DownloadProgress();
    }
}
