#pragma once
// One web GET, shared between the client that runs it and whoever waits on
// it. The client fills it in from its Poll() on the main thread; readers
// test IsDone() first.
//
//   auto request = engine::Current().http->Get(url, {{"___sv", "1"}});
//   const engine::HttpRequest* raw = request.get();
//   co_await engine::WaitUntil([raw] { return raw->IsDone(); });
//   if (request->Succeeded()) Use(request->Body());
//
// g++ 12 destroys a lambda written inside a co_await expression twice, so
// such a lambda captures only plain pointers; the routine's frame keeps the
// shared request alive.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

class HttpRequest {
public:
    HttpRequest(std::string url, HttpHeaders headers) : url_(std::move(url)), headers_(std::move(headers)) {}

    const std::string& Url() const { return url_; }
    const HttpHeaders& Headers() const { return headers_; }

    bool IsDone() const { return done_; }
    // Done, the transfer was whole and the status is below 400.
    bool Succeeded() const { return done_ && error_.empty(); }
    long Status() const { return status_; }
    const std::vector<uint8_t>& Body() const { return body_; }
    std::string BodyText() const { return std::string(body_.begin(), body_.end()); }
    // Moves the body out (the request keeps an empty one).
    std::vector<uint8_t> TakeBody() { return std::exchange(body_, {}); }
    // Why it failed; empty on success.
    const std::string& Error() const { return error_; }
    // 0..1 of the expected length; 1 once a whole body arrived.
    float DownloadProgress() const { return progress_; }

    // Used by the clients.
    void SetProgress(float progress) { progress_ = progress; }
    void AppendBody(const char* data, size_t size) { body_.insert(body_.end(), data, data + size); }
    void Finish(long status, std::string error);
    void Fail(std::string error) { Finish(status_, std::move(error)); }
    void SetStatus(long status) { status_ = status; }
    void SetBody(std::vector<uint8_t> body) { body_ = std::move(body); }

private:
    std::string url_;
    HttpHeaders headers_;
    std::vector<uint8_t> body_;
    std::string error_;
    long status_ = 0;
    float progress_ = 0;
    bool done_ = false;
};

} // namespace engine
