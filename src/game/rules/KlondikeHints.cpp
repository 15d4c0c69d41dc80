/*
 * Picks moves, finishing cards and booster cards from a table snapshot, which it leaves unchanged.
 * Hint_CC and HasUsefulMove share one tableau search that hands each hint to a callback, and the
 * callback decides whether to gather them all or stop at the first. That search relies on stack
 * tops and face-up positions read beforehand into TableFacts. The automatic finish plays its sends
 * on a copy of the table. NextCards names the card each suit waits for, and FindMovePoker and
 * BoosterCard choose from its list, while NextSafeSend applies a height test of its own.
 */
#include "game/rules/KlondikeHints.h"

#include "game/rules/KlondikeCard.h"
#include "game/rules/KlondikeRules.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kNone = KlondikeCard::kNone;
constexpr int kFirstPile = KlondikeStacks::kFirstTableau;
constexpr int kLastPile = KlondikeStacks::kCount - 1;
constexpr int kFoundations = KlondikeStacks::kFoundationCount;

// What every step asks again and again, read once per search.
struct TableFacts {
    // An empty stack has kNone as its top, and a stack with no face-up card a negative position.
    // Both are read once, so the table must not change while these facts are in use.
    std::array<int, KlondikeStacks::kCount> top{};
    std::array<int, KlondikeStacks::kCount> lowestFaceUp{};

    explicit TableFacts(const HintTable& table)
    {
        for (int stack = 0; stack < KlondikeStacks::kCount; ++stack) {
            top[stack] = table.TopCard(stack);
            lowestFaceUp[stack] = table.LowestFaceUpPosition(stack);
        }
    }

    int FirstFoundationFor(int card) const
    {
        // The lowest index wins, so an ace goes to the first empty foundation. None is -1, because
        // 0 is a real foundation.
        for (int f = 0; f < kFoundations; ++f) {
            if (KlondikeRules::CanPlaceOnFoundation(card, top[f]))
                return f;
        }
        return -1;
    }
    bool FitsSomeFoundation(int card) const { return FirstFoundationFor(card) >= 0; }
};

Poker_Hint Move(int slot, int stack) { return {slot, stack, Hint_Type::Normal_Hint}; }

// Whether a pile other than `target` starts its face-up cards one rank below
// `card`, in the other colour.
bool SomeOtherPileStartsBelow(const HintTable& table, const TableFacts& facts, int target, int card)
{
    for (int k = kFirstPile; k <= kLastPile; ++k) {
        int lowest = facts.lowestFaceUp[k];
        if (k == target || lowest < 0)
            continue;
        int g = table.stacks[k][lowest].card;
        // With a red 5 as `card`, a pile whose face-up cards start at a black 4 counts, as 4 + 1
        // == 5: its whole run could follow onto the 5.
        if (KlondikeCard::Rank(g) + 1 == KlondikeCard::Rank(card) && KlondikeCard::DiffersInColour(g, card))
            return true;
    }
    return false;
}

// Whether moving the face-up card at `position` of pile `source` onto pile
// `target` is worth a hint.
bool IsWorthMoving(const HintTable& table, const TableFacts& facts, int source, int position, int target)
{
    // A card higher up in its run is worth moving only if that bares a card ready for a
    // foundation. In 8, 7, 6 the 6 gets a hint only when the 7 can go up.
    if (position != facts.lowestFaceUp[source]) {
        const HintCard& under = table.stacks[source][position - 1];
        return under.faceUp && facts.FitsSomeFoundation(under.card);
    }
    // A lone bottom card moving to an empty pile only swaps piles.
    return !(facts.top[target] == kNone && position == 0);
}

// The tableau steps of the table search, in their order. `add(slot, stack)`
// takes each hint and returns false to stop; the result is false when it did.
template <typename Add> bool SearchTableau(const HintTable& table, const TableFacts& facts, Add&& add)
{
    // Marking the pile offers an ace that fits several empty foundations for the lowest only.
    std::array<bool, KlondikeStacks::kCount> pileUsed{};
    for (int t = 0; t < kFoundations; ++t) {
        for (int p = kFirstPile; p <= kLastPile; ++p) {
            if (pileUsed[p] || !KlondikeRules::CanPlaceOnFoundation(facts.top[p], facts.top[t]))
                continue;
            pileUsed[p] = true;
            if (!add(table.stacks[p].Top().slot, t))
                return false;
        }
    }

    for (int p = kFirstPile; p <= kLastPile; ++p) {
        for (int q = kFirstPile; q <= kLastPile; ++q) {
            int lowest = facts.lowestFaceUp[q];
            if (q == p || lowest < 0)
                continue;
            const HintStack& source = table.stacks[q];
            // Goes from the top card down to the lowest face-up one, so shorter runs are offered
            // first. `p` is the pile that receives, `q` the one that gives.
            for (int position = source.Count() - 1; position >= lowest; --position) {
                const HintCard& c = source[position];
                if (!c.faceUp || !KlondikeRules::CanPlaceOnTableau(c.card, facts.top[p]))
                    continue;
                if (IsWorthMoving(table, facts, q, position, p) && !add(c.slot, p))
                    return false;
            }
        }
        for (int f = 0; f < kFoundations; ++f) {
            int card = facts.top[f];
            if (card == kNone || !KlondikeRules::CanPlaceOnTableau(card, facts.top[p]))
                continue;
            // Bringing a card back from a foundation is offered only when another pile's run can
            // then move onto it.
            if (SomeOtherPileStartsBelow(table, facts, p, card) && !add(table.stacks[f].Top().slot, p))
                return false;
        }
    }
    return true;
}

