/*
 * Runs the curl client against real servers on loopback, each on its own thread, and checks both
 * what goes over the wire and what the request reports afterwards. Get only starts a request; its
 * result appears during a later Poll, so the tests poll until IsDone or a deadline. Handlers are
 * set before a server starts, and what they record is read after the request is done. The https
 * test makes its own certificates with the openssl command, and the last test swaps in a fake
 * client to check how the engine's frame step drives polling.
 */
#include "ScratchDir.h"

#include "doubles/FakeHttpClient.h"
#include "engine/core/Engine.h"
#include "engine/core/Services.h"
#include "engine/net/CurlHttpClient.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <zlib.h>

using namespace engine;

namespace {

// A loopback server on its own thread, on a free port.
class LoopbackServer {
public:
    // Takes the base class by pointer so that the https test can pass an SSLServer; without an
    // argument it serves plain http.
    explicit LoopbackServer(std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>())
        : server_(std::move(server))
    {
        // An idle kept-alive connection can occupy a server thread until this timeout, in seconds.
        // A short one keeps the shutdown of each test short.
        server_->set_keep_alive_timeout(1);
    }
    ~LoopbackServer()
    {
        // Stop comes before join, because the listening loop returns only once it is stopped. A
        // server that was never started has no thread to join.
        server_->stop();
        if (thread_.joinable())
            thread_.join();
    }
    httplib::Server& operator*() { return *server_; }
    httplib::Server* operator->() { return server_.get(); }
    // Call after the handlers are set.
    int Start()
    {
        // Binding happens on the calling thread, so the port is known before the listening thread
        // exists and Url can use it.
        port_ = server_->bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        // A stop before the loop runs would be lost.
        while (!server_->is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return port_;
    }
    std::string Url(const std::string& path, const char* scheme = "http", const char* host = "127.0.0.1") const
    {
        return std::string(scheme) + "://" + host + ":" + std::to_string(port_) + path;
    }

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
};

// A loopback socket bound to a free port; it listens only when asked.
class RawSocket {
public:
    RawSocket()
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // The port is left at 0, which asks the system for a free one. getsockname then reads back
        // which port it gave.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t size = sizeof address;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
    }
    ~RawSocket()
    {
        // The thread still uses fd_ in accept, so it is joined before the socket is closed. After
        // AnswerOnce a client has to connect, or this join keeps waiting.
        if (thread_.joinable())
            thread_.join();
        if (fd_ >= 0)
            ::close(fd_);
    }
    int Port() const { return port_; }
    // Answers one request and keeps its bytes as they came over the wire.
    void AnswerOnce(std::string& raw)
    {
        ::listen(fd_, 1);
        thread_ = std::thread([this, &raw] {
            int client = ::accept(fd_, nullptr, nullptr);
            char buffer[4096];
            // The request may arrive in several reads. The whole text is searched each time, so a
            // blank line split between two reads is still found as the end of the headers.
            while (raw.find("\r\n\r\n") == std::string::npos) {
                ssize_t n = ::read(client, buffer, sizeof buffer);
                if (n <= 0)
                    break;
                raw.append(buffer, static_cast<size_t>(n));
            }
            // Content-Length matches the two bytes of "ok", and the write leaves out the array's
            // closing zero byte.
            const char answer[] = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
            (void)!::write(client, answer, sizeof answer - 1);
            ::close(client);
        });
    }

private:
    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
};

// A gzip stream of `size` zero bytes: a few kilobytes per megabyte unpacked.
std::string GzipOfZeros(size_t size)
{
    z_stream z{};
    // 15 is the largest window; adding 16 asks zlib for a gzip wrapper instead of its own.
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    std::vector<unsigned char> zeros(1 << 20, 0);
    std::string out;
    std::vector<unsigned char> buffer(1 << 16);
    // The loop ends only when zlib reports the end of the stream. For 64 MiB it feeds 64 pieces of
    // 1 MiB; the last brings `left` to 0 and so is sent with Z_FINISH. A size of 0 finishes in the
    // first round with an empty piece.
    for (size_t left = size;;) {
        size_t piece = std::min(left, zeros.size());
        left -= piece;
        z.next_in = zeros.data();
        z.avail_in = static_cast<uInt>(piece);
        int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        int result = Z_OK;
        // A completely filled output buffer means deflate may hold more, so it is called again
        // with the buffer emptied. Space left over means that this piece is used up.
        do {
            z.next_out = buffer.data();
            z.avail_out = static_cast<uInt>(buffer.size());
            result = deflate(&z, flush);
            out.append(reinterpret_cast<char*>(buffer.data()), buffer.size() - z.avail_out);
        } while (z.avail_out == 0);
        if (flush == Z_FINISH && result == Z_STREAM_END)
            break;
    }
    deflateEnd(&z);
    return out;
}

class CurlHttpClientTest : public ::testing::Test {
protected:
    // Polls as a frame loop would, with a little wall-clock time between polls.
    bool Await(const std::shared_ptr<HttpRequest>& request, HttpClient& client)
    {
        // The deadline turns a stuck transfer into a failed test instead of a hang. The result
        // says only that the request ended; a failed request counts as done too.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!request->IsDone() && std::chrono::steady_clock::now() < deadline) {
            client.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return request->IsDone();
    }
    bool Await(const std::shared_ptr<HttpRequest>& request) { return Await(request, http); }

