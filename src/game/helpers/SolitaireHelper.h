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
// Nothing here writes to disk; saving a download is the caller's job.
#include "engine/routine/Routine.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class HttpRequest;
}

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

    static bool IsAtLocal(std::string_view fileName);
    static engine::Routine LoadingBundle(std::string file_name, DownloadConfig& download_config);
    static engine::Routine LoadingBundleWithFullPath(std::string local_path, DownloadConfig& download_config);
    static engine::Routine LoadingBundleWithAzure(std::string file_name, DownloadConfig& download_config);
    static engine::Routine DownloadFromAzure(std::string file_name, DownloadConfig& download_config,
                                             std::string error_type, float progress, int retry_number);
    // min(3^retry_number + 12, 300) seconds.
    static double GetWaitForSeconds(int retry_number);
    static std::string GetDataHashCode();
    static std::string TOBase64(std::string_view content);
};
