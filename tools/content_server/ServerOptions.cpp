/*
 * Turns the command line into a ServerOptions value, starting from the defaults in the struct and
 * overwriting what the arguments name. Parse walks the arguments in option and value pairs, leaves
 * number reading to ParseCount and applies the range limits itself. The first problem ends it with
 * a message in error and no options. The usage text is separate from the parsing chain, so a new
 * option has to be added to both.
 */
#include "ServerOptions.h"

#include <charconv>

namespace content_server {
namespace {

// The whole text must be a non-negative decimal number: "", "12x", "+5" and "-1" all fail. out may
// already have been overwritten when the result is false, which does no harm here because Parse
// then drops the options.
bool ParseCount(const std::string& text, int& out, bool allowAlways)
{
    if (allowAlways && text == "always") {
        // An ordinary, very large count, so the server's turn arithmetic needs no special case for
        // it. Faults later in the same chain are not reached while it lasts.
        out = ServerOptions::kAlways;
        return true;
    }
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc{} && end == text.data() + text.size() && out >= 0;
}

} // namespace

// The fault lines stand in the order in which the server spends its turns, which is what "then"
// refers to; keep both in step.
const char* ServerOptions::Usage()
{
    return "usage: content-server --root DIR [options]\n"
           "  --root DIR           the folder served (paths under it only)\n"
           "  --port N             port on 127.0.0.1 (default 8080; 0 picks a free one)\n"
           "  --base PATH          path of the address requests (default /vellumtide)\n"
           "  --error N[:CODE]     the first N address requests of a file answer CODE (503)\n"
           "  --withhold N|always  then N answers with an empty \"Url\" (the file is withheld)\n"
           "  --not-json N         then N answers whose body is not JSON\n"
           "  --bad-scheme N       then N answers whose \"Url\" is a file: address\n"
           "  --ftp-scheme N       then N answers whose \"Url\" is an ftp: address\n"
           "  --outside N          then N answers whose \"Url\" climbs out of the served folders\n"
           "  --hang N             then N address requests are taken and never answered\n"
           "  --cut-short N        the first N transfers of a file stop half-way and close\n"
           "  --gzip-bomb N        then N transfers answer gzip that unpacks to 256 MiB of zeros\n"
           "  --oversize N         then N transfers send 32 MiB more than the length they announce\n"
           "  --trickle N          then N transfers send five bytes a second\n"
           "  --redirect-loop N    then N transfers redirect to themselves (each hop counts)\n"
           "  --garbage N          then N transfers answer an HTML page instead of the file\n"
           "  --delay MS           every answer waits this long\n"
           "  --only PREFIX        faults apply only to paths starting with PREFIX\n"
           "  --log FILE           append one JSON line per request, with its headers\n"
           "  --remote-config FILE the document answered at BASE/remote_config (read at each request;\n"
           "                       POST BASE/remote_config replaces it until the server stops)\n";
}

std::optional<ServerOptions> ServerOptions::Parse(int argc, char** argv, std::string& error)
{
    ServerOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Handled before the value check because it takes no value. Parsing goes on, so a bad
        // option after it still fails.
        if (arg == "--help" || arg == "-h") {
            o.help = true;
            continue;
        }
        // Comes before the name is looked at, so an unknown option in last place is also reported
        // as needing a value.
        if (i + 1 >= argc) {
            error = arg + " needs a value";
            return std::nullopt;
        }
        // Whatever follows is taken as the value, even if it starts with dashes. A repeated option
        // overwrites the earlier one.
        std::string v = argv[++i];
        bool ok = true;
        if (arg == "--root")
            o.root = v;
        else if (arg == "--port")
            ok = ParseCount(v, o.port, false) && o.port <= 65535;
        else if (arg == "--base") {
            o.base = v;
            // The server appends "/remote_config" and "/(.+)" to the base, so it needs a leading
            // slash and no trailing one. A lone "/" fails for the second reason.
            ok = !v.empty() && v.front() == '/' && v.back() != '/';
        } else if (arg == "--error") {
            // "2:404" gives two errors with status 404. Without a colon, substr takes the whole
            // text and the status keeps its default. "2:200" is refused, since the code must lie
            // between 400 and 599.
            auto colon = v.find(':');
            ok = ParseCount(v.substr(0, colon), o.errors, true) &&
                 (colon == std::string::npos || (ParseCount(v.substr(colon + 1), o.errorStatus, false) &&
                                                 o.errorStatus >= 400 && o.errorStatus <= 599));
        } else if (arg == "--withhold")
            ok = ParseCount(v, o.withhold, true);
        else if (arg == "--not-json")
            ok = ParseCount(v, o.notJson, true);
        else if (arg == "--bad-scheme")
            ok = ParseCount(v, o.badScheme, true);
        else if (arg == "--cut-short")
            ok = ParseCount(v, o.cutShort, true);
        else if (arg == "--gzip-bomb")
            ok = ParseCount(v, o.gzipBomb, true);
        else if (arg == "--ftp-scheme")
            ok = ParseCount(v, o.ftpScheme, true);
        else if (arg == "--outside")
            ok = ParseCount(v, o.outside, true);
        else if (arg == "--hang")
            ok = ParseCount(v, o.hang, true);
        else if (arg == "--oversize")
            ok = ParseCount(v, o.oversize, true);
        else if (arg == "--trickle")
            ok = ParseCount(v, o.trickle, true);
        else if (arg == "--redirect-loop")
            ok = ParseCount(v, o.redirectLoop, true);
        else if (arg == "--garbage")
            ok = ParseCount(v, o.garbage, true);
        else if (arg == "--delay")
            ok = ParseCount(v, o.delayMs, false);
        else if (arg == "--only")
            o.only = v;
        else if (arg == "--log")
            o.log = v;
        else if (arg == "--remote-config")
            o.remoteConfig = v;
        else {
            error = "unknown option " + arg;
            return std::nullopt;
        }
        if (!ok) {
            error = "bad value for " + arg + ": " + v;
            return std::nullopt;
        }
    }
    // Checked after the loop, so the order of options does not matter, and asking for help works
    // without a root.
    if (!o.help && o.root.empty()) {
        error = "--root is required";
        return std::nullopt;
    }
    return o;
}

} // namespace content_server