    LoopbackServer server;
    CurlHttpClient http; // goes first, so its kept-alive connections do not hold the server up
};

TEST_F(CurlHttpClientTest, AGetSendsItsHeadersAndKeepsTheWholeBody)
{
    // Far more than curl hands over at once, so the body has to be put together from many pieces.
    // The running alphabet shows a piece that is lost or out of place.
    std::string body(300000, 'x');
    for (size_t i = 0; i < body.size(); ++i)
        body[i] = static_cast<char>('a' + i % 26);
    httplib::Headers seen;
    server->Get("/file", [&](const httplib::Request& q, httplib::Response& r) {
        seen = q.headers;
        r.set_content(body, "application/octet-stream");
    });
    server.Start();

    auto request = http.Get(server.Url("/file"), {{"___tag", "c2hpZWxkIHVzZXI="}, {"___pp", "0"}});
    // Get never waits on the network: the transfer moves only when polled.
    EXPECT_FALSE(request->IsDone());
    EXPECT_TRUE(http.HasInFlight());
    ASSERT_TRUE(Await(request));
    EXPECT_FALSE(http.HasInFlight());
    EXPECT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->Status(), 200);
    EXPECT_EQ(request->BodyText(), body);
    EXPECT_EQ(request->DownloadProgress(), 1.0f);
    // "<absent>" keeps a header that never arrived apart from one that arrived empty.
    auto header = [&](const char* name) {
        auto it = seen.find(name);
        return it == seen.end() ? std::string("<absent>") : it->second;
    };
    EXPECT_EQ(header("___tag"), "c2hpZWxkIHVzZXI=");
    EXPECT_EQ(header("___pp"), "0");
}

TEST_F(CurlHttpClientTest, AHeaderWithAnEmptyValueStillGoesOnTheWire)
{
    // A raw socket shows the exact bytes sent, before any server library has parsed them. curl
    // drops a header written as "Name:" with nothing after it, so an empty value needs curl's
    // separate "Name;" form to be sent at all.
    RawSocket socket;
    std::string raw;
    socket.AnswerOnce(raw);
    auto request =
        http.Get("http://127.0.0.1:" + std::to_string(socket.Port()) + "/x", {{"___tag", ""}, {"___sv", "1"}});
    ASSERT_TRUE(Await(request));
    EXPECT_TRUE(request->Succeeded()) << request->Error();
    // The leading line break ties the match to the start of a header line. Whether a space follows
    // the colon is left open.
    EXPECT_NE(raw.find("\r\n___tag:"), std::string::npos) << raw;
    EXPECT_NE(raw.find("\r\n___sv: 1\r\n"), std::string::npos) << raw;
}

