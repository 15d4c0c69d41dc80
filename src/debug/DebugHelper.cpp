/*
 * Collects the app's log messages and shows them in a filtered list with a detail panel, next to a
 * frame-rate readout. Messages from any thread land in a process-wide inbox guarded by a mutex;
 * Update moves them into logs on the main thread. The buttons and filters mostly just change state
 * and set listDirty_, and the next Update with the list visible redraws it. RefreshLogView copies
 * the records on display into rows_, and OpenDetail uses the clicked slot as an index into that
 * copy.
 */
#include "debug/DebugHelper.h"

#include "debug/DebugInputField.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Clipboard.h"
#include "engine/template/TemplateLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <cmath>

// An existing console is shown again rather than built twice. Returns null when the template can't
// be built or has no DebugHelper on its root; instance_ itself is set in Awake, not here.
DebugHelper* DebugHelper::Initialized()
{
    if (DebugHelper* console = instance_.Get()) {
        console->gameObject()->SetActive(true);
        return console;
    }
    engine::GameObject* root = engine::Engine::Get().Templates().Instantiate(kTemplate);
    if (!root)
        return nullptr;
    auto* console = root->GetComponent<DebugHelper>();
    if (!console)
        engine::LogError("[Debug] the template ", kTemplate, " has no DebugHelper");
    return console;
}

// The inbox is allocated and never deleted, because a static object would be destroyed at exit
// while other threads might still be logging into it.
DebugHelper::Inbox& DebugHelper::CapturedMessages()
{
    // Lives as long as the process, as the listener that fills it does.
    static Inbox* inbox = new Inbox;
    return *inbox;
}

// Both DebugConsole::Install and Awake call this. Without the flag a second listener would be
// added and each message stored twice. The flag is a plain bool, so calls belong on one thread.
void DebugHelper::StartCapture()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    // Messages come from any thread; the kept list is touched on the main thread only.
    engine::AddLogListener([](engine::LogKind type, const std::string& message) {
        Inbox& box = CapturedMessages();
        std::lock_guard lock(box.mutex);
        // The time is taken when the message is logged, not when a console drains it, which may be
        // much later. With no console draining, the 1001st message pushes out the oldest.
        box.messages.push_back({type, message, std::time(nullptr)});
        if (box.messages.size() > kMaxLogs)
            box.messages.pop_front();
    });
}

void DebugHelper::Awake()
{
    instance_ = this;
    // The readout counts every frame, so the console keeps the loop awake.
    SetWantsUpdate(true);
    StartCapture();
    BindLogView();
    BindSettings();
}

// Clears the reference only if it still points here, so destroying an older console leaves a newer
// one reachable.
void DebugHelper::OnDestroy()
{
    if (instance_.Get() == this)
        instance_ = nullptr;
}

// The inbox is drained before the redraw, so messages that have arrived by then show up in the
// same frame.
void DebugHelper::Update()
{
    UpdateFrameRate();
    DrainInbox();
    // A hidden list costs nothing, whatever the log does meanwhile.
    if (listDirty_ && Child("DebugView") && Child("DebugView")->ActiveSelf())
        RefreshLogView();
    UpdateSystemTime();
}

// Averages over at least half a second of unscaled time, so slowing or pausing the game's clock
// doesn't distort it. The result is rounded up: 30 frames in 0.51 s are 58.8, shown as 59. The
// early return also keeps the divisor above zero.
void DebugHelper::UpdateFrameRate()
{
    ++frameCount;
    frameTime += GetEngine().Time().unscaledDeltaTime;
    if (frameTime < kFrameRateSeconds)
        return;
    SetLabel("render_rate_label/Text", "FPS: " + std::to_string(static_cast<int>(std::ceil(frameCount / frameTime))));
    frameCount = 0;
    frameTime = 0;
}

// Swapping the queue out keeps the lock short, so logging threads never wait while records are
// added. The |= calls Add for every message even once the flag is set, where a short-circuiting ||
// would drop the rest.
void DebugHelper::DrainInbox()
{
    std::deque<Captured> messages;
    {
        Inbox& inbox = CapturedMessages();
        std::lock_guard lock(inbox.mutex);
        messages.swap(inbox.messages);
    }
    // The platform gives no stack traces; the field stays empty.
    for (Captured& message : messages)
        listDirty_ |= logs.Add(message.type, message.message, "", message.now);
}

engine::GameObject* DebugHelper::Child(const char* path) const { return gameObject()->Find(path); }

// A missing button costs a warning and that one action; the remaining bindings still go ahead.
void DebugHelper::OnClick(const char* path, std::function<void()> action)
{
    engine::GameObject* target = Child(path);
    auto* button = target ? target->GetComponent<engine::Button>() : nullptr;
    if (!button) {
        engine::LogWarning("[Debug] no button ", path);
        return;
    }
    button->AddListener(std::move(action));
}

void DebugHelper::SetLabel(const char* path, const std::string& text)
{
    if (engine::GameObject* target = Child(path))
        if (auto* label = target->GetComponent<engine::Text>())
            label->SetText(text);
}

