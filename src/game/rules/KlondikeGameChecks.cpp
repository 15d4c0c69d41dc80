// A restored table's faces and undo history against the rules.
#include "game/rules/KlondikeCard.h"
#include "game/rules/KlondikeGame.h"
#include "game/rules/PileKind.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

// Card slots by stack, bottom first, with each slot's card and face.
struct Table {
    std::array<std::vector<int>, KlondikeStacks::kCount> piles;
    // Both arrays go by card slot, so a card that changes piles keeps its entries.
    std::array<int, KlondikeCard::kCount> card{};
    std::array<bool, KlondikeCard::kCount> face{};

    explicit Table(const KlondikeGame& game)
    {
        for (int stack = 0; stack < KlondikeStacks::kCount; ++stack)
            for (const GameCard& c : game.stacks[stack]) {
                piles[stack].push_back(c.slot);
                card[c.slot] = c.card;
                face[c.slot] = c.faceUp;
            }
    }

    // The stack and height of a slot; stack -1 when it lies nowhere.
    std::pair<int, size_t> Find(int slot) const
    {
        for (int stack = 0; stack < KlondikeStacks::kCount; ++stack) {
            auto it = std::find(piles[stack].begin(), piles[stack].end(), slot);
            if (it != piles[stack].end())
                return {stack, static_cast<size_t>(it - piles[stack].begin())};
        }
        return {-1, 0};
    }

    // Whether the slot's card may lie on the foundation's top.
    bool FitsFoundation(int slot, int stack) const
    {
        const auto& pile = piles[stack];
        if (pile.empty())
            return KlondikeCard::Rank(card[slot]) == KlondikeCard::kAce;
        int top = card[pile.back()];
        return KlondikeCard::Suit(top) == KlondikeCard::Suit(card[slot]) &&
               KlondikeCard::Rank(top) + 1 == KlondikeCard::Rank(card[slot]);
    }

    bool FitsTableauRun(int slot, int stack) const
    {
        // An empty pile or a face-down top takes any card, since the deal may have laid it there.
        // On a face-up top the run rule holds: a red 6 needs a black 7, as 7 == 6 + 1.
        const auto& pile = piles[stack];
        if (pile.empty() || !face[pile.back()])
            return true;
        int top = card[pile.back()];
        return KlondikeCard::DiffersInColour(top, card[slot]) &&
               KlondikeCard::Rank(top) == KlondikeCard::Rank(card[slot]) + 1;
    }
};

std::string Entry(size_t n, const std::string& what) { return "entry " + std::to_string(n) + ": " + what; }

std::optional<std::string> TakeBackRecycle(Table& t)
{
    auto& waste = t.piles[KlondikeStacks::kWaste];
    auto& stock = t.piles[KlondikeStacks::kStock];
    // Just after a recycle the waste is bare; any draw made since is a later entry and has been
    // taken back already.
    if (!waste.empty() || stock.empty())
        return "a recycle with cards on the waste or none in the stock";
    while (!stock.empty()) {
        // Taking from the top reverses the order: a stock of A B C, bottom first, becomes a waste
        // of C B A.
        waste.push_back(stock.back());
        t.face[stock.back()] = true;
        stock.pop_back();
    }
    return std::nullopt;
}

std::optional<std::string> TakeBackDraw(Table& t, int from, size_t height)
{
    auto& waste = t.piles[KlondikeStacks::kWaste];
    // The difference counts the cards of this draw: 5 on the waste and height 3 gives 2. Testing
    // the stack first also turns away a slot found nowhere and keeps the unsigned subtraction from
    // wrapping.
    if (from != KlondikeStacks::kWaste || waste.size() - height > 3)
        return "a draw of a card that is not among the waste's last three";
    auto& stock = t.piles[KlondikeStacks::kStock];
    // The cards of one draw go back in their stock order: the first drawn on top.
    for (size_t i = waste.size(); i > height; --i) {
        stock.push_back(waste[i - 1]);
        t.face[waste[i - 1]] = false;
    }
    waste.resize(height);
    return std::nullopt;
}

