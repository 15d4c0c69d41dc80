#pragma once
// A headless engine with the framework's components, the test templates of
// data/templates ("Nav/Table", "Nav/PopupA", "Nav/PopupB", "{Vertical,
// Horizontal}/NavPopup") over the real content (for "SceneBackground"), and
// a fresh screen stack.
#include "engine/assets/AssetProvider.h"
#include "engine/assets/Assets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/RegisterEngineComponents.h"
#include "engine/core/Services.h"
#include "engine/input/EventSystem.h"
#include "engine/template/TemplateContext.h"
#include "engine/template/TemplateLoader.h"
#include "framework/RegisterFrameworkComponents.h"
#include "framework/ScenesManager/BaseScene.h"
#include "framework/ScenesManager/MySceneManager.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// A screen that writes down what the stack tells it. "keepsBackKey" makes it
// answer the back key itself, as the table does, instead of closing.
class RecordingScene : public Corvane::ScenesManager::BaseScene {
    ENGINE_COMPONENT(RecordingScene)
public:
    bool keepsBackKey = false;
    std::vector<bool> pauses;
    int backPresses = 0;
    int starts = 0;
    // The screens that heard the back key, by object name, oldest first; it
    // outlives the screens, which go once closed.
    static inline std::vector<std::string> backLog;

    void Load(engine::TemplateContext& c) override { keepsBackKey = c.Bool("keepsBackKey", keepsBackKey); }
    bool BaseBackPress() override
    {
        ++backPresses;
        backLog.push_back(gameObject()->Name());
        return keepsBackKey ? true : BaseScene::BaseBackPress();
    }
    void BaseStart() override { ++starts; }
    void OnPause(bool pause) override { pauses.push_back(pause); }
};

class SceneStackFixture : public ::testing::Test {
protected:
    SceneStackFixture()
    {
        engine::RegisterEngineComponents();
        Corvane::RegisterFrameworkComponents();
        ENGINE_REGISTER_AS(RecordingScene, "RecordingScene");
        services.assets = &assets;
        RecordingScene::backLog.clear();
        engine::Assets::Get().Clear();
        Corvane::ScenesManager::MySceneManager::ResetInstance();
    }
    ~SceneStackFixture() override { Corvane::ScenesManager::MySceneManager::ResetInstance(); }

    Corvane::ScenesManager::MySceneManager& Scenes() { return Corvane::ScenesManager::MySceneManager::Get(); }

    void Frames(int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            engine.Step(1.0 / 60);
            engine.EndFrame();
        }
    }
    void PressBack()
    {
        engine.Input().BackKey();
        Frames();
    }
    // A tap at a screen point (pixels, y down).
    void Tap(engine::Vec2 at)
    {
        engine.Input().PointerDown(1, at);
        Frames();
        engine.Input().PointerUp(1, at);
        Frames();
    }

    static RecordingScene* Recording(Corvane::ScenesManager::BaseScene* scene)
    {
        return dynamic_cast<RecordingScene*>(scene);
    }

    engine::DirectoryAssetProvider assets{{FRAMEWORK_TEST_DATA_DIR, SOLITAIRE_SOURCE_DIR "/content"}};
    engine::Services services;
    engine::ServicesScope scope{services};
    engine::Engine engine;
};
