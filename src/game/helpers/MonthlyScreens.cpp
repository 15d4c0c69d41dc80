/*
 * Builds and runs the monthly event's screen with its countdown, puzzle pages and play button,
 * together with the reward and tutorial popups. OpenEventScreen lays the pages out while the
 * canvas is hidden, enters a waiting win, plays any reward, and only then lets the player touch
 * the screen. The play button is rebound as pages scroll: it starts or continues a level on the
 * current puzzle's page and scrolls back to that page from the others. Progress comes from the
 * GameData record, while the selected puzzle and piece are kept in MonthlyActivityHelper, so both
 * have to be current before the button is bound.
 */
#include "game/helpers/MonthlyScreens.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/template/TemplateLoader.h"
#include "engine/tween/TweenOps.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "framework/Extensions/TransformExtension.h"
#include "framework/ScenesManager/EmptyEffect.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "framework/UIExtensions/ScrollCenterRect.h"
#include "game/ads/MyAdHelper.h"
#include "game/datas/GameData.h"
#include "game/helpers/ButtonSound.h"
#include "game/helpers/DateTicks.h"
#include "game/helpers/GameText.h"
#include "game/helpers/MonthlyActivityHelper.h"
#include "game/helpers/MonthlyActivityPuzzle.h"

#include <cstdio>
#include <memory>
#include <vector>

using Corvane::Extensions::TransformExtension;
using Corvane::ScenesManager::BaseScene;
using Corvane::ScenesManager::EmptyEffect;
using Corvane::ScenesManager::MySceneManager;

namespace {

constexpr const char* kRegions = "monthly_activity_regions.json";

int PuzzleCount() { return static_cast<int>(MonthlyActivityHelper::PuzzleTotals().size()); }

void SetLabel(engine::Button* button, const std::string& text)
{
    if (engine::GameObject* label = button->gameObject()->Find("label"))
        if (auto* t = label->GetComponent<engine::Text>())
            t->SetText(text);
}

// Finds a page starting from the play button, which works only while the button is a direct child
// of the canvas that holds scroll_view. Pages are children of content in puzzle order, so the
// puzzle index is also the child index.
engine::GameObject* PageOf(engine::Button* play_button, int index)
{
    engine::GameObject* canvas = play_button->gameObject()->Parent();
    engine::GameObject* content = canvas ? canvas->Find("scroll_view/viewport/content") : nullptr;
    return content && index >= 0 ? content->Child(static_cast<size_t>(index)) : nullptr;
}

void CenterPage(engine::GameObject* page, float seconds)
{
    if (!page)
        return;
    // Climbs from the page through content and viewport to scroll_view, the object that carries
    // the ScrollCenterRect. Another layer between them in the template would break this walk.
    engine::GameObject* view = page->Parent() ? page->Parent()->Parent() : nullptr;
    view = view ? view->Parent() : nullptr;
    auto* scroll = view ? view->GetComponent<Corvane::UIExtensions::ScrollCenterRect>() : nullptr;
    TransformExtension::CenterToSelected(page, scroll, true, false, seconds);
}

void MovePageMarker(engine::GameObject* canvas, int index)
{
    // The lit mark shows the page by its place among its siblings: at index 2 it stands third in
    // the row and the plain marks close up around it.
    if (engine::GameObject* light = canvas->Find("page_layouts/light")) {
        light->SetSiblingIndex(index);
        // A new order alone does not make the row lay itself out again.
        engine::LayoutRebuilder::MarkForRebuild(light->Parent());
    }
}

void LeaveEventScreen()
{
    MySceneManager::Get().CloseAll();
    MyAdHelper::RecoverBanner();
}

} // namespace

