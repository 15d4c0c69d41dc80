#pragma once
// The HttpClient of the app: libcurl's multi interface on a thread of its
// own, so neither the network nor unpacking a body ever holds up a frame;
// Poll() hands over the finished requests. Only http and https are spoken
// (also on redirects); https checks the peer's certificate and host name.
#include "engine/net/HttpClient.h"

#include <filesystem>
#include <memory>

namespace engine {

class CurlHttpClient final : public HttpClient {
public:
    CurlHttpClient();
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    std::shared_ptr<HttpRequest> Get(std::string url, HttpHeaders headers = {},
                                     std::size_t maxBytes = kDefaultMaxBytes) override;
    void ClearCookies(std::string_view url) override;
    void Poll() override;
    bool HasInFlight() const override;

    // Trust these certificates instead of the system's (a test's own authority).
    void SetCaFile(std::filesystem::path file);
    // A transfer that moves no byte for this long fails.
    void SetStallTimeout(long seconds);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
