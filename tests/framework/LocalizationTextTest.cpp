/*
 * Runs the localization components against a small table written to a temporary folder, with the
 * device language forced to German. The fixture writes the JSON files, points the global services
 * at that folder and resets the two process-wide caches, so each test loads the tables anew. From
 * there a template or a test attaches a localization component next to a Text, and the filled text
 * is read back from that Text. The cases cover filling on creation, refilling after a pause or
 * reactivation, and countdown strings that take their wording from the same table.
 */
#include "framework/Localization/LocalizationText.h"
#include "engine/assets/AssetProvider.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Services.h"
#include "engine/platform/DesktopDeviceServices.h"
#include "engine/template/TemplateLoader.h"
#include "engine/ui/Text.h"
#include "framework/Extensions/TimeSpanExrensions.h"
#include "framework/Localization/LocalizationHelper.h"
#include "framework/Localization/LocalizationTextString.h"
#include "framework/RegisterFrameworkComponents.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace engine;
using Corvane::LocalizationHelper;
using Corvane::LocalizationText;
using Corvane::LocalizationTextString;

namespace {

class LocalizationTextTest : public ::testing::Test {
protected:
    // The pointers are filled in after the scope was set up over services, so code under test has
    // to see later changes to that object. The tables are on disk before any lookup can happen.
    LocalizationTextTest()
    {
        Corvane::RegisterFrameworkComponents();
        std::filesystem::create_directories(folder / "templates");
        Write("Localization.json", R"([
            {"key": "score", "English": "Score: {0}", "German": "Punkte: {0}"},
            {"key": "undo", "English": "Undo", "German": "Zurück"},
            {"key": "numbers_day_minutes", "English": "{0}d {1}m", "German": "{0} T. {1} Min."}])");
        Write("monthly_activity_regions.json", R"([{"key": "button_next", "English": "Next", "German": "Weiter"}])");
        services.device = &device;
        services.assets = &assets;
        // Both caches outlive a single test. They are emptied here and again in the destructor, so
        // no table from this folder can answer for a later test.
        Assets::Get().Clear();
        LocalizationHelper::Reset();
        device.SetLanguageOverride("de-DE");
    }
    ~LocalizationTextTest() override
    {
        LocalizationHelper::Reset();
        Assets::Get().Clear();
    }

    // The temporary stream closes at the end of the statement, so the file is complete before the
    // next load. It creates no directories and reports no failure, which is why the templates
    // folder is made first.
    void Write(const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; }

    TempFolder folder;
    DesktopDeviceServices device;
    DirectoryAssetProvider assets{{folder.Path()}};
    Services services;
    ServicesScope scope{services};
    Engine engine;
};

TEST_F(LocalizationTextTest, TemplatesNameKeysAndTheTextIsFilledWhenMade)
{
    Write("templates/Bar.json", R"({
        "name": "Bar",
        "children": [
            { "name": "undo", "components": [ { "component": "Text", "text": "Undo" },
                                               { "component": "LocalizationText", "LocalizationKey": "undo" } ] },
            { "name": "later", "components": [ { "component": "Text", "text": "placeholder" },
                                                { "component": "LocalizationText", "LocalizationKey": "undo",
                                                  "onAwake": false } ] },
            { "name": "next", "components": [ { "component": "Text" },
                                               { "component": "LocalizationTextString", "LocalizationKey": "button_next",
                                                 "fileName": "monthly_activity_regions.json" } ] },
            { "name": "missing", "components": [ { "component": "Text" },
                                                  { "component": "LocalizationText", "LocalizationKey": "Btn_Nothing" } ] }
        ] })");
    GameObject* bar = engine.Templates().Instantiate("Bar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->Find("undo")->GetComponent<Text>()->GetText(), "Zurück");
    // With onAwake false the component leaves the Text alone when it is made, so the template's
    // own words survive.
    EXPECT_EQ(bar->Find("later")->GetComponent<Text>()->GetText(), "placeholder");
    EXPECT_EQ(bar->Find("next")->GetComponent<Text>()->GetText(), "Weiter");
    // A key that no row holds is shown as it stands.
    EXPECT_EQ(bar->Find("missing")->GetComponent<Text>()->GetText(), "Btn_Nothing");

    // A text made without filling waits for its first SetText, also across a return.
    engine.SendApplicationPause(true);
    // Resuming is what refreshes localized texts, so this would fill the waiting one too if it had
    // not been left out on purpose.
    engine.SendApplicationPause(false);
    EXPECT_EQ(bar->Find("later")->GetComponent<Text>()->GetText(), "placeholder");
    bar->Find("later")->GetComponent<LocalizationText>()->SetText();
    EXPECT_EQ(bar->Find("later")->GetComponent<Text>()->GetText(), "Zurück");
}

TEST_F(LocalizationTextTest, PlaceholderValuesAreKeptAcrossARefreshInAnotherLanguage)
{
    GameObject* label = engine.CreateObject("score");
    Text* text = label->AddComponent<Text>();
    auto* localized = label->AddComponent<LocalizationText>();
    localized->LocalizationKey = "score";
    // The value goes into the German row: "Punkte: {0}" with "120" gives "Punkte: 120".
    localized->SetText({"120"});
    EXPECT_EQ(text->GetText(), "Punkte: 120");

    // The player changes the language while the app is in the background.
    engine.SendApplicationPause(true);
    // Changing the language alone rewrites nothing. The old text stays until the resume, which
    // looks the key up again and reuses the stored "120".
    device.SetLanguageOverride("en-GB");
    EXPECT_EQ(text->GetText(), "Punkte: 120");
    engine.SendApplicationPause(false);
    EXPECT_EQ(text->GetText(), "Score: 120");

    device.SetLanguageOverride("de-DE");
    // Switching the object off and on is the second way to a refresh, here without any pause.
    label->SetActive(false);
    label->SetActive(true);
    EXPECT_EQ(text->GetText(), "Punkte: 120");
    EXPECT_GT(localized->GetTextWidth(), 0.0f);
}

TEST_F(LocalizationTextTest, CountdownsOfADayOrMoreReadTheTable)
{
    using Corvane::Extensions::TimeSpanExrensions;
    using Corvane::Helpers::TimeSpan;
    // One day and five minutes, with no whole hours, picks the day-and-minutes row. Two days and
    // five hours needs a different row, which this table does not have.
    EXPECT_EQ(TimeSpanExrensions::ToShortString(TimeSpan::FromParts(1, 0, 5, 0)), "1 T. 5 Min.");
    // A key the table lacks keeps the built-in English text rather than showing the key.
    EXPECT_EQ(TimeSpanExrensions::ToShortString(TimeSpan::FromParts(2, 5, 0, 0)), "2d 5h");
}

} // namespace
