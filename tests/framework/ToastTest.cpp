/*
 * Shows toasts in a real engine, steps the frames by hand and reads the objects that the template
 * created. The fixture registers the components and points the services at the content folder, so
 * the template comes from disk. Since showAsToast refuses a text that is still on screen, the
 * tests follow a message from its first showing until the same text is accepted again.
 */
#include "engine/assets/AssetProvider.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/RegisterEngineComponents.h"
#include "engine/core/Services.h"
#include "engine/template/TemplateLoader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Extensions/MemoryStringExtensions.h"

#include <gtest/gtest.h>

using namespace engine;
using Corvane::Extensions::MemoryStringExtensions;

namespace {

constexpr const char* kTemplate = "toast_message_ui";

// The real toast template from the content folder.
class ToastTest : public ::testing::Test {
protected:
    ToastTest()
    {
        RegisterEngineComponents();
        services.assets = &assets;
        // Emptying both caches makes each test load the template anew instead of reusing what an
        // earlier test left.
        Assets::Get().Clear();
        engine.Templates().ClearCache();
    }

    // Frames of real time; the time scale is whatever the test set.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            engine.Step(1.0 / 60);
            engine.EndFrame();
        }
    }

    int ToastCount() const
    {
        // A toast already marked destroyed is not counted, even if it is still among the roots.
        int count = 0;
        for (auto& root : engine.Roots())
            count += root->Name() == kTemplate && !root->IsDestroyed();
        return count;
    }

    // Members are destroyed in reverse order, so the engine goes first, while the scope, the
    // services and the asset provider still exist.
    DirectoryAssetProvider assets{{SOLITAIRE_SOURCE_DIR "/content"}};
    Services services;
    ServicesScope scope{services};
    Engine engine;
};

TEST_F(ToastTest, TheTemplateIsADrawingLayerOverEverythingWithAPanelAndAText)
{
    GameObject* toast = engine.Templates().Instantiate(kTemplate);
    ASSERT_NE(toast, nullptr);
    auto* canvas = toast->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->referenceResolution, Vec2(1080, 1920));
    EXPECT_GE(canvas->sortingOrder, 30000);
    EXPECT_NE(toast->GetComponentInChildren<Image>(true), nullptr);
    EXPECT_NE(toast->GetComponentInChildren<Text>(true), nullptr);
}

TEST_F(ToastTest, AMessageOnScreenIsShownOnceAndGoesAfterTwoPointTwoSecondsOfRealTime)
{
    engine.SetTimeScale(0); // a popup is open
    GameObject* toast = MemoryStringExtensions::showAsToast("No video yet", kTemplate);
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->GetComponentInChildren<Text>(true)->GetText(), "No video yet");
    GameObject* panel = toast->GetComponentInChildren<Image>(true)->gameObject();
    GameObject* label = toast->GetComponentInChildren<Text>(true)->gameObject();
    EXPECT_FLOAT_EQ(panel->LocalScale().y, 0);

    EXPECT_EQ(MemoryStringExtensions::showAsToast("No video yet", kTemplate), nullptr);
    EXPECT_EQ(ToastCount(), 1);

    // Half height after six frames of 1/60 s means the panel takes 0.2 s to open.
    Frames(6); // 0.1 s: half grown, linearly
    EXPECT_NEAR(panel->LocalScale().y, 0.5f, 0.05f);
    Frames(60); // 1.1 s: holding
    EXPECT_FLOAT_EQ(panel->LocalScale().y, 1);
    EXPECT_EQ(MemoryStringExtensions::showAsToast("No video yet", kTemplate), nullptr);

    Frames(60); // 2.1 s: the panel has folded, the text is half way
    EXPECT_NEAR(panel->LocalScale().y, 0, 0.01f);
    EXPECT_NEAR(label->LocalScale().y, 0.5f, 0.05f);
    EXPECT_EQ(ToastCount(), 1);

    // 134 frames have run by the end of this call, about 2.23 s, so the toast is gone and its text
    // may be shown again.
    Frames(8); // past 2.2 s
    EXPECT_EQ(ToastCount(), 0);
    EXPECT_FALSE(MemoryStringExtensions::IsOnScreen("No video yet"));
    EXPECT_NE(MemoryStringExtensions::showAsToast("No video yet", kTemplate), nullptr);
}

TEST_F(ToastTest, DifferentMessagesShowSideBySideAndAMissingTemplateShowsNothing)
{
    EXPECT_NE(MemoryStringExtensions::showAsToast("first", kTemplate), nullptr);
    EXPECT_NE(MemoryStringExtensions::showAsToast("second", kTemplate), nullptr);
    EXPECT_EQ(ToastCount(), 2);
    // A showing that fails must not leave its text registered, or that message would be refused
    // from then on.
    EXPECT_EQ(MemoryStringExtensions::showAsToast("third", "no_such_template"), nullptr);
    EXPECT_FALSE(MemoryStringExtensions::IsOnScreen("third"));
}

TEST_F(ToastTest, AToastRemovedWithItsScreenFreesItsMessage)
{
    GameObject* toast = MemoryStringExtensions::showAsToast("gone early", kTemplate);
    ASSERT_NE(toast, nullptr);
    engine.Destroy(toast);
    // One frame is far short of the toast's own 2.2 s, so the text is released by the object's
    // destruction and not by the end of the animation.
    Frames(1);
    EXPECT_FALSE(MemoryStringExtensions::IsOnScreen("gone early"));
    EXPECT_NE(MemoryStringExtensions::showAsToast("gone early", kTemplate), nullptr);
}

} // namespace