void AddWasteHints(const HintTable& table, const TableFacts& facts, std::vector<Poker_Hint>& hints)
{
    const HintStack& waste = table.stacks[KlondikeStacks::kWaste];
    if (waste.Empty())
        return;
    const HintCard& w = waste.Top();
    if (int f = facts.FirstFoundationFor(w.card); f >= 0)
        hints.push_back(Move(w.slot, f));
    // A king fits on no other card, so it needs an empty pile, and one hint is enough since empty
    // piles are all alike.
    if (KlondikeCard::Rank(w.card) == KlondikeCard::kKing) {
        for (int p = kFirstPile; p <= kLastPile; ++p) {
            if (facts.top[p] == kNone) {
                hints.push_back(Move(w.slot, p));
                return;
            }
        }
        return;
    }
    for (int p = kFirstPile; p <= kLastPile; ++p) {
        if (facts.top[p] != kNone && KlondikeRules::CanPlaceOnTableau(w.card, facts.top[p]))
            hints.push_back(Move(w.slot, p));
    }
}

} // namespace

TableHints KlondikeHints::Hint_CC(const HintTable& table)
{
    TableFacts facts(table);
    TableHints found;
    SearchTableau(table, facts, [&found](int slot, int stack) {
        found.hints.push_back(Move(slot, stack));
        return true;
    });
    AddWasteHints(table, facts, found.hints);
    // Set after the waste's hints are in, so a move of the waste card alone keeps the flag false.
    found.nothingOnTable = found.hints.empty();
    return found;
}

std::optional<Poker_Hint> KlondikeHints::HintFanpaiQu(const HintTable& table, GameType type, Draw_Card_Type drawType,
                                                      int recyclesLeft)
{
    int stockCount = table.stacks[KlondikeStacks::kStock].Count();
    int wasteCount = table.stacks[KlondikeStacks::kWaste].Count();
    // Both hints leave slot and stack at 0, so the hint type alone tells a draw from a recycle.
    if (stockCount > 0)
        return Poker_Hint{0, 0, Hint_Type::Last_5__Hint};
    // Turning back a single card would only show it again.
    if (wasteCount >= 2 && KlondikeRules::CanRecycle(stockCount, wasteCount, type, drawType, recyclesLeft))
        return Poker_Hint{0, 0, Hint_Type::Stack_5_Hint};
    return std::nullopt;
}

bool KlondikeHints::HasUsefulMove(const HintTable& table)
{
    TableFacts facts(table);
    bool found = false;
    // Returning false ends the search at the first hint, so no list is built.
    SearchTableau(table, facts, [&found](int, int) {
        found = true;
        return false;
    });
    return found;
}

std::optional<CardPlace> KlondikeHints::Find_Move_A_Poker(const HintTable& table, int A_index)
{
    if (!KlondikeStacks::IsFoundation(A_index))
        return std::nullopt;
    int foundationTop = table.TopCard(A_index);
    for (int p = kFirstPile; p <= kLastPile; ++p) {
        const HintStack& pile = table.stacks[p];
        // A pile gives only its top card, while the waste and stock below are searched at every
        // depth and whatever the face.
        if (!pile.Empty() && KlondikeRules::CanPlaceOnFoundation(pile.Top().card, foundationTop))
            return CardPlace{p, pile.Count() - 1};
    }
    for (int stack : {KlondikeStacks::kWaste, KlondikeStacks::kStock}) {
        const HintStack& cards = table.stacks[stack];
        for (int position = 0; position < cards.Count(); ++position) {
            if (KlondikeRules::CanPlaceOnFoundation(cards[position].card, foundationTop))
                return CardPlace{stack, position};
        }
    }
    return std::nullopt;
}

AutoWinPlan KlondikeHints::PlanAutoWin(const HintTable& table)
{
    HintTable work = table;
    AutoWinPlan plan;
    bool sentThisRound = true;
    while (sentThisRound) {
        sentThisRound = false;
        for (int a = 0; a < kFoundations; ++a) {
            // Each send raises the foundation, so with its 5 on top and the 6 and 7 as pile tops
            // both go in one turn. Cards never come back from a foundation, so the loops end.
            while (std::optional<CardPlace> place = Find_Move_A_Poker(work, a)) {
                HintCard card = work.stacks[place->stack].RemoveAt(place->position);
                card.faceUp = true;
                work.stacks[a].Push(card);
                plan.sends.push_back({card.slot, card.card, place->stack, a});
                // Another round is needed because a send may uncover a card for a foundation
                // already passed.
                sentThisRound = true;
            }
        }
    }
    plan.won = work.AllOnFoundations();
    return plan;
}

