/*
 * Builds a toast from a template, records it under its message and plays a grow, hold and fold
 * sequence on it. The record is what blocks a repeat: showAsToast asks IsOnScreen first, and the
 * sequence's completion removes the record and destroys the object.
 */
#include "framework/Extensions/MemoryStringExtensions.h"

#include "engine/core/Engine.h"
#include "engine/template/TemplateLoader.h"
#include "engine/tween/TweenOps.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <map>

namespace Corvane::Extensions {
namespace {

// A message counts as on screen while its toast object lives, so a toast
// removed with its screen (or its engine) frees the message.
std::map<std::string, engine::Ref<engine::GameObject>, std::less<>>& OnScreen()
{
    static std::map<std::string, engine::Ref<engine::GameObject>, std::less<>> messages;
    return messages;
}

} // namespace

bool MemoryStringExtensions::IsOnScreen(std::string_view message)
{
    auto& messages = OnScreen();
    auto it = messages.find(message);
    if (it == messages.end())
        return false;
    if (it->second)
        return true;
    // The toast went away without its sequence completing, so the stale entry is dropped here, at
    // the next question about it.
    messages.erase(it);
    return false;
}

engine::GameObject* MemoryStringExtensions::showAsToast(std::string_view message, std::string_view templateName)
{
    if (IsOnScreen(message) || !engine::Engine::Exists())
        return nullptr;
    engine::Engine& world = engine::Engine::Get();
    engine::GameObject* toast = world.Templates().Instantiate(templateName);
    if (!toast)
        return nullptr;
    auto* text = toast->GetComponentInChildren<engine::Text>(true);
    if (text)
        text->SetText(std::string(message));
    // The key is the message alone, so the same text is also refused for a different template.
    OnScreen()[std::string(message)] = toast;

    engine::Sequence show = engine::NewSequence();
    auto* image = toast->GetComponentInChildren<engine::Image>(true);
    if (image) {
        engine::GameObject* panel = image->gameObject();
        // Flattened before the sequence starts, so the panel is not seen at full height first; the
        // width is kept.
        panel->SetLocalScale({panel->LocalScale().x, 0});
        show.Append(engine::DOScaleY(panel, 1, kGrowSeconds).SetEase(engine::Ease::Linear))
            .AppendInterval(kHoldSeconds)
            .Append(engine::DOScaleY(panel, 0, kFoldSeconds).SetEase(engine::Ease::Linear));
    } else {
        show.AppendInterval(kGrowSeconds + kHoldSeconds + kFoldSeconds);
    }
    // The text starts folding at 0.2 + 1.7 + 0.1 = 2.0 s and ends at 2.2 s, after the image's 2.1
    // s. Without a text, the empty callback at 2.2 s stretches the sequence to the same length.
    float textFoldAt = kGrowSeconds + kHoldSeconds + kTextFoldDelay;
    if (text)
        show.Insert(textFoldAt, engine::DOScaleY(text->gameObject(), 0, kFoldSeconds).SetEase(engine::Ease::Linear));
    else
        show.InsertCallback(textFoldAt + kFoldSeconds, [] {});

    // The callback runs after this call has returned, so it holds a Ref that can tell whether the
    // toast still lives, and its own copy of the text behind the view.
    engine::Ref<engine::GameObject> ref = toast;
    std::string key(message);
    show.SetTarget(toast).SetUpdate(true).OnComplete([ref, key] {
        auto& messages = OnScreen();
        // The entry may by now belong to a newer toast with the same message; that one must stay
        // recorded.
        if (auto it = messages.find(key); it != messages.end() && it->second == ref)
            messages.erase(it);
        if (engine::GameObject* alive = ref.Get())
            alive->GetEngine().Destroy(alive);
    });
    return toast;
}

} // namespace Corvane::Extensions
