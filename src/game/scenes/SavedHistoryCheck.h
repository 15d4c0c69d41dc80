#pragma once
// The model's face and undo-history checks (KlondikeGame::FaceProblem,
// HistoryProblem) on a saved list that SavedTableCheck found sound.
//
//   if (auto problem = SavedHistoryCheck::FaceProblem(list)) ...      // the table is damaged
//   if (auto problem = SavedHistoryCheck::HistoryProblem(list, steps)) // drop the history
#include "game/datas/PokerIndex.h"
#include "game/datas/RecordStep.h"

#include <optional>
#include <string>
#include <vector>

class SavedHistoryCheck {
public:
    // Stock face down, waste and foundations face up, foundations built up
    // by suit from the ace, and no tableau card face down on a face-up one.
    static std::optional<std::string> FaceProblem(const std::vector<PokerIndex>& list);
    // Takes back every entry, newest first, on a copy of the table; what goes
    // wrong first, or nothing when each entry fits the table it is taken back on.
    static std::optional<std::string> HistoryProblem(const std::vector<PokerIndex>& list,
                                                     const std::vector<RecordStep>& steps);
};
