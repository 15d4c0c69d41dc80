/*
 * Connects the developer console to the engine: its components, the log capture, the F12 key and
 * two script commands. A real F12 press and the hotkey command both go through the engine's key
 * input to the same listener, which calls Toggle. The type command bypasses the keyboard and sets
 * the field's text directly. Opening at start is left to a routine that waits for the table.
 */
#include "debug/DebugConsole.h"

#include "debug/DebugHelper.h"
#include "debug/DebugInputField.h"
#include "engine/app/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/EventSystem.h"
#include "framework/Helpers/EmptyScript.h"
#include "game/scenes/GameControl.h"

namespace {

engine::Routine OpenWhenTheTableIsUp()
{
    // Before then the console's pictures are not loaded yet.
    co_await engine::WaitUntil([] { return GameControl::Get() != nullptr; });
    DebugHelper::Initialized();
}

// The text starts at words[2] and is joined again with single spaces: "type PATH a b" gives "a b",
// and "type PATH" alone gives an empty text, which is still submitted.
bool Type(engine::Engine& engine, const std::vector<std::string>& words, std::vector<std::string>&, std::string& error)
{
    if (words.size() < 2) {
        error = "usage: type PATH TEXT...";
        return false;
    }
    engine::GameObject* target = engine::ScriptRunner::FindTarget(engine, words[1]);
    auto* field = target ? target->GetComponent<DebugInputField>() : nullptr;
    if (!field) {
        error = words[1] + " is no text field";
        return false;
    }
    std::string text;
    for (size_t i = 2; i < words.size(); ++i)
        text += (i > 2 ? " " : "") + words[i];
    field->SetText(text);
    field->Submit();
    return true;
}

bool HotKey(engine::Engine& engine, const std::vector<std::string>& words, std::vector<std::string>& lines,
            std::string& error)
{
    if (words.size() != 2 || words[1] != "F12") {
        error = "usage: hotkey F12";
        return false;
    }
    engine::KeyPress f12;
    f12.key = engine::Key::F12;
    engine.Input().KeyDown(f12);
    lines.push_back("frames 1");
    return true;
}

} // namespace

// Capture starts here, well before a console may exist, so that messages logged in the meantime
// are there when it is first opened.
void DebugConsole::Install(engine::Engine& engine, bool openAtStart)
{
    ENGINE_REGISTER(DebugHelper);
    ENGINE_REGISTER(DebugInputField);
    DebugHelper::StartCapture();
    engine.Input().AddKeyListener([](const engine::KeyPress& press) {
        if (press.key != engine::Key::F12)
            return false;
        Toggle();
        return true;
    });
    engine::ScriptRunner::AddCommand("type", &Type);
    engine::ScriptRunner::AddCommand("hotkey", &HotKey);
    // A routine needs a component to run on and Install has none, so an object with an empty
    // script is created to carry it.
    if (openAtStart)
        engine.CreateObject("DebugConsoleOpener")
            ->AddComponent<Corvane::Helpers::EmptyScript>()
            ->StartRoutine(OpenWhenTheTableIsUp());
}

// Once a console has been destroyed, Get returns null again and the next press builds a new one.
void DebugConsole::Toggle()
{
    if (DebugHelper* console = DebugHelper::Get()) {
        console->gameObject()->SetActive(!console->gameObject()->ActiveSelf());
        return;
    }
    DebugHelper::Initialized();
}
