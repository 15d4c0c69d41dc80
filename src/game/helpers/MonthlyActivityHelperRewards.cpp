// The picture collection: every collected puzzle, one year a page, newest first.
#include "game/helpers/MonthlyActivityHelper.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/template/TemplateLoader.h"
#include "engine/tween/TweenOps.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Extensions/StringExtensions.h"
#include "framework/Localization/LocalizationHelper.h"
#include "framework/ScenesManager/BaseScene.h"
#include "framework/ScenesManager/EmptyEffect.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "framework/ScenesManager/SlideEffect.h"
#include "game/datas/GameData.h"
#include "game/helpers/ButtonSound.h"
#include "game/helpers/DateTicks.h"

#include <algorithm>
#include <memory>

using Corvane::ScenesManager::BaseScene;
using Corvane::ScenesManager::MySceneManager;

namespace {

// Shared through a shared_ptr by the page-turn listeners, so it outlives JoinMonthlyRewardScene.
// The rewards stand in rising order of play_date, years holds each year once in the order the
// sorted rewards bring them up, and page is an index into years. The popup is a Ref so that
// ShowPage can test whether it is still there.
struct Collection {
    engine::Ref<BaseScene> popup;
    std::vector<MonthlyActivityRewardData> rewards;
    std::vector<int> years;
    int page = 0;
};

engine::Text* TextAt(engine::GameObject* root, std::string_view path)
{
    engine::GameObject* object = root->Find(path);
    return object ? object->GetComponent<engine::Text>() : nullptr;
}

// The picture comes as a Ref: if its image is gone, Get() gives null and BanddingWithImage leaves
// the view's image as it is.
void OpenView(engine::Ref<engine::Image> picture, std::string title, std::string date)
{
    BaseScene* view = MySceneManager::Get().PopupAuto("{0}/monthly_activity_view_scene",
                                                      std::make_shared<Corvane::ScenesManager::EmptyEffect>());
    if (!view)
        return;
    view->IsLockScene = true;
    engine::GameObject* root = view->gameObject();
    if (engine::GameObject* image = root->Find("Canvas/thumbnail_image"))
        MonthlyActivityHelper::BanddingWithImage(image->GetComponent<engine::Image>(), picture.Get());
    if (engine::Text* text = TextAt(root, "Canvas/date_label"))
        text->SetText(date);
    if (engine::Text* text = TextAt(root, "Canvas/title_label"))
        text->SetText(title);
    if (engine::GameObject* close = root->Find("Canvas/button_close"))
        if (auto* button = close->GetComponent<engine::Button>())
            button->AddListener([] {
                PlayButtonSound();
                MySceneManager::Get().Close(std::make_shared<Corvane::ScenesManager::SlideEffect>());
            });
}

// Rebuilds the whole page for collection->page: the arrows, the year and the entries. years must
// not be empty and page must lie inside it, because the year is read without a check;
// JoinMonthlyRewardScene and the turn listeners see to that before they call.
void ShowPage(const std::shared_ptr<Collection>& collection)
{
    BaseScene* popup = collection->popup.Get();
    if (!popup)
        return;
    engine::GameObject* root = popup->gameObject();
    engine::GameObject* title = root->Find("Canvas/Layout/title_background");
    const int last = static_cast<int>(collection->years.size()) - 1;
    if (title) {
        // With three years and page 2, the last, button_previous shows and button_next hides. With
        // a single year both hide.
        if (engine::GameObject* previous = title->Find("button_previous"))
            previous->SetActive(collection->page > 0);
        if (engine::GameObject* next = title->Find("button_next"))
            next->SetActive(collection->page < last);
        if (engine::Text* year = TextAt(title, "year_label"))
            year->SetText(std::to_string(collection->years[collection->page]));
    }
    engine::GameObject* list = root->Find("Canvas/Layout/scroll_view/viewport/content");
    if (!list)
        return;
    engine::Engine& world = popup->GetEngine();
    for (const auto& child : list->Children()) {
        // Hidden first, so an old entry does not show beside the new ones even if its removal
        // takes effect later.
        child->SetActive(false);
        world.Destroy(child.get());
    }
    const int year = collection->years[collection->page];
    float delay = 0;
    const auto culture = Corvane::LocalizationHelper::GetCultureInfo();
    // The rewards rise by date, so walking them backwards puts the newest entry first in the list.
    for (auto reward = collection->rewards.rbegin(); reward != collection->rewards.rend(); ++reward) {
        if (reward->year != year)
            continue;
        engine::GameObject* entry = world.Templates().Instantiate("monthly_activity_reward", list);
        if (!entry)
            return;
        entry->SetName("reward_" + reward->identifier + "_" + std::to_string(reward->puzzle_index));
        entry->SetLocalScale({0.6f, 0.6f});
        // Each entry starts 0.05 s after the one before it, so the fourth begins to grow at 0.15
        // s. The delay rises only for entries of this year, so skipped rewards leave no gaps.
        engine::DOScale(entry, 1.0f, 0.25f).SetDelay(delay).SetUpdate(true);
        delay += 0.05f;
        engine::GameObject* background = entry->Find("background");
        engine::GameObject* loading = entry->Find("loading");
        if (background)
            background->SetActive(false);
        if (loading)
            loading->SetActive(true);
        const std::string fullTitle = MonthlyActivityHelper::Title(reward->monthly_style);
        if (engine::Text* text = TextAt(entry, "title_label"))
            text->SetText(Corvane::Extensions::StringExtensions::ToShortString(fullTitle, 15));
        const DateTicks::Civil day = DateTicks::ToCivil(reward->play_date);
        const std::string date = culture.ShortDate(day.year, day.month, day.day);
        if (engine::Text* text = TextAt(entry, "date_label"))
            text->SetText(date);
        auto* button = entry->GetComponent<engine::Button>();
        // Not tappable until the picture is in place, since the big view takes its picture from
        // this entry. If no picture arrives, the callback below does not run and the entry keeps
        // its loading mark.
        if (button)
            button->SetInteractable(false);
        engine::Image* picture = background ? background->GetComponent<engine::Image>() : nullptr;
        // The download ends some frames later, when a page turn may have destroyed this entry. The
        // callback therefore holds Refs and asks them again instead of keeping raw pointers.
        engine::Ref<engine::GameObject> entryRef(entry);
        engine::Ref<engine::Image> pictureRef(picture);
        MonthlyActivityHelper::BandningWithPath(
            popup, picture, MonthlyActivityHelper::ThumbnailPath(reward->identifier, reward->puzzle_index),
            [entryRef, pictureRef, fullTitle, date] {
                engine::GameObject* shown = entryRef.Get();
                if (!shown)
                    return;
                if (engine::GameObject* background = shown->Find("background"))
                    background->SetActive(true);
                if (engine::GameObject* loading = shown->Find("loading"))
                    loading->SetActive(false);
                if (auto* button = shown->GetComponent<engine::Button>()) {
                    button->SetInteractable(true);
                    // The callback runs at most once for each entry, so the button gets one
                    // listener and a tap opens one view.
                    button->AddListener([pictureRef, fullTitle, date] {
                        PlayButtonSound();
                        OpenView(pictureRef, fullTitle, date);
                    });
                }
            });
    }
}

} // namespace

