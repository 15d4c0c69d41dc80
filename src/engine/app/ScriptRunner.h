#pragma once
// Drives a headless run from a text file, one command per line ("#" starts a
// comment):
//
//   wait SECONDS | frames N | tap PATH | drag PATH [offset DX DY] to PATH [offset DX DY]
//   press X Y | move X Y | release X Y          (window pixels, y down)
//   doubleclick X Y | rightclick X Y
//   key back | key Esc | key Ctrl+Z | key Enter | key Shift+Tab | key F11 | ...
//   pause | resume | focus lost | focus gained | resize W H
//   dialog ok | dialog cancel | screenshot FILE.png | quit
//   try tap PATH        taps only when PATH is on screen and a press would reach it
//
// An app may add commands of its own (AddCommand); one answers with ordinary
// script lines, which run in its place.
//
// PATH is an object name found in the open screens (topmost first) or a
// "/"-separated child path. An unknown command or a PATH that names nothing
// stops the run with a message naming the line, exit code 2.
#include "engine/core/Math.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class AppHost;
class Engine;
class GameObject;

class ScriptRunner {
public:
    struct Line {
        int number;
        std::vector<std::string> words;
    };

    static std::optional<ScriptRunner> Load(const std::string& path, std::string& error);
    static ScriptRunner FromText(const std::string& text, std::string name = "script");

    // Runs every command; `frame` advances the app by one frame. Returns the exit code.
    int Run(AppHost& host, const std::function<void()>& frame);

    // The object a script PATH names, searched topmost screen first; null when none.
    static GameObject* FindTarget(Engine& engine, const std::string& path);

    // An app's command: given its words, fills `lines` with the script lines to
    // run in its place; false with `error` set stops the run.
    using Command = std::function<bool(Engine& engine, const std::vector<std::string>& words,
                                       std::vector<std::string>& lines, std::string& error)>;
    static void AddCommand(const std::string& word, Command command);

private:
    bool Execute(const Line& line, AppHost& host, const std::function<void()>& frame, std::string& error);

    std::string name_;
    std::vector<Line> lines_;
};

} // namespace engine
