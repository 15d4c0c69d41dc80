/*
 * Runs web GETs through one curl multi handle that a worker thread drives. Get() sets up an easy
 * handle on the calling thread and queues it in toStart; the worker adds it to the multi handle,
 * lets curl write into the Transfer, and puts the ended one into finished, from which Poll() fills
 * the HttpRequest. One mutex guards those two lists and the stop flag, and a second one guards the
 * shared cookies. Get(), Poll() and ClearCookies() belong on the main thread, because inFlight and
 * the requests have no lock.
 */
#include "engine/net/CurlHttpClient.h"

#include "engine/core/AsciiCase.h"
#include "engine/core/Log.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {
namespace {

constexpr long kConnectTimeoutSeconds = 15;
// Eight redirects are followed; a ninth ends the transfer with an error.
constexpr long kMaxRedirects = 8;
// The longest sleep of the worker; new work, a drop or the destructor wakes it earlier.
constexpr int kIdleWaitMs = 1000;

// Several clients may be constructed, even on different threads; call_once runs curl's
// process-wide setup a single time, before a client's first handle.
void GlobalInit()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The host part of an address, lower case; empty when curl cannot read it.
std::string HostOf(std::string_view url)
{
    std::string host;
    CURLU* parsed = curl_url();
    // Without flags curl wants a scheme, so a bare host name does not parse and gives an empty
    // result.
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
    // The domain is the first tab-separated field; curl puts the ten characters of "#HttpOnly_"
    // before it for cookies with that attribute.
    std::string domain = line.substr(0, line.find('\t'));
    if (domain.rfind("#HttpOnly_", 0) == 0)
        domain = domain.substr(10);
    domain = ToLowerAscii(domain);
    if (!domain.empty() && domain.front() == '.')
        domain.erase(0, 1);
    if (domain == host)
        return true;
    // For the domain "shop.test" (9 characters) the host "a.shop.test" (11) matches from index 2
    // and has a dot at index 1, so the cookie belongs; "myshop.test" has a 'y' there and does not.
    // The size test comes first to keep the subtraction from wrapping.
    return host.size() > domain.size() && host.compare(host.size() - domain.size(), domain.size(), domain) == 0 &&
           host[host.size() - domain.size() - 1] == '.';
}

std::string TooLarge(size_t limit)
{
    return "the body is larger than its limit of " + std::to_string(limit) + " bytes";
}

} // namespace

// Transfers run on a worker thread of the client, so no network wait, no
// unpacking and no copying of bodies falls into a frame; Poll() only hands
// over what the worker finished.
struct CurlHttpClient::Impl {
    // Owned jointly by inFlight and by whichever worker list holds it. curl keeps raw pointers to
    // it for the callbacks and the error buffer, so it must outlive its easy handle.
    struct Transfer {
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        std::shared_ptr<HttpRequest> request; // touched on the main thread only
        size_t maxBytes = 0;
        // Written by the worker; read by the main thread once `finished` is set.
        std::vector<uint8_t> body;
        // Set by the callback that stopped the transfer; Poll() prefers it to curl's own text,
        // which would only tell of an abort.
        std::string overLimit;
        CURLcode result = CURLE_OK;
        long status = 0;
        char error[CURL_ERROR_SIZE] = {};
        std::atomic<float> progress{0};
        // Set by Poll(), read by the worker, which then drops the transfer without reporting it.
        std::atomic<bool> abandoned{false};
    };

    // Once the worker runs, other threads may only call curl_multi_wakeup on it until the join.
    CURLM* multi = nullptr;
    CURLSH* share = nullptr;
    std::mutex shareMutex; // the cookie jar is shared with ClearCookies on the main thread
    std::filesystem::path caFile;
    long stallSeconds = 60;

    // Main thread: every transfer whose request is not yet finished.
    std::vector<std::shared_ptr<Transfer>> inFlight;

    std::mutex mutex;
    std::vector<std::shared_ptr<Transfer>> toStart;  // guarded
    std::vector<std::shared_ptr<Transfer>> finished; // guarded
    bool stopping = false;                           // guarded
    std::thread worker;

    // Worker thread only.
    std::vector<std::shared_ptr<Transfer>> running;

    // The kind of data and the access mode are ignored: one plain mutex covers both, so readers
    // exclude each other too.
    static void LockShare(CURL*, curl_lock_data, curl_lock_access, void* user)
    {
        static_cast<Impl*>(user)->shareMutex.lock();
    }
    static void UnlockShare(CURL*, curl_lock_data, void* user) { static_cast<Impl*>(user)->shareMutex.unlock(); }

    // Runs on the worker inside curl_multi_perform. With a limit of 100 and 90 bytes held, a piece
    // of 16 makes 106 and ends the transfer with none of that piece stored; a body of exactly 100
    // passes.
    static size_t OnBody(char* data, size_t size, size_t count, void* user)
    {
        auto& t = *static_cast<Transfer*>(user);
        size_t n = size * count;
        // What arrives here is already unpacked: a small compressed body cannot grow past the limit.
        if (t.body.size() + n > t.maxBytes) {
            t.overLimit = TooLarge(t.maxBytes);
            return CURL_WRITEFUNC_ERROR;
        }
        t.body.insert(t.body.end(), data, data + n);
        return n;
    }

