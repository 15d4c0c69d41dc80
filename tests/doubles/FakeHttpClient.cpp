/*
 * Keeps every request in a list and hands the caller the same shared object, so an answer given by
 * a test reaches the code that asked.
 */
#include "doubles/FakeHttpClient.h"

#include <algorithm>

namespace engine {

std::shared_ptr<HttpRequest> FakeHttpClient::Get(std::string url, HttpHeaders headers, std::size_t)
{
    all.push_back(std::make_shared<HttpRequest>(std::move(url), std::move(headers)));
    return all.back();
}

// Completes nothing; requests end only when a test finishes them.
void FakeHttpClient::Poll() { ++polls; }

bool FakeHttpClient::HasInFlight() const
{
    return std::any_of(all.begin(), all.end(), [](auto& r) { return !r->IsDone(); });
}

std::vector<std::shared_ptr<HttpRequest>> FakeHttpClient::Open() const
{
    std::vector<std::shared_ptr<HttpRequest>> open;
    for (auto& r : all)
        if (!r->IsDone())
            open.push_back(r);
    return open;
}

} // namespace engine
