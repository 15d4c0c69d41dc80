/*
 * Runs the desktop device services against environment variables, an in-memory prefs store and a
 * small shell script, so no dialog or browser has to open. Permission and alert answers share one
 * path: they are queued as actions that run on Poll(), or are handed to a poster if one is set,
 * and never run inside the call that gave the answer. A permission answer already stored in the
 * prefs is the exception and is delivered at once. Several tests depend on that split and check
 * the state both before and after the queued actions run.
 */
#include "engine/platform/DesktopDeviceServices.h"
#include "ScratchDir.h"
#include "doubles/MemoryPrefsStore.h"
#include "game/SolitaireIdentity.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

using engine::DesktopDeviceServices;

TEST(DesktopDeviceServices, LocaleStringsBecomeLanguageCodes)
{
    // The encoding after '.' and the modifier after '@' are dropped, letter case is normalised,
    // and a script such as Hant settles the Chinese region. Input that yields no usable language
    // falls back to en-US.
    const std::pair<const char*, const char*> cases[] = {
        {"en_US.UTF-8", "en-US"},
        {"de_DE.UTF-8", "de-DE"},
        {"de_DE@euro", "de-DE"},
        {"fr_CA", "fr-CA"},
        {"pt_BR.utf8", "pt-BR"},
        {"pt-BR", "pt-BR"},
        {"zh_CN.GB18030", "zh-CN"},
        {"zh_TW.Big5", "zh-TW"},
        {"zh_HK.UTF-8", "zh-HK"},
        {"zh", "zh-CN"},
        {"zh-Hant", "zh-TW"},
        {"zh-Hant-TW", "zh-TW"},
        {"ja_JP.eucJP", "ja-JP"},
        {"EN_us", "en-US"},
        {"es_419", "es-419"},
        {"sr_RS@latin", "sr-RS"},
        {"nb", "nb"},
        {"fil_PH", "fil-PH"},
        {"C", "en-US"},
        {"C.UTF-8", "en-US"},
        {"POSIX", "en-US"},
        {"", "en-US"},
        {"1234", "en-US"},
        {"english", "en-US"},
    };
    // The streamed locale names the failing row, since every row fails on the same source line.
    for (const auto& [locale, code] : cases)
        EXPECT_EQ(DesktopDeviceServices::LanguageCodeFromLocale(locale), code) << locale;
}

TEST(DesktopDeviceServices, LanguageComesFromTheEnvironmentUnlessOverridden)
{
    setenv("LC_ALL", "", 1);
    // LC_MESSAGES outranks LANG, so Italian wins over German here. LC_ALL outranks both once it
    // holds a locale, as the Korean step shows.
    setenv("LC_MESSAGES", "it_IT.UTF-8", 1);
    setenv("LANG", "de_DE.UTF-8", 1);
    DesktopDeviceServices device;
    EXPECT_EQ(device.Language(), "it-IT");
    setenv("LC_ALL", "ko_KR.UTF-8", 1);
    EXPECT_EQ(device.Language(), "ko-KR") << "asked anew on every call";
    // An override goes through the same conversion as a locale, so the underscore form comes back
    // as pt-BR.
    device.SetLanguageOverride("pt_BR");
    EXPECT_EQ(device.Language(), "pt-BR");
    device.SetLanguageOverride("");
    EXPECT_EQ(device.Language(), "ko-KR");
    // The environment belongs to the whole process, so the variables are removed again. That also
    // sets up the last check, where nothing names a language.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    unsetenv("LANG");
    EXPECT_EQ(device.Language(), "en-US");
}