    // curl calls this even while no data moves, so an abandoned transfer ends although its server
    // is silent. A non-zero return aborts the transfer.
    static int OnProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t)
    {
        auto& t = *static_cast<Transfer*>(user);
        if (t.abandoned.load(std::memory_order_relaxed))
            return 1;
        // The bytes on the wire, before unpacking, count against the limit too.
        if (now > 0 && static_cast<size_t>(now) > t.maxBytes) {
            t.overLimit = TooLarge(t.maxBytes);
            return 1;
        }
        // The total is 0 while the length is unknown, and the progress then stays as it was.
        if (total > 0)
            t.progress.store(std::clamp(static_cast<float>(now) / static_cast<float>(total), 0.0f, 1.0f),
                             std::memory_order_relaxed);
        return 0;
    }

    // The header list goes after the easy handle that points to it. A handle must have left the
    // multi handle before it comes here.
    static void Free(Transfer& t)
    {
        if (t.easy)
            curl_easy_cleanup(t.easy);
        curl_slist_free_all(t.headers);
        t.easy = nullptr;
        t.headers = nullptr;
    }

    // Each round takes in new transfers, drops abandoned ones, lets curl work, collects results
    // and sleeps. The break on stopping leaves the whole loop.
    void Work()
    {
        for (;;) {
            {
                std::lock_guard lock(mutex);
                if (stopping)
                    break;
                for (auto& t : toStart) {
                    if (curl_multi_add_handle(multi, t->easy) == CURLM_OK) {
                        running.push_back(std::move(t));
                    } else {
                        std::snprintf(t->error, sizeof t->error, "cannot start a transfer");
                        t->result = CURLE_FAILED_INIT;
                        finished.push_back(std::move(t));
                    }
                }
                toStart.clear();
            }
            // Once the handle is removed and freed, curl no longer points into the Transfer, so
            // releasing the worker's reference may destroy it.
            std::erase_if(running, [&](std::shared_ptr<Transfer>& t) {
                if (!t->abandoned.load())
                    return false;
                curl_multi_remove_handle(multi, t->easy);
                Free(*t);
                return true;
            });
            int active = 0;
            // The callbacks run in here. The mutex is not held, so Get() and Poll() need not wait
            // for network work.
            curl_multi_perform(multi, &active);
            int queued = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
                if (message->msg != CURLMSG_DONE)
                    continue;
                auto it = std::find_if(running.begin(), running.end(),
                                       [&](auto& t) { return t->easy == message->easy_handle; });
                if (it == running.end())
                    continue;
                std::shared_ptr<Transfer> t = std::move(*it);
                running.erase(it);
                // The result must be copied before curl_multi_remove_handle, which invalidates the
                // message, and the status read before Free() destroys the handle.
                t->result = message->data.result;
                curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &t->status);
                curl_multi_remove_handle(multi, t->easy);
                Free(*t);
                // Passing through this mutex also makes the worker's plain writes to the body,
                // result and status visible to Poll().
                std::lock_guard lock(mutex);
                finished.push_back(std::move(t));
            }
            // Returns on socket activity, a curl timer or a wakeup. A wakeup sent just before the
            // call still counts, so a transfer queued in between does not wait out the second.
            curl_multi_poll(multi, nullptr, 0, kIdleWaitMs, nullptr);
        }
        // The handles have to leave the multi handle before the destructor cleans it up.
        for (auto& t : running) {
            curl_multi_remove_handle(multi, t->easy);
            Free(*t);
        }
        running.clear();
    }
};

