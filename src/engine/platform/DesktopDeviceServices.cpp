/*
 * Answers an app's device questions on a desktop from overrides, the environment and stored
 * preferences, and keeps alerts and permission requests until they are answered. Those answers go
 * through Post(), which uses the installed poster or else a queue that Poll() drains. Poll() also
 * drives the image picker and collects the ended programs that OpenUrl() started.
 */
#include "engine/platform/DesktopDeviceServices.h"

#include "engine/core/AsciiCase.h"
#include "engine/core/Log.h"
#include "engine/platform/LocaleTag.h"
#include "engine/store/PrefsStore.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace engine {

DesktopDeviceServices::DesktopDeviceServices(PrefsStore* prefs) : prefs_(prefs) {}

// Collects the children that have ended, without waiting for those still running.
DesktopDeviceServices::~DesktopDeviceServices() { ReapChildren(); }

std::string DesktopDeviceServices::LanguageCodeFromLocale(std::string_view locale)
{
    LocaleTag tag = SplitLocaleTag(locale);
    if (tag.language.empty())
        return "en-US";
    // Language "zh" with script "hant" and no region gives "zh-TW", and with another script or
    // none "zh-CN"; "fr" without a region stays "fr".
    std::string region = ToUpperAscii(tag.region);
    // Chinese is told apart by region; a script alone stands for its usual region.
    if (tag.language == "zh" && region.empty())
        region = tag.script == "hant" ? "TW" : "CN";
    return region.empty() ? tag.language : tag.language + "-" + region;
}

std::string DesktopDeviceServices::LanguageCodeFromEnvironment()
{
    // The first variable that is set and not empty decides, in the usual order of precedence for
    // locale settings.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value)
            return LanguageCodeFromLocale(value);
    }
    return LanguageCodeFromLocale("");
}

std::string DesktopDeviceServices::Language() const
{
    return languageOverride_.empty() ? LanguageCodeFromEnvironment() : languageOverride_;
}

void DesktopDeviceServices::SetLanguageOverride(std::string_view locale)
{
    // Stored in the same form that the environment's locale gets; an empty locale removes the
    // override.
    languageOverride_ = locale.empty() ? std::string() : LanguageCodeFromLocale(locale);
}

void DesktopDeviceServices::SetScreenSize(int width, int height)
{
    screenWidth_ = width;
    screenHeight_ = height;
}

DeviceOrientation DesktopDeviceServices::PhysicalOrientation() const
{
    if (physicalOverride_)
        return *physicalOverride_;
    // Equal sides count as portrait.
    return screenWidth_ > screenHeight_ ? DeviceOrientation::LandscapeLeft : DeviceOrientation::Portrait;
}

DeviceOrientation DesktopDeviceServices::ScreenOrientation() const
{
    if (screenOrientation_)
        return *screenOrientation_;
    return screenWidth_ > screenHeight_ ? DeviceOrientation::LandscapeLeft : DeviceOrientation::Portrait;
}

// Asks for a turned window only when the shape disagrees: at 1280x720, Portrait calls turn_(720,
// 1280). A square screen is never turned, and the stored size is left for SetScreenSize() to
// change.
void DesktopDeviceServices::SetScreenOrientation(DeviceOrientation orientation)
{
    screenOrientation_ = orientation;
    bool portrait = orientation == DeviceOrientation::Portrait || orientation == DeviceOrientation::PortraitUpsideDown;
    bool landscape =
        orientation == DeviceOrientation::LandscapeLeft || orientation == DeviceOrientation::LandscapeRight;
    bool wide = screenWidth_ > screenHeight_;
    if (turn_ && ((portrait && wide) || (landscape && screenHeight_ > screenWidth_)))
        turn_(screenHeight_, screenWidth_);
}

PixelRect DesktopDeviceServices::SafeArea() const
{
    return safeArea_ ? *safeArea_ : PixelRect{0, 0, screenWidth_, screenHeight_};
}

// This run's answer comes before the stored one. Stored text other than the two known words counts
// as never asked.
std::optional<bool> DesktopDeviceServices::RememberedPermission() const
{
    if (permissionAnswer_)
        return permissionAnswer_;
    if (prefs_) {
        auto stored = prefs_->Get(kPermissionKey);
        if (stored == "granted")
            return true;
        if (stored == "denied")
            return false;
    }
    return std::nullopt;
}

bool DesktopDeviceServices::HasNotificationPermission() const { return RememberedPermission().value_or(false); }