void MonthlyActivityHelper::JoinMonthlyRewardScene()
{
    BaseScene* popup = MySceneManager::Get().PopupAuto("{0}/monthly_activity_reward_scene",
                                                       std::make_shared<Corvane::ScenesManager::SlideEffect>());
    if (!popup)
        return;
    engine::GameObject* root = popup->gameObject();
    if (engine::GameObject* close = root->Find("Canvas/Layout/button_close"))
        if (auto* button = close->GetComponent<engine::Button>())
            button->AddListener([] {
                PlayButtonSound();
                MySceneManager::Get().Close(std::make_shared<Corvane::ScenesManager::SlideEffect>());
            });
    engine::GameObject* title = root->Find("Canvas/Layout/title_background");
    engine::GameObject* empty = root->Find("Canvas/Layout/empty_background");
    auto& stored = GameData::Get().monthly_activity_reward_datas;
    if (!stored || stored->empty()) {
        if (title)
            title->SetActive(false);
        if (empty)
            empty->SetActive(true);
        return;
    }
    if (title)
        title->SetActive(true);
    if (empty)
        empty->SetActive(false);
    // Run on the stored entries before the copy below is made, so the copy carries whatever it
    // changes.
    for (MonthlyActivityRewardData& reward : *stored)
        reward.UpdateData();
    auto collection = std::make_shared<Collection>();
    collection->popup = popup;
    collection->rewards = *stored;
    // Sorting the copy leaves the stored order alone. Being stable, the sort keeps rewards with
    // the same play_date in their stored order, which ShowPage then walks in reverse.
    std::stable_sort(collection->rewards.begin(), collection->rewards.end(),
                     [](const auto& a, const auto& b) { return a.play_date < b.play_date; });
    for (const MonthlyActivityRewardData& reward : collection->rewards)
        if (std::find(collection->years.begin(), collection->years.end(), reward.year) == collection->years.end())
            collection->years.push_back(reward.year);
    // At least one reward exists here, so years is not empty and this is a valid index: with three
    // years it is 2, the year met last.
    collection->page = static_cast<int>(collection->years.size()) - 1;
    ShowPage(collection);
    if (!title)
        return;
    // Both arrows share one listener body and differ only in step. Each holds the same shared_ptr,
    // so a turn made by one is seen by the other.
    for (const auto& turn : {std::pair{"button_next", 1}, std::pair{"button_previous", -1}})
        if (engine::GameObject* object = title->Find(turn.first))
            if (auto* button = object->GetComponent<engine::Button>())
                button->AddListener([collection, step = turn.second] {
                    const int page = collection->page + step;
                    // Checked before anything changes, so a tap past either end makes no sound and
                    // leaves the page as it is.
                    if (page < 0 || page >= static_cast<int>(collection->years.size()))
                        return;
                    PlayButtonSound();
                    collection->page = page;
                    ShowPage(collection);
                });
}
