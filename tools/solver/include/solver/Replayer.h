#pragma once
// An independent, plain implementation of the table's rules, used to check
// move lists. It shares nothing with the search on purpose: a solution is only
// trusted once this replays it to a won table.
//
//   solver::Replayer table(deal, 3);
//   std::string why;
//   for (auto& m : moves) if (!table.Apply(m, &why)) ...;
//   bool won = table.Won();
#include <string>
#include <vector>

#include "solver/Deal.h"
#include "solver/TableMove.h"

namespace solver {

class Replayer {
public:
    struct Card {
        int index;
        bool faceUp;
    };

    Replayer(const Deal& deal, int drawCount);

    // Applies one move when the rules allow it; otherwise leaves the table as it
    // was and says why.
    bool Apply(const TableMove& move, std::string* why);
    bool Won() const;

    const std::vector<Card>& Stack(int index) const { return stacks_[index]; }
    int DrawCount() const { return drawCount_; }
    static bool FitsFoundation(int card, const std::vector<Card>& foundation);
    static bool FitsPile(int card, const std::vector<Card>& pile);

private:
    bool Draw(std::string* why);
    bool Recycle(std::string* why);
    void TurnUncovered(int pile);

    int drawCount_;
    std::vector<Card> stacks_[13];
};

// Replays `moves` from the deal; empty string when they win, else the reason
// with the 1-based number of the failing move.
std::string CheckSolution(const Deal& deal, int drawCount, const std::vector<TableMove>& moves);

} // namespace solver
