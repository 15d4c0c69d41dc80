/*
 * Runs a popup with three tabs of tiles, for card backs, card fronts and desktop backgrounds, and
 * lets the player use a photo as a card back or desktop. Opening creates the tiles, then walks
 * through them one by one to start their thumbnails. A picked photo is checked and read, converted
 * on a worker thread, stored, and shown as the tile with index -1. The routines share processing_,
 * which blocks a second pick during conversion, and walkingOn_, which keeps the photo tile from
 * being replaced while the walk waits on it.
 */
#include "game/scenes/ChangeBkPop.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/platform/DeviceServices.h"
#include "engine/template/TemplateContext.h"
#include "engine/template/TemplateLoader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutUtility.h"
#include "framework/Extensions/MemoryStringExtensions.h"
#include "framework/Files/FileHelper.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "framework/ScenesManager/SlideEffect.h"
#include "framework/UIExtensions/TransformComplex.h"
#include "game/datas/GameData.h"
#include "game/helpers/ButtonSound.h"
#include "game/helpers/GameText.h"
#include "game/helpers/PhotoTheme.h"
#include "game/helpers/SolitaireHelper.h"
#include "game/helpers/ThemeHelper.h"
#include "game/uis/ThemeModel.h"

#include <atomic>
#include <filesystem>
#include <memory>
#include <system_error>
#include <thread>

namespace {

// A picked file larger than this is refused before it is read.
constexpr std::uintmax_t kMaxPhotoBytes = 64u << 20;

// The one message the player gets for a photo that fails; the detail goes only to the log.
void Toast()
{
    Corvane::Extensions::MemoryStringExtensions::showAsToast(
        GameText::Get("Localization.json", "message_error_loadTexture"), "toast_message_ui");
}

// result belongs to the worker until done is true, and to the waiting routine afterwards.
struct PhotoJob {
    std::atomic<bool> done{false};
    PhotoTheme::Result result;
};

// The worker owns a share of the job, so a popup closed meanwhile loses nothing.
std::shared_ptr<PhotoJob> StartPhotoJob(std::vector<uint8_t> bytes, bool back)
{
    auto job = std::make_shared<PhotoJob>();
    std::thread([job, bytes = std::move(bytes), back] {
        job->result = back ? PhotoTheme::MakeCardBack(bytes) : PhotoTheme::MakeBackground(bytes);
        // Set last: the atomic store publishes result, so a reader that sees true also sees the
        // finished result.
        job->done = true;
    }).detach();
    return job;
}

} // namespace

void ChangeBkPop::Load(engine::TemplateContext& c)
{
    c.RefComponent("graphicRaycaster", graphicRaycaster);
    c.RefObject("Card_Bg_Content", Card_Bg_Content);
    c.RefObject("Card_Front_Content", Card_Front_Content);
    c.RefObject("Desktop_Content", Desktop_Content);
    c.RefComponent("Card_Background_Button", Card_Background_Button);
    c.RefComponent("Card_Front_Button", Card_Front_Button);
    c.RefComponent("Desktop_Background_Button", Desktop_Background_Button);
    c.RefObject("Card_Bg_Panel", Card_Bg_Panel);
    c.RefObject("Card_Front_Panel", Card_Front_Panel);
    c.RefObject("Desktop_Panel", Desktop_Panel);
    clicks_.Load(c);
}

void ChangeBkPop::BaseStart()
{
    clicks_.Bind<ChangeBkPop>(gameObject(), this,
                              {{"Card_Background_Click", &ChangeBkPop::Card_Background_Click},
                               {"Card_Front_Click", &ChangeBkPop::Card_Front_Click},
                               {"Desktop_Background_Click", &ChangeBkPop::Desktop_Background_Click},
                               {"Card_Background_Camera_Click", &ChangeBkPop::Card_Background_Camera_Click},
                               {"Desktop_Background_Camera_Click", &ChangeBkPop::Desktop_Background_Camera_Click},
                               {"Ok_Btn_Click", &ChangeBkPop::Ok_Btn_Click}});
    StartRoutine(Opening());
}

void ChangeBkPop::BaseDestroy() {}

engine::Routine ChangeBkPop::Opening()
{
    // Picks the first tab through its click handler, so the button sound is requested on opening
    // too.
    Card_Background_Click();
    LoadPokerBackground();
    LoadFrontModel();
    LoadPlayBackground();
    // Two passes over the tiles: those with start_running set get their thumbnails first, the
    // others after that pass has ended.
    co_await StartRunning(true);
    co_await StartRunning(false);
}