std::string MonthlyScreens::Countdown(int64_t ticks_left)
{
    // A time already past counts as 0, so the text stops at 00:00:00:00 instead of going negative.
    // Parts of a second are cut off: 90061 whole seconds are 1 day, 1 hour, 1 minute and 1 second,
    // shown as 01:01:01:01. Days are not wrapped and may take more than two digits.
    const int64_t seconds = ticks_left > 0 ? ticks_left / DateTicks::kTicksPerSecond : 0;
    char text[48];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld:%02lld", static_cast<long long>(seconds / 86400),
                  static_cast<long long>(seconds / 3600 % 24), static_cast<long long>(seconds / 60 % 60),
                  static_cast<long long>(seconds % 60));
    return text;
}

void MonthlyScreens::UpdateButtonWithPlayButton(engine::Button* play_button)
{
    if (!play_button)
        return;
    const int selected = MonthlyActivityHelper::monthly_activity_puzzle_index;
    // Once the last puzzle is collected the index is one past the list; there is nothing left to
    // play, so the button is hidden.
    if (selected < 0 || selected >= PuzzleCount()) {
        play_button->gameObject()->SetActive(false);
        return;
    }
    play_button->gameObject()->SetActive(true);
    // The button is bound again on later page changes, so old listeners have to go first or one
    // tap would run several actions.
    play_button->RemoveAllListeners();
    const GameData& data = GameData::Get();
    const int piece = MonthlyActivityHelper::monthly_activity_play_level;
    // The selected piece is the level already being played in the monthly game, so the button only
    // closes the screen and returns to it; starting the level here would be a restart.
    if (data.gameType == GameType::Monthly_Game && data.monthly_activity_data &&
        data.monthly_activity_data->play_level == piece) {
        SetLabel(play_button, GameText::Get("Localization.json", "Continue"));
        play_button->AddListener([] {
            PlayButtonSound();
            LeaveEventScreen();
        });
        return;
    }
    SetLabel(play_button, GameText::Get("Localization.json", "StartGame"));
    // Puzzle and piece are copied when the button is bound, so the tap starts the level the button
    // was set up for even if the selection has changed since. StartLevel and leaving the screen
    // wait for TryNewLevel to run the callback.
    play_button->AddListener([selected, piece] {
        MonthlyActivityHelper::TryNewLevel(true, [selected, piece] {
            MonthlyActivityHelper::StartLevel(selected, piece);
            LeaveEventScreen();
        });
    });
}

// Binds the button for a page other than the current puzzle's. Only the label depends on the side:
// with puzzle 2 selected, page 0 reads "button_next" and page 3 "button_active", but a tap scrolls
// to current_puzzle in both cases.
void MonthlyScreens::UpdateButtonWithActiveButton(engine::Button* play_button, int current_page, int current_puzzle)
{
    if (!play_button)
        return;
    play_button->RemoveAllListeners();
    const int selected = MonthlyActivityHelper::monthly_activity_puzzle_index;
    play_button->gameObject()->SetActive(selected < PuzzleCount());
    SetLabel(play_button, GameText::Get(kRegions, current_page < selected ? "button_next" : "button_active"));
    // The listener belongs to the button itself, so it holds a Ref that can be tested rather than
    // a raw pointer.
    engine::Ref<engine::Button> self(play_button);
    play_button->AddListener([self, current_puzzle] {
        if (engine::Button* button = self.Get())
            CenterPage(PageOf(button, current_puzzle), 0.5f);
    });
}

