#pragma once
// The content server's command line. Faults are taken in turn per file: of
// the answers to a file's address requests, the first `errors` answer a
// status error, the next `withhold` an empty "Url", the next `notJson` a body
// that is not JSON, the next `badScheme` a file: address, the next `ftpScheme`
// an ftp: address, the next `outside` an address whose path climbs out of the
// served folders, the next `hang` are never answered; after them the real
// address. The first `cutShort` transfers of a file stop half-way, the next
// `gzipBomb` answer a small gzip body that unpacks to 256 MiB of zeros, the
// next `oversize` send 32 MiB more than the length they announce, the next
// `trickle` send five bytes a second, the next `redirectLoop` redirect to
// themselves (each hop counts), the next `garbage` answer an HTML page.
#include <filesystem>
#include <optional>
#include <string>

namespace content_server {

struct ServerOptions {
    static constexpr int kAlways = 1 << 30;

    std::filesystem::path root;
    int port = 8080; // 0: any free port (printed at start)
    std::string base = "/vellumtide";
    int errors = 0;
    int errorStatus = 503;
    int withhold = 0;
    int notJson = 0;
    int badScheme = 0;
    int cutShort = 0;
    int gzipBomb = 0;
    int ftpScheme = 0;
    int outside = 0;
    int hang = 0;
    int oversize = 0;
    int trickle = 0;
    int redirectLoop = 0;
    int garbage = 0;
    int delayMs = 0;
    std::string only;                   // faults apply only to paths starting with this
    std::filesystem::path log;          // one JSON line per request, with the headers seen
    std::filesystem::path remoteConfig; // the remote-config document, read at each request
    bool help = false;

    static std::optional<ServerOptions> Parse(int argc, char** argv, std::string& error);
    static const char* Usage();
};

} // namespace content_server
