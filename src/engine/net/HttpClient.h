#pragma once
// Web GETs for the layers above. A client never blocks: Get() starts a
// transfer and returns at once; the engine calls Poll() once per frame, which
// fills in the requests that ended. Every body has a size limit (after
// unpacking too); a transfer that passes it stops and fails.
//
//   engine::Services services;
//   engine::CurlHttpClient http;
//   services.http = &http;
#include "engine/net/HttpRequest.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class HttpClient {
public:
    virtual ~HttpClient() = default;

    static constexpr std::size_t kDefaultMaxBytes = std::size_t{64} << 20;

    virtual std::shared_ptr<HttpRequest> Get(std::string url, HttpHeaders headers = {},
                                             std::size_t maxBytes = kDefaultMaxBytes) = 0;
    // Forgets the cookies the client keeps for that address's host.
    virtual void ClearCookies(std::string_view url) = 0;
    virtual void Poll() = 0;
    // Transfers still running: the frame loop must keep polling.
    virtual bool HasInFlight() const = 0;
};

} // namespace engine
