#pragma once
// The phone's services in desktop form. The driver sets what a phone would
// report (screen, dpi, safe area) and the hooks that act for the phone
// (minimise the window, show a message box); headless runs leave the alert
// hook unset and answer dialogs from the script.
//
//   engine::DesktopDeviceServices device(&prefs);
//   device.SetScreenSize(540, 960);
//   device.SetAlertHook([&](const auto& alert) { ... device.AnswerPendingAlert(ok); });
//   ... every frame: device.Poll();
#include "engine/platform/DesktopImagePicker.h"
#include "engine/platform/DeviceServices.h"

#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace engine {

class PrefsStore;

class DesktopDeviceServices final : public DeviceServices {
public:
    using Action = std::function<void()>;

    struct Alert {
        std::string title;
        std::string message;
        std::string okText;
        std::string cancelText;
    };

    static constexpr const char* kPermissionKey = "_engine_notification_permission";

    // `prefs` remembers the notification answer across runs; may be null.
    explicit DesktopDeviceServices(PrefsStore* prefs = nullptr);
    ~DesktopDeviceServices() override;
    DesktopDeviceServices(const DesktopDeviceServices&) = delete;
    DesktopDeviceServices& operator=(const DesktopDeviceServices&) = delete;

    std::string Language() const override;
    int ScreenWidth() const override { return screenWidth_; }
    int ScreenHeight() const override { return screenHeight_; }
    float Dpi() const override { return dpi_; }
    PixelRect SafeArea() const override;
    int RefreshRate() const override { return refreshRate_; }
    // The window stands for the screen: its shape is how the device is held.
    DeviceOrientation PhysicalOrientation() const override;
    DeviceOrientation ScreenOrientation() const override;
    // Turning the screen against the window's shape (a wide window on a
    // device locked to portrait) turns the window, through the turn hook.
    void SetScreenOrientation(DeviceOrientation orientation) override;
    void SetTurnHook(std::function<void(int width, int height)> turn) { turn_ = std::move(turn); }
    bool HasNotificationPermission() const override;
    void RequestNotificationPermission(std::function<void(bool granted)> answer) override;
    void SetSustainedPerformanceMode(bool enabled) override;
    void MoveToBackground() override;
    std::string PackageName() const override { return packageName_; }
    bool OpenUrl(const std::string& url) override;
    void ShowAlert(const std::string& title, const std::string& message, const std::string& okText,
                   const std::string& cancelText, std::function<void(bool ok)> answer) override;
    void PickImage(std::function<void(std::optional<std::string> path)> answer) override
    {
        imagePicker_.Pick(std::move(answer));
    }
    // The gallery picker answers with this file instead of opening the chooser (tests, scripts).
    void SetPickedImage(std::string path) { imagePicker_.SetAnswer(std::move(path)); }
    void Poll() override;

    // A locale or code from the command line ("de_DE", "pt-BR"); empty goes back to the environment.
    void SetLanguageOverride(std::string_view locale);
    void SetScreenSize(int width, int height);
    void SetDpi(float dpi) { dpi_ = dpi; }
    // Until set, the safe area is the whole screen.
    void SetSafeArea(std::optional<PixelRect> area) { safeArea_ = area; }
    void SetRefreshRate(int hz) { refreshRate_ = hz; }
    // Holds the device a given way whatever the window's shape (face up,
    // upside down); nullopt goes back to the shape.
    void SetPhysicalOrientation(std::optional<DeviceOrientation> orientation) { physicalOverride_ = orientation; }
    void SetPackageName(std::string name) { packageName_ = std::move(name); }
    // What the desktop "user" answers when asked for the permission (default: granted).
    void SetNotificationAnswer(bool granted) { notificationAnswer_ = granted; }
    int PermissionPromptCount() const { return permissionPrompts_; }
    bool SustainedPerformanceMode() const { return sustainedPerformance_; }

    void SetBackgroundHook(Action hook) { backgroundHook_ = std::move(hook); }
    // The program that opens addresses (default "xdg-open"). Empty: record the
    // address and open nothing, for headless runs.
    void SetUrlOpener(std::string program) { urlOpener_ = std::move(program); }
    const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }

    // Called when an alert becomes the one on screen; it answers with AnswerPendingAlert.
    void SetAlertHook(std::function<void(const Alert&)> hook) { alertHook_ = std::move(hook); }
    bool HasPendingAlert() const { return !alerts_.empty(); }
    // The alert on screen, or null.
    const Alert* PendingAlert() const { return alerts_.empty() ? nullptr : &alerts_.front().alert; }
    // Closes the alert on screen; its callback runs at the next Poll. False when none is pending.
    bool AnswerPendingAlert(bool ok);

    // Where answers are delivered. Unset, they wait for Poll(); the driver
    // may route them into the engine's main-thread queue instead.
    void SetPoster(std::function<void(Action)> poster) { poster_ = std::move(poster); }

    // "de_DE.UTF-8" -> "de-DE"; "C", "POSIX", empty or unreadable -> "en-US".
    static std::string LanguageCodeFromLocale(std::string_view locale);
    // From LC_ALL, LC_MESSAGES, LANG, the first that is set.
    static std::string LanguageCodeFromEnvironment();

private:
    struct PendingAlertEntry {
        Alert alert;
        std::function<void(bool)> answer;
    };

    void Post(Action action);
    std::optional<bool> RememberedPermission() const;
    void ReapChildren();

    PrefsStore* prefs_;
    std::string languageOverride_;
    int screenWidth_ = 540;
    int screenHeight_ = 960;
    float dpi_ = 160;
    std::optional<PixelRect> safeArea_;
    std::optional<DeviceOrientation> physicalOverride_;
    std::optional<DeviceOrientation> screenOrientation_;
    std::function<void(int width, int height)> turn_;
    int refreshRate_ = 60;
    std::string packageName_; // the app's, set by the host

    bool notificationAnswer_ = true;
    std::optional<bool> permissionAnswer_;
    std::vector<std::function<void(bool)>> permissionWaiters_;
    bool permissionAsking_ = false;
    int permissionPrompts_ = 0;
    bool sustainedPerformance_ = false;

    Action backgroundHook_;
    std::string urlOpener_ = "xdg-open";
    std::vector<std::string> openedUrls_;
    std::vector<pid_t> children_;
    DesktopImagePicker imagePicker_;

    std::function<void(const Alert&)> alertHook_;
    std::deque<PendingAlertEntry> alerts_;

    std::function<void(Action)> poster_;
    std::mutex queueMutex_;
    std::vector<Action> queue_;
    // Posted actions check it, so an answer that outlives this object does nothing.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace engine
