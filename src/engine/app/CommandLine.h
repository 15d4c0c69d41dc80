#pragma once
// The game's command line:
//
//   solitaire [--headless] [--data-dir DIR] [--script FILE] [--realtime]
//             [--clock 2024-03-20T10:00:00] [--screenshot FILE.png] [--size WxH]
//             [--content-server URL] [--language CODE] [--safe-area L,T,R,B]
//             [--dpi N] [--refresh-rate HZ] [--content DIR] [--screen TEMPLATE]
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct CommandLine {
    bool headless = false;
    bool realtime = false;
    std::string dataDir; // empty: the user's data folder
    std::string script;
    std::string screenshot;
    std::string clock;
    std::string contentServer; // http or https, no trailing "/"; empty: the app's own
    std::string language;
    std::string contentDir; // empty: found next to the executable or in the source tree
    std::string screen;     // a template to open alone instead of the game (for looking at screens)
    int width = 540;
    int height = 960;
    bool sizeGiven = false;                   // --size wins over the window's remembered frame
    std::optional<std::vector<int>> safeArea; // insets in pixels: left, top, right, bottom
    int dpi = 0;                              // 0: the platform's
    int refreshRate = 60;
    bool noTutorial = false; // scripts about something else start without the help pages
    std::string pickPhoto;   // the gallery picker's answer, for tests
    std::string celebration; // "1" to "6": that win celebration every time; "off": none
    std::string urlOpener;   // the program that opens addresses instead of xdg-open (headless: none)
    bool help = false;
    // --ads-*, --consent-* and --device-* options, for the stand-in outside
    // services to read (name, then value, except the lone --ads-no-fill).
    std::vector<std::string> serviceOptions;

    // Parses argv; on a bad argument returns nullopt and sets `error`.
    static std::optional<CommandLine> Parse(int argc, char** argv, std::string& error);
    static const char* Usage();
};

} // namespace engine
