// A whole game played to a win through the script driver, the way a player
// would: the solver finds the moves, the script taps the stock and drags the
// cards, and the stored record shows the won game.
#include "GameRun.h"

#include "solver/DealParser.h"
#include "solver/Solver.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

struct Placed {
    int card;
    bool faceUp;
};

// Follows the solver's moves on a model of the table and writes the script
// commands a player would use for each.
class ScriptWriter {
public:
    ScriptWriter(const std::vector<int>& deal, int draw) : draw_(draw)
    {
        for (int slot = 0; slot < 52; ++slot)
            slotOf_[deal[slot]] = slot;
        for (int slot = 0; slot < 24; ++slot)
            stacks_[5].push_back({deal[slot], false});
        int slot = 51;
        for (int pile = 0; pile < 7; ++pile)
            for (int k = 0; k <= pile; ++k, --slot)
                stacks_[6 + pile].push_back({deal[slot], k == pile});
    }

    std::string Apply(const solver::TableMove& m)
    {
        std::ostringstream out;
        if (m.from == 5 && m.to == 4) {
            out << "tap " << Name(stacks_[5].back().card) << "\n";
            Draw();
        } else if (m.from == 4 && m.to == 5) {
            out << "tap reFlop_Button\n";
            while (!stacks_[4].empty()) {
                stacks_[5].push_back({stacks_[4].back().card, false});
                stacks_[4].pop_back();
            }
            Draw();
        } else {
            auto& from = stacks_[m.from];
            auto& to = stacks_[m.to];
            std::string target = to.empty() ? "Stack_" + std::to_string(m.to) : Name(to.back().card);
            // A run is picked up by the strip of its first card that the card on it leaves visible.
            const char* grip = m.count > 1 ? " offset 0 -40" : "";
            out << "drag " << Name(from[from.size() - m.count].card) << grip << " to " << target << "\n";
            to.insert(to.end(), from.end() - m.count, from.end());
            from.erase(from.end() - m.count, from.end());
            if (m.from >= 6 && !from.empty())
                from.back().faceUp = true;
        }
        out << "wait 0.4\n";
        return out.str();
    }

private:
    void Draw()
    {
        for (int i = 0; i < draw_ && !stacks_[5].empty(); ++i) {
            stacks_[4].push_back({stacks_[5].back().card, true});
            stacks_[5].pop_back();
        }
    }
    std::string Name(int card) const { return "Poker_" + std::to_string(slotOf_[card]); }

    int draw_;
    int slotOf_[52] = {};
    std::vector<Placed> stacks_[13];
};

std::string FirstTutorialDeal()
{
    std::ifstream in(std::string(SOLITAIRE_SOURCE_DIR) + "/content/files/tutorial_levels.csv");
    std::string line;
    std::getline(in, line);
    return line;
}

} // namespace

TEST(WholeGameScenario, TheFirstDealIsWonByDragsAndTapsInBothDrawModes)
{
    std::string line = FirstTutorialDeal();
    auto parsed = solver::ParseDeal(line);
    ASSERT_TRUE(parsed.ok) << parsed.error;
    for (int draw : {1, 3}) {
        solver::Solver solver(draw == 1 ? solver::DrawMode::kOne : solver::DrawMode::kThree, {.maxSeconds = 20});
        auto solution = solver.Solve(parsed.deal);
        ASSERT_EQ(solution.status, solver::SolveStatus::kWon) << "draw " << draw;

        std::vector<int> deal(parsed.deal.begin(), parsed.deal.end());
        ScriptWriter writer(deal, draw);
        std::string script = "wait 2.5\n";
        for (auto& move : solution.moves)
            script += writer.Apply(move);
        script += "wait 1\nscreenshot won.png\nquit\n";

        GameRun run;
        if (draw == 3)
            run.SetPref("_SOLITAIRE_GAME_DATA_2",
                        R"({"currentGameDrawCardType":1,"_SettingData":{"_DrawCardType":1}})");
        ASSERT_EQ(run.Run(script), 0) << run.Log();
        auto record = run.Record("_SOLITAIRE_GAME_DATA_2").value();
        EXPECT_EQ(record["gameState"], 5) << "draw " << draw; // the celebration is over
        EXPECT_EQ(record["WinCount"], 1);
        EXPECT_TRUE(record["IsRecordStatsData"]);
        for (int foundation = 0; foundation < 4; ++foundation)
            EXPECT_EQ(StackSlots(record, foundation).size(), 13u) << "foundation " << foundation;
        auto stats = run.Record("_SOLITAIRE_STATS_DTAT_FILE_NAME_2").value();
        auto& group = draw == 1 ? stats["_OneCardStats"] : stats["_ThreeCardStats"];
        EXPECT_EQ(group["VictoryGameCount"], 1) << stats.dump();
    }
}
