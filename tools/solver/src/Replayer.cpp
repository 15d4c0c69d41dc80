/*
 * Plays moves by the table's rules on plain card stacks, so that a move list can be confirmed step
 * by step. Apply sorts out draws and recycles first, then checks a card move against the source,
 * the count and the fit before it moves anything, so a refused move changes no card. CheckSolution
 * runs a whole list through it and wants all four foundations full at the end.
 */
#include "solver/Replayer.h"

namespace solver {

namespace {

// Cards run 0..51 by suit: 13 is rank 1 of suit 1, 51 is rank 13 of suit 3.
int Suit(int card) { return card / 13; }
int Rank(int card) { return card % 13 + 1; }
bool Red(int card) { return Suit(card) == 1 || Suit(card) == 3; }
bool IsFoundation(int stack) { return stack >= 0 && stack <= 3; }
bool IsPile(int stack) { return stack >= 6 && stack <= 12; }

bool Refuse(std::string* why, std::string text)
{
    if (why)
        *why = std::move(text);
    return false;
}

} // namespace

Replayer::Replayer(const Deal& deal, int drawCount) : drawCount_(drawCount)
{
    // Slots 0..23 stay in the stock with 23 on top; 51 down to 24 go out pile by pile.
    for (int slot = 0; slot < 24; ++slot)
        stacks_[5].push_back({deal[slot], false});
    int slot = 51;
    // Pile 2, for one, takes slots 48, 47 and 46 and shows the card of slot 46.
    for (int pile = 0; pile < 7; ++pile) {
        for (int k = 0; k <= pile; ++k)
            stacks_[6 + pile].push_back({deal[slot--], k == pile});
    }
}

bool Replayer::FitsFoundation(int card, const std::vector<Card>& foundation)
{
    if (foundation.empty())
        return Rank(card) == 1;
    int top = foundation.back().index;
    return Suit(top) == Suit(card) && Rank(top) + 1 == Rank(card);
}

bool Replayer::FitsPile(int card, const std::vector<Card>& pile)
{
    if (pile.empty())
        return Rank(card) == 13;
    const Card& top = pile.back();
    return top.faceUp && Rank(top.index) == Rank(card) + 1 && Red(top.index) != Red(card);
}

bool Replayer::Won() const
{
    for (int f = 0; f < 4; ++f) {
        if (stacks_[f].size() != 13)
            return false;
    }
    return true;
}

void Replayer::TurnUncovered(int pile)
{
    if (!stacks_[pile].empty())
        stacks_[pile].back().faceUp = true;
}

bool Replayer::Draw(std::string* why)
{
    auto& stock = stacks_[5];
    if (stock.empty())
        return Refuse(why, "draw from an empty stock");
    // A short stock gives what it has: with two cards left in draw three, both are turned.
    for (int i = 0; i < drawCount_ && !stock.empty(); ++i) {
        Card c = stock.back();
        stock.pop_back();
        c.faceUp = true;
        stacks_[4].push_back(c);
    }
    return true;
}

bool Replayer::Recycle(std::string* why)
{
    auto& stock = stacks_[5];
    auto& waste = stacks_[4];
    if (!stock.empty())
        return Refuse(why, "recycle while the stock has cards");
    if (waste.empty())
        return Refuse(why, "recycle with an empty waste");
    // Popping from the top reverses the order: a waste of a, b, c with c on top becomes a stock
    // with a on top, so the next pass draws in the same order.
    while (!waste.empty()) {
        Card c = waste.back();
        waste.pop_back();
        c.faceUp = false;
        stock.push_back(c);
    }
    // The table's recycle button draws again at once.
    return Draw(why);
}

bool Replayer::Apply(const TableMove& m, std::string* why)
{
    if (m.from < 0 || m.from > 12 || m.to < 0 || m.to > 12)
        return Refuse(why, "no such stack");
    if (m.from == 5) {
        if (m.to != 4 || m.count != 1)
            return Refuse(why, "the stock only draws to the waste");
        return Draw(why);
    }
    if (m.from == 4 && m.to == 5) {
        if (m.count != 1)
            return Refuse(why, "a recycle takes no count");
        return Recycle(why);
    }
    // Leaves foundations and piles as targets, which the fit test below relies on.
    if (m.to == 4 || m.to == 5)
        return Refuse(why, "cards cannot be put on the waste or the stock");
    if (m.from == m.to)
        return Refuse(why, "move onto its own stack");
    auto& source = stacks_[m.from];
    auto& target = stacks_[m.to];
    if (source.empty())
        return Refuse(why, "source stack is empty");
    if (m.count != 1 && !(IsPile(m.from) && IsPile(m.to)))
        return Refuse(why, "only piles move several cards");
    if (m.count > static_cast<int>(source.size()))
        return Refuse(why, "fewer cards than the count");
    // Testing the lowest moving card is enough: face-up cards in a pile form a run, as FitsPile
    // admits nothing else and TurnUncovered turns a card once it lies on top.
    const Card& moving = source[source.size() - m.count];
    if (!moving.faceUp)
        return Refuse(why, "card is face down");
    if (IsFoundation(m.to)) {
        if (!FitsFoundation(moving.index, target))
            return Refuse(why, "card does not fit the foundation");
    } else if (!FitsPile(moving.index, target)) {
        return Refuse(why, "card does not fit the pile");
    }
    // source and target differ here, so growing one leaves the iterators into the other valid.
    target.insert(target.end(), source.end() - m.count, source.end());
    source.erase(source.end() - m.count, source.end());
    if (IsPile(m.from))
        TurnUncovered(m.from);
    return true;
}

std::string CheckSolution(const Deal& deal, int drawCount, const std::vector<TableMove>& moves)
{
    Replayer table(deal, drawCount);
    std::string why;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        if (!table.Apply(moves[i], &why))
            return why + " at move " + std::to_string(i + 1) + " (" + FormatMove(moves[i]) + ")";
    }
    // Judged after the last move, so a list that wins and then takes a card back off fails.
    if (!table.Won())
        return "cards left off the foundations after move " + std::to_string(moves.size());
    return {};
}

} // namespace solver
