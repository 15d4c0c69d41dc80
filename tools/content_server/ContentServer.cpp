/*
 * Routes are registered once in the constructor, and httplib then runs the handlers on its worker
 * threads. A request's path goes through Resolve, which confines it to the root, and Count then
 * gives it a turn number for that file. A chain of within() tests spends that number on the
 * configured faults in a fixed order, and what is left over gets the real answer. Address and file
 * requests are counted apart, so a fault in one step does not use up turns of the other. mutex_
 * guards the counts, the posted document and the log. Bind has to succeed before Listen, and the
 * port it stores goes into the http addresses handed out.
 */
#include "ContentServer.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>
#include <zlib.h>

namespace content_server {
namespace fs = std::filesystem;
namespace {

// Has to stay a whole multiple of the 1 MiB chunk in GzipBomb, which subtracts full chunks from an
// unsigned count: 256 << 20 is exactly 256 chunks, while a remainder would wrap the count past
// zero.
constexpr size_t kBombUnpacked = size_t{256} << 20;

// A gzip stream of zeros, made once: about 250 kB that unpack to kBombUnpacked.
const std::string& GzipBomb()
{
    // A function-local static is initialised once even when several threads arrive together, so
    // later calls share the finished string.
    static const std::string bomb = [] {
        z_stream z{};
        // 15 asks for the largest window and the added 16 for a gzip wrapper instead of a zlib
        // one, which is what the Content-Encoding header in AnswerFile announces.
        deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
        std::vector<unsigned char> zeros(1 << 20, 0);
        std::vector<unsigned char> buffer(1 << 16);
        std::string out;
        for (size_t left = kBombUnpacked; left > 0;) {
            // Subtracted before the flush mode is chosen, so the 256th chunk sees zero left and
            // passes Z_FINISH, which writes the gzip trailer.
            left -= zeros.size();
            z.next_in = zeros.data();
            z.avail_in = static_cast<uInt>(zeros.size());
            int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
            // A completely filled output buffer may mean that deflate has more to give, so it is
            // called again with the same input state until some room stays free.
            do {
                z.next_out = buffer.data();
                z.avail_out = static_cast<uInt>(buffer.size());
                deflate(&z, flush);
                out.append(reinterpret_cast<char*>(buffer.data()), buffer.size() - z.avail_out);
            } while (z.avail_out == 0);
        }
        deflateEnd(&z);
        return out;
    }();
    return bomb;
}

// Percent-encodes a path for use in a URL but keeps '/', so the segments survive: "a b/c.png"
// becomes "a%20b/c.png".
std::string Escape(const std::string& path)
{
    std::string out;
    // Unsigned, because std::isalnum is undefined for negative values and a sign-extended byte
    // would print as more than two hex digits.
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
            out += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            out += escaped;
        }
    }
    return out;
}

// Looks at the text alone, without touching the disk; links are left to Resolve. Whole segments
// are compared, so "a..b" passes while "a/../b" is refused although it would stay inside the root.
bool IsSafeRelative(const std::string& path)
{
    if (path.empty() || path.front() == '/' || path.front() == '\\' || path.find('\0') != std::string::npos ||
        path.find('\\') != std::string::npos)
        return false;
    for (auto& part : fs::path(path))
        if (part == "..")
            return false;
    return true;
}

// Binary mode keeps the byte count equal to the file's size. An empty file gives an empty string,
// and only a failed open gives nullopt.
std::optional<std::string> ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

