#include "engine/app/ScriptRunner.h"

#include "engine/app/AppHost.h"
#include "engine/core/Engine.h"
#include "engine/core/Services.h"
#include "engine/input/EventSystem.h"
#include "engine/platform/DesktopDeviceServices.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {
namespace {

constexpr int kScriptPointer = 1;
constexpr int kDragSteps = 12;

bool ToNumber(const std::string& text, double& out)
{
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && *end == 0 && std::isfinite(out);
}

// Roots in the order a player sees them from the front: higher canvases first,
// later roots before earlier ones among equals.
std::vector<GameObject*> ScreensTopFirst(Engine& engine)
{
    std::vector<std::pair<int, GameObject*>> roots;
    for (auto& root : engine.Roots()) {
        if (!root->ActiveSelf() || root->IsDestroyed())
            continue;
        auto* canvas = root->GetComponent<Canvas>();
        roots.emplace_back(canvas ? canvas->sortingOrder : -1000000, root.get());
    }
    std::stable_sort(roots.begin(), roots.end(), [](auto& a, auto& b) { return a.first > b.first; });
    std::vector<GameObject*> ordered;
    // Among equal orders the later root is drawn on top.
    for (size_t i = 0; i < roots.size();) {
        size_t j = i;
        while (j < roots.size() && roots[j].first == roots[i].first)
            ++j;
        for (size_t k = j; k-- > i;)
            ordered.push_back(roots[k].second);
        i = j;
    }
    return ordered;
}

// What a player sees of an object: where it is (window pixels, y down), its
// text, whether it takes taps, its picture and that picture's colour.
void DumpActive(Engine& engine, GameObject* object, nlohmann::ordered_json& out)
{
    if (!object->ActiveSelf() || object->IsDestroyed())
        return;
    nlohmann::ordered_json entry;
    entry["path"] = object->Path();
    Rect world = object->WorldRect();
    Vec2 topLeft = engine.WorldToScreen({world.x, world.y + world.height});
    entry["rect"] = {std::lround(topLeft.x), std::lround(topLeft.y), std::lround(world.width), std::lround(world.height)};
    if (auto* text = object->GetComponent<Text>())
        entry["text"] = text->GetText();
    if (auto* selectable = object->GetComponent<Selectable>())
        entry["interactable"] = selectable->IsInteractable();
    if (auto* image = object->GetComponent<Image>()) {
        if (image->GetSprite())
            entry["sprite"] = image->GetSprite()->name;
        Color c = image->GetColor();
        char hex[10];
        std::snprintf(hex, sizeof hex, "#%02x%02x%02x%02x", static_cast<int>(std::lround(Clamp01(c.r) * 255)),
                      static_cast<int>(std::lround(Clamp01(c.g) * 255)), static_cast<int>(std::lround(Clamp01(c.b) * 255)),
                      static_cast<int>(std::lround(Clamp01(c.a) * 255)));
        entry["color"] = hex;
    }
    out.push_back(std::move(entry));
    for (size_t i = 0; i < object->ChildCount(); ++i)
        DumpActive(engine, object->Child(i), out);
}

GameObject* FindActiveDeep(GameObject* from, const std::string& name)
{
    if (!from->ActiveSelf())
        return nullptr;
    // Later children are drawn on top: look at them first.
    for (size_t i = from->ChildCount(); i-- > 0;)
        if (auto* found = FindActiveDeep(from->Child(i), name))
            return found;
    return from->Name() == name ? from : nullptr;
}

std::map<std::string, ScriptRunner::Command>& AppCommands()
{
    static std::map<std::string, ScriptRunner::Command> commands;
    return commands;
}

} // namespace

void ScriptRunner::AddCommand(const std::string& word, Command command) { AppCommands()[word] = std::move(command); }

GameObject* ScriptRunner::FindTarget(Engine& engine, const std::string& path)
{
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    std::string rest = slash == std::string::npos ? std::string() : path.substr(slash + 1);
    for (GameObject* root : ScreensTopFirst(engine)) {
        GameObject* head = root->Name() == first ? root : FindActiveDeep(root, first);
        if (!head)
            continue;
        GameObject* target = rest.empty() ? head : head->Find(rest);
        if (target && target->ActiveInHierarchy())
            return target;
    }
    return nullptr;
}

