/*
 * Runs one puzzle page: lays a square grid of pieces over the puzzle's picture and keeps it
 * matched to the stored progress. StartPuzzle(index) must come first, since the other StartPuzzle
 * places pieces by the side and style codes it sets, then ends in UpdatePuzzle, which shows, hides
 * and wires them. A tap leads to Select, which writes the chosen puzzle and level into
 * MonthlyActivityHelper's shared fields and passes the piece's light to on_select. Pieces count
 * from 1, puzzles from 0.
 */
#include "game/helpers/MonthlyActivityPuzzle.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/template/TemplateLoader.h"
#include "engine/tween/TweenOps.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/datas/GameData.h"
#include "game/helpers/AnalyticsHelper.h"
#include "game/helpers/ButtonSound.h"
#include "game/helpers/MonthlyLevels.h"
#include "game/helpers/MonthlyProgress.h"
#include "game/helpers/MonthlyScreens.h"

#include <algorithm>
#include <string>

namespace {

const MonthlyActivityData* Progress()
{
    const auto& data = GameData::Get().monthly_activity_data;
    return data ? &*data : nullptr;
}

void SetLabel(engine::GameObject* root, const char* path, const std::string& text)
{
    if (engine::GameObject* object = root->Find(path))
        if (auto* label = object->GetComponent<engine::Text>())
            label->SetText(text);
}

} // namespace

void MonthlyActivityHelper::Puzzle::StartPuzzle(int index)
{
    puzzle_index = index;
    line_number = MonthlyLevels::LineNumber(MonthlyActivityHelper::PuzzleTotals(), index);
    const auto& styles = MonthlyActivityHelper::PuzzleStyles();
    auto found = styles.find(line_number);
    // Without a style list for this side every piece gets code 1: a side of 4 gives sixteen ones.
    // line_number has to be set before this, as total_number() squares it.
    play_puzzle_style = found != styles.end() ? found->second : std::vector<int>(total_number(), 1);
}

engine::GameObject* MonthlyActivityHelper::Puzzle::Piece(int number) const
{
    return gameObject()->Find("layouts/puzzles/" + std::to_string(number));
}

void MonthlyActivityHelper::Puzzle::StartPuzzle(engine::Button* play, std::function<void(engine::GameObject*)> select)
{
    button_play = play;
    on_select = std::move(select);
    const auto& event = MonthlyActivityHelper::BuilderMonthlyConfig();
    engine::GameObject* background = gameObject()->Find("layouts/background");
    if (event && background)
        MonthlyActivityHelper::BandningWithPath(this, background->GetComponent<engine::Image>(),
                                                MonthlyActivityHelper::DetailPath(event->identifier, puzzle_index + 1));
    engine::GameObject* grid = gameObject()->Find("layouts/puzzles");
    if (!grid)
        return;
    // The picture stays square under the page's title, whatever the page's shape.
    if (engine::GameObject* frame = gameObject()->Find("layouts")) {
        const engine::Vec2 page = gameObject()->RectSize();
        // A page of 1000 by 900 gives min(920, 720), so a side of 720. The floor of 0 keeps a very
        // small page from giving a negative size.
        const float side = std::max(0.0f, std::min(page.x - 80, page.y - 180));
        frame->SetSizeDelta({side, side});
    }
    // Pieces are placed once by the grid's own size, so hidden ones leave their holes.
    const engine::Vec2 size = grid->RectSize();
    const engine::Vec2 cell{size.x / line_number, size.y / line_number};
    // Locks keep their full scale at a side of 4 and shrink with the cells: a side of 8 gives 0.5.
    const float lockScale = 4.0f / line_number;
    engine::Engine& world = GetEngine();
    for (int i = 0; i < total_number(); ++i) {
        const int code = i < static_cast<int>(play_puzzle_style.size()) ? play_puzzle_style[i] : 1;
        engine::GameObject* piece = world.Templates().Instantiate("puzzle_" + std::to_string(code), grid);
        // A code without a template falls back to puzzle_1, so the level still has a piece to tap.
        if (!piece)
            piece = world.Templates().Instantiate("puzzle_1", grid);
        if (!piece)
            continue;
        piece->SetName(std::to_string(i + 1));
        piece->SetAnchors({0, 1}, {0, 1});
        piece->SetPivot({0.5f, 0.5f});
        piece->SetSizeDelta(cell);
        // Positions count from the grid's top left corner, so y goes negative downwards. With a
        // side of 4 and cells of 180, i = 5 is column 1, row 1, and its centre lies at 270, -270.
        // The row relies on whole-number division before the half is added.
        piece->SetAnchoredPosition({cell.x * (i % line_number + 0.5f), -cell.y * (i / line_number + 0.5f)});
        for (const char* path : {"normal/lock", "light/lock"})
            if (engine::GameObject* lock = piece->Find(path))
                lock->SetLocalScale({lockScale, lockScale});
        if (engine::GameObject* lock = piece->Find("light/lock"))
            engine::DOScale(lock, lockScale * 1.08f, 0.6f).SetUpdate(true).SetLoops(-1, engine::LoopType::Yoyo);
    }
    UpdatePuzzle();
}

