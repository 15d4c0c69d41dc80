/*
 * Fills a picker tile with its thumbnail and passes taps to the owner. StartModel gives the tile
 * its index, file and callback and must come before the loading routines, which read string_type.
 * Each routine waits a frame, loads the bytes, turns them into a picture and ends in Show, which
 * removes the waiting sign and connects the tap.
 */
#include "game/uis/ThemeModel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/template/TemplateContext.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/CorvaneSprites/SpriteExtension.h"
#include "game/configs/PokerThemeConfig.h"
#include "game/helpers/ButtonSound.h"
#include "game/helpers/SolitaireHelper.h"
#include "game/helpers/ThemeHelper.h"

using Corvane::CorvaneSprites::SpriteExtension;

void ThemeModel::Load(engine::TemplateContext& c)
{
    c.RefComponent("Bg_image", Bg_image);
    c.RefObject("Select_image", Select_image);
    c.RefObject("Loading_image", Loading_image);
    c.RefComponent("Click_button", Click_button);
}

void ThemeModel::StartModel(int tileIndex, std::string file, std::function<void(int)> callBack)
{
    index = tileIndex;
    string_type = std::move(file);
    call_back = std::move(callBack);
    start_running = SolitaireHelper::IsAtLocal(string_type);
}

void ThemeModel::UpdateSelected(int select_index)
{
    if (Select_image)
        Select_image->SetActive(select_index == index);
}

void ThemeModel::ShowLoading(bool loading)
{
    if (Loading_image)
        Loading_image->SetActive(loading);
}

void ThemeModel::Show(const std::shared_ptr<engine::Sprite>& picture)
{
    if (!Loading_image || !Bg_image || !Click_button)
        return;
    Loading_image->SetActive(false);
    // With no picture the failure is only logged: the tile keeps its old image and still takes
    // taps.
    if (picture)
        Bg_image->SetSprite(picture);
    else
        engine::LogWarning("[Theme] the tile of ", string_type, " has no thumbnail");
    // Cleared first, so that a second load does not make one tap call back twice.
    Click_button->RemoveAllListeners();
    Click_button->AddListener([this] { Click(); });
}

void ThemeModel::Click()
{
    // A tile already selected stays silent: no sound and no callback.
    if (Select_image && Select_image->ActiveSelf())
        return;
    PlayButtonSound();
    if (call_back)
        call_back(index);
}

engine::Routine ThemeModel::StartPokerBackground()
{
    co_await engine::NextFrame();
    SolitaireHelper::DownloadConfig config;
    co_await SolitaireHelper::LoadingBundleWithAzure(string_type, config);
    if (config.download_bytes)
        thumbnail_sprite = SpriteExtension::ToSprite(*config.download_bytes);
    config.Dispose();
    Show(thumbnail_sprite);
}

engine::Routine ThemeModel::StartPokerFront()
{
    co_await engine::NextFrame();
    SolitaireHelper::DownloadConfig config;
    co_await SolitaireHelper::LoadingBundleWithAzure(string_type, config);
    if (config.download_bytes)
        pokerThemeConfig = std::make_shared<PokerThemeConfig>(
            std::string(config.download_bytes->begin(), config.download_bytes->end()));
    config.Dispose();
    // A failed load leaves pokerThemeConfig as it was; if that is null, Show gets no picture.
    Show(pokerThemeConfig ? pokerThemeConfig->GetThumbnail() : nullptr);
}

engine::Routine ThemeModel::StartPlayBackground()
{
    co_await engine::NextFrame();
    const std::string small = ThemeHelper::GetThumbnail(string_type);
    // The small picture is chosen unless only the full one is local. With the full one local and
    // the small one not, the full one is loaded; with neither local, the small one is.
    const std::string file =
        !SolitaireHelper::IsAtLocal(string_type) || SolitaireHelper::IsAtLocal(small) ? small : string_type;
    SolitaireHelper::DownloadConfig config;
    co_await SolitaireHelper::LoadingBundleWithAzure(file, config);
    if (config.download_bytes)
        thumbnail_sprite = SpriteExtension::ToSprite(*config.download_bytes);
    config.Dispose();
    Show(thumbnail_sprite);
}

void ThemeModel::OnDestroy()
{
    if (pokerThemeConfig)
        pokerThemeConfig->Dispose();
    pokerThemeConfig.reset();
    thumbnail_sprite.reset();
}