ContentServer::ContentServer(ServerOptions options) : options_(std::move(options))
{
    // With an error code, a missing root leaves canonicalRoot_ empty instead of throwing, and Bind
    // reports it later.
    std::error_code error;
    canonicalRoot_ = fs::canonical(options_.root, error);
    if (!options_.log.empty())
        log_.open(options_.log, std::ios::app);
    if (options_.gzipBomb > 0)
        GzipBomb(); // before the port opens, so the answer is not slowed by making it
    // Before the address route, which would take the name for a file.
    std::string remotePattern = options_.base + "/remote_config";
    server_.Get(remotePattern, [this](const httplib::Request& q, httplib::Response& r) { AnswerRemoteConfig(q, r); });
    server_.Post(remotePattern, [this](const httplib::Request& q, httplib::Response& r) {
        {
            // The inner block releases the lock before Record, which takes the same non-recursive
            // mutex and would otherwise deadlock.
            std::lock_guard lock(mutex_);
            postedRemoteConfig_ = q.body;
        }
        Record("remote-config", "remote_config", "set", q);
        r.set_content("set\n", "text/plain");
    });
    // The captured group becomes the relative path in the handler. It needs at least one
    // character, so a request for the base and a bare slash falls through to the 404 handler
    // below.
    std::string addressPattern = options_.base + "/(.+)";
    std::string filePattern = std::string(kFileRoute) + "/(.+)";
    server_.Get(addressPattern, [this](const httplib::Request& q, httplib::Response& r) { AnswerAddress(q, r); });
    server_.Get(filePattern, [this](const httplib::Request& q, httplib::Response& r) { AnswerFile(q, r); });
    server_.set_error_handler([this](const httplib::Request& q, httplib::Response& r) {
        // httplib also calls this for error statuses set by the handlers themselves. Those carry a
        // body and are already recorded, so an empty body marks a request that no route took.
        if (r.status == 404 && r.body.empty()) {
            Record("other", q.path, "404", q);
            r.set_content("not found\n", "text/plain");
        }
    });
}

// Kept apart from Listen so that the caller can announce the port before the blocking call starts.
std::optional<int> ContentServer::Bind()
{
    if (canonicalRoot_.empty() || !fs::is_directory(canonicalRoot_)) {
        std::fprintf(stderr, "content-server: %s is not a folder\n", options_.root.c_str());
        return std::nullopt;
    }
    if (options_.port == 0) {
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0)
            return std::nullopt;
    } else {
        if (!server_.bind_to_port("127.0.0.1", options_.port))
            return std::nullopt;
        port_ = options_.port;
    }
    return port_;
}

bool ContentServer::Listen() { return server_.listen_after_bind(); }

// weakly_canonical follows links in the part of the path that exists and accepts a missing tail. A
// file that is not there therefore still resolves, and the caller can answer 404 rather than a
// refusal.
std::optional<fs::path> ContentServer::Resolve(const std::string& relative) const
{
    if (!IsSafeRelative(relative))
        return std::nullopt;
    std::error_code error;
    fs::path full = fs::weakly_canonical(canonicalRoot_ / relative, error);
    if (error)
        return std::nullopt;
    // A link inside the root must not lead out of it either.
    auto [rootEnd, fullIt] = std::mismatch(canonicalRoot_.begin(), canonicalRoot_.end(), full.begin(), full.end());
    // The comparison goes by path component, so every part of the root must match: with root
    // /srv/data, the path /srv/data2/x stops at "data2" and is refused, where a string prefix test
    // would let it through.
    if (rootEnd != canonicalRoot_.end())
        return std::nullopt;
    return full;
}

// A plain string prefix, not a folder match: "img" covers both "img/a.png" and "img2/a.png".
bool ContentServer::FaultsApply(const std::string& relative) const
{
    return options_.only.empty() || relative.rfind(options_.only, 0) == 0;
}

int ContentServer::Count(std::map<std::string, int>& counts, const std::string& relative)
{
    std::lock_guard lock(mutex_);
    // A new path starts at 0 and the value before the increment is returned, so the first request
    // gets 0 and the second 1.
    return counts[relative]++;
}

// Takes mutex_ itself, so callers must not hold it. Only headers whose names start with "___" go
// into the log line, and the JSON is built before locking to keep the locked part short.
void ContentServer::Record(const char* kind, const std::string& relative, const std::string& answer,
                           const httplib::Request& request)
{
    nlohmann::json headers = nlohmann::json::object();
    for (auto& [name, value] : request.headers)
        if (name.rfind("___", 0) == 0)
            headers[name] = value;
    nlohmann::json line = {{"kind", kind}, {"path", relative}, {"answer", answer}, {"headers", headers}};
    // One lock spans the console and the log file, so concurrent requests neither mix their lines
    // nor appear in a different order in the two.
    std::lock_guard lock(mutex_);
    std::printf("content-server: %s %s -> %s\n", kind, relative.c_str(), answer.c_str());
    std::fflush(stdout);
    if (log_.is_open()) {
        log_ << line.dump() << '\n';
        log_.flush();
    }
}

