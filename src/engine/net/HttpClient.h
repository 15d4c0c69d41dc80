#pragma once
// Web GETs for the layers above. A client never blocks: Get() starts a
// transfer and returns at once; the engine calls Poll() once per frame, which
// moves the transfers on and fills in the requests that ended.
//
//   engine::Services services;
//   engine::CurlHttpClient http;
//   services.http = &http;
#include "engine/net/HttpRequest.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class HttpClient {
public:
    virtual ~HttpClient() = default;

    virtual std::shared_ptr<HttpRequest> Get(std::string url, HttpHeaders headers = {}) = 0;
    // Forgets the cookies the client keeps for that address's host.
    virtual void ClearCookies(std::string_view url) = 0;
    virtual void Poll() = 0;
    // Transfers still running: the frame loop must keep polling.
    virtual bool HasInFlight() const = 0;
};

} // namespace engine