// A known answer is given at once, inside this call; otherwise the callback waits for the prompt.
void DesktopDeviceServices::RequestNotificationPermission(std::function<void(bool granted)> answer)
{
    if (auto known = RememberedPermission()) {
        if (answer)
            answer(*known);
        return;
    }
    if (answer)
        permissionWaiters_.push_back(std::move(answer));
    // Requests made during a prompt only join the waiters, so one prompt serves them all.
    if (permissionAsking_)
        return;
    permissionAsking_ = true;
    ++permissionPrompts_;
    Log("[Device] asking for the notification permission");
    Post([this] {
        // Read when the posted action runs, so an answer configured after the request still
        // counts.
        bool granted = notificationAnswer_;
        permissionAnswer_ = granted;
        permissionAsking_ = false;
        if (prefs_)
            prefs_->Set(kPermissionKey, granted ? "granted" : "denied");
        // The list is emptied before the calls, so a waiter may ask again; it then gets the answer
        // already recorded above.
        auto waiters = std::move(permissionWaiters_);
        permissionWaiters_.clear();
        for (auto& waiter : waiters)
            waiter(granted);
    });
}

void DesktopDeviceServices::SetSustainedPerformanceMode(bool enabled)
{
    sustainedPerformance_ = enabled;
    Log("[Device] sustained performance mode ", enabled ? "on" : "off");
}

void DesktopDeviceServices::MoveToBackground()
{
    if (backgroundHook_)
        backgroundHook_();
    else
        LogWarning("[Device] MoveToBackground: nothing to move");
}

// True means that the address was recorded and, if an opener is set, that its program started, not
// that it succeeded.
bool DesktopDeviceServices::OpenUrl(const std::string& url)
{
    // A leading '-' would reach the opener as an option.
    if (url.empty() || url.front() == '-') {
        LogWarning("[Device] refused to open \"", url, "\"");
        return false;
    }
    for (char c : url)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            LogWarning("[Device] refused to open an address with control characters");
            return false;
        }
    ReapChildren();
    openedUrls_.push_back(url);
    if (urlOpener_.empty())
        return true;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child gets /dev/null for input and output but keeps the error stream.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // argv needs writable strings, hence the copies. No shell is involved, so the address arrives
    // as one argument.
    std::string program = urlOpener_;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // Searches PATH, and returns the error number instead of setting errno.
    int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        LogWarning("[Device] cannot start ", program, ": ", std::strerror(rc));
        return false;
    }
    children_.push_back(pid);
    return true;
}

void DesktopDeviceServices::ReapChildren()
{
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        // 0 means still running. The pid (ended) and -1 (nothing to wait for) both remove the
        // entry.
        return ::waitpid(pid, &status, WNOHANG) != 0;
    });
}

void DesktopDeviceServices::ShowAlert(const std::string& title, const std::string& message, const std::string& okText,
                                      const std::string& cancelText, std::function<void(bool ok)> answer)
{
    alerts_.push_back({Alert{title, message, okText, cancelText}, std::move(answer)});
    Log("[Device] alert \"", title, "\" waiting for an answer");
    // Only the front alert is shown; later ones wait for AnswerPendingAlert(). The hook gets a
    // copy because it may answer at once, which removes the front entry.
    if (alerts_.size() == 1 && alertHook_) {
        Alert shown = alerts_.front().alert;
        alertHook_(shown);
    }
}

bool DesktopDeviceServices::AnswerPendingAlert(bool ok)
{
    if (alerts_.empty())
        return false;
    // Taken out before the entry is removed. The callback goes through Post(), and the next alert,
    // if there is one, is shown from here.
    auto answer = std::move(alerts_.front().answer);
    alerts_.pop_front();
    if (answer)
        Post([answer = std::move(answer), ok] { answer(ok); });
    if (!alerts_.empty() && alertHook_) {
        Alert next = alerts_.front().alert;
        alertHook_(next);
    }
    return true;
}

void DesktopDeviceServices::Post(Action action)
{
    // The wrapper does nothing once alive_ has gone with this object, so an action still held by
    // the poster cannot reach a destroyed one.
    std::weak_ptr<int> alive = alive_;
    Action guarded = [alive, action = std::move(action)] {
        if (!alive.expired())
            action();
    };
    if (poster_) {
        poster_(std::move(guarded));
        return;
    }
    std::lock_guard lock(queueMutex_);
    queue_.push_back(std::move(guarded));
}

void DesktopDeviceServices::Poll()
{
    ReapChildren();
    imagePicker_.Poll();
    // Swapped out so that the actions run without the lock; one that calls Post() would otherwise
    // deadlock on it.
    std::vector<Action> due;
    {
        std::lock_guard lock(queueMutex_);
        due.swap(queue_);
    }
    // Actions posted while these run wait for the next Poll.
    for (auto& action : due)
        action();
}

} // namespace engine
