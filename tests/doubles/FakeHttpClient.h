#pragma once
// An HttpClient for tests (the test_doubles library): requests stay open
// until the test answers them.
//
//   engine::FakeHttpClient http;
//   ... code under test calls http.Get(...)
//   http.Open().front()->SetBody(bytes);
//   http.Open().front()->Finish(200, "");
#include "engine/net/HttpClient.h"

#include <vector>

namespace engine {

class FakeHttpClient final : public HttpClient {
public:
    std::shared_ptr<HttpRequest> Get(std::string url, HttpHeaders headers = {},
                                     std::size_t maxBytes = kDefaultMaxBytes) override;
    void ClearCookies(std::string_view url) override { clearedCookies.emplace_back(url); }
    void Poll() override;
    bool HasInFlight() const override;

    // Requests not yet answered, oldest first.
    std::vector<std::shared_ptr<HttpRequest>> Open() const;
    // Every request ever made, oldest first.
    std::vector<std::shared_ptr<HttpRequest>> all;
    std::vector<std::string> clearedCookies;
    int polls = 0;
};

} // namespace engine
