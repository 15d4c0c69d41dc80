#include "engine/net/CurlHttpClient.h"

#include "engine/core/AsciiCase.h"
#include "engine/core/Log.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace engine {
namespace {

constexpr long kConnectTimeoutSeconds = 15;
constexpr long kMaxRedirects = 8;

void GlobalInit()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t OnBody(char* data, size_t size, size_t count, void* user)
{
    static_cast<HttpRequest*>(user)->AppendBody(data, size * count);
    return size * count;
}

int OnProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t)
{
    if (total > 0)
        static_cast<HttpRequest*>(user)->SetProgress(std::clamp(static_cast<float>(now) / static_cast<float>(total), 0.0f, 1.0f));
    return 0;
}

// The host part of an address, lower case; empty when curl cannot read it.
std::string HostOf(std::string_view url)
{
    std::string host;
    CURLU* parsed = curl_url();
    if (curl_url_set(parsed, CURLUPART_URL, std::string(url).c_str(), 0) == CURLUE_OK) {
        char* part = nullptr;
        if (curl_url_get(parsed, CURLUPART_HOST, &part, 0) == CURLUE_OK && part) {
            host = part;
            curl_free(part);
        }
    }
    curl_url_cleanup(parsed);
    return ToLowerAscii(host);
}

// A cookie line (Netscape form) belongs to `host` when its domain is the host or a tail of it.
bool CookieBelongsTo(const std::string& line, const std::string& host)
{
    std::string domain = line.substr(0, line.find('\t'));
    if (domain.rfind("#HttpOnly_", 0) == 0)
        domain = domain.substr(10);
    domain = ToLowerAscii(domain);
    if (!domain.empty() && domain.front() == '.')
        domain.erase(0, 1);
    if (domain == host)
        return true;
    return host.size() > domain.size() && host.compare(host.size() - domain.size(), domain.size(), domain) == 0 &&
           host[host.size() - domain.size() - 1] == '.';
}

} // namespace

struct CurlHttpClient::Impl {
    struct Transfer {
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        std::shared_ptr<HttpRequest> request;
        char error[CURL_ERROR_SIZE] = {};
    };

    CURLM* multi = nullptr;
    CURLSH* share = nullptr;
    std::vector<std::unique_ptr<Transfer>> transfers;
    std::filesystem::path caFile;
    long stallSeconds = 60;

    void Drop(Transfer& transfer)
    {
        curl_multi_remove_handle(multi, transfer.easy);
        curl_easy_cleanup(transfer.easy);
        curl_slist_free_all(transfer.headers);
    }
};

CurlHttpClient::CurlHttpClient() : impl_(std::make_unique<Impl>())
{
    GlobalInit();
    impl_->multi = curl_multi_init();
    impl_->share = curl_share_init();
    // One cookie jar for every transfer, as a platform's web stack keeps.
    curl_share_setopt(impl_->share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
}

CurlHttpClient::~CurlHttpClient()
{
    for (auto& transfer : impl_->transfers)
        impl_->Drop(*transfer);
    curl_multi_cleanup(impl_->multi);
    curl_share_cleanup(impl_->share);
}

void CurlHttpClient::SetCaFile(std::filesystem::path file) { impl_->caFile = std::move(file); }

void CurlHttpClient::SetStallTimeout(long seconds) { impl_->stallSeconds = std::max(1L, seconds); }

std::shared_ptr<HttpRequest> CurlHttpClient::Get(std::string url, HttpHeaders headers)
{
    auto request = std::make_shared<HttpRequest>(std::move(url), std::move(headers));
    auto transfer = std::make_unique<Impl::Transfer>();
    transfer->request = request;
    CURL* easy = curl_easy_init();
    if (!easy) {
        request->Fail("cannot start a transfer");
        return request;
    }
    transfer->easy = easy;
    for (auto& [name, value] : request->Headers()) {
        // "Name;" sends a header with an empty value; "Name:" would drop it.
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        transfer->headers = curl_slist_append(transfer->headers, line.c_str());
    }
    curl_easy_setopt(easy, CURLOPT_URL, request->Url().c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!impl_->caFile.empty())
        curl_easy_setopt(easy, CURLOPT_CAINFO, impl_->caFile.c_str());
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, impl_->stallSeconds);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_COOKIEFILE, "");
    curl_easy_setopt(easy, CURLOPT_SHARE, impl_->share);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, request.get());
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, request.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
    if (curl_multi_add_handle(impl_->multi, easy) != CURLM_OK) {
        impl_->Drop(*transfer);
        request->Fail("cannot start a transfer");
        return request;
    }
    impl_->transfers.push_back(std::move(transfer));
    return request;
}

void CurlHttpClient::Poll()
{
    Impl& s = *impl_;
    if (s.transfers.empty())
        return;
    // A transfer whose request nobody holds any more is not worth finishing.
    std::erase_if(s.transfers, [&](std::unique_ptr<Impl::Transfer>& t) {
        if (t->request.use_count() > 1)
            return false;
        s.Drop(*t);
        return true;
    });
    int running = 0;
    curl_multi_perform(s.multi, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(s.multi, &queued)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        auto it = std::find_if(s.transfers.begin(), s.transfers.end(),
                               [&](auto& t) { return t->easy == message->easy_handle; });
        if (it == s.transfers.end())
            continue;
        Impl::Transfer& t = **it;
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        std::string error;
        if (message->data.result != CURLE_OK)
            error = t.error[0] ? std::string(t.error) : std::string(curl_easy_strerror(message->data.result));
        std::shared_ptr<HttpRequest> request = t.request;
        s.Drop(t);
        s.transfers.erase(it);
        request->Finish(status, std::move(error));
    }
}

bool CurlHttpClient::HasInFlight() const { return !impl_->transfers.empty(); }

void CurlHttpClient::ClearCookies(std::string_view url)
{
    std::string host = HostOf(url);
    if (host.empty())
        return;
    // curl forgets cookies all at once or not at all: keep the other hosts' and put them back.
    CURL* easy = curl_easy_init();
    if (!easy)
        return;
    curl_easy_setopt(easy, CURLOPT_COOKIEFILE, "");
    curl_easy_setopt(easy, CURLOPT_SHARE, impl_->share);
    curl_slist* cookies = nullptr;
    curl_easy_getinfo(easy, CURLINFO_COOKIELIST, &cookies);
    std::vector<std::string> kept;
    bool any = false;
    for (curl_slist* c = cookies; c; c = c->next) {
        std::string line = c->data;
        if (CookieBelongsTo(line, host))
            any = true;
        else
            kept.push_back(std::move(line));
    }
    curl_slist_free_all(cookies);
    if (any) {
        curl_easy_setopt(easy, CURLOPT_COOKIELIST, "ALL");
        for (auto& line : kept)
            curl_easy_setopt(easy, CURLOPT_COOKIELIST, line.c_str());
    }
    curl_easy_cleanup(easy);
}

} // namespace engine