void ChangeBkPop::ShowTab(int tab)
{
    PlayButtonSound();
    Corvane::UIExtensions::TransformComplex* markers[] = {Card_Background_Button, Card_Front_Button,
                                                          Desktop_Background_Button};
    engine::GameObject* panels[] = {Card_Bg_Panel, Card_Front_Panel, Desktop_Panel};
    for (int i = 0; i < 3; ++i) {
        if (markers[i])
            markers[i]->UpdateState(i == tab);
        if (panels[i])
            panels[i]->SetActive(i == tab);
    }
}

void ChangeBkPop::Card_Background_Click() { ShowTab(0); }
void ChangeBkPop::Card_Front_Click() { ShowTab(1); }
void ChangeBkPop::Desktop_Background_Click() { ShowTab(2); }

// Creates one tile from a template, hooks up its selection and appends it to list. A null return
// means list was not changed. index is the position among the built-in pictures, or -1 for the
// photo. list has to be a member of this popup, because the callback keeps its address.
ThemeModel* ChangeBkPop::MakeTile(const char* templateName, engine::GameObject* content, int index,
                                  const std::string& file, void (*apply)(int), std::vector<ThemeModel*>& list)
{
    if (!content)
        return nullptr;
    engine::GameObject* tile = GetEngine().Templates().Instantiate(templateName, content);
    ThemeModel* model = tile ? tile->GetComponent<ThemeModel>() : nullptr;
    if (!model)
        return nullptr;
    tile->SetName(index < 0 ? "photo_tile" : "tile_" + std::to_string(index));
    engine::Ref<ChangeBkPop> self(this);
    std::vector<ThemeModel*>* tiles = &list;
    model->StartModel(index, file, [self, apply, tiles](int chosen) {
        // The popup may be gone when the callback runs; tiles points into it, so this test has to
        // precede any use.
        if (!self.Get())
            return;
        apply(chosen);
        for (ThemeModel* other : *tiles)
            other->UpdateSelected(chosen);
    });
    list.push_back(model);
    return model;
}

void ChangeBkPop::LoadPokerBackground(int index, const std::string& file_name)
{
    if (ThemeModel* model = MakeTile("Bg_Model", Card_Bg_Content, index, file_name, &ThemeHelper::UpdatePokerBackground,
                                     card_bg_model_list))
        model->UpdateSelected(GameData::Get().card_background_index);
}

void ChangeBkPop::LoadPlayBackground(int index, const std::string& file_name)
{
    MakeTile("Bg_Model", Desktop_Content, index, file_name, &ThemeHelper::UpdatePlayBackground, desktop_bg_model_list);
    for (ThemeModel* model : desktop_bg_model_list)
        model->UpdateSelected(GameData::Get().desktop_background_index);
}

void ChangeBkPop::LoadPokerBackground()
{
    // The photo comes first and gets -1, which cannot collide with a built-in index since those
    // start at 0. The built-in index is the position in GetPokerBackgrounds, so reordering that
    // list changes which picture an index in GameData means.
    if (SolitaireHelper::IsAtLocal(ThemeHelper::GetPokerBackgroundCameraPath()))
        LoadPokerBackground(-1, ThemeHelper::GetPokerBackgroundCameraPath());
    const std::vector<std::string> backs = ThemeHelper::GetPokerBackgrounds();
    for (int i = 0; i < static_cast<int>(backs.size()); ++i)
        LoadPokerBackground(i, backs[i]);
}

void ChangeBkPop::LoadPlayBackground()
{
    if (SolitaireHelper::IsAtLocal(ThemeHelper::GetPlayBackgroundCameraPath()))
        LoadPlayBackground(-1, ThemeHelper::GetPlayBackgroundCameraPath());
    const std::vector<std::string> backgrounds = ThemeHelper::GetPlayBackgrounds();
    for (int i = 0; i < static_cast<int>(backgrounds.size()); ++i)
        LoadPlayBackground(i, backgrounds[i]);
}

void ChangeBkPop::LoadFrontModel()
{
    const std::vector<std::string> fronts = ThemeHelper::GetPokerFronts();
    for (int i = 0; i < static_cast<int>(fronts.size()); ++i)
        if (ThemeModel* model = MakeTile("Poker_Front_Model", Card_Front_Content, i, fronts[i],
                                         &ThemeHelper::UpdatePokerFront, card_front_model_list))
            model->UpdateSelected(GameData::Get().card_front_index);
}

