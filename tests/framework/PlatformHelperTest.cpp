/*
 * Tests the helper that stands between the app and the platform: store page, feedback mail,
 * quitting and the device language. The device service is set to record addresses instead of
 * opening them, so a test makes a call and then reads what would have been opened. Store address,
 * feedback address and quit hook are static settings, so whatever a test changes has to be put
 * back for the next one. The language tests map locale strings to the fixed list of languages,
 * first directly and then by way of the device.
 */
#include "framework/Helpers/PlatformHelper.h"
#include "engine/core/Services.h"
#include "engine/platform/DesktopDeviceServices.h"

#include <gtest/gtest.h>

using namespace engine;
using Corvane::SystemLanguage;
using Corvane::Helpers::PlatformHelper;

namespace {

class PlatformHelperTest : public ::testing::Test {
protected:
    PlatformHelperTest()
    {
        device.SetUrlOpener(""); // record, open nothing
        services.device = &device;
    }
    // The hook may hold references to locals of a test, so it must not outlive that test. The
    // store address is static as well and goes back to its default.
    ~PlatformHelperTest() override
    {
        PlatformHelper::SetStoreAddress(PlatformHelper::kDefaultStoreAddress);
        PlatformHelper::SetQuitHook(nullptr);
    }

    DesktopDeviceServices device;
    Services services;
    ServicesScope scope{services};
};

TEST_F(PlatformHelperTest, RateUsOpensTheStorePageOfThisApp)
{
    EXPECT_EQ(PlatformHelper::GetPlatformString(), "GooglePlay");
    device.SetPackageName("com.corvane.solitaire");
    PlatformHelper::OnRateUs();
    ASSERT_EQ(device.OpenedUrls().size(), 1u);
    EXPECT_EQ(device.OpenedUrls()[0], "https://play.google.com/store/apps/details?id=com.corvane.solitaire");
}

TEST_F(PlatformHelperTest, RateUsOpensNothingForAnOddPackageNameOrAStoreThatIsNotHttps)
{
    struct Case {
        const char* packageName;
        const char* store;
        bool opens;
    };
    // An accepted name has at least two parts separated by dots, none of them empty. A part begins
    // with a letter and goes on with plain letters, digits or underscores, so "com.9lives" fails
    // on its digit and the accented name on its non-ASCII bytes. The last three rows pair a good
    // name with a store address that is not https.
    const Case cases[] = {
        {"com.corvane.solitaire", PlatformHelper::kDefaultStoreAddress, true},
        {"com.Corvane_2.app9", PlatformHelper::kDefaultStoreAddress, true},
        {"solitaire", PlatformHelper::kDefaultStoreAddress, false},
        {"com..solitaire", PlatformHelper::kDefaultStoreAddress, false},
        {"com.corvane.", PlatformHelper::kDefaultStoreAddress, false},
        {".com.corvane", PlatformHelper::kDefaultStoreAddress, false},
        {"com.9lives", PlatformHelper::kDefaultStoreAddress, false},
        {"com.corvane;rm -rf", PlatformHelper::kDefaultStoreAddress, false},
        {"com.corvane&id=evil", PlatformHelper::kDefaultStoreAddress, false},
        {"com.corv\xc3\xa9ne", PlatformHelper::kDefaultStoreAddress, false},
        {"", PlatformHelper::kDefaultStoreAddress, false},
        {"com.corvane.solitaire", "http://play.google.com/store/apps/details", false},
        {"com.corvane.solitaire", "file:///etc/passwd", false},
        {"com.corvane.solitaire", "-https://x", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.packageName) + " at " + c.store);
        // A new device for each row starts with an empty record, so the count below belongs to
        // this row alone.
        DesktopDeviceServices fresh;
        fresh.SetUrlOpener("");
        services.device = &fresh;
        fresh.SetPackageName(c.packageName);
        PlatformHelper::SetStoreAddress(c.store);
        PlatformHelper::OnRateUs();
        EXPECT_EQ(fresh.OpenedUrls().size(), c.opens ? 1u : 0u);
        // Says whether the name by itself is valid. That holds for rows that open, and also for
        // rows refused because of their store, so a new row with a non-https store must carry a
        // good name.
        EXPECT_EQ(PlatformHelper::IsPackageName(c.packageName),
                  c.opens || std::string(c.store).rfind("https://", 0) != 0);
    }
    // The last local device is gone once the loop ends, so the pointer must go back to the one the
    // fixture owns.
    services.device = &device;
}

