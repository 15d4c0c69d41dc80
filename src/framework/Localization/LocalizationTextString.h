#pragma once
// A LocalizationText that reads another table than "Localization.json":
//
//   { "component": "LocalizationTextString", "fileName": "monthly_activity_regions.json",
//     "LocalizationKey": "button_next" }
#include "framework/Localization/LocalizationText.h"

namespace Corvane {

class LocalizationTextString : public LocalizationText {
    ENGINE_COMPONENT(LocalizationTextString)
public:
    std::string fileName;

    void Load(engine::TemplateContext& context) override;

protected:
    const std::string& TableFile() const override;
};

} // namespace Corvane