engine::Routine ChangeBkPop::StartRunning(bool start_running)
{
    // The popup runs the tiles' routines, since the tiles of hidden tabs are
    // inactive. Copies: a photo may replace a tile while the walk waits.
    // The routines are started outside the co_await: g++ 12 destroys
    // temporaries made inside a co_await expression twice.
    const std::vector<ThemeModel*> backs = card_bg_model_list, fronts = card_front_model_list,
                                   backgrounds = desktop_bg_model_list;
    for (ThemeModel* model : backs) {
        if (model->start_running != start_running)
            continue;
        // Announces the tile before the wait, since UsePhoto reads walkingOn_ to tell whether the
        // photo tile may be replaced.
        walkingOn_ = model;
        engine::RoutineHandle thumbnail = StartRoutine(model->StartPokerBackground());
        co_await engine::WaitFor(thumbnail);
        // Cleared so that no pointer to a finished tile is left for UsePhoto to read after the
        // walk.
        walkingOn_ = nullptr;
    }
    for (ThemeModel* model : fronts) {
        if (model->start_running != start_running)
            continue;
        walkingOn_ = model;
        engine::RoutineHandle thumbnail = StartRoutine(model->StartPokerFront());
        co_await engine::WaitFor(thumbnail);
        walkingOn_ = nullptr;
    }
    for (ThemeModel* model : backgrounds) {
        if (model->start_running != start_running)
            continue;
        walkingOn_ = model;
        engine::RoutineHandle thumbnail = StartRoutine(model->StartPlayBackground());
        co_await engine::WaitFor(thumbnail);
        walkingOn_ = nullptr;
    }
}

void ChangeBkPop::PickPhoto(PhotoKind kind)
{
    PlayButtonSound();
    engine::DeviceServices* device = engine::Current().device;
    // processing_ is true while a photo is being converted, so a second tap on the camera opens no
    // picker.
    if (!device || processing_)
        return;
    engine::Ref<ChangeBkPop> self(this);
    device->PickImage([self, kind](std::optional<std::string> path) {
        ChangeBkPop* popup = self.Get();
        if (!popup || !path || path->empty())
            return;
        popup->StartRoutine(kind == PhotoKind::CardBack ? popup->UpdateCardBackgroundCamera(*path)
                                                        : popup->UpdateDestopBackgroundCamera(*path));
    });
}

void ChangeBkPop::Card_Background_Camera_Click() { PickPhoto(PhotoKind::CardBack); }
void ChangeBkPop::Desktop_Background_Camera_Click() { PickPhoto(PhotoKind::Background); }

engine::Routine ChangeBkPop::UpdateCardBackgroundCamera(std::string filePath)
{
    // Not a coroutine itself: it hands back the routine of UsePhoto, which takes the path by value
    // and so keeps it across its waits.
    return UsePhoto(std::move(filePath), PhotoKind::CardBack);
}
engine::Routine ChangeBkPop::UpdateDestopBackgroundCamera(std::string filePath)
{
    return UsePhoto(std::move(filePath), PhotoKind::Background);
}

void ChangeBkPop::SetTouch(bool on)
{
    if (graphicRaycaster)
        graphicRaycaster->SetEnabled(on);
}

// Carries a picked file from the first check to the selected tile. The early exits come before
// processing_ and the touch lock are set, so they have nothing to undo. Once the lock is on, a
// stored and a refused photo both pass through the lines that release it; only a stored one goes
// on to replace the tile.
engine::Routine ChangeBkPop::UsePhoto(std::string filePath, PhotoKind kind)
{
    std::error_code error;
    const std::filesystem::path path(filePath);
    const bool file = std::filesystem::is_regular_file(path, error);
    const std::uintmax_t size = file ? std::filesystem::file_size(path, error) : 0;
    // The limit is 64 << 20 = 67108864 bytes; a file of exactly that size still passes.
    if (!file || error || size > kMaxPhotoBytes) {
        engine::LogWarning("[Theme] the picked ", filePath, file ? " is too large" : " is not a file");
        Toast();
        co_return;
    }
    std::optional<std::vector<uint8_t>> bytes;
    try {
        bytes = Corvane::Files::FileHelper::ReadBytes(filePath);
    } catch (const std::exception& e) {
        engine::LogWarning("[Theme] the picked ", filePath, " cannot be read: ", e.what());
    }
    if (!bytes) {
        Toast();
        co_return;
    }

    const bool back = kind == PhotoKind::CardBack;
    engine::GameObject* content = back ? Card_Bg_Content : Desktop_Content;
    // The first child of the content is taken as the camera entry, which is why ReplacePhotoTile
    // puts the photo at sibling index 1.
    engine::GameObject* camera = content && !content->Children().empty() ? content->Children().front().get() : nullptr;
    engine::GameObject* waiting = camera ? camera->Find("Loading_image") : nullptr;
    processing_ = true;
    SetTouch(false);
    if (waiting)
        waiting->SetActive(true);
    std::shared_ptr<PhotoJob> job = StartPhotoJob(std::move(*bytes), back);
    // A plain pointer: g++ 12 destroys the captures of a lambda made inside
    // a co_await expression twice, which would let the job go early.
    PhotoJob* running = job.get();
    // Polls the flag and lets the engine go on in the meantime; job stays in this routine's frame,
    // so running remains valid.
    co_await engine::WaitUntil([running] { return running->done.load(); });
    if (waiting)
        waiting->SetActive(false);
    processing_ = false;
    const bool stored = StorePhoto(job->result, back, filePath);
    co_await engine::NextFrame();
    // Input returns even when the photo was refused. The wait below also holds for the other tab's
    // photo tile, as both carry index -1.
    SetTouch(true);
    // The thumbnail walk may be waiting on the old photo tile; it goes once the walk is past it.
    if (stored)
        co_await engine::WaitUntil([this] { return !walkingOn_ || walkingOn_->index != -1; });
    if (stored) {
        ThemeModel* tile = ReplacePhotoTile(back);
        if (tile) {
            engine::RoutineHandle thumbnail =
                StartRoutine(back ? tile->StartPokerBackground() : tile->StartPlayBackground());
            co_await engine::WaitFor(thumbnail);
        }
        // Runs even without a tile: the stored photo is applied under index -1 whether or not the
        // tab could show it.
        if (back)
            ThemeHelper::UpdatePokerBackground(-1);
        else
            ThemeHelper::UpdatePlayBackground(-1);
    }
}

