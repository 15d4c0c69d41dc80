/*
 * Offers a rewarded video and pays out from the ad's callback. StartMagicVideo keeps the action
 * and wires both buttons; the first answer sets answered_, which blocks both handlers from then
 * on.
 */
#include "game/scenes/MagicVideoScene.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "framework/ScenesManager/SlideEffect.h"
#include "game/ads/MyAdHelper.h"
#include "game/datas/GameData.h"
#include "game/helpers/ButtonSound.h"

#include <memory>

using Corvane::ScenesManager::MySceneManager;
using Corvane::ScenesManager::SlideEffect;

void MagicVideoScene::StartMagicVideo(std::function<void()> action)
{
    action_ = std::move(action);
    // A button missing from the layout is skipped. Each call adds listeners, so call this once per
    // popup.
    auto bind = [this](const char* path, void (MagicVideoScene::*handler)()) {
        engine::GameObject* object = gameObject()->Find(path);
        if (auto* button = object ? object->GetComponent<engine::Button>() : nullptr)
            button->AddListener([this, handler] { (this->*handler)(); });
    };
    bind("Canvas/Layout/button_cancel", &MagicVideoScene::Cancel);
    bind("Canvas/Layout/button_watch", &MagicVideoScene::Watch);
}

void MagicVideoScene::Cancel()
{
    if (std::exchange(answered_, true))
        return;
    PlayButtonSound();
    MySceneManager::Get().Close(std::make_shared<SlideEffect>());
}

void MagicVideoScene::Watch()
{
    if (std::exchange(answered_, true))
        return;
    MySceneManager::Get().Close(std::make_shared<SlideEffect>());
    // The action is copied and this is not captured, because the popup is already closing when the
    // ad reports back. The boosters are added before the action spends one.
    MyAdHelper::ShowRewardedVideoAd([action = action_](bool earned) {
        if (!earned)
            return;
        GameData::Get().booster_magic += 2;
        if (action)
            action();
    });
}
