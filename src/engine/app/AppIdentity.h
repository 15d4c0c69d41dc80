#pragma once
// Who the app is, given by its main() to the host: the engine names no app.
//
//   engine::AppHost host(commandLine, {.name = "solitaire", .packageName = "com.example.solitaire",
//                                      .contentServer = "https://content.example/game", .windowTitle = "Solitaire"});
#include <string>

namespace engine {

struct AppIdentity {
    // The folder name of the app's private data (under $XDG_DATA_HOME or ~/.local/share).
    std::string name;
    // The store's name for the app (rating pages, the device's package name).
    std::string packageName;
    // The content server when the command line names none; http or https, no trailing "/".
    std::string contentServer;
    std::string windowTitle;
};

} // namespace engine