std::vector<NextCard> KlondikeHints::NextCards(const HintTable& table)
{
    std::array<int, kFoundations> tops{};
    int firstEmpty = -1;
    for (int f = 0; f < kFoundations; ++f) {
        tops[f] = table.TopCard(f);
        if (tops[f] == kNone && firstEmpty < 0)
            firstEmpty = f;
    }
    std::vector<NextCard> next;
    for (int s = 0; s < kFoundations; ++s) {
        PokerSuit suit = static_cast<PokerSuit>(s);
        int card = KlondikeCard::Of(suit, KlondikeCard::kAce);
        // Suits not yet started all name the same empty foundation, so the entries are
        // alternatives and not a sequence to play through.
        int foundation = firstEmpty;
        for (int f = 0; f < kFoundations; ++f) {
            if (tops[f] != kNone && KlondikeCard::Suit(tops[f]) == suit) {
                int rank = KlondikeCard::Rank(tops[f]);
                card = rank == KlondikeCard::kKing ? kNone : KlondikeCard::Of(suit, rank + 1);
                foundation = f;
                break;
            }
        }
        if (card == kNone || foundation < 0)
            continue;
        std::optional<CardPlace> place = table.Find(card);
        if (!place)
            continue;
        const HintCard& found = table.At(*place);
        next.push_back({card, found.slot, *place, found.faceUp, foundation});
    }
    return next;
}

std::optional<NextCard> KlondikeHints::FindMovePoker(const HintTable& table)
{
    std::optional<NextCard> chosen;
    for (const NextCard& candidate : NextCards(table)) {
        // The strict comparison keeps the earlier suit on equal numbers.
        if (!chosen || KlondikeCard::Rank(candidate.card) < KlondikeCard::Rank(chosen->card))
            chosen = candidate;
    }
    return chosen;
}

std::optional<BoosterChoice> KlondikeHints::BoosterCard(const HintTable& table)
{
    std::optional<NextCard> chosen;
    for (const NextCard& candidate : NextCards(table)) {
        if (candidate.faceUp)
            continue;
        if (!chosen || KlondikeCard::Rank(candidate.card) < KlondikeCard::Rank(chosen->card))
            chosen = candidate;
    }
    // Nothing is chosen by now only when no candidate is face down, so this fallback picks among
    // face-up ones.
    if (!chosen)
        chosen = FindMovePoker(table);
    if (!chosen)
        return std::nullopt;
    BoosterChoice choice{*chosen, std::nullopt};
    const CardPlace& at = chosen->place;
    const HintStack& stack = table.stacks[at.stack];
    bool top = at.position + 1 == stack.Count();
    // Only a pile's top card lying directly on a face-down one uncovers anything. The position
    // test comes before the read at `position - 1`, which a bottom card does not have.
    if (chosen->faceUp && KlondikeStacks::IsTableau(at.stack) && top && at.position > 0 &&
        !stack[at.position - 1].faceUp)
        choice.uncovers = CardPlace{at.stack, at.position - 1};
    return choice;
}

std::optional<FoundationSend> KlondikeHints::NextSafeSend(const HintTable& table, Draw_Card_Type drawType)
{
    std::array<int, 4> height{}; // by suit: the highest rank on the foundations
    for (int f = 0; f < kFoundations; ++f)
        for (const HintCard& c : table.stacks[f])
            height[static_cast<int>(KlondikeCard::Suit(c.card))] =
                std::max(height[static_cast<int>(KlondikeCard::Suit(c.card))], KlondikeCard::Rank(c.card));
    // A 5 needs both suits of the other colour up to 4 and its colour's other suit up to 3. A suit
    // not started counts as 0, so an ace passes at once and a 2 waits for both aces of the other
    // colour.
    auto safe = [&height](int card) {
        int suit = static_cast<int>(KlondikeCard::Suit(card));
        int rank = KlondikeCard::Rank(card);
        // Suits alternate in colour: suit ^ 2 is the same colour, the other two are not.
        return height[suit ^ 1] >= rank - 1 && height[suit ^ 3] >= rank - 1 && height[suit ^ 2] >= rank - 2;
    };
    std::vector<int> sources;
    for (int p = kFirstPile; p <= kLastPile; ++p)
        sources.push_back(p);
    if (drawType == Draw_Card_Type::One_Card)
        sources.push_back(KlondikeStacks::kWaste);
    for (int from : sources) {
        const HintStack& stack = table.stacks[from];
        if (stack.Empty() || !stack.Top().faceUp || !safe(stack.Top().card))
            continue;
        // `safe` looks at the other suits only, so a card can pass it and still find no foundation
        // ready; the search then goes on to the next source.
        for (int f = 0; f < kFoundations; ++f)
            if (KlondikeRules::CanPlaceOnFoundation(stack.Top().card, table.TopCard(f)))
                return FoundationSend{stack.Top().slot, stack.Top().card, from, f};
    }
    return std::nullopt;
}
