#pragma once
// The real table screen, started by the app's own start-up object on the
// built content, in frame steps of 1/60 s; a software renderer draws when asked.
#include "engine/assets/AssetProvider.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Services.h"
#include "engine/platform/DeviceClock.h"
#include "engine/render/SdlRenderer.h"
#include "engine/store/SqlitePrefsStore.h"
#include "engine/template/TemplateLoader.h"
#include "framework/RegisterFrameworkComponents.h"
#include "game/RegisterGameComponents.h"
#include "game/SoliatireApp.h"
#include "game/datas/GameData.h"
#include "game/scenes/GameControl.h"

#include <filesystem>
#include <memory>

struct BenchTable {
    engine::DirectoryAssetProvider assets{{SOLITAIRE_BINARY_DIR "/content", SOLITAIRE_SOURCE_DIR "/content"}};
    std::filesystem::path dir;
    std::unique_ptr<engine::SqlitePrefsStore> prefs;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::NullAudioDevice> audio;
    engine::DeviceClock clock;
    engine::Services services;
    std::unique_ptr<engine::ServicesScope> scope;
    GameControl* table = nullptr;
    std::unique_ptr<engine::SdlRenderer> renderer;

    explicit BenchTable(const char* folder, engine::Vec2 screen = {1080, 1920})
        : dir(std::filesystem::temp_directory_path() / folder)
    {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "files");
        prefs = std::make_unique<engine::SqlitePrefsStore>(dir / "prefs.sqlite3");
        services.prefs = prefs.get();
        services.assets = &assets;
        services.clock = &clock;
        services.dataDir = dir;
        services.persistentDataPath = dir / "files";
        // The packaged files as the app ships them: deal tables, theme catalogue and pictures.
        services.streamingAssetsPath = SOLITAIRE_BINARY_DIR "/content/files";
        scope = std::make_unique<engine::ServicesScope>(services);
        engine = std::make_unique<engine::Engine>();
        audio = std::make_unique<engine::NullAudioDevice>([this] { return engine->Time().unscaledTime; });
        services.audio = audio.get();
        engine->SetScreenSize(screen);
        Corvane::RegisterFrameworkComponents();
        RegisterGameComponents();
        engine->CreateObject("boot")->AddComponent<SoliatireApp>();
        while (!GameControl::Get() || GameData::Get().gameState != GameState::Ready)
            Frame();
        table = GameControl::Get();
    }
    // A window of another size: the canvases fit again, the next drawing is at that size.
    void SetScreen(engine::Vec2 screen)
    {
        if (engine->ScreenSize() == screen)
            return;
        engine->SetScreenSize(screen);
        if (renderer)
            renderer->Resize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        Frame();
    }
    // A frame as the app runs it: drawn only when something changed; true when drawn.
    bool AppFrame()
    {
        engine->Step(1.0 / 60);
        bool draw = engine->NeedsRedraw();
        if (draw)
            engine->Render(Renderer());
        engine->EndFrame();
        return draw;
    }
    engine::SdlRenderer& Renderer()
    {
        if (!renderer)
            renderer = engine::SdlRenderer::Headless(static_cast<int>(engine->ScreenSize().x),
                                                     static_cast<int>(engine->ScreenSize().y));
        return *renderer;
    }
    void Frame(bool draw = false)
    {
        engine->Step(1.0 / 60);
        if (draw)
            engine->Render(Renderer());
        engine->EndFrame();
    }
};

// One table for every benchmark of the run: the game's records and screens are single instances.
inline BenchTable& SharedTable()
{
    static BenchTable table("solitaire-bench-table");
    return table;
}