// Compares this page with the stored puzzle_index: a higher page is locked, an equal one is in
// play, a lower one is collected. Without stored data the first puzzle counts as the one in play.
void MonthlyActivityHelper::Puzzle::UpdatePuzzle()
{
    const MonthlyActivityData* progress = Progress();
    const int current = progress ? progress->puzzle_index : 0;
    engine::GameObject* root = gameObject();
    engine::GameObject* collected = root->Find("puzzle_collected");
    engine::GameObject* lock = root->Find("layouts/puzzle_lock");
    const std::string total = std::to_string(total_number());
    if (puzzle_index > current) {
        if (collected)
            collected->SetActive(false);
        if (lock)
            lock->SetActive(true);
        SetLabel(root, "title_background/layouts/number_label", "0/?");
        return;
    }
    if (lock)
        lock->SetActive(false);
    if (collected)
        collected->SetActive(puzzle_index < current);
    int won = 0;
    for (int k = 1; k <= total_number(); ++k) {
        engine::GameObject* piece = Piece(k);
        if (!piece)
            continue;
        if (engine::GameObject* light = piece->Find("light"))
            light->SetActive(false);
        auto* button = piece->GetComponent<engine::Button>();
        // This method runs more than once on the same pieces; without the clearing, a tap would
        // call Select once for each earlier run.
        if (button)
            button->RemoveAllListeners();
        // Only pieces of the current puzzle that are not yet won stay visible. Each hidden one
        // uncovers its part of the picture and counts as won, so three won levels at a side of 4
        // read "3/16".
        const bool shown = puzzle_index == current && !(progress && MonthlyProgress::Holds(*progress, k));
        won += shown ? 0 : 1;
        piece->SetActive(shown);
        if (button) {
            button->SetInteractable(shown);
            if (shown) {
                engine::Ref<Puzzle> self(this);
                button->AddListener([self, k] {
                    if (Puzzle* page = self.Get())
                        page->Select(k);
                });
            }
        }
    }
    SetLabel(root, "title_background/layouts/number_label",
             (puzzle_index < current ? total : std::to_string(won)) + "/" + total);
}

void MonthlyActivityHelper::Puzzle::Select(int number)
{
    // Tested before the button is shown below, so the selection that first brings it up makes no
    // click sound.
    if (button_play && button_play->gameObject()->ActiveSelf())
        PlayButtonSound();
    MonthlyActivityHelper::monthly_activity_puzzle_index = puzzle_index;
    MonthlyActivityHelper::monthly_activity_play_level = number;
    if (button_play) {
        button_play->gameObject()->SetActive(true);
        MonthlyScreens::UpdateButtonWithPlayButton(button_play);
    }
    engine::GameObject* piece = Piece(number);
    engine::GameObject* light = piece ? piece->Find("light") : nullptr;
    if (light)
        light->SetActive(true);
    if (on_select)
        on_select(light);
}

// Keeps the piece of play_level if it is still showing, else takes the lowest number not yet won;
// 0 stands for none. With 1 and 2 won and a play_level of 2 it picks 3. The pick goes through the
// piece's own click, so it does the same as a tap.
void MonthlyActivityHelper::Puzzle::UpdatePlayButton(int play_level)
{
    int number = Piece(play_level) && Piece(play_level)->ActiveSelf() ? play_level : 0;
    if (number == 0) {
        const MonthlyActivityData* progress = Progress();
        for (int k = 1; k <= total_number() && number == 0; ++k)
            if (!(progress && MonthlyProgress::Holds(*progress, k)))
                number = k;
    }
    if (number == 0)
        return;
    if (engine::GameObject* piece = Piece(number))
        if (auto* button = piece->GetComponent<engine::Button>())
            button->onClick.Invoke();
}

engine::Routine MonthlyActivityHelper::Puzzle::LevelCompleted()
{
    co_await engine::WaitForSecondsRealtime(0.5);
    const auto& event = MonthlyActivityHelper::BuilderMonthlyConfig();
    if (event)
        co_await MonthlyScreens::ShowRewardScene(
            MonthlyActivityHelper::ThumbnailPath(event->identifier, puzzle_index + 1));
    if (engine::GameObject* collected = gameObject()->Find("puzzle_collected")) {
        collected->SetActive(true);
        collected->SetLocalScale({5, 5});
        engine::DOScale(collected, 1.0f, 0.25f).SetUpdate(true);
        if (auto* group = collected->GetComponent<engine::CanvasGroup>())
            engine::DOFade(group, 1.0f, 0.25f).From(0.0f).SetUpdate(true);
    }
    // Longer than the 0.25 s tweens, so they end before the refresh. The stored puzzle_index must
    // have moved past this page by then, or UpdatePuzzle hides puzzle_collected again.
    co_await engine::WaitForSecondsRealtime(0.5);
    UpdatePuzzle();
}
