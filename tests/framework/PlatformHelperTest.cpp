#include "engine/core/Services.h"
#include "engine/platform/DesktopDeviceServices.h"
#include "framework/Helpers/PlatformHelper.h"

#include <gtest/gtest.h>

using namespace engine;
using Corvane::SystemLanguage;
using Corvane::Helpers::PlatformHelper;

namespace {

class PlatformHelperTest : public ::testing::Test {
protected:
    PlatformHelperTest()
    {
        device.SetUrlOpener("");  // record, open nothing
        services.device = &device;
    }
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

TEST_F(PlatformHelperTest, TheStoreAddressIsASetting)
{
    PlatformHelper::SetStoreAddress("https://store.example/app?lang=en");
    EXPECT_EQ(PlatformHelper::StorePageUrl("com.corvane.solitaire"),
              "https://store.example/app?lang=en&id=com.corvane.solitaire");
    EXPECT_EQ(PlatformHelper::StorePageUrl("odd name&x"), "https://store.example/app?lang=en&id=odd%20name%26x");
}

TEST_F(PlatformHelperTest, QuitGoesThroughTheAppsHook)
{
    int quits = 0;
    PlatformHelper::OnApplicationQuit();  // no hook yet: only a log line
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
        {"zh-Hans-HK", SystemLanguage::Chinese},   // the script decides over the region
        {"nb-NO", SystemLanguage::Norwegian},      // "Norwegian Bokmål" is not a name of the list
        {"nn", SystemLanguage::Norwegian},
        {"sr@latin", SystemLanguage::SerboCroatian},
        {"iw-IL", SystemLanguage::Hebrew},
        {"sv_SE", SystemLanguage::Swedish},
        {"DE-de", SystemLanguage::German},
        {"fil-PH", SystemLanguage::English},       // known to the platform, not to the list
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
    device.SetLanguageOverride("pt-BR");
    EXPECT_EQ(PlatformHelper::GetLanguage(), SystemLanguage::Portuguese);
    services.device = nullptr;
    EXPECT_EQ(PlatformHelper::GetLanguage(), SystemLanguage::English);
}

} // namespace
