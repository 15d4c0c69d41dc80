/*
 * Lets one field at a time take typed text. The focused field and the key listener are static and
 * shared by all fields: Focus moves the focus to a new field, and Enter, through HearKey and
 * Submit, gives both up before the text is handed on. Edits end in Show, which redraws the text,
 * the cursor mark and the placeholder.
 */
#include "debug/DebugInputField.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

void DebugInputField::Awake()
{
    if (auto* button = gameObject()->GetComponent<engine::Button>())
        button->AddListener([this] { Focus(); });
    Show();
}

void DebugInputField::OnDestroy()
{
    if (focused_.Get() == this)
        Unfocus();
}

void DebugInputField::Focus()
{
    DebugInputField* before = focused_.Get();
    // Moved before the redraws, so the former field's Show finds itself unfocused and drops its
    // cursor.
    focused_ = this;
    if (before && before != this)
        before->Show();
    // Newest listeners hear keys first: the field goes before the table's keys.
    if (keyListener_ == 0)
        keyListener_ = GetEngine().Input().AddKeyListener([](const engine::KeyPress& press) { return HearKey(press); });
    Show();
}

void DebugInputField::Unfocus()
{
    focused_ = nullptr;
    // A field can be destroyed when no engine is left to take the listener from.
    if (keyListener_ != 0 && engine::Engine::Exists())
        engine::Engine::Get().Input().RemoveListener(keyListener_);
    keyListener_ = 0;
}

void DebugInputField::SetText(std::string text)
{
    text_ = std::move(text);
    Show();
}

void DebugInputField::Submit()
{
    if (focused_.Get() == this)
        Unfocus();
    // A copy, as the handler may call SetText and change text_ while still reading its argument.
    std::string typed = text_;
    if (onEndEdit)
        onEndEdit(typed);
    Show();
}

bool DebugInputField::HearKey(const engine::KeyPress& press)
{
    DebugInputField* field = focused_.Get();
    if (!field || press.key == engine::Key::F12 || press.key == engine::Key::F11)
        return false;
    switch (press.key) {
    case engine::Key::Text:
        field->text_ += press.text;
        break;
    case engine::Key::Backspace:
        // Whole UTF-8 characters: drop continuation bytes with the lead byte.
        while (!field->text_.empty() && (static_cast<unsigned char>(field->text_.back()) & 0xC0) == 0x80)
            field->text_.pop_back();
        // The lead byte goes here: for "é" (C3 A9) the loop dropped A9 and this drops C3. An ASCII
        // letter skips the loop.
        if (!field->text_.empty())
            field->text_.pop_back();
        break;
    case engine::Key::Enter:
        field->Submit();
        return true;
    default:
        return true; // a letter's key press: its text comes as Text
    }
    field->Show();
    return true;
}

void DebugInputField::Show()
{
    if (auto* shown = gameObject()->Find("Text"))
        if (auto* label = shown->GetComponent<engine::Text>())
            label->SetText(IsFocused() ? text_ + "|" : text_);
    if (auto* placeholder = gameObject()->Find("Placeholder"))
        placeholder->SetActive(text_.empty() && !IsFocused());
}
