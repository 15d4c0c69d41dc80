/*
 * Ties component classes to the strings that templates use for them, then gives the countdown code
 * a way to look up its texts. The strings are a contract with the template data: a class can be
 * renamed or moved to another namespace while its string stays, but a changed string no longer
 * matches the templates that use it.
 */
#include "framework/RegisterFrameworkComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "framework/Audios/AudioManager.h"
#include "framework/Audios/AudioSource.h"
#include "framework/Extensions/AutomaticRotation.h"
#include "framework/Extensions/TimeSpanExrensions.h"
#include "framework/Helpers/EmptyScript.h"
#include "framework/Inputs/CorvaneEventTrigger.h"
#include "framework/Inputs/InputManager.h"
#include "framework/Inputs/PhysicalDragThreshold.h"
#include "framework/Localization/LocalizationHelper.h"
#include "framework/Localization/LocalizationText.h"
#include "framework/Localization/LocalizationTextString.h"
#include "framework/Rates/FeedbackScene.h"
#include "framework/Rates/RateScene.h"
#include "framework/ScenesManager/BackgroundController.h"
#include "framework/ScenesManager/BaseScene.h"
#include "framework/ScenesManager/CanvasControl.h"
#include "framework/ScenesManager/CanvasLayer.h"
#include "framework/ScenesManager/InnerBandingEmptyScript.h"
#include "framework/ScreenOrientations/ScreenOrientationManager.h"
#include "framework/UIExtensions/NoDrawingRayCast.h"
#include "framework/UIExtensions/ScrollCenterRect.h"
#include "framework/UIExtensions/ToggleButton.h"
#include "framework/UIExtensions/TransformComplex.h"
#include "framework/UIExtensions/UIComplex.h"
#include "framework/UIExtensions/UISelectable.h"

namespace Corvane {

// A component added to this list needs its include above and a registration line with a name not
// already taken.
void RegisterFrameworkComponents()
{
    // Templates name the types without their namespaces.
    ENGINE_REGISTER_AS(Audios::AudioManager, "AudioManager");
    ENGINE_REGISTER_AS(Audios::AudioSource, "AudioSource");
    ENGINE_REGISTER_AS(Extensions::AutomaticRotation, "AutomaticRotation");
    ENGINE_REGISTER_AS(Helpers::EmptyScript, "EmptyScript");
    ENGINE_REGISTER_AS(Inputs::CorvaneEventTrigger, "CorvaneEventTrigger");
    ENGINE_REGISTER_AS(Inputs::InputManager, "InputManager");
    ENGINE_REGISTER_AS(Inputs::PhysicalDragThreshold, "PhysicalDragThreshold");
    // These are component names. The "{0}/FeedbackScene" and "{0}/RateScene" strings passed to
    // PopupAuto are template paths and have to be kept in step separately.
    ENGINE_REGISTER_AS(Rates::FeedbackScene, "FeedbackScene");
    ENGINE_REGISTER_AS(Rates::RateScene, "RateScene");
    // BackgroundController::Get adds this component itself if the template lacks it, but a
    // template has to name it to set "button" explicitly.
    ENGINE_REGISTER_AS(ScenesManager::BackgroundController, "BackgroundController");
    ENGINE_REGISTER_AS(ScenesManager::BaseScene, "BaseScene");
    ENGINE_REGISTER_AS(ScenesManager::CanvasControl, "CanvasControl");
    ENGINE_REGISTER_AS(ScenesManager::CanvasLayer, "CanvasLayer");
    ENGINE_REGISTER_AS(ScenesManager::InnerBandingEmptyScript, "InnerBandingEmptyScript");
    ENGINE_REGISTER_AS(ScreenOrientations::ScreenOrientationManager, "ScreenOrientationManager");
    ENGINE_REGISTER_AS(LocalizationText, "LocalizationText");
    // Needs its own name because LocalizationText does not read "fileName": a template that puts
    // that key on a plain LocalizationText still gets the main table.
    ENGINE_REGISTER_AS(LocalizationTextString, "LocalizationTextString");
    ENGINE_REGISTER_AS(UIExtensions::NoDrawingRayCast, "NoDrawingRayCast");
    ENGINE_REGISTER_AS(UIExtensions::ScrollCenterRect, "ScrollCenterRect");
    ENGINE_REGISTER_AS(UIExtensions::ToggleButton, "ToggleButton");
    ENGINE_REGISTER_AS(UIExtensions::TransformComplex, "TransformComplex");
    ENGINE_REGISTER_AS(UIExtensions::UIComplex, "UIComplex");
    ENGINE_REGISTER_AS(UIExtensions::UISelectable, "UISelectable");

    // Countdowns of a day or more read their texts from the main table.
    Extensions::TimeSpanExrensions::SetTextSource([](std::string_view key) {
        // Fetched anew on each call instead of being captured, because LocalizationHelper::Reset
        // forgets the loaded tables and a kept reference would dangle.
        LocalizationHelper& table = LocalizationHelper::Get(LocalizationHelper::kMainTable);
        // Has is asked first because a lookup of a missing key returns the key itself, which would
        // then appear in the countdown. With the check, such a key gets the built-in English text.
        return table.Has(key) ? table.GetLocalizationString(key) : Extensions::TimeSpanExrensions::EnglishText(key);
    });
}

} // namespace Corvane
