/*
 * Turns argv into a CommandLine and stops at the first argument it can't use. Parse walks the
 * arguments once, left to right, and an option with a value consumes the argument after it as
 * well. Numbers go through ParseSize and ParseInt, which write their results only after the range
 * check, so a refused value never reaches the options. The ads, consent and device options are
 * collected as plain text for their own reader.
 */
#include "engine/app/CommandLine.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace engine {
namespace {

// Reads a number, one character and a number: "540x960" gives a = 540, x = 'x' and b = 960. Both
// sides must lie between 64 and 8192, and w and h stay untouched on failure.
bool ParseSize(const std::string& text, int& w, int& h)
{
    int a = 0, b = 0;
    char x = 0;
    std::istringstream in(text);
    if (!(in >> a >> x >> b) || (x != 'x' && x != 'X') || a < 64 || b < 64 || a > 8192 || b > 8192)
        return false;
    w = a;
    h = b;
    return true;
}

bool ParseInt(const std::string& text, int low, int high, int& out)
{
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    // An empty text leaves end at the terminator just as a complete number does, so it needs its
    // own test. With "12px" end stops at the 'p' and the text is refused. strtol clamps a number
    // too big for long, which then falls outside the range the caller gave.
    if (text.empty() || *end || v < low || v > high)
        return false;
    out = static_cast<int>(v);
    return true;
}

} // namespace

const char* CommandLine::Usage()
{
    // The default size and refresh rate are typed into this text by hand, so a change to width,
    // height or refreshRate in CommandLine has to be repeated here.
    return "usage: solitaire [options]\n"
           "  --headless              no window; software rendering, fixed 1/60 s frames\n"
           "  --script FILE           run the commands of FILE (headless)\n"
           "  --realtime              pace headless frames at wall-clock speed\n"
           "  --screenshot FILE.png   write a picture after start-up and exit\n"
           "  --data-dir DIR          the app's private data (default: the user's data folder)\n"
           "  --size WxH              window size in pixels (default 540x960)\n"
           "  --clock DATE            device clock at start, e.g. 2024-03-20T10:00:00\n"
           "  --content-server URL    base address of the content server (http or https)\n"
           "  --content DIR           folder of the shipped content\n"
           "  --language CODE         device language, e.g. de-DE\n"
           "  --safe-area L,T,R,B     simulated safe-area insets in pixels\n"
           "  --dpi N                 screen density (default 160, phones ~400)\n"
           "  --refresh-rate HZ       display refresh rate (default 60)\n"
           "  --screen TEMPLATE       open one screen template alone, to look at it\n"
           "  --ads-*, --consent-*, --device-*  the stand-in ads service's knobs (see the README)\n"
           "  --no-tutorial           no help pages after a deal\n"
           "  --pick-photo FILE       the gallery picker answers with FILE\n"
           "  --celebration N|off     always win celebration N (1 to 6), or none\n"
           "  --url-opener PROGRAM    opens web and mail addresses with PROGRAM ADDRESS\n";
}