TEST_F(CurlHttpClientTest, FailuresAreReportedWithAReason)
{
    server->Get("/missing", [](const httplib::Request&, httplib::Response& r) {
        r.status = 404;
        r.set_content("gone", "text/plain");
    });
    server->Get("/short", [](const httplib::Request&, httplib::Response& r) {
        // Announces 1000 bytes but delivers 400: the call at offset 0 writes them, and the call at
        // offset 400 returns false, which breaks off the response. Progress therefore stops
        // strictly between 0 and 1.
        r.set_content_provider(1000, "application/octet-stream", [](size_t offset, size_t, httplib::DataSink& sink) {
            if (offset >= 400)
                return false;
            std::string part(400, 'y');
            return sink.write(part.data(), part.size());
        });
    });
    server.Start();

    auto missing = http.Get(server.Url("/missing"));
    auto cut = http.Get(server.Url("/short"));
    // Bound but not listening: the connection is refused.
    RawSocket closed;
    auto refused = http.Get("http://127.0.0.1:" + std::to_string(closed.Port()) + "/x");
    // curl itself can read file URLs, so the client has to turn this scheme down; no content of
    // the file may end up in the body.
    auto scheme = http.Get("file:///etc/hostname");
    ASSERT_TRUE(Await(missing) && Await(cut) && Await(refused) && Await(scheme));

    EXPECT_FALSE(missing->Succeeded());
    EXPECT_EQ(missing->Status(), 404);
    // An error status fails the request but keeps the server's answer, unlike a body over its
    // limit, which is dropped.
    EXPECT_EQ(missing->BodyText(), "gone");
    EXPECT_NE(missing->Error().find("404"), std::string::npos) << missing->Error();

    EXPECT_FALSE(cut->Succeeded());
    EXPECT_FALSE(cut->Error().empty());
    EXPECT_GT(cut->DownloadProgress(), 0.0f);
    EXPECT_LT(cut->DownloadProgress(), 1.0f);

    EXPECT_FALSE(refused->Succeeded());
    EXPECT_FALSE(refused->Error().empty());
    EXPECT_FALSE(scheme->Succeeded());
    EXPECT_TRUE(scheme->Body().empty());
}

TEST_F(CurlHttpClientTest, ClearingCookiesForgetsOnlyThatHost)
{
    server->Get("/set", [](const httplib::Request&, httplib::Response& r) {
        // Path=/ makes the cookie apply to /echo as well; without it the cookie would still cover
        // this directory, but only by curl's default rule.
        r.set_header("Set-Cookie", "session=abc; Path=/");
        r.set_content("ok", "text/plain");
    });
    server->Get("/echo", [](const httplib::Request& q, httplib::Response& r) {
        // A request without cookies gives an empty value here, so an empty body means that none
        // was sent.
        r.set_content(q.get_header_value("Cookie"), "text/plain");
    });
    server.Start();
    auto fetch = [&](const std::string& url) {
        auto request = http.Get(url);
        EXPECT_TRUE(Await(request));
        return request->BodyText();
    };
    // The same server is visited under both host names, which leaves two separate cookies with the
    // same content in the client.
    fetch(server.Url("/set"));
    fetch(server.Url("/set", "http", "localhost"));
    EXPECT_EQ(fetch(server.Url("/echo")), "session=abc");
    EXPECT_EQ(fetch(server.Url("/echo", "http", "localhost")), "session=abc");

    // Only the host of the URL counts; the path has no handler and need not match the one that set
    // the cookie.
    http.ClearCookies(server.Url("/anything"));
    EXPECT_EQ(fetch(server.Url("/echo")), "");
    EXPECT_EQ(fetch(server.Url("/echo", "http", "localhost")), "session=abc");
}

TEST_F(CurlHttpClientTest, ATransferNobodyHoldsIsAbandoned)
{
    server->Get("/slow", [](const httplib::Request&, httplib::Response& r) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        r.set_content("late", "text/plain");
    });
    server.Start();
    // The returned pointer is dropped at the end of this statement, so the test holds no
    // reference. The transfer still counts as in flight until the next Poll lets go of it, well
    // before the server's 300 ms are over.
    http.Get(server.Url("/slow"));
    EXPECT_TRUE(http.HasInFlight());
    http.Poll();
    EXPECT_FALSE(http.HasInFlight());
}

