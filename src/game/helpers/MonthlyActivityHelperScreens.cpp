// MonthlyActivityHelper's screens: the menu's entry button, the win popup's
// label, the question before a level in play is left, the event screen and
// the loading of event pictures.
#include "game/helpers/MonthlyActivityHelper.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/template/TemplateLoader.h"
#include "engine/tween/TweenOps.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/CorvaneSprites/SpriteExtension.h"
#include "framework/Localization/LocalizationText.h"
#include "framework/ScenesManager/BaseScene.h"
#include "framework/ScenesManager/EmptyEffect.h"
#include "framework/ScenesManager/InnerBandingEmptyScript.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "framework/ScreenOrientations/ScreenOrientationManager.h"
#include "game/ads/MyAdHelper.h"
#include "game/datas/GameData.h"
#include "game/helpers/ButtonSound.h"
#include "game/helpers/DateTicks.h"
#include "game/helpers/GameText.h"
#include "game/helpers/MonthlyScreens.h"
#include "game/helpers/SolitaireHelper.h"

#include <memory>

using Corvane::ScenesManager::BaseScene;
using Corvane::ScenesManager::EmptyEffect;
using Corvane::ScenesManager::InnerBandingEmptyScript;
using Corvane::ScenesManager::MySceneManager;

// Adds the event's button to the menu, but only while the event runs: start_date has been reached
// and the stored event data has not passed its expired_time. Both bounds still count as running,
// since only a later start or an earlier expiry turns the button away.
void MonthlyActivityHelper::StartWithNewGameScene(BaseScene* game_scene)
{
    if (!builder_monthly_config || !game_scene)
        return;
    LogicInitialized();
    const GameData& data = GameData::Get();
    const int64_t now = DateTicks::Now();
    if (builder_monthly_config->start_date > now || !data.monthly_activity_data ||
        data.monthly_activity_data->expired_time < now)
        return;
    // The menu's buttons stand in "Canvas/Panel/body", with a place kept for this one.
    engine::GameObject* layout = game_scene->gameObject()->Find("Canvas/Panel/body");
    if (!layout)
        return;
    engine::GameObject* place = layout->Find("Monthly_Entry");
    auto* orientation = Corvane::ScreenOrientations::ScreenOrientationManager::Get();
    const bool landscape =
        orientation && orientation->corvaneOrientation() == Corvane::ScreenOrientations::CorvaneOrientation::Landscape;
    engine::GameObject* entry = game_scene->GetEngine().Templates().Instantiate(
        landscape ? "Horizontal/monthly_activity_button" : "Vertical/monthly_activity_button", layout);
    if (!entry)
        return;
    entry->SetName("MonthlyActivity_Btn");
    if (place)
        entry->SetSiblingIndex(place->SiblingIndex());
    else
        entry->SetAsLastSibling();
    if (auto* button = entry->GetComponent<engine::Button>())
        button->AddListener([] {
            PlayButtonSound();
            JoinMonthlyScene();
        });
    // Four yoyo legs of half a second, up and down twice, so the text comes to rest at its own
    // scale after two seconds.
    if (engine::GameObject* text = entry->Find("Text"))
        engine::DOScale(text, 1.05f, 0.5f).SetUpdate(true).SetLoops(4, engine::LoopType::Yoyo);
}

void MonthlyActivityHelper::StartWithGameWinPopup(BaseScene* game_win_scene)
{
    if (!game_win_scene)
        return;
    engine::GameObject* label = game_win_scene->gameObject()->Find("Canvas/Layout/NewGame_Btn/Text");
    if (!label)
        return;
    const char* key = GameData::Get().gameType == GameType::Monthly_Game ? "Continue" : "NewGame";
    // A localized label would put its own key back when it is shown again.
    if (auto* localized = label->GetComponent<Corvane::LocalizationText>()) {
        localized->LocalizationKey = key;
        localized->SetText();
    } else if (auto* text = label->GetComponent<engine::Text>()) {
        text->SetText(GameText::Get("Localization.json", key));
    }
}

// Runs action at once unless a monthly level is in play, which means a play_level above 0.
// Otherwise the player is asked first and action runs only from button_sure; cancelling, or a
// popup that does not open, drops it.
void MonthlyActivityHelper::TryNewLevel(bool monthly_inner, std::function<void()> action)
{
    const GameData& data = GameData::Get();
    if (data.gameType != GameType::Monthly_Game || !data.monthly_activity_data ||
        data.monthly_activity_data->play_level <= 0) {
        if (action)
            action();
        return;
    }
    // Makes a new effect for each call and is copied into both listeners, so the popup closes with
    // the same choice it opened with. When monthly_inner is false the scene manager gets a null
    // effect.
    auto effect = [monthly_inner]() -> MySceneManager::Effect {
        return monthly_inner ? std::make_shared<EmptyEffect>() : nullptr;
    };
    BaseScene* popup = MySceneManager::Get().PopupAuto("{0}/monthly_activity_message_scene", effect());
    if (!popup) {
        engine::LogWarning("[Monthly] no message popup; the level in play is kept");
        return;
    }
    engine::GameObject* root = popup->gameObject();
    if (engine::GameObject* cancel = root->Find("main_canvas/layouts/button_cacel"))
        if (auto* button = cancel->GetComponent<engine::Button>())
            button->AddListener([effect] {
                PlayButtonSound();
                MySceneManager::Get().Close(effect());
            });
    if (engine::GameObject* sure = root->Find("main_canvas/layouts/button_sure"))
        if (auto* button = sure->GetComponent<engine::Button>())
            button->AddListener([effect, action] {
                PlayButtonSound();
                // Close names no scene, so it comes before action, which may open one of its own.
                MySceneManager::Get().Close(effect());
                if (action)
                    action();
            });
}

