// The table screen played side by side with the model: random taps, drags,
// stock taps and undos on the real screen, the same steps on a KlondikeGame,
// and after each one lands the same cards in the same places and faces, the
// same score, dollars and undo history, and the waste fanned as the rules say.
#include "TableScreenTest.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "game/boards/Poker.h"
#include "game/boards/Poker_Stack.h"
#include "game/boards/TipInformationManage.h"
#include "game/helpers/GameHelper.h"
#include "game/rules/KlondikeGame.h"
#include "game/rules/KlondikeRules.h"
#include "game/scenes/GameControl.h"

#include <random>

namespace {

class TableFollowsModelTest : public TableScreenTest {
protected:
    // Opens the play scene and deals a game of the given type. Returns null when the scene does
    // not open or the table is not Ready in the end. The draw type is set before the scene opens,
    // so both deals run under it.
    GameControl* StartGame(GameType type, Draw_Card_Type draw)
    {
        GameData::Get()._SettingData._DrawCardType = draw;
        auto* table = Corvane::ScenesManager::MySceneManager::Get().Navigation<GameControl>("Vertical/PlayScene");
        if (!table)
            return nullptr;
        WaitForReady();
        table->NewGame(false, type);
        // WaitForReady returns at once while the state is Ready, so one frame runs after NewGame
        // before it is asked again.
        Frames(1);
        WaitForReady();
        return GameData::Get().gameState == GameState::Ready ? table : nullptr;
    }
    void WaitForReady()
    {
        // At most 600 frames, ten seconds of engine time. Running out is not reported here, so
        // StartGame looks at gameState afterwards.
        for (int i = 0; i < 600 && GameData::Get().gameState != GameState::Ready; ++i)
            Frames(1);
    }

    static KlondikeGame ModelOf(const GameControl& table, GameType type, Draw_Card_Type draw)
    {
        // The deal is read in poker_List order. Difference compares a card's index_at_list with
        // the model's slot, so another order would set the cards against the wrong slots.
        std::vector<int> deal;
        for (const Poker* poker : table.poker_List)
            deal.push_back(poker->index);
        return KlondikeGame::Deal(deal, type, draw);
    }

    // Everything the table shows against the model; empty when they agree.
    static std::string Difference(const GameControl& table, const KlondikeGame& game, int dollarsAtStart)
    {
        for (int stack = 0; stack < KlondikeStacks::kCount; ++stack) {
            int count = table.CountInStack(stack);
            // The counts are compared first so that the loop below can index the model's stack
            // with the table's positions.
            if (count != game.Count(stack))
                return "stack " + std::to_string(stack) + " holds " + std::to_string(count);
            for (int i = 0; i < count; ++i) {
                const Poker* poker = table.GetPoker_Child_Obj(table.StackAt(stack), i);
                const GameCard& card = game.stacks[stack][i];
                if (poker->index_at_list != card.slot || poker->isFace != card.faceUp)
                    return "stack " + std::to_string(stack) + " position " + std::to_string(i);
            }
        }
        for (int i = 0; i < game.Count(KlondikeStacks::kWaste); ++i) {
            const Poker* poker = table.GetPoker_Child_Obj(table.StackAt(KlondikeStacks::kWaste), i);
            // The place less one is the number of intervals along x: place 1 rests at 0, place 2
            // at one interval, place 3 at two.
            float fan = (KlondikeRules::WasteFanPlace(i, game.Count(KlondikeStacks::kWaste)) - 1) *
                        GameHelper::Fanpai_Visible_Region_Interval;
            // Compared without a tolerance, so a waste card that is still sliding counts as a
            // difference.
            if (poker->gameObject()->LocalPosition().x != fan)
                return "waste card " + std::to_string(i) + " at x " +
                       std::to_string(poker->gameObject()->LocalPosition().x);
        }
        const GameData& data = GameData::Get();
        if (data.timeReduceScoreCount != game.timePenalties)
            return "time penalties " + std::to_string(data.timeReduceScoreCount);
        if (data.score != game.score)
            return "score " + std::to_string(data.score) + ", the model's " + std::to_string(game.score);
        // Vegas_Current_Won carries on from its value at the start, while the model's dollars
        // cover this game only, so the start is added.
        if (data.Vegas_Current_Won != dollarsAtStart + game.dollars)
            return "dollars " + std::to_string(data.Vegas_Current_Won);
        if (data.recordStep.size() != game.history.size())
            return "history of " + std::to_string(data.recordStep.size());
        for (size_t i = 0; i < game.history.size(); ++i) {
            const RecordStep& r = data.recordStep[i];
            const GameStep& s = game.history[i];
            if (r.poker_index != s.slot || r.poker_move_old_index != s.fromStack ||
                r.old_parent_is_face != s.underWasFaceUp || r.FanPaiNumber != s.drawn)
                return "history entry " + std::to_string(i);
        }
        return {};
    }

