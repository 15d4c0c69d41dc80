#pragma once
// Short messages that appear for a moment over everything.
//
//   MemoryStringExtensions::showAsToast(LocalizationHelper::GetText("reward_video_no_ready"),
//                                       "toast_message_ui");
//
// The toast is the template's root object: its first image grows from a
// line, stays 1.7 s and folds away together with its first text, 2.2 s in
// all on real time (a popup's time scale of 0 does not hold it). A message
// already on screen is not shown a second time.
#include <string>
#include <string_view>

namespace engine {
class GameObject;
}

namespace Corvane::Extensions {

class MemoryStringExtensions {
public:
    static constexpr float kGrowSeconds = 0.2f;
    static constexpr float kHoldSeconds = 1.7f;
    static constexpr float kFoldSeconds = 0.2f;
    static constexpr float kTextFoldDelay = 0.1f;

    // The new toast, or null when the message is on screen already or the template is missing.
    static engine::GameObject* showAsToast(std::string_view message, std::string_view templateName);
    static bool IsOnScreen(std::string_view message);
};

} // namespace Corvane::Extensions
