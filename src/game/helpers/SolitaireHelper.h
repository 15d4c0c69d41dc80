#pragma once
// Loose content files: read from the device (a downloaded copy in the
// persistent data folder wins over the shipped one) or fetched from the
// content server. Routines hand their result back through a DownloadConfig
// that the caller owns:
//
//   SolitaireHelper::DownloadConfig config;
//   co_await SolitaireHelper::LoadingBundle("themeConfig.json", config);
//   if (config.download_bytes) Use(*config.download_bytes);
//   config.Dispose();
//
// Nothing here writes to disk; saving a download is the caller's job. A
// relative name that could leave the content folders ("..", an absolute
// path) is refused with a log line.
#include "engine/net/HttpRequest.h"
#include "engine/routine/Routine.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class SolitaireHelper {
public:
    struct DownloadConfig {
        std::optional<std::vector<uint8_t>> download_bytes;
        std::shared_ptr<engine::HttpRequest> download_request;
        // Zero-fills and drops the bytes, releases the request.
        void Dispose();
    };

    // The content server's answer to the first request.
    struct DownloadUrlConfig {
        std::string Url;
    };

    // What the client tells the content server about itself.
    static constexpr const char* kAppVersion = "1.0.0";
    static constexpr const char* kProductName = "Solitaire";
    static constexpr const char* kInstallIdKey = "_DeviceId_OnceInstall";

    static bool IsAtLocal(std::string_view fileName);
    static engine::Routine LoadingBundle(std::string file_name, DownloadConfig& download_config);
    // A local path or file:// address is read at once (the routine ends
    // without waiting a frame); an http or https address is fetched.
    static engine::Routine LoadingBundleWithFullPath(std::string local_path, DownloadConfig& download_config);
    static engine::Routine LoadingBundleWithAzure(std::string file_name, DownloadConfig& download_config);
    static engine::Routine DownloadFromAzure(std::string file_name, DownloadConfig& download_config,
                                             std::string error_type, float progress, int retry_number);
    // min(3^retry_number + 12, 300) seconds.
    static double GetWaitForSeconds(int retry_number);
    static std::string GetDataHashCode();
    static std::string TOBase64(std::string_view content);

    // The base address setting (the app's --content-server).
    static std::string BaseUrl();
    // base + "/" + the path, with what an address cannot carry escaped.
    static std::string ContentUrl(std::string_view fileName);
    // The eight headers of a first request.
    static engine::HttpHeaders RequestHeaders(std::string_view error_type, float progress);
};
