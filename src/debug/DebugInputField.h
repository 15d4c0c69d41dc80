#pragma once
// A text field of the console: a tap focuses it, typed text and backspace
// edit it, Return hands the text to onEndEdit. Its object has a Button, a
// child "Text" that shows the text and a child "Placeholder" shown while it
// is empty.
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/input/EventSystem.h"

#include <functional>
#include <string>

class DebugInputField : public engine::Component {
    ENGINE_COMPONENT(DebugInputField)
public:
    std::function<void(const std::string&)> onEndEdit;

    void Awake() override;
    void OnDestroy() override;

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    // Hands the text to onEndEdit and ends the editing.
    void Submit();
    bool IsFocused() const { return focused_.Get() == this; }

    // The field that hears typed keys, or null.
    static DebugInputField* Focused() { return focused_.Get(); }
    // What the focused field hears: every key but the console's own and full
    // screen, so typing does not also play the table underneath.
    static bool HearKey(const engine::KeyPress& press);

private:
    void Show();
    void Focus();
    static void Unfocus();
    static inline engine::Ref<DebugInputField> focused_;
    static inline int keyListener_ = 0;
    std::string text_;
};
