#pragma once
// The real screens on the source content, in an engine of their own: frames
// of 1/60 s, drawn into a renderer that keeps nothing (so the engine knows
// the frame was drawn), the desktop device, and the screen stack emptied
// before and after.
#include "GameTestSupport.h"

#include "engine/assets/AssetProvider.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/RegisterEngineComponents.h"
#include "engine/platform/DesktopDeviceServices.h"
#include "engine/render/Renderer.h"
#include "framework/RegisterFrameworkComponents.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "game/RegisterGameComponents.h"
#include "game/configs/BuiltInPokerFaces.h"
#include "game/configs/PokerThemeConfig.h"
#include "game/helpers/GameHelper.h"

class NullRenderer : public engine::Renderer {
public:
    engine::Vec2 OutputSize() const override { return {0, 0}; }
    void Begin(engine::Color) override {}
    void DrawTriangles(const engine::Texture*, const engine::Vertex*, int, const int*, int) override {}
    void SetClip(std::optional<engine::Rect>) override {}
    void End() override {}
    bool ReadPixels(int&, int&, std::vector<uint8_t>&) override { return false; }
};

class TableScreenTest : public GameServicesTest {
protected:
    TableScreenTest()
    {
        services.assets = &assets;
        services.device = &device;
        engine::Assets::Get().Clear();
        engine::RegisterEngineComponents();
        Corvane::RegisterFrameworkComponents();
        RegisterGameComponents();
        PokerThemeConfig::Initialize(BuiltInPokerFaces::Faces());
        Corvane::ScenesManager::MySceneManager::ResetInstance();
        engine.SetScreenSize({1080, 1920});
        // The help pages after the first deal would cover the table these tests use.
        GameHelper::is_tip_help_part = true;
    }
    ~TableScreenTest() override
    {
        Corvane::ScenesManager::MySceneManager::ResetInstance();
        GameHelper::is_tip_help_part = false;
    }

    // Frames as the app runs them: drawn when something changed.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            device.Poll();
            engine.Step(1.0 / 60);
            if (engine.NeedsRedraw())
                engine.Render(renderer);
            engine.EndFrame();
        }
    }

    engine::DirectoryAssetProvider assets{{SOLITAIRE_SOURCE_DIR "/content"}};
    engine::DesktopDeviceServices device;
    engine::Engine engine;
    NullRenderer renderer;
};