TEST(DesktopDeviceServices, PermissionIsAskedOnceAndRemembered)
{
    // The store outlives both devices that use it. The second device can learn of the grant only
    // from here, as the first is destroyed at the end of the inner block.
    engine::MemoryPrefsStore prefs;
    {
        DesktopDeviceServices device(&prefs);
        EXPECT_FALSE(device.HasNotificationPermission());
        std::vector<bool> answers;
        device.RequestNotificationPermission([&](bool granted) { answers.push_back(granted); });
        // Joins the request already in progress: one prompt is counted, yet both callbacks get the
        // answer, hence two entries after Poll().
        device.RequestNotificationPermission([&](bool granted) { answers.push_back(granted); });
        EXPECT_TRUE(answers.empty()) << "the answer comes later, on Poll";
        EXPECT_EQ(device.PermissionPromptCount(), 1) << "a second request while asking does not ask again";
        device.Poll();
        EXPECT_EQ(answers, (std::vector<bool>{true, true}));
        EXPECT_TRUE(device.HasNotificationPermission());
        EXPECT_EQ(prefs.Get(DesktopDeviceServices::kPermissionKey), "granted");
    }
    DesktopDeviceServices restarted(&prefs);
    // Sets what a new prompt would answer. The stored grant still wins, because no prompt is made.
    restarted.SetNotificationAnswer(false);
    EXPECT_TRUE(restarted.HasNotificationPermission());
    bool answered = false;
    restarted.RequestNotificationPermission([&](bool granted) { answered = granted; });
    EXPECT_TRUE(answered) << "a remembered answer is given at once";
    EXPECT_EQ(restarted.PermissionPromptCount(), 0);

    engine::MemoryPrefsStore other;
    DesktopDeviceServices denying(&other);
    denying.SetNotificationAnswer(false);
    // An optional tells "called with false" apart from "not called yet"; a plain bool starting at
    // false would pass even if the callback never ran.
    std::optional<bool> answer;
    denying.RequestNotificationPermission([&](bool granted) { answer = granted; });
    denying.Poll();
    EXPECT_EQ(answer, false);
    EXPECT_EQ(other.Get(DesktopDeviceServices::kPermissionKey), "denied");
    // A denial is remembered too, so the prompt count stays at 1 from the first request. A null
    // callback must be accepted here.
    denying.RequestNotificationPermission(nullptr);
    EXPECT_EQ(denying.PermissionPromptCount(), 1);
}

TEST(DesktopDeviceServices, AlertsWaitForAnAnswerInOrder)
{
    DesktopDeviceServices device;
    std::vector<std::string> results;
    // With no alert waiting there is nothing to answer, which is reported as false.
    EXPECT_FALSE(device.AnswerPendingAlert(true));
    device.ShowAlert("Quit?", "Leave the game", "OK", "Cancel",
                     [&](bool ok) { results.push_back(ok ? "quit:ok" : "quit:cancel"); });
    device.ShowAlert("Second", "", "Yes", "No",
                     [&](bool ok) { results.push_back(ok ? "second:ok" : "second:cancel"); });
    // Asserted rather than expected, because the next lines dereference PendingAlert().
    ASSERT_TRUE(device.HasPendingAlert());
    EXPECT_EQ(device.PendingAlert()->title, "Quit?");
    EXPECT_EQ(device.PendingAlert()->cancelText, "Cancel");
    device.Poll();
    EXPECT_TRUE(results.empty()) << "nothing answers by itself";

    // Answering moves the queue on immediately, so "Second" is pending before the callback for
    // "Quit?" has run.
    EXPECT_TRUE(device.AnswerPendingAlert(false));
    EXPECT_EQ(device.PendingAlert()->title, "Second");
    EXPECT_TRUE(results.empty()) << "callbacks run from Poll";
    device.Poll();
    EXPECT_EQ(results, (std::vector<std::string>{"quit:cancel"}));
    EXPECT_TRUE(device.AnswerPendingAlert(true));
    EXPECT_FALSE(device.HasPendingAlert());
    device.Poll();
    EXPECT_EQ(results, (std::vector<std::string>{"quit:cancel", "second:ok"}));
}

TEST(DesktopDeviceServices, AlertHookShowsEachAlertInTurn)
{
    DesktopDeviceServices device;
    std::vector<std::string> shown;
    // The hook is called when an alert reaches the front of the queue. It may answer from inside
    // the call, so the device has to cope with being re-entered here.
    device.SetAlertHook([&](const DesktopDeviceServices::Alert& alert) {
        shown.push_back(alert.title);
        if (alert.title == "auto")
            device.AnswerPendingAlert(true); // a blocking message box answers at once
    });
    std::vector<DesktopDeviceServices::Action> posted;
    device.SetPoster([&](DesktopDeviceServices::Action action) { posted.push_back(std::move(action)); });
    // A true answer adds 1, so the final 2 means both callbacks ran and both heard OK.
    int oks = 0;
    device.ShowAlert("first", "", "OK", "Cancel", [&](bool ok) { oks += ok; });
    device.ShowAlert("auto", "", "OK", "Cancel", [&](bool ok) { oks += ok; });
    EXPECT_EQ(shown, (std::vector<std::string>{"first"})) << "one alert on screen at a time";
    // Answering "first" brings up "auto", whose hook answers it at once. One call therefore
    // empties the queue and posts two actions.
    device.AnswerPendingAlert(true);
    EXPECT_EQ(shown, (std::vector<std::string>{"first", "auto"}));
    EXPECT_FALSE(device.HasPendingAlert());
    ASSERT_EQ(posted.size(), 2u) << "answers go through the poster";
    // Poll() is not called in this test; running the posted actions is what delivers the answers.
    for (auto& action : posted)
        action();
    EXPECT_EQ(oks, 2);
}

