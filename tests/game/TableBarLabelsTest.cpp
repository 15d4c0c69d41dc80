// The real table in every layout and language: each bar of labels (the
// bottom bar's buttons; score, moves and time) reads at one size, large
// enough to read, with every label inside its place and clear of the next.
#include "TableScreenTest.h"

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "game/boards/TipInformationManage.h"
#include "game/scenes/GameControl.h"

#include <algorithm>
#include <cmath>
#include <tuple>

using Corvane::ScenesManager::MySceneManager;
using engine::Text;

namespace {

struct Layout {
    const char* table;
    float width, height;
};

void PrintTo(const Layout& layout, std::ostream* out) { *out << layout.table; }

constexpr Layout kLayouts[] = {
    {"Vertical/PlayScene", 540, 960},
    {"Horizontal/PlayScene", 1280, 720},
    {"Horizontal_4_3/PlayScene", 1024, 768},
};

constexpr const char* kLanguages[] = {"en-US", "de-DE", "es-ES", "fr-FR", "it-IT", "ja-JP",
                                      "ru-RU", "tr-TR", "zh-CN", "zh-TW", "pt-BR", "ko-KR"};

// A row's labels may shrink together, but not below this share of their size.
constexpr float kReadableShare = 0.8f;

// A rectangle of a text's own object in window pixels (unrotated screens).
engine::Rect WorldBox(const Text& text, engine::Rect local)
{
    engine::Vec2 a = text.gameObject()->TransformPoint(local.Min());
    engine::Vec2 b = text.gameObject()->TransformPoint(local.Max());
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

float PixelSize(const Text& text) { return text.ResolvedFontSize() * std::fabs(text.gameObject()->LossyScale().y); }

// One size for all, not far below the largest the row allows, every label
// drawn inside its rectangle, and labels on one line at least a letter apart.
void ExpectOneReadableRow(const std::vector<Text*>& row, const std::vector<Text*>& neighbours, const char* name)
{
    ASSERT_GE(row.size(), 3u) << name;
    for (Text* label : row) {
        SCOPED_TRACE(std::string(name) + " \"" + label->GetText() + "\"");
        EXPECT_EQ(label->ResolvedFontSize(), row.front()->ResolvedFontSize())
            << "beside \"" << row.front()->GetText() << "\"";
        EXPECT_GE(label->ResolvedFontSize(), kReadableShare * label->BestFitMaxSize());
        engine::Rect place = WorldBox(*label, label->gameObject()->LocalRect());
        engine::Rect drawn = WorldBox(*label, label->DrawnRect());
        ASSERT_GT(drawn.width, 0) << "not drawn";
        EXPECT_GE(drawn.x, place.x - 0.5f) << "spills out on the left";
        EXPECT_LE(drawn.x + drawn.width, place.x + place.width + 0.5f) << "spills out on the right";
    }
    std::vector<Text*> all = row;
    all.insert(all.end(), neighbours.begin(), neighbours.end());
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j) {
            engine::Rect a = WorldBox(*all[i], all[i]->DrawnRect());
            engine::Rect b = WorldBox(*all[j], all[j]->DrawnRect());
            bool oneLine = a.y < b.y + b.height && b.y < a.y + a.height;
            if (!oneLine)
                continue;
            float gap = std::max(b.x - (a.x + a.width), a.x - (b.x + b.width));
            EXPECT_GE(gap, std::min(PixelSize(*all[i]), PixelSize(*all[j])))
                << name << ": \"" << all[i]->GetText() << "\" and \"" << all[j]->GetText() << "\" crowd each other";
        }
}

class TableBarLabelsTest : public TableScreenTest,
                           public ::testing::WithParamInterface<std::tuple<Layout, const char*>> {
protected:
    void Draw()
    {
        Frames(1);
        engine.MarkDirty();
        engine.Render(renderer);
    }
};

TEST_P(TableBarLabelsTest, EachBarReadsAtOneSizeWithEveryLabelInItsPlaceAndClearOfTheNext)
{
    const auto& [layout, language] = GetParam();
    device.SetLanguageOverride(language);
    engine.SetScreenSize({layout.width, layout.height});
    auto* table = MySceneManager::Get().Navigation<GameControl>(layout.table);
    ASSERT_NE(table, nullptr);
    GameData& data = GameData::Get();
    for (int i = 0; i < 600 && data.gameState != GameState::Ready; ++i)
        Frames(1);
    ASSERT_EQ(data.gameState, GameState::Ready);

    std::vector<Text*> bottom;
    ASSERT_NE(table->dibu_object, nullptr);
    for (const auto& button : table->dibu_object->Find("buttons")->Children())
        if (button->ActiveSelf())
            if (engine::GameObject* label = button->Find("label"))
                bottom.push_back(label->GetComponent<Text>());
    TipInformationManage* bar = table->tipInformationManager;
    ASSERT_NE(bar, nullptr);
    std::vector<Text*> top = {bar->score_text, bar->step_text, bar->time_text};

    // Long figures: a deep Vegas balance or a five-figure score, three-figure moves, the last minute of an hour.
    data.gameStepNumber = 999;
    data.gameTime = 3599;
    data.score = 12345;
    data.Vegas_Cumulative_Score = -1234;
    for (GameType kind :
         {GameType::Random_Game, GameType::Winning_Game, GameType::Vegas_Game, GameType::Challenge_Game}) {
        data.gameType = kind;
        table->SetGameModelText();
        bar->UpdateAllUI();
        Draw();
        ExpectOneReadableRow(bottom, {}, "bottom bar");
        // The game's kind shares the top line in the wide layouts.
        ExpectOneReadableRow(top, {table->game_type_text}, "top bar");
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLayoutAndLanguage, TableBarLabelsTest,
                         ::testing::Combine(::testing::ValuesIn(kLayouts), ::testing::ValuesIn(kLanguages)),
                         [](const auto& info) {
                             std::string name =
                                 std::string(std::get<0>(info.param).table) + "_" + std::get<1>(info.param);
                             std::replace_if(
                                 name.begin(), name.end(),
                                 [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
                             return name;
                         });

} // namespace
