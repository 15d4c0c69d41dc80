/*
 * Checks the way from a JSON table to the text on screen: parsing, lookup by language with its
 * fallbacks, filling of placeholders, and the month names, dates and decimal signs of CultureInfo.
 * Some tests fill a local table through Parse or AppendLanguage. Others use the shared tables that
 * Get loads through the asset service and keeps, which is why the fixture calls Reset on both
 * sides of a test. The language of the device is steered through the override of the desktop
 * device service.
 */
#include "framework/Localization/LocalizationHelper.h"
#include "engine/assets/AssetProvider.h"
#include "engine/core/Services.h"
#include "engine/platform/DesktopDeviceServices.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace Corvane;

namespace {

// A table with every shape of element the loader meets.
constexpr const char* kTable = R"([
  {"key": "greeting", "English": "Hello", "German": "Hallo", "Chinese": "你好", "ChineseTraditional": "妳好"},
  {"English": "no key here"},
  {"key": "count", "English": 7, "German": 7.5},
  {"key": "only_english", "English": "Only English"},
  {"key": "nulls", "English": "Fallback", "German": null, "French": true},
  "a text, not an object",
  {"key": "no_english", "German": "Nur Deutsch"},
  {"key": 12, "English": "numbered"}
])";

class LocalizationHelperTest : public ::testing::Test {
protected:
    LocalizationHelperTest()
    {
        services.device = &device;
        services.assets = &assets;
        // The shared tables are static, so one loaded earlier in the same process would hide the
        // files this test writes.
        LocalizationHelper::Reset();
    }
    // Drops the tables read from this test's folder, so that a later test does not get them from
    // Get.
    ~LocalizationHelperTest() override { LocalizationHelper::Reset(); }

    void WriteContent(const std::string& name, const std::string& text)
    {
        // The unnamed stream closes at the end of the statement, so the file is complete before a
        // table is loaded from it.
        std::ofstream(folder / name, std::ios::binary) << text;
    }

    // Must stay ahead of assets, which is built from its path.
    TempFolder folder;
    engine::DesktopDeviceServices device;
    engine::DirectoryAssetProvider assets{{folder.Path()}};
    engine::Services services;
    engine::ServicesScope scope{services};
};

TEST_F(LocalizationHelperTest, ParsingSkipsElementsWithoutAKeyAndReadsNumbersAsText)
{
    LocalizationHelper table;
    ASSERT_TRUE(table.Parse(kTable, "test"));
    // Eight elements give six keys: the object without a key and the bare text are skipped and do
    // not fail the parse. The number 12 becomes the key "12", and the keys come back sorted.
    EXPECT_EQ(table.GetKeys(),
              (std::vector<std::string>{"12", "count", "greeting", "no_english", "nulls", "only_english"}));
    // Numbers keep their short form: 7 is not shown as "7.0".
    EXPECT_EQ(table.GetLocalizationString("count", SystemLanguage::English), "7");
    EXPECT_EQ(table.GetLocalizationString("count", SystemLanguage::German), "7.5");
    EXPECT_EQ(table.GetLocalizationString("12", SystemLanguage::English), "numbered");
    // A null or a boolean is no text: the entry falls back to English.
    EXPECT_EQ(table.GetLocalizationString("nulls", SystemLanguage::German), "Fallback");
    EXPECT_EQ(table.GetLocalizationString("nulls", SystemLanguage::French), "Fallback");
}

