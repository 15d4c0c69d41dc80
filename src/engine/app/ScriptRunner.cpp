/*
 * Parses a script into numbered lines of words and plays them against the host, stopping at the
 * first one that fails. Run hands each line to Execute, which looks the first word up in a table
 * of built-in handlers and then among the app's own commands, whose answers are parsed and
 * executed recursively. Handlers share a Call holding the host, the input system, the words and
 * the error text; they inject input and then call frame so the app can react. Objects are looked
 * up afresh for each command, front screen first.
 */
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
#include <string_view>

namespace engine {
namespace {

// One pointer id for all scripted input, so a press on one line and a move or release on later
// lines belong to the same gesture.
constexpr int kScriptPointer = 1;
constexpr int kDragSteps = 12;

bool ToNumber(const std::string& text, double& out)
{
    // The whole word must be a finite number: strtod stops at the "x" of "1.5x", so *end is not 0,
    // and "inf" or "nan" fail isfinite.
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
        // A root without a Canvas gets a very low order, so it is searched after the ordinary
        // screens.
        roots.emplace_back(canvas ? canvas->sortingOrder : -1000000, root.get());
    }
    // The stable sort keeps equal orders in root order, which the loop below relies on to reverse
    // each group. Roots A, B, C with orders 0, 5, 0 sort to B, A, C and come out as B, C, A.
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
    // Returning here also leaves out the whole subtree, so children of a hidden object are not
    // listed.
    if (!object->ActiveSelf() || object->IsDestroyed())
        return;
    nlohmann::ordered_json entry;
    entry["path"] = object->Path();
    Rect world = object->WorldRect();
    // World y points up, so the top edge is y + height; the conversion then yields the top left
    // corner in window pixels.
    Vec2 topLeft = engine.WorldToScreen({world.x, world.y + world.height});
    entry["rect"] = {std::lround(topLeft.x), std::lround(topLeft.y), std::lround(world.width),
                     std::lround(world.height)};
    if (auto* text = object->GetComponent<Text>())
        entry["text"] = text->GetText();
    if (auto* selectable = object->GetComponent<Selectable>())
        entry["interactable"] = selectable->IsInteractable();
    if (auto* image = object->GetComponent<Image>()) {
        if (image->GetSprite())
            entry["sprite"] = image->GetSprite()->name;
        Color c = image->GetColor();
        char hex[10];
        // Ten bytes hold "#", eight hex digits and the NUL. Clamping keeps each channel at two
        // digits: 0.5 gives 127.5, rounds to 128 and prints as 80.
        std::snprintf(hex, sizeof hex, "#%02x%02x%02x%02x", static_cast<int>(std::lround(Clamp01(c.r) * 255)),
                      static_cast<int>(std::lround(Clamp01(c.g) * 255)),
                      static_cast<int>(std::lround(Clamp01(c.b) * 255)),
                      static_cast<int>(std::lround(Clamp01(c.a) * 255)));
        entry["color"] = hex;
    }
    // Added before the recursion, so the flat list has each parent ahead of its children.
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
    // The object's own name is tested last, so a descendant with the same name wins over it.
    return from->Name() == name ? from : nullptr;
}

std::map<std::string, ScriptRunner::Command>& AppCommands()
{
    // Built on first use, so a command can be registered even from another file's static
    // initialiser.
    static std::map<std::string, ScriptRunner::Command> commands;
    return commands;
}

} // namespace

// Registering a word again replaces the earlier command. Execute looks at the built-in words
// first, so an app command cannot override one of those.
void ScriptRunner::AddCommand(const std::string& word, Command command) { AppCommands()[word] = std::move(command); }

GameObject* ScriptRunner::FindTarget(Engine& engine, const std::string& path)
{
    // The first path part may name a root or an active object at any depth below one; the rest is
    // then resolved from there. "Shop/Buy/Icon" looks for "Shop" and asks it for "Buy/Icon".
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    std::string rest = slash == std::string::npos ? std::string() : path.substr(slash + 1);
    for (GameObject* root : ScreensTopFirst(engine)) {
        GameObject* head = root->Name() == first ? root : FindActiveDeep(root, first);
        if (!head)
            continue;
        GameObject* target = rest.empty() ? head : head->Find(rest);
        // A screen that lacks the rest of the path, or has it hidden, does not end the search; the
        // next screen behind it is tried.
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
        // Counted before blank and comment lines are dropped, so messages show the line number as
        // an editor does.
        ++number;
        // "#" cuts the line wherever it stands, even inside a word, so an object name containing
        // it cannot be written in a script.
        if (size_t hash = raw.find('#'); hash != std::string::npos)
            raw.erase(hash);
        std::istringstream words(raw);
        Line line{number, {}};
        for (std::string w; words >> w;)
            line.words.push_back(w);
        // Only lines with words are kept; Execute depends on this when it reads words[0].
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
        // A quit request, whether from the script or from the app during a frame, skips the
        // remaining lines and counts as success.
        if (host.QuitRequested())
            return 0;
    }
    return 0;
}