std::optional<CommandLine> CommandLine::Parse(int argc, char** argv, std::string& error)
{
    CommandLine c;
    // Starts at 1 because argv[0] is the program's name. When an option is repeated the last value
    // wins, except in serviceOptions, which keeps them all in order. --help doesn't end the loop,
    // so a bad argument after it still fails the parse.
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the next argument as it stands and moves i past it, so the loop doesn't read the
        // value as an option of its own.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--headless")
            c.headless = true;
        else if (arg == "--realtime")
            c.realtime = true;
        else if (arg == "--help" || arg == "-h")
            c.help = true;
        else if (arg == "--data-dir") {
            if (!value(c.dataDir))
                return std::nullopt;
        } else if (arg == "--script") {
            if (!value(c.script))
                return std::nullopt;
        } else if (arg == "--screenshot") {
            if (!value(c.screenshot))
                return std::nullopt;
        } else if (arg == "--clock") {
            if (!value(c.clock))
                return std::nullopt;
        } else if (arg == "--content-server") {
            if (!value(c.contentServer))
                return std::nullopt;
            if (c.contentServer.rfind("http://", 0) != 0 && c.contentServer.rfind("https://", 0) != 0) {
                error = "--content-server wants an http or https address";
                return std::nullopt;
            }
            // Drops several trailing slashes, not just one, to keep the field's rule that the
            // address ends without "/".
            while (c.contentServer.size() > 1 && c.contentServer.back() == '/')
                c.contentServer.pop_back();
        } else if (arg == "--content") {
            if (!value(c.contentDir))
                return std::nullopt;
        } else if (arg == "--language") {
            if (!value(c.language))
                return std::nullopt;
        } else if (arg == "--screen") {
            if (!value(c.screen))
                return std::nullopt;
        } else if (arg == "--ads-no-fill")
            c.serviceOptions.push_back(arg);
        else if (arg.rfind("--ads-", 0) == 0 || arg.rfind("--consent-", 0) == 0 || arg.rfind("--device-", 0) == 0) {
            // --ads-no-fill has no value and is matched before these prefixes; tested after them,
            // it would swallow the next argument. Names under the prefixes aren't checked here, so
            // an unknown one is accepted along with its value.
            if (!value(v))
                return std::nullopt;
            c.serviceOptions.push_back(arg);
            c.serviceOptions.push_back(v);
        } else if (arg == "--no-tutorial")
            c.noTutorial = true;
        else if (arg == "--pick-photo") {
            if (!value(c.pickPhoto))
                return std::nullopt;
        } else if (arg == "--celebration") {
            if (!value(c.celebration))
                return std::nullopt;
            // The length test comes first, so "12" is refused although it starts with a valid
            // digit, and an empty value never has its first character read.
            bool known = c.celebration == "off" ||
                         (c.celebration.size() == 1 && c.celebration[0] >= '1' && c.celebration[0] <= '6');
            if (!known) {
                error = "--celebration wants 1 to 6 or off";
                return std::nullopt;
            }
        } else if (arg == "--url-opener") {
            if (!value(c.urlOpener))
                return std::nullopt;
        } else if (arg == "--size") {
            if (!value(v))
                return std::nullopt;
            if (!ParseSize(v, c.width, c.height)) {
                error = "--size wants WxH, e.g. 540x960";
                return std::nullopt;
            }
            // Tells an explicit 540x960 apart from the same numbers left as defaults.
            c.sizeGiven = true;
        } else if (arg == "--dpi") {
            if (!value(v))
                return std::nullopt;
            // The lower limit of 50 keeps 0 free to mean that no density was given.
            if (!ParseInt(v, 50, 1000, c.dpi)) {
                error = "--dpi wants a number from 50 to 1000";
                return std::nullopt;
            }
        } else if (arg == "--refresh-rate") {
            if (!value(v))
                return std::nullopt;
            if (!ParseInt(v, 24, 240, c.refreshRate)) {
                error = "--refresh-rate wants 24 to 240";
                return std::nullopt;
            }
        } else if (arg == "--safe-area") {
            if (!value(v))
                return std::nullopt;
            std::vector<int> insets;
            std::istringstream in(v);
            std::string part;
            while (std::getline(in, part, ',')) {
                int n = 0;
                if (!ParseInt(part, 0, 4096, n)) {
                    // Clearing makes the count below fail. Without it "1,2,3,4,x" would stop at
                    // the x with four good insets and pass.
                    insets.clear();
                    break;
                }
                insets.push_back(n);
            }
            if (insets.size() != 4) {
                error = "--safe-area wants L,T,R,B in pixels";
                return std::nullopt;
            }
            c.safeArea = insets;
        } else {
            error = "unknown option " + arg;
            return std::nullopt;
        }
    }
    return c;
}

} // namespace engine