TEST_F(CurlHttpClientTest, ABodyPastItsLimitStopsTheTransferAndFails)
{
    // The limit is inclusive: /fits sends exactly 1048576 bytes and passes, while /announced sends
    // one more and fails.
    constexpr size_t kLimit = 1 << 20;
    constexpr size_t kEndless = size_t{256} << 20;
    // Added to on a server thread and read on the test thread, hence atomic. The final check
    // allows a quarter of the 256 MiB, which leaves ample room for bytes sitting in socket buffers
    // when the client hangs up.
    std::atomic<size_t> sentUnannounced{0};
    server->Get("/fits", [](const httplib::Request&, httplib::Response& r) {
        r.set_content(std::string(kLimit, 'f'), "application/octet-stream");
    });
    server->Get("/announced", [](const httplib::Request&, httplib::Response& r) {
        r.set_content(std::string(kLimit + 1, 'a'), "application/octet-stream");
    });
    server->Get("/unannounced", [&](const httplib::Request&, httplib::Response& r) {
        // The provider runs after this handler has returned, so it shares ownership of the piece
        // instead of pointing at a local.
        auto piece = std::make_shared<std::string>(1 << 16, 'u');
        r.set_chunked_content_provider("application/octet-stream", [&, piece](size_t offset, httplib::DataSink& sink) {
            // A failed write means that the client has closed the connection, and returning false
            // ends the stream. Chunked sending announces no length, so the client can only count
            // what arrives.
            if (offset >= kEndless || !sink.write(piece->data(), piece->size()))
                return false;
            sentUnannounced += piece->size();
            return true;
        });
    });
    // 64 MiB of zeros pack into well under the limit, as the assertion checks. The request can
    // then fail only if the limit counts unpacked bytes, not those received.
    const std::string bomb = GzipOfZeros(size_t{64} << 20);
    ASSERT_LT(bomb.size(), kLimit);
    server->Get("/bomb", [&](const httplib::Request&, httplib::Response& r) {
        r.set_header("Content-Encoding", "gzip");
        r.set_content(bomb, "application/octet-stream");
    });
    server.Start();

    struct Case {
        const char* path;
        bool fits;
    };
    for (const Case& c :
         {Case{"/fits", true}, Case{"/announced", false}, Case{"/unannounced", false}, Case{"/bomb", false}}) {
        SCOPED_TRACE(c.path);
        auto request = http.Get(server.Url(c.path), {}, kLimit);
        ASSERT_TRUE(Await(request));
        if (c.fits) {
            EXPECT_TRUE(request->Succeeded()) << request->Error();
            EXPECT_EQ(request->Body().size(), kLimit);
            continue;
        }
        EXPECT_FALSE(request->Succeeded());
        EXPECT_NE(request->Error().find("limit"), std::string::npos) << request->Error();
        // Nothing of an oversized body is kept, not even the part that was within the limit.
        EXPECT_TRUE(request->Body().empty());
    }
    // The endless body was cut off near the limit, not read to its end.
    EXPECT_LT(sentUnannounced.load(), kEndless / 4);
}

TEST_F(CurlHttpClientTest, TransfersRunBetweenPollsSoOnePollHandsOverAFinishedBody)
{
    std::atomic<bool> answered{false};
    server->Get("/x", [&](const httplib::Request&, httplib::Response& r) {
        r.set_content("whole", "text/plain");
        // Set before the response leaves the server, so it shows that the request arrived but not
        // that the answer has reached the client.
        answered = true;
    });
    server.Start();
    auto request = http.Get(server.Url("/x"));
    // No Poll() meanwhile: the frame loop might be busy or asleep.
    for (int i = 0; i < 10000 && !answered; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(answered);
    // Gives the answer time to come in with nobody polling. The single Poll after it must then be
    // enough to complete the request.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    http.Poll();
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->BodyText(), "whole");
}