// A posted document wins over the file, even when the posted body is empty, since the optional
// then holds a value. The per-file faults do not touch this route; only the delay does.
void ContentServer::AnswerRemoteConfig(const httplib::Request& request, httplib::Response& response)
{
    if (options_.delayMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(options_.delayMs));
    std::optional<std::string> document;
    {
        // Copied out under the lock because a POST may replace the string while this answer is
        // being made.
        std::lock_guard lock(mutex_);
        document = postedRemoteConfig_;
    }
    if (!document && !options_.remoteConfig.empty())
        document = ReadFile(options_.remoteConfig);
    if (!document) {
        Record("remote-config", "remote_config", "missing", request);
        response.status = 404;
        response.set_content("no remote configuration\n", "text/plain");
        return;
    }
    Record("remote-config", "remote_config", "document", request);
    response.set_content(*document, "application/json");
}

// Refused and missing paths return before Count is called, so they do not use up any fault turns.
void ContentServer::AnswerAddress(const httplib::Request& request, httplib::Response& response)
{
    if (options_.delayMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(options_.delayMs));
    std::string relative = request.matches[1];
    auto file = Resolve(relative);
    if (!file) {
        Record("address", relative, "refused", request);
        response.status = 400;
        response.set_content("refused: the path leaves the served folder\n", "text/plain");
        return;
    }
    std::error_code error;
    if (!fs::is_regular_file(*file, error)) {
        Record("address", relative, "missing", request);
        response.status = 404;
        response.set_content("not found\n", "text/plain");
        return;
    }
    const bool faulty = FaultsApply(relative);
    int n = faulty ? Count(addressCounts_, relative) : 0;
    // Each call either claims the turn or takes its share off n, so the calls must follow the
    // fault order and run once each. With errors 2 and withhold 1, n = 0 and 1 give the status, n
    // = 2 becomes 0 and is withheld, and n = 3 ends at the real address. Without the faulty test,
    // the n = 0 of an exempt path would match the first fault set.
    auto within = [&n, faulty](int count) {
        if (!faulty)
            return false;
        if (n < count)
            return true;
        n -= count;
        return false;
    };
    if (within(options_.errors)) {
        Record("address", relative, "status " + std::to_string(options_.errorStatus), request);
        response.status = options_.errorStatus;
        response.set_content("unavailable\n", "text/plain");
    } else if (within(options_.withhold)) {
        Record("address", relative, "withheld", request);
        response.set_content(R"({"Url":""})", "application/json");
    } else if (within(options_.notJson)) {
        Record("address", relative, "not-json", request);
        response.set_content("<html>maintenance</html>", "text/html");
    } else if (within(options_.badScheme)) {
        Record("address", relative, "bad-scheme", request);
        // The path is absolute and names the real file, so a client that followed the scheme would
        // find readable content there.
        nlohmann::json answer = {{"Url", "file://" + file->string()}};
        response.set_content(answer.dump(), "application/json");
    } else if (within(options_.ftpScheme)) {
        Record("address", relative, "ftp-scheme", request);
        nlohmann::json answer = {{"Url", "ftp://127.0.0.1:" + std::to_string(port_) + "/" + Escape(relative)}};
        response.set_content(answer.dump(), "application/json");
    } else if (within(options_.outside)) {
        Record("address", relative, "outside", request);
        // Sent unchanged, this address reaches AnswerFile with a path that starts with "..", which
        // Resolve refuses with 400.
        std::string url = "http://127.0.0.1:" + std::to_string(port_) + kFileRoute + "/../../../" + Escape(relative);
        response.set_content(nlohmann::json{{"Url", url}}.dump(), "application/json");
    } else if (within(options_.hang)) {
        // Recorded before the sleep, so the log shows the request while it is still held. Each
        // held request also occupies a worker thread.
        Record("address", relative, "hang", request);
        // Holds the connection open without a byte until the process ends.
        std::this_thread::sleep_for(std::chrono::hours(1));
    } else {
        std::string url = "http://127.0.0.1:" + std::to_string(port_) + kFileRoute + "/" + Escape(relative);
        Record("address", relative, "url", request);
        response.set_content(nlohmann::json{{"Url", url}}.dump(), "application/json");
    }
}

