#include "debug/DebugInputField.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

void DebugInputField::Awake()
{
    if (auto* button = gameObject()->GetComponent<engine::Button>())
        button->AddListener([this] {
            focused_ = this;
            Show();
        });
    Show();
}

void DebugInputField::OnDestroy()
{
    if (focused_.Get() == this)
        focused_ = nullptr;
}

void DebugInputField::SetText(std::string text)
{
    text_ = std::move(text);
    Show();
}

void DebugInputField::Submit()
{
    if (focused_.Get() == this)
        focused_ = nullptr;
    std::string typed = text_;
    if (onEndEdit)
        onEndEdit(typed);
    Show();
}

void DebugInputField::HearKey(const engine::KeyPress& press)
{
    DebugInputField* field = focused_.Get();
    if (!field)
        return;
    switch (press.kind) {
    case engine::KeyPress::Kind::Text:
        field->text_ += press.text;
        break;
    case engine::KeyPress::Kind::Backspace:
        // Whole UTF-8 characters: drop continuation bytes with the lead byte.
        while (!field->text_.empty() && (static_cast<unsigned char>(field->text_.back()) & 0xC0) == 0x80)
            field->text_.pop_back();
        if (!field->text_.empty())
            field->text_.pop_back();
        break;
    case engine::KeyPress::Kind::Return:
        field->Submit();
        return;
    case engine::KeyPress::Kind::F12:
        return;
    }
    field->Show();
}

void DebugInputField::Show()
{
    if (auto* shown = gameObject()->Find("Text"))
        if (auto* label = shown->GetComponent<engine::Text>())
            label->SetText(IsFocused() ? text_ + "|" : text_);
    if (auto* placeholder = gameObject()->Find("Placeholder"))
        placeholder->SetActive(text_.empty() && !IsFocused());
}