TEST_F(LocalizationHelperTest, LookupFallsBackToEnglishAndAMissingKeyShowsItself)
{
    LocalizationHelper table;
    table.Parse(kTable, "test");
    struct Case {
        const char* key;
        SystemLanguage language;
        const char* expected;
    };
    // The lookup tries the column of the language, then English, then gives the key itself.
    // "no_english" in French finds neither column and comes back as "no_english", while in German
    // its own text is found.
    const Case cases[] = {
        {"greeting", SystemLanguage::German, "Hallo"},
        {"greeting", SystemLanguage::Japanese, "Hello"}, // language not in the entry
        {"greeting", SystemLanguage::Chinese, "你好"},
        {"greeting", SystemLanguage::ChineseSimplified, "你好"}, // reads the "Chinese" column
        {"greeting", SystemLanguage::ChineseTraditional, "妳好"},
        {"only_english", SystemLanguage::Korean, "Only English"},
        {"no_english", SystemLanguage::German, "Nur Deutsch"},
        {"no_english", SystemLanguage::French, "no_english"}, // nothing to fall back to
        {"missing_key", SystemLanguage::German, "missing_key"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(table.GetLocalizationString(c.key, c.language), c.expected)
            << c.key << " in " << SystemLanguageName(c.language);
}

TEST_F(LocalizationHelperTest, TheDeviceLanguageIsAskedOnEveryLookup)
{
    WriteContent("Localization.json", kTable);
    // One reference serves all the lookups below. The answer changes with the device although the
    // table is not loaded again, so the language must not be stored in it.
    LocalizationHelper& table = LocalizationHelper::Get("Localization.json");
    device.SetLanguageOverride("de-DE");
    EXPECT_EQ(table.GetLocalizationString("greeting"), "Hallo");
    device.SetLanguageOverride("zh-TW");
    EXPECT_EQ(table.GetLocalizationString("greeting"), "妳好");
    // The table has no Swedish column, so the English text is used. GetText needs no file name, as
    // it reads the main table.
    device.SetLanguageOverride("sv-SE");
    EXPECT_EQ(LocalizationHelper::GetText("greeting"), "Hello");
}

TEST_F(LocalizationHelperTest, ATableIsLoadedOnceAndKeptForTheRun)
{
    WriteContent("Localization.json", "\xEF\xBB\xBF" + std::string(kTable)); // a BOM is not part of the JSON
    LocalizationHelper& first = LocalizationHelper::Get("Localization.json");
    EXPECT_EQ(first.GetLocalizationString("greeting", SystemLanguage::English), "Hello");
    // The file changes on disk, but a table that has loaded is not read again.
    WriteContent("Localization.json", R"([{"key": "greeting", "English": "Changed"}])");
    // Callers may hold on to the reference: a second Get returns the same object.
    EXPECT_EQ(&LocalizationHelper::Get("Localization.json"), &first);
    EXPECT_EQ(first.GetLocalizationString("greeting", SystemLanguage::English), "Hello");
}

TEST_F(LocalizationHelperTest, AMissingOrDamagedTableShowsItsKeys)
{
    // Valid JSON, but an object where a list is expected. The next file breaks off inside a
    // string, and absent.json is never written. All three end as an empty table, without an
    // exception reaching the caller.
    WriteContent("broken.json", R"({"key": "greeting", "English": "Hello"})");
    WriteContent("cut.json", R"([{"key": "greeting", "English": "Hel)");
    for (const char* file : {"absent.json", "broken.json", "cut.json"}) {
        LocalizationHelper& table = LocalizationHelper::Get(file);
        EXPECT_TRUE(table.GetKeys().empty()) << file;
        EXPECT_EQ(table.GetLocalizationString("greeting"), "greeting") << file;
    }
}

TEST_F(LocalizationHelperTest, ATableThatArrivesLaterIsReadAtItsNextUse)
{
    // The file does not exist yet. Get still returns a usable table, and the failed load is not
    // final, unlike a successful one.
    LocalizationHelper& early = LocalizationHelper::Get("Localization.json");
    EXPECT_EQ(early.GetLocalizationString("greeting"), "greeting");
    WriteContent("Localization.json", kTable); // its bundle opens
    device.SetLanguageOverride("de-DE");
    EXPECT_EQ(LocalizationHelper::GetText("greeting"), "Hallo");
    // The late content fills the same object, so references taken before the bundle opened stay
    // good.
    EXPECT_EQ(&LocalizationHelper::Get("Localization.json"), &early);
}

TEST_F(LocalizationHelperTest, AppendLanguageAddsOrReplacesAnEntry)
{
    LocalizationHelper table;
    table.AppendLanguage("style_1", {{"English", "Spring"}, {"German", "Frühling"}});
    // The second call replaces the whole entry and does not merge into it. The German text is
    // gone, so the German lookup falls back to the English "Summer".
    table.AppendLanguage("style_1", {{"English", "Summer"}});
    EXPECT_EQ(table.GetLocalizationString("style_1", SystemLanguage::German), "Summer");
    EXPECT_EQ(table.GetKeys(), std::vector<std::string>{"style_1"});
}

TEST_F(LocalizationHelperTest, FormatFillsCompositePlaceholders)
{
    struct Case {
        const char* pattern;
        std::vector<std::string> args;
        const char* expected;
    };
    // Values are chosen by index, not by position: "{1} of {0}, {1} again" with "5" and "2" gives
    // "2 of 5, 2 again". D2 pads the digits without counting the sign, so -3 becomes -03. "$5"
    // must come through untouched, though a regex replacement would read it as a group. Doubled
    // braces stand for single ones, and a brace that opens no valid placeholder stays as it is.
    const Case cases[] = {
        {"Score: {0}", {"120"}, "Score: 120"},
        {"{1} of {0}, {1} again", {"5", "2"}, "2 of 5, 2 again"},
        {"{0}d {1}h", {"3", "4"}, "3d 4h"},
        {"{0:D2}:{1:D2}", {"7", "-3"}, "07:-03"},
        {"{0:D2}", {"$5"}, "$5"}, // padding is for whole numbers only
        {"{{0}} is {0}", {"x"}, "{0} is x"},
        {"Time{0}", {""}, "Time"},
        {"{0} and {1}", {"one"}, "one and {1}"}, // a value not given leaves its placeholder
        {"{x} {", {"a"}, "{x} {"},
        {"„{0} ziehen“", {"3"}, "„3 ziehen“"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LocalizationHelper::Format(c.pattern, c.args), c.expected) << c.pattern;
}

TEST_F(LocalizationHelperTest, TheCultureFollowsTheLanguage)
{
    struct Case {
        SystemLanguage language;
        const char* culture;
        const char* march;
    };
    // Languages without a culture of their own, here Dutch and Unknown, get en-US. The month names
    // start with a capital even where running text would not, as in French and Spanish.
    const Case cases[] = {
        {SystemLanguage::Chinese, "zh-CN", "三月"},
        {SystemLanguage::ChineseSimplified, "zh-CN", "三月"},
        {SystemLanguage::ChineseTraditional, "zh-TW", "三月"},
        {SystemLanguage::French, "fr-FR", "Mars"},
        {SystemLanguage::German, "de-DE", "März"},
        {SystemLanguage::Italian, "it-IT", "Marzo"},
        {SystemLanguage::Japanese, "ja-JP", "3月"},
        {SystemLanguage::Russian, "ru-RU", "Март"},
        {SystemLanguage::Spanish, "es-ES", "Marzo"},
        {SystemLanguage::Turkish, "tr-TR", "Mart"},
        {SystemLanguage::Korean, "ko-KR", "3월"},
        {SystemLanguage::Portuguese, "pt-BR", "Março"},
        {SystemLanguage::Dutch, "en-US", "March"},
        {SystemLanguage::Unknown, "en-US", "March"},
    };
    for (const Case& c : cases) {
        CultureInfo culture = LocalizationHelper::CultureFor(c.language);
        EXPECT_EQ(culture.Name(), c.culture) << SystemLanguageName(c.language);
        // Months count from 1, so 3 is March.
        EXPECT_EQ(culture.MonthName(3), c.march) << SystemLanguageName(c.language);
    }
    // A month past December gives an empty text, not an error.
    EXPECT_EQ(CultureInfo("en-US").MonthName(13), "");
    // The underscore and the encoding suffix are the POSIX way to write a locale, and it must lead
    // to the same culture as "it-IT".
    device.SetLanguageOverride("it_IT.UTF-8");
    EXPECT_EQ(LocalizationHelper::GetCultureInfo().Name(), "it-IT");
}

TEST(CultureInfoTest, ShortDatesAndDecimalsFollowTheCulture)
{
    struct Case {
        const char* culture;
        const char* date;
        const char* newYear;
        const char* decimal;
    };
    // The two dates test different things. A day of 20 cannot be taken for a month, so 20 March
    // shows the order of the parts, and 1 January shows the padding. Turkish pads the month but
    // not the day: 1.01.2017. An unknown culture such as "xx-YY" is treated like en-US.
    const Case cases[] = {
        {"en-US", "3/20/2024", "1/1/2017", "."},    {"de-DE", "20.03.2024", "01.01.2017", ","},
        {"es-ES", "20/03/2024", "01/01/2017", ","}, {"fr-FR", "20/03/2024", "01/01/2017", ","},
        {"it-IT", "20/03/2024", "01/01/2017", ","}, {"ja-JP", "2024/03/20", "2017/01/01", "."},
        {"ru-RU", "20.03.2024", "01.01.2017", ","}, {"tr-TR", "20.03.2024", "1.01.2017", ","},
        {"zh-CN", "2024/3/20", "2017/1/1", "."},    {"zh-TW", "2024/3/20", "2017/1/1", "."},
        {"ko-KR", "2024-03-20", "2017-01-01", "."}, {"pt-BR", "20/03/2024", "01/01/2017", ","},
        {"xx-YY", "3/20/2024", "1/1/2017", "."},
    };
    for (const Case& c : cases) {
        CultureInfo culture(c.culture);
        EXPECT_EQ(culture.ShortDate(2024, 3, 20), c.date) << c.culture;
        EXPECT_EQ(culture.ShortDate(2017, 1, 1), c.newYear) << c.culture;
        EXPECT_EQ(culture.DecimalSeparator(), c.decimal) << c.culture;
    }
}

} // namespace
