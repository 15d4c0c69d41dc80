#pragma once
// One game of Klondike as plain data: the 13 stacks with each card's slot and
// face, the score, the Vegas dollars, the recycles left and the undo history.
// Every operation checks the rules, changes the game and says what changed,
// so a screen can fly and turn its card objects after it; none of them waits.
//
//   KlondikeGame game = KlondikeGame::Deal(deal, GameType::Random_Game, Draw_Card_Type::One_Card);
//   if (auto change = game.Move(10, 3, 0)) animate(*change);   // stack, position, target
//   game.TapStock();                 // a draw, or the recycle with its draw
//   game.Undo();
//   TableHints hints = KlondikeHints::Hint_CC(game.Snapshot());
#include "game/datas/GameEnums.h"
#include "game/rules/HintTable.h"
#include "game/rules/KlondikeRules.h"
#include "game/rules/KlondikeScoring.h"
#include "game/rules/PileKind.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct GameCard {
    int card = 0; // identity 0..51
    int slot = 0; // the deal slot; the screen's card object
    bool faceUp = false;

    bool operator==(const GameCard&) const = default;
};

// One undo entry, as the saved game record keeps it.
struct GameStep {
    // Slot of the card moved, or of the first card drawn; kRecycle for a recycle.
    int slot = 0;
    int fromStack = 0;
    // False when the move turned up the card under the moved one.
    bool underWasFaceUp = true;
    int drawn = 0;

    static constexpr int kRecycle = 52;
    bool operator==(const GameStep&) const = default;
};

// A card that changed stack: where it went and its place there.
struct CardTravel {
    int slot = 0;
    int fromStack = 0;
    int toStack = 0;
    int position = 0;

    bool operator==(const CardTravel&) const = default;
};

// One entry of a saved table: a card slot (0..51) with its identity, stack,
// the slots on and under it, its face; or a stack (52..64) naming its first card.
struct TableLink {
    int card = 0;
    int stack = 0;
    int child = 0; // kNone when nothing lies on it
    int parent = 0;
    bool faceUp = false;

    static constexpr int kNone = 52;
    static constexpr int kEntries = 65;
    bool operator==(const TableLink&) const = default;
};

struct GameChange {
    std::vector<CardTravel> moved; // in the order they leave
    std::vector<int> turnedUp;     // slots
    std::vector<int> turnedDown;
    int points = 0;
    int dollars = 0;
    int steps = 0; // what the move counter adds
    bool recycled = false;
};

class KlondikeGame {
public:
    std::array<std::vector<GameCard>, KlondikeStacks::kCount> stacks;
    GameType type = GameType::Random_Game;
    Draw_Card_Type drawType = Draw_Card_Type::One_Card;
    int score = 0;
    int dollars = 0; // Vegas dollars won back this game
    int recyclesLeft = KlondikeRules::kVegasRecycles;
    int steps = 0;
    int timePenalties = 0;
    std::vector<GameStep> history;

    // Element i of `deal` goes to card slot i; fewer than 52 leaves the table empty.
    static KlondikeGame Deal(std::span<const int> deal, GameType type, Draw_Card_Type drawType);

    Scoring scoring() const { return KlondikeScoring::ScoringOf(type); }
    int Count(int stack) const { return static_cast<int>(stacks[stack].size()); }
    int TopCard(int stack) const;
    std::optional<CardPlace> FindSlot(int slot) const;

    bool CanMove(int from, int position, int to) const;
    // The player's move of the card at `position` of `from` and every card on it.
    std::optional<GameChange> Move(int from, int position, int to);
    bool CanRecycle() const;
    // A tap on the stock: a draw while it has cards, else a recycle (which draws at once).
    std::optional<GameChange> TapStock();
    std::optional<GameChange> Undo();
    // The clock's penalties that `gameTime` seconds of play have earned and are not charged yet.
    std::optional<GameChange> ChargeTime(double gameTime);

    // The forced finish: the card alone to `foundation`, face up, whatever the rules; the cards on it close up.
    // It cannot be undone, nor can anything before it.
    std::optional<GameChange> Lift(int slot, int foundation);

    // The saved table's 65 entries: the 52 slots, then the 13 stacks.
    std::vector<TableLink> Links() const;
    // A saved table's stacks read by their chains; nothing when a chain breaks, loops or misses a card.
    static std::optional<KlondikeGame> FromLinks(std::span<const TableLink> links, GameType type,
                                                 Draw_Card_Type drawType);
    // Stock face down, waste and foundations face up, foundations built up by
    // suit from the ace, and no tableau card face down on a face-up one.
    std::optional<std::string> FaceProblem() const;
    // Takes back every step, newest first, on a copy of the table: what goes wrong
    // first, or nothing when each fits the table it is taken back on. An edited or
    // damaged record must not let an undo build a position play cannot reach.
    std::optional<std::string> HistoryProblem(std::span<const GameStep> steps) const;

    // The table as the hint searches read it.
    HintTable Snapshot() const;
    bool IsWon() const;

private:
    GameChange Draw();
    GameChange Recycle();
    GameChange MoveCards(int from, int position, int to, bool isUndo);
    void Record(GameStep step) { history.push_back(step); }
    void Count(const GameChange& change);
};
