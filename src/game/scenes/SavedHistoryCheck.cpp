/*
 * Rebuilds the game model from saved records and lets the model judge them. Each check builds its
 * own model, so the table in play is not touched.
 */
#include "game/scenes/SavedHistoryCheck.h"

#include "game/rules/KlondikeGame.h"

namespace {

// The links carry no game type or draw mode, so fixed ones are passed. An unsound list may yield
// no model, and value() needs one.
KlondikeGame ModelOf(const std::vector<PokerIndex>& list)
{
    std::vector<TableLink> links;
    for (const PokerIndex& entry : list)
        links.push_back({entry.poker_index, entry.poker_current_index, entry.poker_child_index,
                         entry.poker_parent_index, entry.is_face});
    // The list is one that SavedTableCheck found sound, so its chains hold every card once.
    return KlondikeGame::FromLinks(links, GameType::Random_Game, Draw_Card_Type::One_Card).value();
}

} // namespace

std::optional<std::string> SavedHistoryCheck::FaceProblem(const std::vector<PokerIndex>& list)
{
    return ModelOf(list).FaceProblem();
}

std::optional<std::string> SavedHistoryCheck::HistoryProblem(const std::vector<PokerIndex>& list,
                                                             const std::vector<RecordStep>& steps)
{
    std::vector<GameStep> history;
    // The same four values, in the same order, as GameControl::WriteHistory stores.
    for (const RecordStep& step : steps)
        history.push_back({step.poker_index, step.poker_move_old_index, step.old_parent_is_face, step.FanPaiNumber});
    return ModelOf(list).HistoryProblem(history);
}
