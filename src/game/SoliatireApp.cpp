#include "game/SoliatireApp.h"

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/template/TemplateLoader.h"
#include "engine/ui/Canvas.h"
#include "framework/Audios/AudioManager.h"
#include "framework/Helpers/StreamAssetHelper.h"
#include "framework/Loaders/LoaderHelper.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "game/configs/BuiltInPokerFaces.h"
#include "game/datas/GameData.h"
#include "game/configs/PokerThemeConfig.h"
#include "game/helpers/DirtHelper.h"
#include "game/helpers/SolutionHelper.h"
#include "game/scenes/GameControl.h"

#include <chrono>
#include <cmath>

namespace {

constexpr const char* kPortraitTable = "Vertical/PlayScene";
constexpr const char* kThemeBundle = "classic.assetbundle";

} // namespace

std::string SoliatireApp::TableTemplateFor(float width, float height)
{
    if (height >= width)
        return kPortraitTable;
    return width / height < 1.5f ? "Horizontal_4_3/PlayScene" : "Horizontal/PlayScene";
}

void SoliatireApp::LoadFaceSet()
{
    if (auto package = engine::Assets::Get().GetText("files/theme/cardfront/classic.json")) {
        auto set = std::make_shared<PokerThemeConfig>(*package);
        if (set->HasSheet()) {
            PokerThemeConfig::Initialize(set);
            return;
        }
    }
    engine::LogWarning("the shipped card faces could not be read; using the built-in faces");
    PokerThemeConfig::Initialize(BuiltInPokerFaces::Faces());
}

void SoliatireApp::Awake()
{
    // A drawing layer of its own follows the window, so a change of shape
    // reaches this object as a size change instead of being polled for.
    if (!gameObject()->GetComponent<engine::Canvas>())
        gameObject()->AddComponent<engine::Canvas>();
}

void SoliatireApp::Start() { StartRoutine(Run()); }

engine::Routine SoliatireApp::Run()
{
    using Corvane::Loaders::LoaderHelper;
    auto opening = std::chrono::steady_clock::now();
    co_await Corvane::Helpers::StreamAssetHelper::Initialize();
    co_await LoaderHelper::LoadingBundle("local.assetbundle");
    co_await LoaderHelper::LoadingBundle("common.assetbundle");
    DirtHelper::StartTheme(kThemeBundle);
    co_await LoaderHelper::LoadingBundle(kThemeBundle);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - opening).count();
    engine::Log("[Assetbundle] start-up bundles open after ", std::round(ms * 10) / 10, " ms");

    Corvane::Audios::AudioManager::GetSound()->SetVolume(GameData::Get()._SettingData.isSound ? 1.0f : 0.0f);
    co_await SolutionHelper::Initialize();
    LoadFaceSet();
    UpdateOrientation();
}

void SoliatireApp::OnRectTransformDimensionsChange()
{
    if (tableTemplate_.empty())
        return; // start-up opens the table for the shape it finds then
    engine::Engine& e = GetEngine();
    engine::Vec2 screen = e.ScreenSize();
    if (!switchPending_ && TableTemplateFor(screen.x, screen.y) == tableTemplate_)
        return;
    lastResize_ = e.Time().unscaledTime;
    if (switchPending_)
        return;
    switchPending_ = true;
    StartRoutine(SwitchWhenSettled());
}

engine::Routine SoliatireApp::SwitchWhenSettled()
{
    while (GetEngine().Time().unscaledTime - lastResize_ < kResizeSettleSeconds)
        co_await engine::WaitForSecondsRealtime(kResizeSettleSeconds);
    switchPending_ = false;
    UpdateOrientation();
}

void SoliatireApp::UpdateOrientation()
{
    engine::Engine& e = GetEngine();
    engine::Vec2 screen = e.ScreenSize();
    std::string name = TableTemplateFor(screen.x, screen.y);
    engine::GameObject* old = table_.Get();
    if (old && name == tableTemplate_)
        return;
    if (old)
        if (auto* table = old->GetComponent<GameControl>())
            table->Save_game();
    // The stack closes the old screen at once (hidden, its flights stopped),
    // so nothing of it runs after its game was saved.
    auto open = [](std::string_view table) -> engine::GameObject* {
        auto* scene = Corvane::ScenesManager::MySceneManager::Get().Navigation(table);
        return scene ? scene->gameObject() : nullptr;
    };
    engine::GameObject* opened = open(name);
    if (!opened && name != kPortraitTable)
        opened = open(kPortraitTable);
    table_ = opened;
    tableTemplate_ = name;
    engine::Log("table screen ", name, opened ? "" : " could not be opened");
}