// Opens the event screen and hands action on to its routine. If the screen cannot be opened, the
// banner is brought back and action runs right here, so the caller still goes on. Without a config
// the call does nothing.
void MonthlyActivityHelper::JoinMonthlyScene(std::function<void()> action)
{
    if (!builder_monthly_config)
        return;
    LogicInitialized();
    MyAdHelper::DestroyBanner();
    BaseScene* screen = MySceneManager::Get().PopupAuto("{0}/monthly_activity_scene");
    if (!screen) {
        MyAdHelper::RecoverBanner();
        if (action)
            action();
        return;
    }
    screen->IsLockScene = true;
    screen->StartRoutine(MonthlyScreens::OpenEventScreen(screen, std::move(action)));
}

// Loads the picture at root_path into image, in a routine on host. loaded runs only once the
// sprite is set: an image destroyed meanwhile, a download without bytes or bytes that do not
// decode end the routine without it. The InnerBandingEmptyScript on the image's object holds the
// call that takes the picture off again.
void MonthlyActivityHelper::BandningWithPath(engine::Component* host, engine::Image* image,
                                             const std::string& root_path, std::function<void()> loaded)
{
    if (!host || !image)
        return;
    auto* keeper = image->gameObject()->GetComponent<InnerBandingEmptyScript>();
    if (!keeper)
        keeper = image->gameObject()->AddComponent<InnerBandingEmptyScript>();
    // An image may be loaded into more than once. The earlier picture is taken off before the new
    // load starts, and the field is emptied before the call runs, so the same release cannot run
    // twice.
    if (keeper->destroy_call) {
        auto release = std::move(keeper->destroy_call);
        keeper->destroy_call = nullptr;
        release();
    }
    engine::Ref<engine::Image> target(image);
    // The lambda captures nothing: it is a temporary that is gone after this statement, while the
    // routine runs on. Its parameters are kept in the coroutine's own frame and last as long as
    // the routine does.
    host->StartRoutine(
        [](engine::Ref<engine::Image> target, std::string path, std::function<void()> loaded) -> engine::Routine {
            co_await engine::NextFrame();
            SolitaireHelper::DownloadConfig config;
            co_await SolitaireHelper::LoadingBundleWithAzure(path, config);
            // Asked again after the waits, since the image may have been destroyed during the
            // download.
            engine::Image* image = target.Get();
            if (!image || !config.download_bytes)
                co_return;
            auto sprite = Corvane::CorvaneSprites::SpriteExtension::ToSprite(
                Corvane::CorvaneSprites::SpriteExtension::ToTextureWithEmpty(*config.download_bytes));
            config.Dispose();
            if (!sprite) {
                engine::LogWarning("[Monthly] ", path, " does not decode; its picture stays empty");
                co_return;
            }
            // Named by its file, so a dump of the screen tells which picture shows.
            sprite->name = path;
            image->SetSprite(sprite);
            if (loaded)
                loaded();
            // Set only after a sprite is in place, so there is something to take off. It holds a
            // Ref, because it may run when the image is already gone.
            if (auto* keeper = image->gameObject()->GetComponent<InnerBandingEmptyScript>())
                keeper->destroy_call = [target] {
                    if (engine::Image* shown = target.Get())
                        shown->SetSprite(nullptr);
                };
        }(target, root_path, std::move(loaded)));
}

// Gives reward_image the sprite that clone_image shows. If there is none yet, a routine on
// reward_image waits for it, so a view may be opened before its source picture has loaded.
void MonthlyActivityHelper::BanddingWithImage(engine::Image* reward_image, engine::Image* clone_image)
{
    if (!reward_image || !clone_image)
        return;
    if (clone_image->GetSprite()) {
        reward_image->SetSprite(clone_image->GetSprite());
        return;
    }
    engine::Ref<engine::Image> from(clone_image), to(reward_image);
    reward_image->StartRoutine([](engine::Ref<engine::Image> from, engine::Ref<engine::Image> to) -> engine::Routine {
        // By reference: g++ 12 destroys the captures of a lambda made inside a co_await expression twice.
        co_await engine::WaitUntil([&from] { return !from.Get() || from->GetSprite() != nullptr; });
        // The wait also ends when the source is destroyed, as it would otherwise go on for good;
        // hence both Refs are tested again.
        if (from.Get() && to.Get())
            to->SetSprite(from->GetSprite());
    }(from, to));
}
