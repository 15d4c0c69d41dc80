/*
 * Keeps copied text in a process-wide string or, once UseSystem() turns it on, on SDL's clipboard.
 */
#include "engine/platform/Clipboard.h"

#include "engine/core/Log.h"

#include <SDL.h>

namespace engine {
namespace {

struct State {
    bool system = false;
    std::string standIn;
};

State& Current()
{
    static State state;
    return state;
}

} // namespace

void Clipboard::SetText(const std::string& text)
{
    State& state = Current();
    if (!state.system) {
        state.standIn = text;
        return;
    }
    if (SDL_SetClipboardText(text.c_str()) != 0)
        LogWarning("The clipboard refused the text: ", SDL_GetError());
}

std::string Clipboard::Text()
{
    State& state = Current();
    if (!state.system)
        return state.standIn;
    // SDL hands over its own buffer, so it is copied and then released with SDL_free.
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
}

// Switching carries no text across.
void Clipboard::UseSystem(bool system) { Current().system = system; }

} // namespace engine