// https against a certificate made for this test: trusted only when told so,
// and only for the name it was made for.
TEST(CurlHttpsTest, CertificatesAndHostNamesAreVerified)
{
    ScratchDir dir;
    auto make = [&](const std::string& name, const std::string& altName) {
        std::string command =
            "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=" + altName.substr(altName.find(':') + 1) +
            " -addext subjectAltName=" + altName + " -keyout '" + (dir / (name + ".key")).string() + "' -out '" +
            (dir / (name + ".pem")).string() + "' >/dev/null 2>&1";
        return std::system(command.c_str()) == 0;
    };
    if (!make("right", "IP:127.0.0.1") || !make("wrong", "DNS:elsewhere.test"))
        GTEST_SKIP() << "openssl cannot make a test certificate here";

    auto serve = [&](const std::string& name) {
        // Kept on the heap because the server's thread holds its `this`, so the object must stay
        // at one address when it is handed to the caller.
        auto server = std::make_unique<LoopbackServer>(
            std::make_unique<httplib::SSLServer>((dir / (name + ".pem")).c_str(), (dir / (name + ".key")).c_str()));
        (*server)->Get("/x",
                       [](const httplib::Request&, httplib::Response& r) { r.set_content("secret", "text/plain"); });
        server->Start();
        return server;
    };
    auto right = serve("right");
    auto wrong = serve("wrong");
    auto fetch = [](CurlHttpClient& client, const std::string& url) {
        auto request = client.Get(url);
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!request->IsDone() && std::chrono::steady_clock::now() < deadline) {
            client.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return request;
    };

    // No CA file is set, so the self-signed certificate has no trusted issuer and the request must
    // fail before any body is kept.
    CurlHttpClient systemTrust;
    auto untrusted = fetch(systemTrust, right->Url("/x", "https"));
    EXPECT_FALSE(untrusted->Succeeded());
    EXPECT_NE(untrusted->Error().find("certificate"), std::string::npos) << untrusted->Error();
    EXPECT_TRUE(untrusted->Body().empty());

    CurlHttpClient trustRight;
    trustRight.SetCaFile(dir / "right.pem");
    auto good = fetch(trustRight, right->Url("/x", "https"));
    EXPECT_TRUE(good->Succeeded()) << good->Error();
    EXPECT_EQ(good->BodyText(), "secret");

    CurlHttpClient trustWrong;
    // The issuer is trusted this time, which leaves only the name to fail: the certificate is for
    // elsewhere.test, but the URL says 127.0.0.1.
    trustWrong.SetCaFile(dir / "wrong.pem");
    auto otherName = fetch(trustWrong, wrong->Url("/x", "https"));
    EXPECT_FALSE(otherName->Succeeded());
    EXPECT_NE(otherName->Error().find("certificate"), std::string::npos) << otherName->Error();
    EXPECT_TRUE(otherName->Body().empty());
}

TEST(EngineHttpPollTest, TheFrameStepPollsAndAnIdleLoopWakesOnlyWhileRequestsAreInFlight)
{
    FakeHttpClient http;
    Services services;
    // The services hold a plain pointer, so the fake client is declared first and outlives both
    // the scope and the engine.
    services.http = &http;
    ServicesScope scope(services);
    Engine engine;
    engine.Step(0.1);
    EXPECT_EQ(http.polls, 1);
    // With no request in flight there is no reason to wake, and an idle loop may sleep on.
    EXPECT_FALSE(engine.NextWake());

    auto request = http.Get("http://127.0.0.1:1/x");
    auto wake = engine.NextWake();
    ASSERT_TRUE(wake);
    EXPECT_GT(*wake, engine.Time().unscaledTime);
    // The wake time lies in the future but at most 0.05 s ahead, so a waiting loop polls about 20
    // times a second or more.
    EXPECT_LE(*wake, engine.Time().unscaledTime + 0.05);

    // The fake never touches the network; the test ends the request by hand, and the next step
    // polls once more and leaves nothing to wake for.
    request->Finish(200, "");
    engine.Step(0.1);
    EXPECT_EQ(http.polls, 2);
    EXPECT_FALSE(engine.NextWake());
}

} // namespace