    // `turns` random steps; fails at the first one after which table and model differ.
    void PlaySideBySide(GameType type, Draw_Card_Type draw, unsigned seed, int turns)
    {
        GameControl* table = StartGame(type, draw);
        ASSERT_NE(table, nullptr);
        KlondikeGame game = ModelOf(*table, type, draw);
        // Deal is given only the cards, the type and the draw mode, so the remaining recycles and
        // the opening score are taken over from the table.
        game.recyclesLeft = GameData::Get().ThreePokerClickFlopCount;
        game.score = GameData::Get().score;
        const int dollarsAtStart = GameData::Get().Vegas_Current_Won;
        ASSERT_EQ(Difference(*table, game, dollarsAtStart), "");
        // The standard fixes the output of mt19937, and % avoids the distributions, whose results
        // may vary between libraries. The moves picked still depend on the deal.
        std::mt19937 rng(seed);
        for (int turn = 0; turn < turns && !game.IsWon(); ++turn) {
            std::vector<std::pair<CardPlace, int>> moves;
            for (int from = 0; from < KlondikeStacks::kCount; ++from)
                for (int position = 0; position < game.Count(from); ++position)
                    for (int to = 0; to < KlondikeStacks::kCount; ++to)
                        if (game.CanMove(from, position, to))
                            moves.push_back({{from, position}, to});
            // With moves and history at hand, 0 is an undo, 1 to 3 a stock tap and 4 to 9 a move.
            // A 0 without history becomes a stock tap, and so does 1 to 9 when no move exists,
            // which also keeps the modulo below from dividing by zero.
            unsigned pick = rng() % 10;
            std::string step;
            if (pick == 0 && !game.history.empty()) {
                step = "undo";
                table->Revoke();
                game.Undo();
            } else if (pick < 4 || moves.empty()) {
                step = "stock tap";
                table->TapStock();
                game.TapStock();
            } else {
                auto [place, to] = moves[rng() % moves.size()];
                Poker* poker = table->PokerAt(game.stacks[place.stack][place.position].slot);
                step = "move " + std::to_string(place.stack) + ">" + std::to_string(to);
                // In spite of its name the call also carries the move out, as the comparison after
                // the frames expects. The model found the move legal, so a refusal is itself a
                // disagreement.
                ASSERT_TRUE(table->JudgePokerCanMoveIndex(poker, to)) << step;
                game.Move(place.stack, place.position, to);
            }
            Frames(30);
            // The frames moved the table's clock only. The model is handed that time so its
            // penalties and score are brought level before the comparison.
            game.ChargeTime(GameData::Get().gameTime);
            std::string difference = Difference(*table, game, dollarsAtStart);
            ASSERT_EQ(difference, "") << "after turn " << turn << ", " << step;
            // The table's own model took the same step first.
            ASSERT_TRUE(table->Model().stacks == game.stacks) << "after turn " << turn << ", " << step;
            ASSERT_EQ(table->Model().history, game.history) << "after turn " << turn << ", " << step;
        }
    }
};

TEST_F(TableFollowsModelTest, OneCardGames) { PlaySideBySide(GameType::Random_Game, Draw_Card_Type::One_Card, 1, 120); }

TEST_F(TableFollowsModelTest, ThreeCardGames)
{
    PlaySideBySide(GameType::Random_Game, Draw_Card_Type::Three_Card, 2, 120);
}

TEST_F(TableFollowsModelTest, VegasThreeCardGames)
{
    PlaySideBySide(GameType::Vegas_Game, Draw_Card_Type::Three_Card, 3, 120);
}

TEST_F(TableFollowsModelTest, WithoutAScoreBarAStepStillScores)
{
    GameControl* table = StartGame(GameType::Random_Game, Draw_Card_Type::One_Card);
    ASSERT_NE(table, nullptr);
    // With the score bar gone the score must still change: the draw leaves 100 alone and the undo
    // adds kUndo.
    table->tipInformationManager = nullptr;
    GameData::Get().score = 100;
    table->TapStock();
    Frames(30);
    table->Revoke();
    Frames(30);
    EXPECT_EQ(GameData::Get().score, 100 + KlondikeScoring::kUndo);
}

TEST_F(TableFollowsModelTest, TheScoreBarShowsEveryChangeItIsToldOf)
{
    GameControl* table = StartGame(GameType::Random_Game, Draw_Card_Type::One_Card);
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->tipInformationManager, nullptr);
    engine::Text* shown = table->tipInformationManager->score_text;
    ASSERT_NE(shown, nullptr);
    GameData::Get().score = 100;
    int told = 0;
    int subscription = table->SubscribeScore([&told] { ++told; });
    // Each round is worth one undo: 100 goes to 85, then 85 to 70, which puts kUndo at -15.
    auto drawAndTakeBack = [&] {
        table->TapStock(); // a draw scores nothing
        Frames(30);
        table->Revoke();
        Frames(30);
    };
    drawAndTakeBack();
    EXPECT_EQ(told, 1);
    EXPECT_NE(shown->GetText().find("85"), std::string::npos) << shown->GetText();
    // From here the counter must stay at 1 while the bar still moves on to 70, so the bar does not
    // depend on this subscription.
    table->UnsubscribeScore(subscription);
    drawAndTakeBack();
    EXPECT_EQ(told, 1);
    EXPECT_NE(shown->GetText().find("70"), std::string::npos) << shown->GetText();
}

