#include "engine/core/Services.h"
#include "engine/platform/DesktopDeviceServices.h"
#include "framework/Helpers/PlatformHelper.h"

#include <gtest/gtest.h>

using namespace engine;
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

} // namespace
