#pragma once
// The developer console: a frame-rate readout, a viewer of the app's log
// messages with a level and a text filter, and a panel of test actions. Only a
// development build has it; nothing of the game opens it; the build's own
// switch (--debug-console, F12) calls Initialized.
//
//   DebugHelper* console = DebugHelper::Initialized();  // built from "DebugerCanvas"
//
// One class over two files: DebugHelper.cpp (readout, log capture, list and
// detail views) and DebugHelperSettings.cpp (the settings view's controls).
#include "debug/DebugLogs.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

#include <array>
#include <ctime>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Text;
} // namespace engine
class DebugInputField;

class DebugHelper : public engine::Component {
    ENGINE_COMPONENT(DebugHelper)
public:
    static constexpr const char* kTemplate = "DebugerCanvas";
    // Enough to scroll back through a few minutes of a busy run; a flood
    // costs the oldest, never memory or frames.
    static constexpr size_t kMaxLogs = 1000;
    static constexpr float kFrameRateSeconds = 0.5f;
    static constexpr double kRobotSeconds = 5;
    // The text filters of "DefaultLogTypeButton", in turn; the first is none.
    static constexpr std::array<const char*, 7> kDefaultLogTypes = {
        "", "[Analytics][LogEvent]", "[Analytics]", "[RemoteConfig]", "[Assetbundle]", "[Ads]", "[广告]"};

    // The console there is, made from its template on the first call.
    static DebugHelper* Initialized();
    // Starts keeping the app's messages for a console opened later (once, at start).
    static void StartCapture();
    static DebugHelper* Get() { return instance_.Get(); }

    DebugLogs logs{kMaxLogs};
    int frameCount = 0;
    float frameTime = 0;
    // Level 0: all; 1: errors, warnings and exceptions; 2: errors and exceptions.
    int logType = 1;
    std::string logFilter;
    bool robotPlayer = false;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Log view
    void SetLogType(int level);
    void NextLogType();
    void NextDefaultLogType();
    void SetLogFilter(std::string text);
    void ClearLogs();
    void RefreshLogView();
    // "<12:03:04>:<color=red>text</color>"
    static std::string RowText(const DebugInfo& info);
    static const char* ColorOf(engine::LogKind type);
    void OpenDetail(int row);
    void CloseDetail();
    void CopyDetail();

    // Settings view (DebugHelperSettings.cpp)
    void SetRobotPlayer(bool on);
    // The app's language for the rest of the run; every localized text on screen follows.
    static void SwitchLanguage(const std::string& languageName);

private:
    struct Captured {
        engine::LogKind type;
        std::string message;
        std::time_t now;
    };
    struct Inbox {
        std::mutex mutex;
        std::deque<Captured> messages;
    };

    void BindLogView();
    void DrainInbox();
    void UpdateFrameRate();
    void BindSettings();
    void BindGroups();
    void BindField(const char* path, std::function<bool(const std::string&)> apply);
    void UpdateSystemTime();
    engine::Routine RobotPlayer();
    engine::GameObject* Child(const char* path) const;
    void OnClick(const char* path, std::function<void()> action);
    void SetLabel(const char* path, const std::string& text);

    static Inbox& CapturedMessages();

    static inline engine::Ref<DebugHelper> instance_;
    bool listDirty_ = true;
    size_t defaultLogType_ = 0;
    std::vector<DebugInfo> rows_;
    std::optional<DebugInfo> detail_;
    double systemTimeShown_ = -1;
    engine::RoutineHandle robot_;
};