// Saves a converted photo under the fixed name of its kind, which is also the name its tile is
// loaded from. False tells UsePhoto to leave the tiles and the selection alone.
bool ChangeBkPop::StorePhoto(const PhotoTheme::Result& result, bool back, const std::string& filePath)
{
    const std::string name =
        back ? ThemeHelper::GetPokerBackgroundCameraPath() : ThemeHelper::GetPlayBackgroundCameraPath();
    const std::string folder = engine::Current().persistentDataPath.string();
    bool saved = result.Ok() && Corvane::Files::FileHelper::SaveBytes(folder, name, result.file);
    if (saved && !back)
        saved = Corvane::Files::FileHelper::SaveBytes(folder, ThemeHelper::GetThumbnail(name), result.thumbnail);
    if (!saved) {
        engine::LogWarning("[Theme] the picked ", filePath,
                           result.refusal == PhotoTheme::Refusal::TooLarge ? " has too many pixels"
                                                                           : " is not a picture");
        Toast();
    }
    return saved;
}

// Swaps in the tile for a newly stored photo and returns it, or null when none could be made. The
// caller must first let the thumbnail walk get past the old tile, because that one is destroyed
// here.
ThemeModel* ChangeBkPop::ReplacePhotoTile(bool back)
{
    std::vector<ThemeModel*>& list = back ? card_bg_model_list : desktop_bg_model_list;
    // One photo tile per tab: the new one replaces the old.
    for (auto it = list.begin(); it != list.end();)
        if ((*it)->index == -1) {
            (*it)->gameObject()->SetActive(false);
            GetEngine().Destroy((*it)->gameObject());
            // Erased at once, so the loop below does not reach a destroyed tile; erase returns the
            // next position, hence the increment only in the else branch.
            it = list.erase(it);
        } else {
            ++it;
        }
    (back ? GameData::Get().card_background_index : GameData::Get().desktop_background_index) = -1;
    // Tells the remaining tiles of the new choice before the photo tile joins. GameData already
    // holds -1, which is what the load functions below mark by.
    for (ThemeModel* model : list)
        model->UpdateSelected(-1);
    const std::string name =
        back ? ThemeHelper::GetPokerBackgroundCameraPath() : ThemeHelper::GetPlayBackgroundCameraPath();
    if (back)
        LoadPokerBackground(-1, name);
    else
        LoadPlayBackground(-1, name);
    // The load functions return nothing, so the new tile is found as the last one. If its creation
    // failed, the last is a built-in tile or the list is empty, and both give null.
    ThemeModel* tile = list.empty() ? nullptr : list.back();
    if (!tile || tile->index != -1)
        return nullptr;
    list.pop_back();
    list.insert(list.begin(), tile);
    // Index 0 stays with the camera entry, which UsePhoto looks up as the first child.
    tile->gameObject()->SetSiblingIndex(1);
    engine::LayoutUtility::MarkLayoutForRebuild(tile->gameObject());
    tile->UpdateSelected(-1);
    return tile;
}

void ChangeBkPop::Ok_Btn_Click()
{
    // No choice is left to apply, since a chosen tile took effect at once through the callback set
    // in MakeTile.
    PlayButtonSound();
    Corvane::ScenesManager::MySceneManager::Get().Close(std::make_shared<Corvane::ScenesManager::SlideEffect>());
}