namespace {

// What one command line has to work with, and the checks its arguments share.
struct Call {
    // These are references into the running Execute call, so a Call must not outlive it.
    AppHost& host;
    Engine& engine;
    EventSystem& input;
    const std::function<void()>& frame;
    const std::vector<std::string>& w;
    std::string& error;

    // w[0] is the command word, so arguments run from w[1] to w[Argc()].
    size_t Argc() const { return w.size() - 1; }
    bool Want(size_t n, const char* usage)
    {
        if (Argc() != n) {
            error = std::string("usage: ") + usage;
            return false;
        }
        return true;
    }
    // Reads w[at] and w[at + 1] unchecked; the caller must first make sure both words exist.
    bool Point(size_t at, Vec2& out)
    {
        double x = 0, y = 0;
        if (!ToNumber(w[at], x) || !ToNumber(w[at + 1], y)) {
            error = "coordinates must be numbers";
            return false;
        }
        out = {static_cast<float>(x), static_cast<float>(y)};
        return true;
    }
    bool Centre(const std::string& path, Vec2& out)
    {
        GameObject* target = ScriptRunner::FindTarget(engine, path);
        if (!target) {
            error = "\"" + path + "\" names nothing on screen";
            return false;
        }
        // World centre turned into window pixels, the unit the pointer calls take.
        out = engine.WorldToScreen(target->WorldRect().Center());
        return true;
    }
    // A usage error unless a more precise one was set already.
    bool Fail(const char* message)
    {
        if (error.empty())
            error = message;
        return false;
    }
    // Stops early once quit is requested, so a long wait does not hold up the exit.
    void Frames(int count)
    {
        for (int i = 0; i < count && !host.QuitRequested(); ++i)
            frame();
    }
};

bool Wait(Call& c)
{
    double seconds = 0;
    // Want comes first: it guards the read of w[1] and leaves its usage text in error, which Fail
    // then keeps.
    if (!c.Want(1, "wait SECONDS") || !ToNumber(c.w[1], seconds) || seconds < 0)
        return c.Fail("wait wants a number of seconds");
    // A second counts as 60 frames, whatever the real time taken: "wait 0.5" runs 30 frames, and
    // "wait 0.01" rounds 0.6 up to one.
    c.Frames(static_cast<int>(std::lround(seconds * 60)));
    return true;
}

bool Frames(Call& c)
{
    double n = 0;
    if (!c.Want(1, "frames N") || !ToNumber(c.w[1], n) || n < 0)
        return c.Fail("frames wants a count");
    // Fractions are dropped, so "frames 2.9" runs two.
    c.Frames(static_cast<int>(n));
    return true;
}

bool Tap(Call& c)
{
    Vec2 at;
    if (!c.Want(1, "tap PATH") || !c.Centre(c.w[1], at))
        return false;
    c.input.PointerDown(kScriptPointer, at);
    // The app gets a frame with the pointer down before the release. The release uses the point
    // found at the start, even if the target has moved since.
    c.frame();
    c.input.PointerUp(kScriptPointer, at);
    c.frame();
    return true;
}

// Taps only what is on screen and not covered, and is quiet otherwise.
bool TryTap(Call& c)
{
    if (!c.Want(2, "try tap PATH") || c.w[1] != "tap")
        return c.Fail("usage: try tap PATH");
    GameObject* target = ScriptRunner::FindTarget(c.engine, c.w[2]);
    // A missing target is not an error here: the command succeeds without running a frame, and the
    // script goes on.
    if (!target)
        return true;
    Vec2 at = c.engine.WorldToScreen(target->WorldRect().Center());
    // The raycast takes the centre in world units, while the pointer calls below take it in window
    // pixels.
    GameObject* hit = c.input.RaycastTop(target->WorldRect().Center());
    // The topmost object may be a child of the target, such as a label on a button, so climb its
    // parents. Reaching null means something outside the target covers it.
    while (hit && hit != target)
        hit = hit->Parent();
    if (!hit)
        return true;
    c.input.PointerDown(kScriptPointer, at);
    c.frame();
    c.input.PointerUp(kScriptPointer, at);
    c.frame();
    return true;
}

// drag A [offset DX DY] to B [offset DX DY]
bool Drag(Call& c)
{
    const auto& w = c.w;
    Vec2 from, to, fromOffset, toOffset;
    // Index of the next unread word, advanced by endpoint. For "drag A offset 5 0 to B" it goes
    // from 1 to 5, where "to" stands, then to 6, and ends at 7, the word count.
    size_t at = 1;
    auto endpoint = [&](Vec2& place, Vec2& offset) {
        if (at >= w.size() || !c.Centre(w[at], place))
            return false;
        ++at;
        if (at < w.size() && w[at] == "offset") {
            // Both numbers must be present before Point reads them.
            if (at + 2 >= w.size() || !c.Point(at + 1, offset))
                return false;
            at += 3;
        }
        return true;
    };
    const char* usage = "usage: drag PATH [offset DX DY] to PATH [offset DX DY]";
    if (!endpoint(from, fromOffset))
        return c.Fail(usage);
    if (at >= w.size() || w[at] != "to") {
        c.error = usage;
        return false;
    }
    ++at;
    // Words left over after the second endpoint are a usage error too.
    if (!endpoint(to, toOffset) || at != w.size())
        return c.Fail(usage);
    // Applied after the conversion to window pixels, so a positive DY moves the point down.
    from += fromOffset;
    to += toOffset;
    c.input.PointerDown(kScriptPointer, from);
    c.frame();
    // Moves in equal steps, one per frame, so the app sees a path and not a jump. From x 0 to 120
    // the first move lands on 10 and the twelfth exactly on 120, ahead of the release there.
    for (int i = 1; i <= kDragSteps; ++i) {
        c.input.PointerMove(kScriptPointer, Vec2::Lerp(from, to, static_cast<float>(i) / kDragSteps));
        c.frame();
    }
    c.input.PointerUp(kScriptPointer, to);
    c.frame();
    return true;
}

bool Pointer(Call& c)
{
    Vec2 at;
    if (!c.Want(2, "press|move|release X Y") || !c.Point(1, at))
        return false;
    const std::string& command = c.w[0];
    // The command table sends only press, move and release here, so the last branch is release.
    if (command == "press")
        c.input.PointerDown(kScriptPointer, at);
    else if (command == "move")
        c.input.PointerMove(kScriptPointer, at);
    else
        c.input.PointerUp(kScriptPointer, at);
    c.frame();
    return true;
}

bool Key(Call& c)
{
    if (!c.Want(1, "key back|Esc|F11|NAME"))
        return false;
    const std::string& name = c.w[1];
    std::optional<KeyPress> press = ParseKey(name);
    // Tested before the parsed key, so these names go to BackKey and not to KeyDown, whatever
    // ParseKey made of them.
    if (name == "back" || name == "Esc" || name == "Escape") {
        c.input.BackKey();
    } else if (press && press->key == Key::F11) {
        c.host.ToggleFullScreen(); // as the window takes it, before the app hears keys
    } else if (press) {
        c.input.KeyDown(*press);
    } else {
        c.error = "unknown key \"" + name + "\"";
        return false;
    }
    c.frame();
    return true;
}

bool Clicks(Call& c)
{
    Vec2 at;
    if (!c.Want(2, "doubleclick|rightclick X Y") || !c.Point(1, at))
        return false;
    if (c.w[0] == "rightclick") {
        c.input.SecondaryClick(at);
        c.frame();
        return true;
    }
    // Two complete taps at one point, spread over four frames.
    for (int click = 0; click < 2; ++click) {
        c.input.PointerDown(kScriptPointer, at);
        c.frame();
        c.input.PointerUp(kScriptPointer, at);
        c.frame();
    }
    return true;
}

bool PauseOrResume(Call& c)
{
    if (!c.Want(0, "pause | resume"))
        return false;
    c.host.Pause(c.w[0] == "pause");
    c.frame();
    return true;
}

bool Focus(Call& c)
{
    if (!c.Want(1, "focus lost|gained") || (c.w[1] != "lost" && c.w[1] != "gained"))
        return c.Fail("usage: focus lost|gained");
    c.host.Focus(c.w[1] == "gained");
    c.frame();
    return true;
}

bool Resize(Call& c)
{
    double width = 0, height = 0;
    // The count is checked before the words are read; fractions of a pixel are dropped below.
    if (!c.Want(2, "resize W H") || !ToNumber(c.w[1], width) || !ToNumber(c.w[2], height) || width < 64 || height < 64)
        return c.Fail("resize wants a width and height of at least 64 pixels");
    c.host.Resize(static_cast<int>(width), static_cast<int>(height));
    c.frame();
    return true;
}

bool Dialog(Call& c)
{
    if (!c.Want(1, "dialog ok|cancel") || (c.w[1] != "ok" && c.w[1] != "cancel"))
        return c.Fail("usage: dialog ok|cancel");
    // The cast gives null for any other kind of device services, which is then reported like a
    // dialog that is not open.
    auto* device = dynamic_cast<DesktopDeviceServices*>(Current().device);
    if (!device || !device->HasPendingAlert()) {
        c.error = "no dialog is open";
        return false;
    }
    device->AnswerPendingAlert(c.w[1] == "ok");
    c.frame();
    return true;
}

bool Screenshot(Call& c)
{
    if (!c.Want(1, "screenshot FILE.png"))
        return false;
    if (!c.host.Screenshot(c.w[1])) {
        c.error = "cannot write " + c.w[1];
        return false;
    }
    return true;
}

bool Dump(Call& c)
{
    if (!c.Want(1, "dump FILE.json"))
        return false;
    // Starts as an array, so a run with nothing active writes [] and not null.
    nlohmann::ordered_json objects = nlohmann::ordered_json::array();
    for (GameObject* root : ScreensTopFirst(c.engine))
        DumpActive(c.engine, root, objects);
    std::ofstream out(c.w[1], std::ios::binary | std::ios::trunc);
    // Text that is not valid UTF-8 gets replacement characters; the default handler would throw
    // instead.
    out << objects.dump(1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
    // A failed open also leaves the stream in a failed state, so this one test covers it.
    if (!out) {
        c.error = "cannot write " + c.w[1];
        return false;
    }
    return true;
}

bool Quit(Call& c)
{
    if (!c.Want(0, "quit"))
        return false;
    // Only asks for the exit; Run sees the request after this command returns and ends with code
    // 0.
    c.host.Quit();
    return true;
}

// Several words may share one handler, which then tells them apart by w[0].
struct BuiltIn {
    std::string_view name;
    bool (*run)(Call&);
};

// One entry per command word; a new command is a function and a line here.
constexpr BuiltIn kCommands[] = {
    {"wait", Wait},
    {"frames", Frames},
    {"tap", Tap},
    {"try", TryTap},
    {"drag", Drag},
    {"press", Pointer},
    {"move", Pointer},
    {"release", Pointer},
    {"key", Key},
    {"doubleclick", Clicks},
    {"rightclick", Clicks},
    {"pause", PauseOrResume},
    {"resume", PauseOrResume},
    {"focus", Focus},
    {"resize", Resize},
    {"dialog", Dialog},
    {"screenshot", Screenshot},
    {"dump", Dump},
    {"quit", Quit},
};

} // namespace

bool ScriptRunner::Execute(const Line& line, AppHost& host, const std::function<void()>& frame, std::string& error)
{
    const std::string& command = line.words[0];
    for (const BuiltIn& entry : kCommands) {
        if (entry.name != command)
            continue;
        Engine& engine = host.GetEngine();
        Call call{host, engine, engine.Input(), frame, line.words, error};
        return entry.run(call);
    }
    // Reached only when no built-in word matched.
    if (auto found = AppCommands().find(command); found != AppCommands().end()) {
        // An app's command answers with ordinary lines, run in its place.
        std::vector<std::string> lines;
        if (!found->second(host.GetEngine(), line.words, lines, error))
            return false;
        for (const std::string& text : lines) {
            // Parsed like script text, so one string may hold several lines, comments or further
            // app commands.
            ScriptRunner expanded = FromText(text, name_);
            for (Line inner : expanded.lines_) {
                // Errors inside the expansion then point at the script line that called the
                // command.
                inner.number = line.number;
                if (!Execute(inner, host, frame, error))
                    return false;
                // Success, not failure: the rest of the expansion is skipped and Run turns the
                // request into exit code 0.
                if (host.QuitRequested())
                    return true;
            }
        }
        return true;
    }
    error = "unknown command \"" + command + "\"";
    return false;
}

} // namespace engine