TEST(DesktopDeviceServices, AnswersOutlivingTheDeviceDoNothing)
{
    // Declared outside the block so that the posted action survives the device it came from.
    std::vector<DesktopDeviceServices::Action> posted;
    bool called = false;
    {
        DesktopDeviceServices device;
        device.SetPoster([&](DesktopDeviceServices::Action action) { posted.push_back(std::move(action)); });
        device.RequestNotificationPermission([&](bool) { called = true; });
    }
    ASSERT_EQ(posted.size(), 1u);
    // The device is gone by now, so the action must notice that and neither touch it nor run the
    // callback.
    posted[0]();
    EXPECT_FALSE(called);
}

TEST(DesktopDeviceServices, OpenUrlPassesTheAddressAsOneArgument)
{
    ScratchDir dir;
    auto opener = dir / "opener.sh";
    auto received = dir / "received";
    // The script writes its argument count and first argument to a temporary name and then renames
    // it. Once "received" exists its content is therefore complete, and the wait below cannot read
    // half a file.
    ScratchDir::Write(opener, "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" + received.string() + ".tmp' && mv '" +
                                  received.string() + ".tmp' '" + received.string() + "'\n");
    // The script is started as a program, so it needs the execute permission.
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);

    DesktopDeviceServices device;
    device.SetUrlOpener(opener.string());
    // Spaces, quotes, ';', '&' and '$(...)' would each be split or expanded by a shell. Getting
    // the text back unchanged with a count of 1 shows it was passed directly.
    const std::string url = "https://example.com/a b?id=x;touch \"$(echo hi)\"&c='d'";
    ASSERT_TRUE(device.OpenUrl(url));
    // The opener runs as a separate process, so its file may appear after OpenUrl() returns. The
    // wait is limited to 200 x 10 ms, about two seconds.
    for (int i = 0; i < 200 && !std::filesystem::exists(received); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(ScratchDir::Read(received), "1|" + url) << "no shell saw the address";

    // A leading '-' could be taken as an option by the opener, so such text is refused, as are an
    // empty address and one with a line break.
    for (const char* bad : {"", "-n", "https://a\nb"})
        EXPECT_FALSE(device.OpenUrl(bad)) << bad;
    // A program that cannot be started must be reported by OpenUrl() itself.
    device.SetUrlOpener("no-such-opener-program");
    EXPECT_FALSE(device.OpenUrl("https://example.com"));
    device.SetUrlOpener("");
    EXPECT_TRUE(device.OpenUrl("https://example.com/recorded"));
    EXPECT_EQ(device.OpenedUrls().back(), "https://example.com/recorded");
}

TEST(DesktopDeviceServices, ScreenSettingsAndHooks)
{
    DesktopDeviceServices device;
    EXPECT_EQ(device.Dpi(), 160);
    EXPECT_EQ(device.RefreshRate(), 60);
    EXPECT_EQ(device.PackageName(), "") << "the engine names no app";
    device.SetPackageName(SolitaireIdentity::Get().packageName);
    EXPECT_EQ(device.PackageName(), "com.corvane.solitaire");
    device.SetScreenSize(1080, 1920);
    EXPECT_EQ(device.SafeArea(), (engine::PixelRect{0, 0, 1080, 1920})) << "the whole screen until set";
    device.SetSafeArea(engine::PixelRect{0, 60, 1080, 1800});
    // Once a safe area has been set, a later change of screen size leaves it alone.
    device.SetScreenSize(1080, 2000);
    EXPECT_EQ(device.SafeArea(), (engine::PixelRect{0, 60, 1080, 1800}));

    int backgrounded = 0;
    // Without a hook the call does nothing and is not kept for later, so the count below is 1, not
    // 2.
    device.MoveToBackground();
    device.SetBackgroundHook([&] { ++backgrounded; });
    device.MoveToBackground();
    EXPECT_EQ(backgrounded, 1);
    device.SetSustainedPerformanceMode(true);
    EXPECT_TRUE(device.SustainedPerformanceMode());
}

} // namespace
