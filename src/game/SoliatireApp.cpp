#include "game/SoliatireApp.h"

#include "engine/assets/AssetProvider.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/template/TemplateLoader.h"
#include "engine/ui/Canvas.h"
#include "framework/Audios/AudioManager.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "game/configs/BuiltInPokerFaces.h"
#include "game/datas/GameData.h"
#include "game/configs/PokerThemeConfig.h"
#include "game/helpers/LooseFiles.h"
#include "game/helpers/SolutionHelper.h"
#include "game/scenes/GameControl.h"

#include <filesystem>

namespace {

constexpr const char* kPortraitTable = "Vertical/PlayScene";

// The first content folder that ships loose files.
void FindShippedFiles()
{
    auto* provider = dynamic_cast<engine::DirectoryAssetProvider*>(engine::Current().assets);
    if (!provider)
        return;
    for (auto& root : provider->Roots()) {
        std::error_code error;
        if (std::filesystem::is_directory(root / "files", error)) {
            LooseFiles::SetShippedRoot(root / "files");
            return;
        }
    }
    engine::LogWarning("no shipped loose files found; deals are shuffled at random");
}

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
    Corvane::Audios::AudioManager::GetSound()->SetVolume(GameData::Get()._SettingData.isSound ? 1.0f : 0.0f);
    FindShippedFiles();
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
