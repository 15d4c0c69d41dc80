#include "framework/Inputs/InputManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/input/EventSystem.h"

#include <algorithm>

namespace Corvane::Inputs {
namespace {

engine::Ref<InputManager>& Instance()
{
    static engine::Ref<InputManager> instance;
    return instance;
}

// The back key must be seen in the frame it arrives, and every stepped frame
// runs Update; between keys nothing here needs to wake a sleeping loop.
constexpr float kIdleInterval = 3600;

} // namespace

InputManager* InputManager::Existing()
{
    if (InputManager* live = Instance().Get(); live && !live->gameObject()->IsDestroyed())
        return live;
    return nullptr;
}

InputManager* InputManager::Get()
{
    if (InputManager* live = Existing())
        return live;
    if (!engine::Engine::Exists())
        return nullptr;
    engine::Engine& world = engine::Engine::Get();
    InputManager* found = nullptr;
    if (engine::GameObject* object = world.FindRoot(kObjectName); object && !object->IsDestroyed())
        found = object->GetComponent<InputManager>();
    if (!found)
        found = world.CreateObject(kObjectName)->AddComponent<InputManager>();
    Instance() = found;
    return found;
}

void InputManager::InsertAsFirst(const PressBackEventHandler& handler)
{
    if (handler)
        delegateList.insert(delegateList.begin(), handler);
}

void InputManager::InsertAsLast(const PressBackEventHandler& handler)
{
    if (handler)
        delegateList.push_back(handler);
}

void InputManager::Remove(const PressBackEventHandler& handler)
{
    // Like removing a delegate: the last insertion of it goes.
    auto found = std::find(delegateList.rbegin(), delegateList.rend(), handler);
    if (found != delegateList.rend())
        delegateList.erase(std::next(found).base());
}

void InputManager::AppendKey(const std::string& key)
{
    if (std::find(busys.begin(), busys.end(), key) == busys.end())
        busys.push_back(key);
}

void InputManager::RemoveKey(const std::string& key) { std::erase(busys, key); }

bool InputManager::DispatchBackKey()
{
    if (!busys.empty())
        return false;
    // A handler may close screens and so change the list while it runs.
    auto handlers = delegateList;
    for (auto& handler : handlers) {
        if (std::find(delegateList.begin(), delegateList.end(), handler) == delegateList.end())
            continue;
        if (handler())
            return true;
    }
    return false;
}

void InputManager::Awake()
{
    SetWantsUpdate(true);
    SetUpdateInterval(kIdleInterval);
}

void InputManager::Update()
{
    if (GetEngine().Input().BackKeyWentDownThisFrame())
        DispatchBackKey();
}

void InputManager::OnDestroy()
{
    if (Instance().Get() == this)
        Instance() = nullptr;
}

} // namespace Corvane::Inputs