CurlHttpClient::CurlHttpClient() : impl_(std::make_unique<Impl>())
{
    GlobalInit();
    Impl& s = *impl_;
    s.multi = curl_multi_init();
    s.share = curl_share_init();
    // One cookie jar for every transfer, as a platform's web stack keeps.
    curl_share_setopt(s.share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
    curl_share_setopt(s.share, CURLSHOPT_LOCKFUNC, &Impl::LockShare);
    curl_share_setopt(s.share, CURLSHOPT_UNLOCKFUNC, &Impl::UnlockShare);
    curl_share_setopt(s.share, CURLSHOPT_USERDATA, &s);
    // Started last, because the thread uses the multi handle at once. Its reference stays valid:
    // Impl lives on the heap until the destructor has joined the thread.
    s.worker = std::thread([&s] { s.Work(); });
}

// The flag is set under the lock, the worker is woken and then joined; after that the lists have a
// single user. The share goes last, since curl will not release one that an easy handle still
// uses.
CurlHttpClient::~CurlHttpClient()
{
    Impl& s = *impl_;
    {
        std::lock_guard lock(s.mutex);
        s.stopping = true;
    }
    curl_multi_wakeup(s.multi);
    s.worker.join();
    // These were not yet added to the multi handle, so freeing them is enough.
    for (auto& t : s.toStart)
        Impl::Free(*t);
    curl_multi_cleanup(s.multi);
    curl_share_cleanup(s.share);
}

// Read when a transfer is set up, so it affects later Get() calls only.
void CurlHttpClient::SetCaFile(std::filesystem::path file) { impl_->caFile = std::move(file); }

// At least 1, because curl takes 0 as no stall limit. Transfers already set up keep their old
// value.
void CurlHttpClient::SetStallTimeout(long seconds) { impl_->stallSeconds = std::max(1L, seconds); }

// The result is never null: without a curl handle the request comes back already failed and needs
// no Poll(). All options are set before the worker can see the handle, as an easy handle may be
// used by one thread at a time.
std::shared_ptr<HttpRequest> CurlHttpClient::Get(std::string url, HttpHeaders headers, size_t maxBytes)
{
    auto request = std::make_shared<HttpRequest>(std::move(url), std::move(headers));
    auto transfer = std::make_shared<Impl::Transfer>();
    transfer->request = request;
    transfer->maxBytes = maxBytes;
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
    // curl does not copy this list, so the Transfer keeps it until Free().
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
    // Together with the next option: slower than 1 byte per second for stallSeconds counts as a
    // timeout.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, impl_->stallSeconds);
    // Keeps curl from using signals for its timeouts, which does not suit a process with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // An announced length over the limit is refused before any of the body comes.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_COOKIEFILE, "");
    curl_easy_setopt(easy, CURLOPT_SHARE, impl_->share);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    // Without this curl would not call OnProgress, and both dropping a transfer and the limit on
    // wire bytes depend on it.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Impl::OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
    Impl& s = *impl_;
    // Must precede the move into toStart, which empties the local pointer.
    s.inFlight.push_back(transfer);
    {
        std::lock_guard lock(s.mutex);
        s.toStart.push_back(std::move(transfer));
    }
    curl_multi_wakeup(s.multi);
    return request;
}

void CurlHttpClient::Poll()
{
    Impl& s = *impl_;
    if (s.inFlight.empty())
        return;
    // A transfer whose request nobody holds any more is not worth finishing.
    bool dropped = false;
    std::erase_if(s.inFlight, [&](std::shared_ptr<Impl::Transfer>& t) {
        // The Transfer itself holds one reference, so a count of 1 means that no caller is left.
        if (t->request.use_count() > 1)
            return false;
        t->abandoned = true;
        dropped = true;
        return true;
    });
    if (dropped)
        curl_multi_wakeup(s.multi);
    std::vector<std::shared_ptr<Impl::Transfer>> done;
    {
        std::lock_guard lock(s.mutex);
        // The swap keeps the lock short; the requests are filled in without it.
        done.swap(s.finished);
    }
    for (auto& t : done) {
        std::erase(s.inFlight, t);
        // Dropped above after the worker had already finished it.
        if (t->abandoned)
            continue;
        std::string error;
        // The first match wins. With a limit of 1000, an announced length of 5000 ends as
        // CURLE_FILESIZE_EXCEEDED and gets the same wording as a body that grew too large on the
        // way.
        if (!t->overLimit.empty())
            error = t->overLimit;
        else if (t->result == CURLE_FILESIZE_EXCEEDED)
            error = TooLarge(t->maxBytes);
        else if (t->result != CURLE_OK)
            error = t->error[0] ? std::string(t->error) : std::string(curl_easy_strerror(t->result));
        std::shared_ptr<HttpRequest> request = std::move(t->request);
        request->SetProgress(t->progress.load());
        // A whole reply with status 404 has no error yet: its body is kept, and Finish() makes the
        // error from the status.
        if (error.empty())
            request->SetBody(std::move(t->body));
        else
            t->body = {};
        request->Finish(t->status, std::move(error));
    }
    for (auto& t : s.inFlight)
        t->request->SetProgress(t->progress.load(std::memory_order_relaxed));
}

// Stays true until Poll() has handed the result over, even if the worker is already done.
bool CurlHttpClient::HasInFlight() const { return !impl_->inFlight.empty(); }

void CurlHttpClient::ClearCookies(std::string_view url)
{
    std::string host = HostOf(url);
    // An address that cannot be read clears nothing.
    if (host.empty())
        return;
    // curl forgets cookies all at once or not at all: keep the other hosts' and put them back.
    CURL* easy = curl_easy_init();
    if (!easy)
        return;
    curl_easy_setopt(easy, CURLOPT_COOKIEFILE, "");
    curl_easy_setopt(easy, CURLOPT_SHARE, impl_->share);
    curl_slist* cookies = nullptr;
    // The temporary handle sees the cookies of all transfers through the share; the returned list
    // is ours to free.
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
    // With no match the jar is left untouched. Kept lines go back exactly as curl wrote them,
    // HttpOnly prefix included.
    if (any) {
        curl_easy_setopt(easy, CURLOPT_COOKIELIST, "ALL");
        for (auto& line : kept)
            curl_easy_setopt(easy, CURLOPT_COOKIELIST, line.c_str());
    }
    curl_easy_cleanup(easy);
}

} // namespace engine
