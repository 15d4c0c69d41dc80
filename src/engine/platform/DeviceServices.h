#pragma once
// What the game asks of the phone it runs on: locale, screen, permissions,
// the app's place among other apps, web addresses and native dialogs.
// Answers that a phone gives later (permission, dialogs) are delivered on
// the main thread, from Poll().
#include <functional>
#include <optional>
#include <string>

namespace engine {

// Whole pixels. Origin at the bottom-left corner of the screen, y upwards,
// as phones report their safe area.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

// How the device is held, and which way the screen draws. Landscape left:
// turned a quarter anticlockwise, the top of the device to the left.
enum class DeviceOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, FaceUp, FaceDown };

class DeviceServices {
public:
    virtual ~DeviceServices() = default;

    // The device locale as a code: "en-US", "de-DE", "zh-CN", "zh-TW", "pt-BR".
    virtual std::string Language() const = 0;

    virtual int ScreenWidth() const = 0;
    virtual int ScreenHeight() const = 0;
    virtual float Dpi() const = 0;
    virtual PixelRect SafeArea() const = 0;
    virtual int RefreshRate() const = 0;

    // The way the device is held now (its motion sensor). Where there is no
    // sensor the screen's shape answers: wider than tall is landscape.
    virtual DeviceOrientation PhysicalOrientation() const
    {
        return ScreenWidth() > ScreenHeight() ? DeviceOrientation::LandscapeLeft : DeviceOrientation::Portrait;
    }
    // The way the screen draws; SetScreenOrientation turns it (and keeps it
    // there: the app, not the sensor, decides). Only the four upright values mean anything.
    virtual DeviceOrientation ScreenOrientation() const { return PhysicalOrientation(); }
    virtual void SetScreenOrientation(DeviceOrientation /*orientation*/) {}

    virtual bool HasNotificationPermission() const = 0;
    // Asks the user once; later calls answer at once with the remembered answer.
    virtual void RequestNotificationPermission(std::function<void(bool granted)> answer) = 0;
    virtual void SetSustainedPerformanceMode(bool enabled) = 0;
    // Sends the app to the background (Android's "leave without quitting").
    virtual void MoveToBackground() = 0;
    virtual std::string PackageName() const = 0;
    // Opens the address in the system's browser; false when it could not be started.
    virtual bool OpenUrl(const std::string& url) = 0;
    // A native dialog with two buttons; `answer` gets true for the ok button.
    virtual void ShowAlert(const std::string& title, const std::string& message, const std::string& okText,
                           const std::string& cancelText, std::function<void(bool ok)> answer) = 0;

    // One picture from the gallery (MIME type "image/*"): `answer` gets the
    // picked file's path, or nothing when the player cancels.
    virtual void PickImage(std::function<void(std::optional<std::string> path)> answer) { answer(std::nullopt); }

    // Delivers the answers that have arrived since the last call. The driver
    // calls it once per frame.
    virtual void Poll() = 0;
};

} // namespace engine
