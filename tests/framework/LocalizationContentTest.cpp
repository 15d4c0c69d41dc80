// The shipped localization tables: complete in every language the game
// offers, holding every key the code and the templates ask for, and drawable
// by the fonts without a missing glyph.
#include "engine/render/FontLibrary.h"
#include "framework/Localization/LocalizationHelper.h"
#include "framework/Localization/SystemLanguage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

using Corvane::LocalizationHelper;
using Corvane::SystemLanguage;

namespace {

const std::filesystem::path kContent = std::filesystem::path(SOLITAIRE_SOURCE_DIR) / "content";

// A newly offered language has to be added here, or gaps in its column go unseen.
// ChineseSimplified has no place of its own because it reads the "Chinese" column.
constexpr SystemLanguage kOffered[] = {
    SystemLanguage::English,    SystemLanguage::German,
    SystemLanguage::Spanish,    SystemLanguage::French,
    SystemLanguage::Italian,    SystemLanguage::Japanese,
    SystemLanguage::Russian,    SystemLanguage::Turkish,
    SystemLanguage::Chinese,    SystemLanguage::ChineseTraditional,
    SystemLanguage::Portuguese, SystemLanguage::Korean,
};

// A file that cannot be opened gives an empty text here, not an error, so the caller has to
// notice.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// EXPECT_TRUE records a failed parse and still returns the table. ASSERT_TRUE cannot stand here,
// as it needs a function that returns void. Callers must therefore be ready for an empty table.
LocalizationHelper Table(const std::string& file)
{
    LocalizationHelper table;
    EXPECT_TRUE(table.Parse(ReadFile(kContent / file), file)) << file;
    return table;
}

// A set, so order and repeats do not count: a translation may turn "{0} of {1}" into "{1}: {0},
// {1}" and still match.
std::set<std::string> Placeholders(const std::string& text)
{
    // Static, so the pattern is compiled once and not again for each text.
    static const std::regex kPlaceholder(R"(\{\d+\})");
    std::set<std::string> found;
    for (std::sregex_iterator it(text.begin(), text.end(), kPlaceholder), end; it != end; ++it)
        found.insert(it->str());
    return found;
}

// The parameter is the file name of a table, so each TEST_P runs once per table.
class LocalizationContentTest : public ::testing::TestWithParam<const char*> {};

TEST_P(LocalizationContentTest, EveryEntryHasEveryOfferedLanguageWithTheSamePlaceholders)
{
    LocalizationHelper table = Table(GetParam());
    // An empty table would pass the loops below without a single check.
    ASSERT_FALSE(table.languages.empty());
    for (const auto& [key, texts] : table.languages) {
        // English is the measure for the other languages. An entry without it makes at() throw,
        // which fails the test.
        const std::string& english = texts.at("English");
        for (SystemLanguage language : kOffered) {
            // The column is asked for by ColumnFor because it need not carry the name of the
            // language.
            auto text = texts.find(LocalizationHelper::ColumnFor(language));
            // Must be an ASSERT, since the iterator is used right after. The first missing column
            // therefore ends the test for this table, while the other faults are collected.
            ASSERT_NE(text, texts.end()) << key << " lacks " << Corvane::SystemLanguageName(language);
            EXPECT_FALSE(text->second.empty()) << key;
            EXPECT_EQ(Placeholders(text->second), Placeholders(english))
                << key << " in " << Corvane::SystemLanguageName(language) << ": " << text->second;
        }
    }
}

TEST_P(LocalizationContentTest, TheFontsDrawEveryText)
{
    LocalizationHelper table = Table(GetParam());
    engine::FontLibrary& fonts = engine::FontLibrary::Get();
    // U+E000 is a private use character. Without this check a MissingGlyphs that found nothing at
    // all would let every text pass, and the "a" shows that drawable characters are not reported.
    ASSERT_EQ(fonts.MissingGlyphs("a\uE000"), U"\uE000") << "the check must see a glyph no font has";
    // Goes through all columns of the file, not just the offered languages.
    for (const auto& [key, texts] : table.languages)
        for (const auto& [language, text] : texts) {
            std::u32string missing = fonts.MissingGlyphs(text);
            EXPECT_TRUE(missing.empty()) << key << " in " << language << ": no glyph for \""
                                         << engine::FontLibrary::EncodeUtf8(missing) << "\" in " << text;
        }
}

INSTANTIATE_TEST_SUITE_P(Tables, LocalizationContentTest,
                         ::testing::Values("Localization.json", "monthly_activity_regions.json"));

TEST(LocalizationContent, TheKeysTheCodeAsksForAreThere)
{
    LocalizationHelper main = Table("Localization.json");
    // Kept by hand: a key that code newly asks for belongs here too. At run time a missing key
    // raises no error, it shows its own name as the text.
    std::vector<std::string> keys = {"Loading",
                                     "reward_video_no_ready",
                                     "message_error_loadTexture",
                                     "Continue",
                                     "NewGame",
                                     "StartGame",
                                     "ReplayGame",
                                     "Solved",
                                     "Unsolved",
                                     "RandomGame",
                                     "WinningGame",
                                     "VegasGame",
                                     "DailyChallenge",
                                     "QuitGameTitle",
                                     "QuitGameMessage",
                                     "Btn_Ok",
                                     "Btn_Cancel",
                                     "Tip_Help_next",
                                     "Tip_Help_beginGame",
                                     "numbers_day_hours",
                                     "numbers_day_minutes",
                                     "numbers_day_seconds",
                                     "score_text",
                                     "step_text"};
    // These six names are numbered from 1: Tip_Help_1 to Tip_Help_6.
    for (int page = 1; page <= 6; ++page)
        keys.push_back("Tip_Help_" + std::to_string(page));
    for (const std::string& key : keys)
        EXPECT_TRUE(main.Has(key)) << key;
    LocalizationHelper regions = Table("monthly_activity_regions.json");
    for (const char* key : {"string_event", "button_next", "button_active"})
        EXPECT_TRUE(regions.Has(key)) << key;
}

// Walks a template's tree for localized texts: (table file, key).
void CollectKeys(const nlohmann::json& node, std::vector<std::pair<std::string, std::string>>& out)
{
    if (node.is_object()) {
        auto type = node.value("component", std::string());
        // Both conditions are needed: the same component without a key names no text and is passed
        // over. One without a fileName counts for the main table.
        if ((type == "LocalizationText" || type == "LocalizationTextString") && node.contains("LocalizationKey"))
            out.emplace_back(node.value("fileName", std::string(LocalizationHelper::kMainTable)),
                             node["LocalizationKey"].get<std::string>());
    }
    // The search goes on below a node that named a key, as it may have children with texts of
    // their own. Plain values end the recursion, while objects and arrays are both walked by
    // value.
    if (node.is_structured())
        for (const auto& child : node)
            CollectKeys(child, out);
}

TEST(LocalizationContent, TheKeysTheTemplatesNameAreThere)
{
    // Filed under the name a template writes in fileName. A table that templates begin to use must
    // be loaded here, or the lookup below fails.
    std::map<std::string, LocalizationHelper> tables;
    tables.emplace("Localization.json", Table("Localization.json"));
    tables.emplace("monthly_activity_regions.json", Table("monthly_activity_regions.json"));
    int named = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kContent / "templates")) {
        if (entry.path().extension() != ".json")
            continue;
        // The last argument turns exceptions off, so a damaged template comes back as a discarded
        // value and the check can name its file.
        auto json = nlohmann::json::parse(ReadFile(entry.path()), nullptr, false);
        ASSERT_FALSE(json.is_discarded()) << entry.path();
        std::vector<std::pair<std::string, std::string>> keys;
        CollectKeys(json, keys);
        for (const auto& [file, key] : keys) {
            // Counts across all templates. If CollectKeys no longer recognised the components, the
            // loop would check nothing, and the test at the end catches that.
            ++named;
            auto table = tables.find(file);
            ASSERT_NE(table, tables.end()) << entry.path() << " names the table " << file;
            EXPECT_TRUE(table->second.Has(key)) << entry.path() << " names " << key;
        }
    }
    EXPECT_GT(named, 0) << "the templates name no localized texts";
}

} // namespace