void DebugHelper::BindLogView()
{
    OnClick("DebugButton", [this] {
        engine::GameObject* view = Child("DebugView");
        view->SetActive(!view->ActiveSelf());
        listDirty_ = true;
    });
    OnClick("DebugView/layouts/LogTypeButton", [this] { NextLogType(); });
    OnClick("DebugView/layouts/DefaultLogTypeButton", [this] { NextDefaultLogType(); });
    OnClick("DebugView/layouts/ClearButton", [this] { ClearLogs(); });
    if (engine::GameObject* filter = Child("DebugView/layouts/LogFilterButton"))
        if (auto* field = filter->GetComponent<DebugInputField>())
            field->onEndEdit = [this](const std::string& text) { SetLogFilter(text); };
    // Each button captures its child position i, which matches the index in rows_ because
    // RefreshLogView fills slot n from rows_[n]. Children without a button still count.
    engine::GameObject* list = Child("DebugView/list");
    for (size_t i = 0; list && i < list->Children().size(); ++i) {
        auto* button = list->Children()[i]->GetComponent<engine::Button>();
        if (button)
            button->AddListener([this, i] { OpenDetail(static_cast<int>(i)); });
    }
    OnClick("LogDetailView/BackButton", [this] { CloseDetail(); });
    OnClick("LogDetailView/CopyButton", [this] { CopyDetail(); });
    // Sets the same level again to bring the button's label in line with it.
    SetLogType(logType);
}

void DebugHelper::SetLogType(int level)
{
    logType = level;
    SetLabel("DebugView/layouts/LogTypeButton/Text", "Level " + std::to_string(level));
    listDirty_ = true;
}

void DebugHelper::NextLogType()
{
    // The choices in turn: 1, 2, 0.
    SetLogType(logType == 1 ? 2 : logType == 2 ? 0 : 1);
}

// Steps through the tags and wraps from index 6 back to 0, the empty tag, which removes the
// filter. The filter is set directly and the input field is then updated to show the same text.
void DebugHelper::NextDefaultLogType()
{
    defaultLogType_ = (defaultLogType_ + 1) % kDefaultLogTypes.size();
    std::string tag = kDefaultLogTypes[defaultLogType_];
    SetLabel("DebugView/layouts/DefaultLogTypeButton/Text", tag.empty() ? "Tag: none" : tag);
    SetLogFilter(tag);
    if (engine::GameObject* filter = Child("DebugView/layouts/LogFilterButton"))
        if (auto* field = filter->GetComponent<DebugInputField>())
            field->SetText(tag);
}

void DebugHelper::SetLogFilter(std::string text)
{
    logFilter = std::move(text);
    listDirty_ = true;
}

// Messages still waiting in the inbox are not cleared and appear after the next drain. An open
// detail panel keeps its own copy.
void DebugHelper::ClearLogs()
{
    logs.Clear();
    listDirty_ = true;
}

const char* DebugHelper::ColorOf(engine::LogKind type)
{
    switch (type) {
    case engine::LogKind::Error:
    case engine::LogKind::Exception:
        return "red";
    case engine::LogKind::Warning:
        return "yellow";
    case engine::LogKind::Assertion:
    case engine::LogKind::Message:
        return "white";
    }
    // Reached only for a value outside the kinds listed above.
    return "white";
}

namespace {

// Local time; eight characters and the terminator fit in the buffer.
std::string ShortTime(std::time_t when)
{
    std::tm local{};
    localtime_r(&when, &local);
    char out[16];
    std::strftime(out, sizeof out, "%H:%M:%S", &local);
    return out;
}

} // namespace

std::string DebugHelper::RowText(const DebugInfo& info)
{
    return "<" + ShortTime(info.now) + ">:<color=" + ColorOf(info.type) + ">" + info.condition + "</color>";
}

// With 25 matches and 10 slots, first is 15, so records 15 to 24 fill the slots from the top;
// unused slots are hidden. Records are copied because the pointers from Filter lead into logs,
// which later messages and ClearLogs change.
void DebugHelper::RefreshLogView()
{
    listDirty_ = false;
    engine::GameObject* list = Child("DebugView/list");
    if (!list)
        return;
    std::vector<const DebugInfo*> shown = logs.Filter(logType, logFilter);
    const size_t slots = list->Children().size();
    // The newest records, oldest of them at the top.
    size_t first = shown.size() > slots ? shown.size() - slots : 0;
    rows_.clear();
    for (size_t i = first; i < shown.size(); ++i)
        rows_.push_back(*shown[i]);
    for (size_t slot = 0; slot < slots; ++slot) {
        engine::GameObject* row = list->Children()[slot].get();
        row->SetActive(slot < rows_.size());
        if (slot < rows_.size())
            if (auto* label = row->GetComponentInChildren<engine::Text>(true))
                label->SetText(RowText(rows_[slot]));
    }
}

// Rows outside rows_ are ignored. The record is copied so that the panel and CopyDetail keep it
// when the list is redrawn.
void DebugHelper::OpenDetail(int row)
{
    if (row < 0 || static_cast<size_t>(row) >= rows_.size())
        return;
    detail_ = rows_[static_cast<size_t>(row)];
    SetLabel("LogDetailView/time", ShortTime(detail_->now));
    SetLabel("LogDetailView/text",
             std::string("<color=") + ColorOf(detail_->type) + ">" + detail_->condition + "</color>");
    SetLabel("LogDetailView/stack", detail_->stackTrace);
    Child("LogDetailView")->SetActive(true);
}

// Dropping the record also turns CopyDetail into a no-op until another row is opened.
void DebugHelper::CloseDetail()
{
    detail_.reset();
    Child("LogDetailView")->SetActive(false);
}

// Copies the bare message, without the colour tags or the time.
void DebugHelper::CopyDetail()
{
    if (detail_)
        engine::Clipboard::SetText(detail_->condition);
}