// A card from the waste or the stock, and a king, score more than a pile's other cards.
TEST_F(TableFollowsModelTest, TheForcedFinishScoresEveryCardByWhereItLay)
{
    for (GameType type : {GameType::Random_Game, GameType::Vegas_Game}) {
        GameControl* table = StartGame(type, Draw_Card_Type::One_Card);
        ASSERT_NE(table, nullptr);
        GameData& data = GameData::Get();
        int expected = 0;
        // Worked out before any card is lifted, since the place a card lies in sets its worth. A
        // usual deal of 28 tableau and 24 stock cards gives 28 * 10 + 24 * 15 = 640, plus 5 for
        // each king in the tableau.
        for (int stack = KlondikeStacks::kFirstTableau; stack < KlondikeStacks::kCount; ++stack)
            for (int i = 0; i < table->CountInStack(stack); ++i)
                expected += table->GetPoker_Child_Obj(table->StackAt(stack), i)->pokerNumber == 13 ? 15 : 10;
        expected += 15 * (table->CountInStack(KlondikeStacks::kStock) + table->CountInStack(KlondikeStacks::kWaste));
        int score = data.score;
        int balance = data.Vegas_Cumulative_Score;
        int won = data.Vegas_Current_Won;
        int lifted = 0;
        // Each true is counted as one card lifted, so a full finish counts 52.
        while (table->FindMovePoker())
            ++lifted;
        EXPECT_EQ(lifted, 52);
        // A Vegas game pays 5 a card into the cumulative balance, 260 in all, and leaves the score
        // and Vegas_Current_Won alone. A random game scores the cards and leaves the balance
        // alone.
        if (type == GameType::Vegas_Game) {
            EXPECT_EQ(data.score, score);
            EXPECT_EQ(data.Vegas_Cumulative_Score, balance + 52 * 5);
            EXPECT_EQ(data.Vegas_Current_Won, won);
        } else {
            EXPECT_EQ(data.score, score + expected);
            EXPECT_EQ(data.Vegas_Cumulative_Score, balance);
        }
    }
}

} // namespace