ScriptRunner ScriptRunner::FromText(const std::string& text, std::string name)
{
    ScriptRunner runner;
    runner.name_ = std::move(name);
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        if (size_t hash = raw.find('#'); hash != std::string::npos)
            raw.erase(hash);
        std::istringstream words(raw);
        Line line{number, {}};
        for (std::string w; words >> w;)
            line.words.push_back(w);
        if (!line.words.empty())
            runner.lines_.push_back(std::move(line));
    }
    return runner;
}

std::optional<ScriptRunner> ScriptRunner::Load(const std::string& path, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read script " + path;
        return std::nullopt;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    return FromText(buffer.str(), path);
}

int ScriptRunner::Run(AppHost& host, const std::function<void()>& frame)
{
    for (auto& line : lines_) {
        std::string error;
        if (!Execute(line, host, frame, error)) {
            std::fprintf(stderr, "%s:%d: %s\n", name_.c_str(), line.number, error.c_str());
            return 2;
        }
        if (host.QuitRequested())
            return 0;
    }
    return 0;
}

bool ScriptRunner::Execute(const Line& line, AppHost& host, const std::function<void()>& frame, std::string& error)
{
    Engine& engine = host.GetEngine();
    EventSystem& input = engine.Input();
    auto& w = line.words;
    const std::string& command = w[0];
    auto argc = w.size() - 1;
    auto want = [&](size_t n, const char* usage) {
        if (argc != n) {
            error = std::string("usage: ") + usage;
            return false;
        }
        return true;
    };
    auto point = [&](size_t at, Vec2& out) {
        double x = 0, y = 0;
        if (!ToNumber(w[at], x) || !ToNumber(w[at + 1], y)) {
            error = "coordinates must be numbers";
            return false;
        }
        out = {static_cast<float>(x), static_cast<float>(y)};
        return true;
    };
    auto centre = [&](const std::string& path, Vec2& out) {
        GameObject* target = FindTarget(engine, path);
        if (!target) {
            error = "\"" + path + "\" names nothing on screen";
            return false;
        }
        out = engine.WorldToScreen(target->WorldRect().Center());
        return true;
    };

    if (command == "wait") {
        double seconds = 0;
        if (!want(1, "wait SECONDS") || !ToNumber(w[1], seconds) || seconds < 0) {
            if (error.empty()) error = "wait wants a number of seconds";
            return false;
        }
        int frames = static_cast<int>(std::lround(seconds * 60));
        for (int i = 0; i < frames && !host.QuitRequested(); ++i)
            frame();
    } else if (command == "frames") {
        double n = 0;
        if (!want(1, "frames N") || !ToNumber(w[1], n) || n < 0) {
            if (error.empty()) error = "frames wants a count";
            return false;
        }
        for (int i = 0; i < static_cast<int>(n) && !host.QuitRequested(); ++i)
            frame();
    } else if (command == "tap") {
        Vec2 at;
        if (!want(1, "tap PATH") || !centre(w[1], at))
            return false;
        input.PointerDown(kScriptPointer, at);
        frame();
        input.PointerUp(kScriptPointer, at);
        frame();
    } else if (command == "try") {
        if (!want(2, "try tap PATH") || w[1] != "tap") {
            if (error.empty()) error = "usage: try tap PATH";
            return false;
        }
        GameObject* target = FindTarget(engine, w[2]);
        if (!target)
            return true;
        Vec2 at = engine.WorldToScreen(target->WorldRect().Center());
        GameObject* hit = input.RaycastTop(target->WorldRect().Center());
        while (hit && hit != target)
            hit = hit->Parent();
        if (!hit)
            return true;
        input.PointerDown(kScriptPointer, at);
        frame();
        input.PointerUp(kScriptPointer, at);
        frame();
    } else if (command == "drag") {
        // drag A [offset DX DY] to B [offset DX DY]
        Vec2 from, to, fromOffset, toOffset;
        size_t at = 1;
        auto endpoint = [&](Vec2& place, Vec2& offset) {
            if (at >= w.size() || !centre(w[at], place))
                return false;
            ++at;
            if (at < w.size() && w[at] == "offset") {
                if (at + 2 >= w.size() || !point(at + 1, offset))
                    return false;
                at += 3;
            }
            return true;
        };
        const char* usage = "usage: drag PATH [offset DX DY] to PATH [offset DX DY]";
        if (!endpoint(from, fromOffset)) {
            if (error.empty()) error = usage;
            return false;
        }
        if (at >= w.size() || w[at] != "to") {
            error = usage;
            return false;
        }
        ++at;
        if (!endpoint(to, toOffset) || at != w.size()) {
            if (error.empty()) error = usage;
            return false;
        }
        from += fromOffset;
        to += toOffset;
        input.PointerDown(kScriptPointer, from);
        frame();
        for (int i = 1; i <= kDragSteps; ++i) {
            input.PointerMove(kScriptPointer, Vec2::Lerp(from, to, static_cast<float>(i) / kDragSteps));
            frame();
        }
        input.PointerUp(kScriptPointer, to);
        frame();
    } else if (command == "press" || command == "move" || command == "release") {
        Vec2 at;
        if (!want(2, "press|move|release X Y") || !point(1, at))
            return false;
        if (command == "press") input.PointerDown(kScriptPointer, at);
        else if (command == "move") input.PointerMove(kScriptPointer, at);
        else input.PointerUp(kScriptPointer, at);
        frame();
    } else if (command == "key") {
        if (!want(1, "key back") || w[1] != "back") {
            if (error.empty()) error = "only the back key exists";
            return false;
        }
        input.BackKey();
        frame();
    } else if (command == "pause" || command == "resume") {
        if (!want(0, "pause | resume"))
            return false;
        host.Pause(command == "pause");
        frame();
    } else if (command == "focus") {
        if (!want(1, "focus lost|gained") || (w[1] != "lost" && w[1] != "gained")) {
            if (error.empty()) error = "usage: focus lost|gained";
            return false;
        }
        host.Focus(w[1] == "gained");
        frame();
    } else if (command == "resize") {
        double width = 0, height = 0;
        if (!want(2, "resize W H") || !ToNumber(w[1], width) || !ToNumber(w[2], height) || width < 64 || height < 64) {
            if (error.empty()) error = "resize wants a width and height of at least 64 pixels";
            return false;
        }
        host.Resize(static_cast<int>(width), static_cast<int>(height));
        frame();
    } else if (command == "dialog") {
        if (!want(1, "dialog ok|cancel") || (w[1] != "ok" && w[1] != "cancel")) {
            if (error.empty()) error = "usage: dialog ok|cancel";
            return false;
        }
        auto* device = dynamic_cast<DesktopDeviceServices*>(Current().device);
        if (!device || !device->HasPendingAlert()) {
            error = "no dialog is open";
            return false;
        }
        device->AnswerPendingAlert(w[1] == "ok");
        frame();
    } else if (command == "screenshot") {
        if (!want(1, "screenshot FILE.png"))
            return false;
        if (!host.Screenshot(w[1])) {
            error = "cannot write " + w[1];
            return false;
        }
    } else if (command == "dump") {
        if (!want(1, "dump FILE.json"))
            return false;
        nlohmann::ordered_json objects = nlohmann::ordered_json::array();
        for (GameObject* root : ScreensTopFirst(engine))
            DumpActive(engine, root, objects);
        std::ofstream out(w[1], std::ios::binary | std::ios::trunc);
        out << objects.dump(1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
        if (!out) {
            error = "cannot write " + w[1];
            return false;
        }
    } else if (command == "quit") {
        if (!want(0, "quit"))
            return false;
        host.Quit();
    } else if (auto found = AppCommands().find(command); found != AppCommands().end()) {
        std::vector<std::string> lines;
        if (!found->second(engine, w, lines, error))
            return false;
        for (const std::string& text : lines) {
            ScriptRunner expanded = FromText(text, name_);
            for (Line inner : expanded.lines_) {
                inner.number = line.number;
                if (!Execute(inner, host, frame, error))
                    return false;
                if (host.QuitRequested())
                    return true;
            }
        }
    } else {
        error = "unknown command \"" + command + "\"";
        return false;
    }
    return true;
}

} // namespace engine