// Shows the reward popup and finishes only when that popup is gone or no longer the top scene, so
// a caller that awaits it resumes after the player has moved on. Without a popup it finishes at
// once.
engine::Routine MonthlyScreens::ShowRewardScene(std::string root_path)
{
    auto effect = std::make_shared<EmptyEffect>();
    BaseScene* popup = MySceneManager::Get().PopupAuto("{0}/monthly_activity_view_reward_scene", effect);
    if (!popup)
        co_return;
    popup->IsLockScene = true;
    // The popup can be closed during any wait below, so it is looked up through this Ref after
    // each one instead of through `popup` or `root`.
    engine::Ref<BaseScene> alive(popup);
    engine::GameObject* root = popup->gameObject();
    if (engine::GameObject* thumbnail = root->Find("Canvas/thumbnail_image"))
        MonthlyActivityHelper::BandningWithPath(popup, thumbnail->GetComponent<engine::Image>(), root_path);
    struct Part {
        const char* path;
        float from;
        float delay;
    };
    // The title shrinks from five times its size while the other parts grow from nothing, each
    // after its own delay. The button label comes last, starting at 0.4 and done at 0.65 seconds.
    for (const Part& part : {Part{"Canvas/title_background", 5, 0.1f}, Part{"Canvas/message_label", 0, 0.2f},
                             Part{"Canvas/reward_background", 0, 0.25f}, Part{"Canvas/thumbnail_image", 0, 0.25f},
                             Part{"Canvas/button_label", 0, 0.4f}}) {
        if (engine::GameObject* object = root->Find(part.path)) {
            object->SetLocalScale({part.from, part.from});
            engine::DOScale(object, 1.0f, 0.25f).SetDelay(part.delay).SetUpdate(true);
        }
    }
    if (engine::GameObject* close = root->Find("Canvas/button_close"))
        if (auto* button = close->GetComponent<engine::Button>())
            button->AddListener([effect] {
                PlayButtonSound();
                MySceneManager::Get().Close(effect);
            });
    // Matches the end of the label's entry, 0.4 + 0.25 seconds. Starting the endless pulse sooner
    // would leave two tweens setting the same scale.
    co_await engine::WaitForSecondsRealtime(0.65);
    if (BaseScene* open = alive.Get())
        if (engine::GameObject* label = open->gameObject()->Find("Canvas/button_label"))
            engine::DOScale(label, 1.05f, 0.5f).SetUpdate(true).SetLoops(-1, engine::LoopType::Yoyo);
    // By reference: g++ 12 destroys the captures of a lambda made inside a co_await expression twice.
    co_await engine::WaitUntil([&alive] {
        BaseScene* open = alive.Get();
        return !open || open->gameObject()->IsDestroyed() || MySceneManager::Get().GetTopScene() != open;
    });
}

// Opens the tutorial popup and brings in its pictures, arrows and label one after another.
void MonthlyScreens::JoinMonthlyTutorialScene()
{
    BaseScene* popup =
        MySceneManager::Get().PopupAuto("{0}/monthly_activity_tutorial_scene", std::make_shared<EmptyEffect>());
    if (!popup)
        return;
    float delay = 0;
    for (const char* path : {"Canvas/tutorial_1", "Canvas/next_1", "Canvas/tutorial_2", "Canvas/next_2",
                             "Canvas/tutorial_3", "Canvas/button_label"}) {
        if (engine::GameObject* object = popup->gameObject()->Find(path)) {
            object->SetLocalScale({0, 0});
            engine::DOScale(object, 1.0f, 0.25f).SetDelay(delay).SetUpdate(true);
        }
        // The delay grows even when an object is missing, so the others keep their times: the
        // sixth starts at 0.75 and is full size at 1 second.
        delay += 0.15f;
    }
    if (engine::GameObject* close = popup->gameObject()->Find("Canvas/button_close"))
        if (auto* button = close->GetComponent<engine::Button>())
            button->AddListener([] {
                PlayButtonSound();
                MySceneManager::Get().Close(std::make_shared<EmptyEffect>());
            });
}

