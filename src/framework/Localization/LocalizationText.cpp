/*
 * Looks up the key's pattern, fills in the stored values and writes the result to the Text on the
 * same object. SetText does this work; the lifecycle hooks reach it with the args already held.
 */
#include "framework/Localization/LocalizationText.h"

#include "engine/core/GameObject.h"
#include "engine/template/TemplateContext.h"
#include "engine/ui/Text.h"
#include "framework/Localization/LocalizationHelper.h"

namespace Corvane {

void LocalizationText::Load(engine::TemplateContext& c)
{
    onAwake = c.Bool("onAwake", onAwake);
    LocalizationKey = c.String("LocalizationKey", LocalizationKey);
    if (c.Has("args"))
        args = c.Strings("args");
}

void LocalizationText::Awake()
{
    if (onAwake)
        SetText(args);
}

void LocalizationText::OnEnable() { RefreshText(); }

void LocalizationText::OnApplicationPause(bool paused)
{
    if (!paused)
        RefreshText();
}

const std::string& LocalizationText::TableFile() const
{
    // Static because a reference is returned; a temporary string would dangle.
    static const std::string kFile = LocalizationHelper::kMainTable;
    return kFile;
}

engine::Text* LocalizationText::FindText()
{
    if (!text && gameObject())
        text = gameObject()->GetComponent<engine::Text>();
    return text;
}

void LocalizationText::SetText(std::vector<std::string> values)
{
    // Set before the early return, so values given while the key or Text is still absent are shown
    // by a later RefreshText.
    setingText = true;
    args = std::move(values);
    if (!FindText() || LocalizationKey.empty())
        return;
    std::string pattern = LocalizationHelper::Get(TableFile()).GetLocalizationString(LocalizationKey);
    text->SetText(LocalizationHelper::Format(pattern, args));
}

void LocalizationText::RefreshText()
{
    // Until SetText has run, enabling the object leaves the text from the template alone.
    if (setingText)
        SetText(args);
}

float LocalizationText::GetTextWidth() { return FindText() ? text->PreferredWidth() : 0.0f; }

} // namespace Corvane
