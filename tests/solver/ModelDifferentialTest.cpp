// The solver keeps its own fast copies of the rules (the search's position and
// move generator, the replayer that checks every solution, and the simple
// player's hint order). Random games played on all of them side by side,
// position by position: the same cards in the same places, the same set of
// legal moves, and the same hints in the same order.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "game/rules/KlondikeGame.h"
#include "game/rules/KlondikeHints.h"
#include "solver/Replayer.h"
#include "solver/Rng.h"
#include "solver/SearchState.h"
#include "solver/SimplePlayer.h"
#include "solver/Solver.h"

namespace {

using Moves = std::set<std::tuple<int, int, int>>;

// Shuffles by swapping each slot, from the last down, with one picked from itself and the slots
// below. Only swaps follow the counting fill, so each card stays in the deal exactly once.
solver::Deal RandomDeal(solver::Rng& rng)
{
    solver::Deal deal;
    std::iota(deal.begin(), deal.end(), 0);
    for (int i = 51; i > 0; --i)
        std::swap(deal[i], deal[rng.Below(static_cast<std::uint32_t>(i + 1))]);
    return deal;
}

// Turns a position counted from the bottom into a number of cards taken from the top: position 3
// in a pile of 5 gives 5 - 3 = 2 cards.
solver::TableMove AsTableMove(const KlondikeGame& game, int from, int position, int to)
{
    return {from, to, game.Count(from) - position};
}

// Asks the model about every card and every target stack. A set puts the answers in one order, so
// it can be compared with ReplayerMoves whatever order either side finds them in.
Moves ModelMoves(const KlondikeGame& game)
{
    Moves moves;
    for (int from = 0; from < KlondikeStacks::kCount; ++from)
        for (int position = 0; position < game.Count(from); ++position)
            for (int to = 0; to < KlondikeStacks::kCount; ++to)
                if (game.CanMove(from, position, to))
                    moves.insert({from, to, game.Count(from) - position});
    // Drawing and recycling are made with TapStock and not with Move, so they are added by hand
    // under the numbers the replayer takes, 5>4 and 4>5. The count is 1 even when three cards
    // turn.
    if (game.Count(KlondikeStacks::kStock) > 0)
        moves.insert({5, 4, 1});
    if (game.CanRecycle())
        moves.insert({4, 5, 1});
    return moves;
}

// Apply refuses without changing the table, so only an accepted move needs a fresh copy.
Moves ReplayerMoves(const solver::Replayer& table)
{
    Moves moves;
    solver::Replayer probe = table;
    for (int from = 0; from < 13; ++from) {
        int most = std::max<int>(1, static_cast<int>(table.Stack(from).size()));
        for (int to = 0; to < 13; ++to)
            for (int count = 1; count <= most; ++count)
                if (probe.Apply({from, to, count}, nullptr)) {
                    moves.insert({from, to, count});
                    probe = table;
                }
    }
    return moves;
}

// Keeps the model's order, which counts when the vectors are compared. A hint names a card, so its
// place has to be looked up before a count can be worked out.
std::vector<solver::TableMove> ModelHints(const KlondikeGame& game)
{
    std::vector<solver::TableMove> hints;
    for (const Poker_Hint& hint : KlondikeHints::Hint_CC(game.Snapshot()).hints) {
        std::optional<CardPlace> place = game.FindSlot(hint.poker_index);
        if (!place)
            return {};
        hints.push_back(AsTableMove(game, place->stack, place->position, hint.poker_stack_index));
    }
    return hints;
}

std::vector<solver::TableMove> PlayerHints(const solver::Replayer& table)
{
    std::vector<solver::TableMove> hints;
    for (const solver::Hint& hint : solver::TableHints(table))
        hints.push_back(hint.move);
    return hints;
}

bool SameTable(const KlondikeGame& game, const solver::Replayer& table)
{
    for (int stack = 0; stack < 13; ++stack) {
        const auto& ours = game.stacks[stack];
        const auto& theirs = table.Stack(stack);
        if (ours.size() != theirs.size())
            return false;
        for (std::size_t i = 0; i < ours.size(); ++i)
            if (ours[i].card != theirs[i].index || ours[i].faceUp != theirs[i].faceUp)
                return false;
    }
    return true;
}

void Apply(KlondikeGame& game, const solver::TableMove& move)
{
    if (move.from == KlondikeStacks::kStock || move.to == KlondikeStacks::kStock) {
        game.TapStock();
        return;
    }
    // The reverse of AsTableMove: 2 cards from a pile of 5 start at position 3.
    game.Move(move.from, game.Count(move.from) - move.count, move.to);
}

// The search's moves as (waste size at which the waste card moves, or 0;
// from, to, count) in the table's stack numbers; -1 stands for any foundation.
using SearchMoves = std::set<std::tuple<int, int, int, int>>;
constexpr int kAnyFoundation = -1;

// The suit of a foundation is read from its top card, because an ace may start on any empty one.
// Returns -1 while the suit has no card up.
int FoundationOfSuit(const KlondikeGame& game, int suit)
{
    for (int f = 0; f < KlondikeStacks::kFoundationCount; ++f)
        if (game.Count(f) > 0 && solver::SuitOf(game.stacks[f].back().card) == suit)
            return f;
    return -1;
}

// Puts the search's moves into the form AddModelMoves writes. The search counts piles from 0, so
// kPile is added, and the fields a kind does not use become fixed values.
SearchMoves GeneratedMoves(solver::Solver& solver, const solver::Deal& deal, const solver::SearchState& s,
                           const KlondikeGame& game)
{
    SearchMoves moves;
    constexpr int kPile = solver::kFirstPileStack;
    for (const solver::MacroMove& m : solver.MovesAt(deal, s)) {
        switch (m.kind) {
        case solver::MacroKind::kPileToFoundation:
            moves.insert({0, kPile + m.from, kAnyFoundation, 1});
            break;
        case solver::MacroKind::kPileToPile:
            moves.insert({0, kPile + m.from, kPile + m.to, m.count});
            break;
        case solver::MacroKind::kTalonToFoundation:
            moves.insert({m.talonPos, 4, kAnyFoundation, 1});
            break;
        case solver::MacroKind::kTalonToPile:
            moves.insert({m.talonPos, 4, kPile + m.to, 1});
            break;
        case solver::MacroKind::kFoundationToPile:
            // For this kind m.from is a suit, not a stack, and the model tells where that suit
            // lies. A suit not yet up would give -1 as source, which the model's side never has,
            // so the sets would differ.
            moves.insert({0, FoundationOfSuit(game, m.from), kPile + m.to, 1});
            break;
        }
    }
    return moves;
}

// The model's moves under the search's fixed choices (see Solver::MovesAt):
// the foundations are one target and a card never moves between them, a king
// goes only to the first empty pile and never from the bottom of its pile,
// and foundation cards up to one rank above the lowest foundation stay up.
void AddModelMoves(const KlondikeGame& game, int wasteSize, bool wasteOnly, SearchMoves& moves)
{
    int firstEmpty = -1;
    for (int p = KlondikeStacks::kFirstTableau; p < KlondikeStacks::kCount && firstEmpty < 0; ++p)
        if (game.Count(p) == 0)
            firstEmpty = p;
    // The smallest foundation, where a suit not yet started counts as 0. With 5, 3, 4 and 3 cards
    // up it is 3.
    int lowest = 13;
    for (int suit = 0; suit < 4; ++suit) {
        int f = FoundationOfSuit(game, suit);
        lowest = std::min(lowest, f < 0 ? 0 : game.Count(f));
    }
    for (int from = 0; from < KlondikeStacks::kCount; ++from) {
        if (from == KlondikeStacks::kStock || (wasteOnly && from != KlondikeStacks::kWaste))
            continue;
        for (int position = 0; position < game.Count(from); ++position) {
            for (int to = 0; to < KlondikeStacks::kCount; ++to) {
                if (!game.CanMove(from, position, to))
                    continue;
                bool toFoundation = KlondikeStacks::IsFoundation(to);
                if (toFoundation && KlondikeStacks::IsFoundation(from))
                    continue;
                // With lowest 3, a foundation of 4 keeps its card (4 <= 4) and one of 5 may give
                // its top card back.
                if (KlondikeStacks::IsFoundation(from) && game.Count(from) <= lowest + 1)
                    continue;
                // Position 0 means the whole pile would go, only trading one empty pile for
                // another. The waste is exempt, since a lone waste card at position 0 may well go
                // to an empty pile.
                if (game.Count(to) == 0 && !toFoundation && (to != firstEmpty || (position == 0 && from != 4)))
                    continue;
                // The waste size tells draws apart: stack 4 shows another card after 3 turned
                // cards than after 6. The single foundation target folds the several empty
                // foundations an ace may take into one entry.
                moves.insert({from == KlondikeStacks::kWaste ? wasteSize : 0, from, toFoundation ? kAnyFoundation : to,
                              game.Count(from) - position});
            }
        }
    }
}

// The current position's moves, and those of the waste cards the draws reach
// from here (stock taps until a waste size comes round again).
SearchMoves ModelMovesWithDraws(const KlondikeGame& game)
{
    SearchMoves moves;
    AddModelMoves(game, game.Count(KlondikeStacks::kWaste), false, moves);
    std::set<int> seen;
    if (game.Count(KlondikeStacks::kWaste) > 0)
        seen.insert(game.Count(KlondikeStacks::kWaste));
    KlondikeGame drawn = game;
    while (drawn.Count(KlondikeStacks::kStock) > 0 || drawn.CanRecycle()) {
        drawn.TapStock();
        // No card leaves during the taps, so a waste size that comes back means the same top card.
        // In draw three, 2 waste cards and 6 in the stock give sizes 5 and 8, then 3 and 6 after
        // the recycle; stopping at the recycle would miss the last two.
        if (!seen.insert(drawn.Count(KlondikeStacks::kWaste)).second)
            break;
        AddModelMoves(drawn, drawn.Count(KlondikeStacks::kWaste), true, moves);
    }
    return moves;
}

// The search keeps stock and waste as one talon of stock-order numbers: the
// waste from the bottom, then the stock in draw order.
bool SameTable(const KlondikeGame& game, const solver::SearchState& s, const solver::Deal& deal)
{
    for (int p = 0; p < solver::kPileCount; ++p) {
        const auto& ours = game.stacks[KlondikeStacks::kFirstTableau + p];
        if (static_cast<int>(ours.size()) != s.len[p])
            return false;
        // The lowest down[p] cards lie face down: with down 2 and len 5, indices 0 and 1 are down
        // and 2 to 4 are up.
        for (int i = 0; i < s.len[p]; ++i)
            if (ours[i].card != s.pile[p][i] || ours[i].faceUp != (i >= s.down[p]))
                return false;
    }
    for (int suit = 0; suit < 4; ++suit) {
        int f = FoundationOfSuit(game, suit);
        if ((f < 0 ? 0 : game.Count(f)) != s.found[suit])
            return false;
    }
    // Leads from a card to its stock-order number. Other cards keep 0, but only cards dealt to the
    // stock can lie in the stock or waste.
    std::array<int, 52> stockOrder{};
    for (int i = 0; i < solver::kStockSize; ++i)
        stockOrder[deal[solver::StockSlot(i)]] = i;
    std::vector<int> talon;
    for (const GameCard& c : game.stacks[KlondikeStacks::kWaste])
        talon.push_back(stockOrder[c.card]);
    const auto& stock = game.stacks[KlondikeStacks::kStock];
    // The top of the stock is at the back, so walking backwards gives the order in which the cards
    // will be drawn.
    for (auto it = stock.rbegin(); it != stock.rend(); ++it)
        talon.push_back(stockOrder[it->card]);
    // pos is the border in the talon: that many cards are in the waste, the rest in the stock.
    // Equal lengths keep the loop below within talon.
    if (static_cast<int>(talon.size()) != s.talonLen || game.Count(KlondikeStacks::kWaste) != s.pos)
        return false;
    for (int i = 0; i < s.talonLen; ++i)
        if (talon[i] != s.talon[i])
            return false;
    return true;
}

// The same move on the search's position, before the model makes it; a stock
// tap only turns cards of the talon, so it is followed from the model after.
void Apply(solver::SearchState& s, const KlondikeGame& before, const solver::TableMove& move, const solver::Deal& deal)
{
    // The card behind each stock-order number, which the talon itself does not hold.
    std::array<std::uint8_t, solver::kStockSize> stockCards{};
    for (int i = 0; i < solver::kStockSize; ++i)
        stockCards[i] = static_cast<std::uint8_t>(deal[solver::StockSlot(i)]);
    auto u8 = [](int v) { return static_cast<std::uint8_t>(v); };
    constexpr int kPile = KlondikeStacks::kFirstTableau;
    bool toFoundation = KlondikeStacks::IsFoundation(move.to);
    if (move.from == KlondikeStacks::kStock || move.to == KlondikeStacks::kStock) {
        return;
    } else if (move.from == KlondikeStacks::kWaste) {
        s.Apply({toFoundation ? solver::MacroKind::kTalonToFoundation : solver::MacroKind::kTalonToPile, 0,
                 u8(toFoundation ? 0 : move.to - kPile), 1, s.pos},
                stockCards);
    } else if (KlondikeStacks::IsFoundation(move.from)) {
        // Moving an ace from one foundation to an empty one leaves the search's counts by suit as
        // they are, so nothing is applied. Otherwise the suit has to be read from before, while
        // the card is still there.
        if (!toFoundation)
            s.Apply({solver::MacroKind::kFoundationToPile, u8(solver::SuitOf(before.stacks[move.from].back().card)),
                     u8(move.to - kPile), 1, 0},
                    stockCards);
    } else if (toFoundation) {
        s.Apply({solver::MacroKind::kPileToFoundation, u8(move.from - kPile), 0, 1, 0}, stockCards);
    } else {
        s.Apply({solver::MacroKind::kPileToPile, u8(move.from - kPile), u8(move.to - kPile), u8(move.count), 0},
                stockCards);
    }
}

struct Figures {
    int games = 0;
    long positions = 0;
    long legalMoves = 0;
    long hints = 0;
    long searchMoves = 0;
    int won = 0;
};

// Most turns take one of the hints, so games reach deep and won positions;
// the rest draw or take any legal move.
Figures PlayRandomGames(int drawCount, int games, std::uint64_t seed)
{
    Figures figures;
    // One generator serves deals and choices alike, so a seed fixes the whole run, and a game
    // named in a failure comes up again with the same seed.
    solver::Rng rng(seed);
    solver::Solver solver(drawCount == 3 ? solver::DrawMode::kThree : solver::DrawMode::kOne,
                          {.maxNodes = 0, .maxSeconds = 0, .maxTableBytes = 0, .usePruning = false, .onlySearch = -1});
    Draw_Card_Type drawType = drawCount == 3 ? Draw_Card_Type::Three_Card : Draw_Card_Type::One_Card;
    for (int g = 0; g < games; ++g) {
        solver::Deal deal = RandomDeal(rng);
        std::array<int, 52> slots{};
        std::copy(deal.begin(), deal.end(), slots.begin());
        KlondikeGame game = KlondikeGame::Deal(slots, GameType::Random_Game, drawType);
        solver::Replayer table(deal, drawCount);
        solver::SearchState search = solver::SearchState::FromDeal(deal);
        for (int turn = 0; turn < 200 && !game.IsWon(); ++turn) {
            ++figures.positions;
            // The tables are compared before the moves, since different tables would make
            // different moves a mere consequence. The first difference ends the run for the same
            // reason.
            if (!SameTable(game, table)) {
                ADD_FAILURE() << "tables differ, game " << g << " turn " << turn;
                return figures;
            }
            if (!SameTable(game, search, deal)) {
                ADD_FAILURE() << "the search's position differs, game " << g << " turn " << turn;
                return figures;
            }
            SearchMoves searchMoves = ModelMovesWithDraws(game);
            if (searchMoves != GeneratedMoves(solver, deal, search, game)) {
                ADD_FAILURE() << "the search's moves differ, game " << g << " turn " << turn;
                return figures;
            }
            figures.searchMoves += static_cast<long>(searchMoves.size());
            Moves legal = ModelMoves(game);
            if (legal != ReplayerMoves(table)) {
                ADD_FAILURE() << "legal moves differ, game " << g << " turn " << turn;
                return figures;
            }
            std::vector<solver::TableMove> hints = ModelHints(game);
            if (hints != PlayerHints(table)) {
                ADD_FAILURE() << "hints differ, game " << g << " turn " << turn;
                return figures;
            }
            figures.legalMoves += static_cast<long>(legal.size());
            figures.hints += static_cast<long>(hints.size());
            if (legal.empty())
                break;
            solver::TableMove move;
            // With hints at hand, Below(4) is non-zero in 3 of 4 cases. The remaining turns draw
            // with even odds if the stock has cards, and otherwise pick from all legal moves,
            // hints and draws included.
            if (!hints.empty() && rng.Below(4) != 0) {
                move = hints[rng.Below(static_cast<std::uint32_t>(hints.size()))];
            } else if (game.Count(KlondikeStacks::kStock) > 0 && rng.Below(2) == 0) {
                move = {5, 4, 1};
            } else {
                auto it = legal.begin();
                std::advance(it, rng.Below(static_cast<std::uint32_t>(legal.size())));
                move = {std::get<0>(*it), std::get<1>(*it), std::get<2>(*it)};
            }
            // The search goes first because it reads the moving card from the game before the
            // move. After a tap its pos is copied from the model's new waste size, since its Apply
            // leaves taps out.
            Apply(search, game, move, deal);
            Apply(game, move);
            if (move.from == KlondikeStacks::kStock || move.to == KlondikeStacks::kStock)
                search.pos = static_cast<std::uint8_t>(game.Count(KlondikeStacks::kWaste));
            if (!table.Apply(move, nullptr)) {
                ADD_FAILURE() << "the replayer refused " << solver::FormatMove(move) << ", game " << g;
                return figures;
            }
        }
        figures.won += game.IsWon() ? 1 : 0;
        ++figures.games;
    }
    return figures;
}

class ModelAgreesWithSolver : public ::testing::TestWithParam<int> {};

TEST_P(ModelAgreesWithSolver, InEveryPositionOfTwoThousandRandomGames)
{
    Figures f = PlayRandomGames(GetParam(), 2000, 0x5eed0000u + static_cast<unsigned>(GetParam()));
    EXPECT_EQ(f.games, 2000);
    RecordProperty("positions", std::to_string(f.positions));
    std::printf("draw %d: %d games, %ld positions, %ld legal moves, %ld search moves, %ld hints, %d won\n", GetParam(),
                f.games, f.positions, f.legalMoves, f.searchMoves, f.hints, f.won);
}

INSTANTIATE_TEST_SUITE_P(DrawModes, ModelAgreesWithSolver, ::testing::Values(1, 3));

} // namespace
