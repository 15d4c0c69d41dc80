/*
 * Takes the button and the toast text from the template, then ties a press to OnPlay, which
 * answers with both.
 */
#include "game/scenes/StartScreen.h"

#include "engine/template/TemplateContext.h"
#include "engine/ui/Button.h"
#include "framework/Audios/AudioManager.h"
#include "framework/Extensions/MemoryStringExtensions.h"

void StartScreen::Load(engine::TemplateContext& context)
{
    context.RefComponent("playButton", playButton_);
    toastText_ = context.String("toastText", toastText_);
}

void StartScreen::Start()
{
    // Without a button reference no listener is added, and OnPlay is not reached.
    if (playButton_)
        playButton_->AddListener([this] { OnPlay(); });
}

void StartScreen::OnPlay()
{
    Corvane::Audios::AudioManager::GetSound()->Play("Audio/button");
    Corvane::Extensions::MemoryStringExtensions::showAsToast(toastText_, "toast_message_ui");
}
