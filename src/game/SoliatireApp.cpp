#include "game/SoliatireApp.h"

#include "engine/assets/AssetProvider.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/template/TemplateLoader.h"
#include "framework/Audios/AudioManager.h"
#include "game/configs/BuiltInPokerFaces.h"
#include "game/datas/GameData.h"
#include "game/configs/PokerThemeConfig.h"
#include "game/helpers/LooseFiles.h"
#include "game/helpers/SolutionHelper.h"

#include <filesystem>

namespace {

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
        return "Vertical/PlayScene";
    return width / height < 1.5f ? "Horizontal_4_3/PlayScene" : "Horizontal/PlayScene";
}

void SoliatireApp::LoadFaceSet()
{
    if (auto package = engine::Assets::Get().GetText("theme/cardfront/classic.json")) {
        auto set = std::make_shared<PokerThemeConfig>(*package);
        if (set->HasSheet()) {
            PokerThemeConfig::Initialize(set);
            return;
        }
    }
    engine::LogWarning("the shipped card faces could not be read; using the built-in faces");
    PokerThemeConfig::Initialize(BuiltInPokerFaces::Faces());
}

void SoliatireApp::Start() { StartRoutine(Run()); }

engine::Routine SoliatireApp::Run()
{
    Corvane::Audios::AudioManager::GetSound()->SetVolume(GameData::Get()._SettingData.isSound ? 1.0f : 0.0f);
    FindShippedFiles();
    co_await SolutionHelper::Initialize();
    LoadFaceSet();
    engine::Engine& e = GetEngine();
    engine::Vec2 screen = e.ScreenSize();
    std::string name = TableTemplateFor(screen.x, screen.y);
    if (!e.Templates().Instantiate(name) && name != "Vertical/PlayScene")
        e.Templates().Instantiate("Vertical/PlayScene");
}
