#pragma once
// The desktop's picture chooser: the desktop's own file dialog through
// zenity (GNOME's dialog tool, which speaks to the desktop portal where there
// is one), started with an argument vector, never a shell, on a thread of its
// own so the game keeps drawing while the player chooses.
//
//   DesktopImagePicker picker;
//   picker.Pick([](std::optional<std::string> path) { ... });   // on the main thread, from Poll
//   ... every frame: picker.Poll();
//
// A fixed answer (SetAnswer) stands in for the dialog in tests and scripts.
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class DesktopImagePicker {
public:
    using Answer = std::function<void(std::optional<std::string> path)>;

    DesktopImagePicker();
    ~DesktopImagePicker();

    // The dialog program (default "zenity").
    void SetProgram(std::string program) { program_ = std::move(program); }
    // Every request is answered with this path instead of a dialog; empty goes back to the dialog.
    void SetAnswer(std::string path) { answer_ = std::move(path); }

    // One picture; a second request while a dialog is open is answered with nothing.
    void Pick(Answer answer);
    // Delivers a finished choice.
    void Poll();

private:
    struct Mailbox;
    std::shared_ptr<Mailbox> mailbox_;
    std::string program_ = "zenity";
    std::string answer_;
};

} // namespace engine