TEST_F(PlatformHelperTest, TheFeedbackMailGoesToTheDevicesOpener)
{
    PlatformHelper::SetFeedbackAddress("team@example.com");
    EXPECT_TRUE(PlatformHelper::OnSendMail("Hi & bye", "3 / 5\n"));
    ASSERT_EQ(device.OpenedUrls().size(), 1u);
    // Subject and body are percent-encoded, so the "&" in the subject cannot begin a new field.
    // The line feed is sent as a carriage return plus line feed, %0D%0A.
    EXPECT_EQ(device.OpenedUrls()[0], "mailto:team@example.com?subject=Hi%20%26%20bye&body=3%20%2F%205%0D%0A");
    PlatformHelper::SetFeedbackAddress(PlatformHelper::kDefaultFeedbackAddress);
}

TEST_F(PlatformHelperTest, TheStoreAddressIsASetting)
{
    PlatformHelper::SetStoreAddress("https://store.example/app?lang=en");
    // The address already has a query, so the id is joined with "&". An address without one gets
    // "?", as with the default store.
    EXPECT_EQ(PlatformHelper::StorePageUrl("com.corvane.solitaire"),
              "https://store.example/app?lang=en&id=com.corvane.solitaire");
    // Building the address does not check the name, it only encodes it. The check for a valid
    // package name takes effect in OnRateUs.
    EXPECT_EQ(PlatformHelper::StorePageUrl("odd name&x"), "https://store.example/app?lang=en&id=odd%20name%26x");
}

TEST_F(PlatformHelperTest, QuitGoesThroughTheAppsHook)
{
    int quits = 0;
    PlatformHelper::OnApplicationQuit(); // no hook yet: only a log line
    // The hook refers to the local counter; the fixture's destructor removes it after the test.
    PlatformHelper::SetQuitHook([&] { ++quits; });
    PlatformHelper::OnApplicationQuit();
    EXPECT_EQ(quits, 1);
}

TEST(PlatformHelperLanguage, LocalesMapToTheLanguagesOfTheList)
{
    struct Case {
        const char* locale;
        SystemLanguage language;
    };
    // Hyphen and underscore both separate the parts, an encoding or "@" suffix is ignored, and
    // case does not matter. Chinese depends on more than the language code: a written script
    // decides first, then the region, and bare "zh" gives Chinese. Anything unknown, empty or
    // malformed falls back to English.
    const Case cases[] = {
        {"de-DE", SystemLanguage::German},
        {"de_AT.UTF-8", SystemLanguage::German},
        {"en-US", SystemLanguage::English},
        {"es-MX", SystemLanguage::Spanish},
        {"fr_CA", SystemLanguage::French},
        {"it-IT", SystemLanguage::Italian},
        {"ja-JP", SystemLanguage::Japanese},
        {"ru-RU", SystemLanguage::Russian},
        {"tr-TR", SystemLanguage::Turkish},
        {"ko-KR", SystemLanguage::Korean},
        {"pt-BR", SystemLanguage::Portuguese},
        {"pt_PT", SystemLanguage::Portuguese},
        {"zh-CN", SystemLanguage::Chinese},
        {"zh-Hans", SystemLanguage::Chinese},
        {"zh-SG", SystemLanguage::Chinese},
        {"zh", SystemLanguage::Chinese},
        {"zh-TW", SystemLanguage::ChineseTraditional},
        {"zh-Hant", SystemLanguage::ChineseTraditional},
        {"zh_HK", SystemLanguage::ChineseTraditional},
        {"zh-MO", SystemLanguage::ChineseTraditional},
        {"zh-Hant-HK", SystemLanguage::ChineseTraditional},
        {"zh-Hans-HK", SystemLanguage::Chinese}, // the script decides over the region
        {"nb-NO", SystemLanguage::Norwegian},    // "Norwegian Bokmål" is not a name of the list
        {"nn", SystemLanguage::Norwegian},
        {"sr@latin", SystemLanguage::SerboCroatian},
        {"iw-IL", SystemLanguage::Hebrew},
        {"sv_SE", SystemLanguage::Swedish},
        {"DE-de", SystemLanguage::German},
        {"fil-PH", SystemLanguage::English}, // known to the platform, not to the list
        {"xx-YY", SystemLanguage::English},
        {"C", SystemLanguage::English},
        {"", SystemLanguage::English},
        {"12-34", SystemLanguage::English},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlatformHelper::LanguageForLocale(c.locale), c.language) << '"' << c.locale << '"';
}

TEST_F(PlatformHelperTest, GetLanguageAsksTheDeviceEachTime)
{
    device.SetLanguageOverride("ja-JP");
    EXPECT_EQ(PlatformHelper::GetLanguage(), SystemLanguage::Japanese);
    // The second answer has to follow the change, so a value cached from the first call would fail
    // here.
    device.SetLanguageOverride("pt-BR");
    EXPECT_EQ(PlatformHelper::GetLanguage(), SystemLanguage::Portuguese);
    // With no device to ask, the fallback is English again.
    services.device = nullptr;
    EXPECT_EQ(PlatformHelper::GetLanguage(), SystemLanguage::English);
}

} // namespace
