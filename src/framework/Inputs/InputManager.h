#pragma once
// Hands the back key to the screens, newest first. Every screen inserts its
// handler at the front when it opens; each frame the key went down, the
// handlers are asked in list order until one takes it. While any busy key is
// held (a full-screen ad, for instance) the back key is ignored.
//
//   InputManager::Get()->AppendKey("loading_interstitial_scene");
//   ...
//   InputManager::Get()->RemoveKey("loading_interstitial_scene");
//
// One instance, on a root object named "Input Manager" that screen changes
// leave alone.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "framework/Inputs/PressBackEventHandler.h"

#include <string>
#include <vector>

namespace Corvane::Inputs {

class InputManager : public engine::Component {
    ENGINE_COMPONENT(InputManager)
public:
    static constexpr const char* kObjectName = "Input Manager";

    // The shared instance, made on first use; null while no engine exists.
    static InputManager* Get();
    // The shared instance when it was made already, else null.
    static InputManager* Existing();

    std::vector<PressBackEventHandler> delegateList;
    std::vector<std::string> busys;

    void InsertAsFirst(const PressBackEventHandler& handler);
    void InsertAsLast(const PressBackEventHandler& handler);
    void Remove(const PressBackEventHandler& handler);
    void Clear() { delegateList.clear(); }
    void AppendKey(const std::string& key);
    void RemoveKey(const std::string& key);
    void ClearKey() { busys.clear(); }

    // Asks the handlers in order until one takes the key; false when none did
    // or a busy key is held.
    bool DispatchBackKey();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

} // namespace Corvane::Inputs