// Runs the event screen from its first frame until it accepts input. The order matters: pages are
// built and centred before the canvas is shown, the win is entered before the pages are bound to
// the play button, and the reward ends before touches are let in. `action` is called after the
// close button has closed the screen.
engine::Routine MonthlyScreens::OpenEventScreen(BaseScene* screen, std::function<void()> action)
{
    engine::GameObject* root = screen->gameObject();
    engine::GameObject* canvas = root->Find("Canvas");
    if (!canvas)
        co_return;
    const auto& event = MonthlyActivityHelper::BuilderMonthlyConfig();
    if (!event)
        co_return;
    if (engine::GameObject* title = canvas->Find("title_label"))
        if (auto* text = title->GetComponent<engine::Text>())
            text->SetText(MonthlyActivityHelper::Title(event->monthly_style));
    if (engine::GameObject* close = canvas->Find("button_close"))
        if (auto* button = close->GetComponent<engine::Button>())
            button->AddListener([action] {
                PlayButtonSound();
                MyAdHelper::RecoverBanner();
                MySceneManager::Get().Close();
                if (action)
                    action();
            });
    if (engine::GameObject* help = canvas->Find("button_tutorial"))
        if (auto* button = help->GetComponent<engine::Button>())
            button->AddListener([] {
                PlayButtonSound();
                JoinMonthlyTutorialScene();
            });
    auto* group = canvas->GetComponent<engine::CanvasGroup>();
    if (!group)
        group = canvas->AddComponent<engine::CanvasGroup>();
    // Invisible and deaf to touches while the pages are put in place. Alpha returns after the
    // first centring, touches only at the very end, so a tap can't interrupt the reward or the
    // scroll to the next puzzle.
    group->SetAlpha(0);
    group->blocksRaycasts = false;

    // The countdown, once a second on the app clock.
    const int64_t end = GameData::Get().monthly_activity_data ? GameData::Get().monthly_activity_data->expired_time : 0;
    if (engine::GameObject* label = canvas->Find("remian_background/remian_label")) {
        engine::Ref<engine::Text> text(label->GetComponent<engine::Text>());
        // The label and end time are passed as parameters, not captured: a coroutine's frame keeps
        // its parameters, while captures live in the lambda object, which is gone after this
        // statement.
        screen->StartRoutine([](engine::Ref<engine::Text> text, int64_t end) -> engine::Routine {
            for (;;) {
                const int64_t left = end - DateTicks::Now();
                if (engine::Text* t = text.Get())
                    t->SetText(Countdown(left));
                // Tested after the text is set, so the final zeros are shown before the routine
                // ends.
                if (left <= 0)
                    co_return;
                co_await engine::WaitForSecondsRealtime(1.0);
            }
        }(text, end));
    }
    engine::GameObject* playObject = canvas->Find("button_play");
    engine::Button* play = playObject ? playObject->GetComponent<engine::Button>() : nullptr;
    if (playObject)
        playObject->SetActive(false);
    engine::GameObject* viewObject = canvas->Find("scroll_view");
    engine::GameObject* content = viewObject ? viewObject->Find("viewport/content") : nullptr;
    auto* view = viewObject ? viewObject->GetComponent<Corvane::UIExtensions::ScrollCenterRect>() : nullptr;
    std::vector<engine::Ref<MonthlyActivityHelper::Puzzle>> pages;
    if (content) {
        engine::GameObject* viewport = viewObject->Find("viewport");
        const engine::Vec2 pageSize = viewport ? viewport->RectSize() : content->RectSize();
        content->SetAnchors({0, 0.5f}, {0, 0.5f});
        content->SetPivot({0, 0.5f});
        // Content is one viewport wide for each puzzle and is anchored at its left edge. Page i is
        // centred at (i + 0.5) widths, so with a width of 600 page 2 sits at 1500.
        content->SetSizeDelta({pageSize.x * PuzzleCount(), pageSize.y});
        content->SetAnchoredPosition({0, 0});
        for (int i = 0; i < PuzzleCount(); ++i) {
            engine::GameObject* pageObject = screen->GetEngine().Templates().Instantiate("puzzle_background", content);
            // Stops instead of skipping, so that a position in `pages` stays equal to the puzzle
            // index. There may then be fewer pages than puzzles, which is why later code checks
            // against pages.size().
            if (!pageObject)
                break;
            pageObject->SetName("page_" + std::to_string(i + 1));
            pageObject->SetAnchors({0, 0.5f}, {0, 0.5f});
            pageObject->SetPivot({0.5f, 0.5f});
            pageObject->SetSizeDelta(pageSize);
            pageObject->SetAnchoredPosition({pageSize.x * (i + 0.5f), 0});
            auto* page = pageObject->AddComponent<MonthlyActivityHelper::Puzzle>();
            // This first call only gives the page its puzzle; the play button and the selection
            // callback follow in the second StartPuzzle, after the win has been entered.
            page->StartPuzzle(i);
            pages.emplace_back(page);
        }
    }
    // One mark a page: the lit one and as many plain ones as the other pages need.
    if (engine::GameObject* marks = canvas->Find("page_layouts"))
        for (size_t i = 0, plain = 0; i < marks->ChildCount(); ++i) {
            engine::GameObject* mark = marks->Child(i);
            // With 3 pages the first two plain marks stay on, and the third gives 3 < 3 and is
            // switched off.
            if (mark->Name() != "light")
                mark->SetActive(++plain < pages.size());
        }
    co_await engine::NextFrame();

    // Read afresh on each call because entering a win can advance puzzle_index: the same call
    // gives the won puzzle before EnterWonLevel and the next one after a collection.
    const auto current = [] {
        const auto& progress = GameData::Get().monthly_activity_data;
        return progress ? progress->puzzle_index : 0;
    };
    // Gives null for an index outside the pages as well as for a page that has been destroyed
    // during a wait.
    const auto pageAt = [&pages](int index) -> MonthlyActivityHelper::Puzzle* {
        return index >= 0 && index < static_cast<int>(pages.size()) ? pages[index].Get() : nullptr;
    };
    // Taken before the win is entered, so the player first sees the puzzle the win belongs to.
    // When all 3 puzzles are collected the index is 3 and the last page, 2, is shown.
    int shown = std::min(current(), static_cast<int>(pages.size()) - 1);
    if (auto* page = pageAt(shown))
        CenterPage(page->gameObject(), 0);
    MovePageMarker(canvas, shown);
    co_await engine::NextFrame();

    group->SetAlpha(1);
    const bool collected = MonthlyActivityHelper::EnterWonLevel();
    engine::Ref<engine::GameObject> selectedLight;
    for (auto& ref : pages)
        if (auto* page = ref.Get())
            page->StartPuzzle(play, [selectedLight](engine::GameObject* light) mutable {
                if (engine::GameObject* before = selectedLight.Get(); before && before != light)
                    before->SetActive(false);
                selectedLight = light;
            });
    if (view) {
        engine::Ref<engine::Button> playRef(play);
        engine::Ref<engine::GameObject> canvasRef(canvas);
        // This handler can outlive the routine, so it captures Refs and the captureless `current`,
        // but not `pageAt`, which refers to the local `pages`.
        view->Initialized([playRef, canvasRef, current](int n) {
            if (engine::GameObject* c = canvasRef.Get())
                MovePageMarker(c, n);
            engine::Button* button = playRef.Get();
            if (n == current())
                UpdateButtonWithPlayButton(button);
            else
                UpdateButtonWithActiveButton(button, n, current());
        });
    }
    if (collected) {
        // The collected puzzle's own page runs the reward; progress already points past it.
        if (auto* page = pageAt(current() - 1))
            co_await page->LevelCompleted();
        // Null after the last puzzle has been collected; the view then stays on the page that was
        // just completed.
        if (auto* next = pageAt(current())) {
            next->UpdatePuzzle();
            CenterPage(next->gameObject(), 0.25f);
            MovePageMarker(canvas, current());
            // As long as the scroll above, so the page is in place before the button is set and
            // touches are allowed.
            co_await engine::WaitForSecondsRealtime(0.25);
        }
    }
    const auto& progress = GameData::Get().monthly_activity_data;
    // Both selection values are set before touches are allowed, because the button functions read
    // them to choose the label and the level. A piece of -1 stands for no record.
    MonthlyActivityHelper::monthly_activity_play_level = progress ? progress->play_level : -1;
    MonthlyActivityHelper::monthly_activity_puzzle_index = current();
    group->blocksRaycasts = true;
    // The current puzzle's page sets up the button; with no such page, as when all puzzles are
    // collected, the button is hidden.
    if (auto* page = pageAt(current()))
        page->UpdatePlayButton(progress ? progress->play_level : -1);
    else if (play)
        play->gameObject()->SetActive(false);
}