void ContentServer::AnswerFile(const httplib::Request& request, httplib::Response& response)
{
    if (options_.delayMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(options_.delayMs));
    std::string relative = request.matches[1];
    auto file = Resolve(relative);
    std::optional<std::string> bytes = file ? ReadFile(*file) : std::nullopt;
    if (!file || !bytes) {
        // No resolved path means a refusal and 400; a resolved path that could not be opened means
        // missing and 404. Neither uses up a turn.
        Record("file", relative, file ? "missing" : "refused", request);
        response.status = file ? 404 : 400;
        response.set_content(file ? "not found\n" : "refused\n", "text/plain");
        return;
    }
    const bool faulty = FaultsApply(relative);
    int n = faulty ? Count(fileCounts_, relative) : 0;
    auto within = [&n, faulty](int count) {
        if (!faulty)
            return false;
        if (n < count)
            return true;
        n -= count;
        return false;
    };
    // Kept in a variable because a shortened transfer shares the sending code at the end. Once it
    // has claimed the turn, n is not reduced, so the !cut tests keep a later fault from claiming
    // the same turn.
    bool cut = within(options_.cutShort);
    if (!cut && within(options_.gzipBomb)) {
        Record("file", relative, "gzip-bomb", request);
        response.set_header("Content-Encoding", "gzip");
        response.set_content(GzipBomb(), "application/octet-stream");
        return;
    }
    if (!cut && within(options_.oversize)) {
        Record("file", relative, "oversize", request);
        // The provider runs after this handler has returned, so the lambda shares ownership of the
        // bytes.
        auto body = std::make_shared<std::string>(std::move(*bytes));
        response.set_content_provider(body->size(), "application/octet-stream",
                                      [body](size_t offset, size_t, httplib::DataSink& sink) {
                                          // The first call sends everything, the file and then 32
                                          // blocks of 1 MiB, so a call starting further on has
                                          // nothing to add.
                                          if (offset > 0)
                                              return false;
                                          if (!sink.write(body->data(), body->size()))
                                              return false;
                                          const std::string more(1 << 20, 'x');
                                          for (int i = 0; i < 32; ++i)
                                              if (!sink.write(more.data(), more.size()))
                                                  return false;
                                          return true;
                                      });
        return;
    }
    if (!cut && within(options_.trickle)) {
        Record("file", relative, "trickle", request);
        auto body = std::make_shared<std::string>(std::move(*bytes));
        response.set_content_provider(body->size(), "application/octet-stream",
                                      [body](size_t offset, size_t, httplib::DataSink& sink) {
                                          // One byte per 200 ms makes five a second, so a
                                          // 1000-byte file takes about 200 seconds. httplib calls
                                          // again with the offset moved on by what was written.
                                          std::this_thread::sleep_for(std::chrono::milliseconds(200));
                                          return sink.write(body->data() + offset, 1);
                                      });
        return;
    }
    if (!cut && within(options_.redirectLoop)) {
        Record("file", relative, "redirect-loop", request);
        // The followed redirect comes back here and is counted again: with a count of 3 and no
        // other faults, the fourth request gets the file.
        response.set_redirect("http://127.0.0.1:" + std::to_string(port_) + kFileRoute + "/" + Escape(relative));
        return;
    }
    if (!cut && within(options_.garbage)) {
        Record("file", relative, "garbage", request);
        response.set_content("<html><body>maintenance</body></html>", "application/octet-stream");
        return;
    }
    Record("file", relative, cut ? "cut-short" : "bytes", request);
    auto body = std::make_shared<std::string>(std::move(*bytes));
    // The full size is still announced: a 1001-byte file promises 1001 bytes and delivers 500.
    size_t sendable = cut ? body->size() / 2 : body->size();
    // Octet-stream is never compressed, so the announced length is the file's.
    response.set_content_provider(body->size(), "application/octet-stream",
                                  [body, sendable](size_t offset, size_t length, httplib::DataSink& sink) {
                                      if (offset >= sendable)
                                          return false; // closes the connection short of the length
                                      // Trims the last piece to the sendable part. The check above
                                      // guarantees offset < sendable, so the unsigned subtraction
                                      // cannot wrap.
                                      size_t n = std::min(length, sendable - offset);
                                      return sink.write(body->data() + offset, n);
                                  });
}

} // namespace content_server