std::optional<std::string> TakeBackMove(Table& t, const GameStep& e, int from, size_t height)
{
    // The names follow the undo: `from` is where the card lies now, `to` is the stack play took it
    // from and where it goes back.
    const int to = e.fromStack;
    if (!KlondikeStacks::IsStack(to) || to == from)
        return "a move from a stack the card does not leave";
    const int slot = e.slot;
    // Counting from the card to the top, height 4 in a pile of 7 gives a run of 3, which only one
    // tableau pile may pass to another.
    const size_t run = t.piles[from].size() - height;
    const PileKind fromKind = KlondikeStacks::KindOf(from);
    const PileKind toKind = KlondikeStacks::KindOf(to);
    if (!t.face[slot])
        return "a move of a face-down card";
    if (fromKind == PileKind::Stock)
        return "a move of a card that lies in the stock";
    if (run != 1 && (fromKind != PileKind::Tableau || toKind != PileKind::Tableau))
        return "several cards moved off or onto a pile that takes one";
    auto& back = t.piles[to];
    if (!e.underWasFaceUp) {
        // The card now on top of `back` is the one the move turned up, so it must exist and be
        // face up. It goes face down before the fit test, which then accepts any card on it.
        if (toKind != PileKind::Tableau || back.empty() || !t.face[back.back()])
            return "a move that turned up no card";
        t.face[back.back()] = false;
    }
    switch (toKind) {
    case PileKind::Foundation:
        if (!t.FitsFoundation(slot, to))
            return "a card that does not fit the foundation it left";
        break;
    case PileKind::Tableau:
        // Play turns up a face-down card once it is bare, so finding one still face down
        // contradicts the entry. The `underWasFaceUp` test leaves out the card turned down just
        // above.
        if (!back.empty() && !t.face[back.back()] && e.underWasFaceUp)
            return "a card that left a face-down card face down";
        if (!t.FitsTableauRun(slot, to))
            return "a card that does not fit the pile it left";
        break;
    case PileKind::Waste:
    case PileKind::Stock:
        break;
    }
    // The two stacks differ, so growing one vector leaves the other's iterators valid. The run
    // keeps its order before the resize drops it from its old pile.
    back.insert(back.end(), t.piles[from].begin() + static_cast<std::ptrdiff_t>(height), t.piles[from].end());
    t.piles[from].resize(height);
    return std::nullopt;
}

} // namespace

std::optional<std::string> KlondikeGame::FaceProblem() const
{
    Table t(*this);
    for (int stack = 0; stack < KlondikeStacks::kCount; ++stack) {
        const auto& pile = t.piles[stack];
        const std::string name = "stack " + std::to_string(stack);
        switch (KlondikeStacks::KindOf(stack)) {
        case PileKind::Stock:
            if (std::any_of(pile.begin(), pile.end(), [&](int s) { return t.face[s]; }))
                return name + " (the stock) has a face-up card";
            break;
        case PileKind::Waste:
            if (std::any_of(pile.begin(), pile.end(), [&](int s) { return !t.face[s]; }))
                return name + " (the waste) has a face-down card";
            break;
        case PileKind::Foundation:
            for (size_t i = 0; i < pile.size(); ++i) {
                // Place i must hold rank i + 1, the ace at 0 and the king at 12, so a gap, a
                // repeat or a fourteenth card fails. The bottom card sets the suit.
                int c = t.card[pile[i]];
                if (!t.face[pile[i]] || KlondikeCard::Rank(c) != static_cast<int>(i) + 1 ||
                    KlondikeCard::Suit(c) != KlondikeCard::Suit(t.card[pile[0]]))
                    return name + " (a foundation) is not built up by suit from the ace";
            }
            break;
        case PileKind::Tableau:
            for (size_t i = 1; i < pile.size(); ++i)
                if (t.face[pile[i - 1]] && !t.face[pile[i]])
                    return name + " has a face-down card on a face-up one";
            break;
        }
    }
    return std::nullopt;
}

std::optional<std::string> KlondikeGame::HistoryProblem(std::span<const GameStep> steps) const
{
    Table t(*this);
    // All entries work on the one table, so each is judged against the position left by taking
    // back the later ones. Counting from size down to 1 keeps the unsigned index from passing
    // below zero.
    for (size_t n = steps.size(); n > 0; --n) {
        const GameStep& e = steps[n - 1];
        std::optional<std::string> problem;
        // The recycle marker 52 is outside the card slots, so it has to be tested before the range
        // check would refuse it.
        if (e.slot == GameStep::kRecycle) {
            problem = TakeBackRecycle(t);
        } else if (!KlondikeCard::IsCard(e.slot)) {
            problem = "no such card";
        } else {
            auto [from, height] = t.Find(e.slot);
            if (e.fromStack == KlondikeStacks::kStock)
                problem = TakeBackDraw(t, from, height);
            else
                problem = TakeBackMove(t, e, from, height);
        }
        if (problem)
            return Entry(n - 1, *problem);
    }
    return std::nullopt;
}
