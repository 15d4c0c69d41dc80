/*
 * Redirects the inherited fill and refresh to another table by overriding TableFile.
 */
#include "framework/Localization/LocalizationTextString.h"

#include "engine/template/TemplateContext.h"
#include "framework/Localization/LocalizationHelper.h"

namespace Corvane {

void LocalizationTextString::Load(engine::TemplateContext& c)
{
    LocalizationText::Load(c);
    fileName = c.String("fileName", fileName);
}

const std::string& LocalizationTextString::TableFile() const
{
    // Without a fileName the component behaves like a plain LocalizationText.
    return fileName.empty() ? LocalizationText::TableFile() : fileName;
}

} // namespace Corvane
