/*
 * Holds a Klondike game as stacks of cards, bottom first, and plays it. Each action changes the
 * stacks and returns a GameChange telling which cards moved or turned and what it scored. Move,
 * Draw and Recycle also hand a GameStep to Record, and Undo takes the last step from the history
 * to restore the table. MoveCards, Draw and Recycle do not add to the totals; Move, TapStock and
 * Undo pass the finished change to Count once. Cards keep their slot wherever they go, so steps
 * and links name them by slot.
 */
#include "game/rules/KlondikeGame.h"

#include "game/rules/KlondikeCard.h"

KlondikeGame KlondikeGame::Deal(std::span<const int> deal, GameType type, Draw_Card_Type drawType)
{
    KlondikeGame game;
    game.type = type;
    game.drawType = drawType;
    // With fewer than 52 cards the game comes back with its types set and empty stacks; entries
    // past 52 are not read.
    if (deal.size() < static_cast<size_t>(KlondikeCard::kCount))
        return game;
    for (int slot = 0; slot < KlondikeRules::kStockSlots; ++slot)
        game.stacks[KlondikeStacks::kStock].push_back({deal[slot], slot, false});
    // The tableau takes slots from the top of the stock down, one pile at a time.
    for (int slot = KlondikeCard::kCount - 1; slot >= KlondikeRules::kStockSlots; --slot)
        game.stacks[KlondikeRules::DealStackOfSlot(slot)].push_back(
            {deal[slot], slot, KlondikeRules::IsDealtFaceUp(slot)});
    return game;
}

int KlondikeGame::TopCard(int stack) const
{
    const std::vector<GameCard>& cards = stacks[stack];
    return cards.empty() ? KlondikeCard::kNone : cards.back().card;
}

std::optional<CardPlace> KlondikeGame::FindSlot(int slot) const
{
    for (int stack = 0; stack < KlondikeStacks::kCount; ++stack)
        for (int position = 0; position < Count(stack); ++position)
            if (stacks[stack][position].slot == slot)
                return CardPlace{stack, position};
    return std::nullopt;
}

bool KlondikeGame::CanMove(int from, int position, int to) const
{
    // The indices are checked first because the lines below use them to read the stacks without
    // further tests.
    if (!KlondikeStacks::IsStack(from) || !KlondikeStacks::IsStack(to) || from == to)
        return false;
    if (position < 0 || position >= Count(from))
        return false;
    const GameCard& moving = stacks[from][position];
    // In a stack of 5 the card at position 2 has 5 - 2 - 1 = 2 cards on it, which must travel with
    // it.
    int cardsOnIt = Count(from) - position - 1;
    if (!KlondikeRules::CanPickUp(KlondikeStacks::KindOf(from), moving.faceUp, cardsOnIt == 0))
        return false;
    return KlondikeRules::CanPlace(KlondikeStacks::KindOf(to), moving.card, TopCard(to), cardsOnIt);
}

// Moves a card and all that lie on it without asking the rules. The position must exist, and the
// two stacks must differ, or the loop would lengthen the list it is walking.
GameChange KlondikeGame::MoveCards(int from, int position, int to, bool isUndo)
{
    std::vector<GameCard>& source = stacks[from];
    std::vector<GameCard>& target = stacks[to];
    // The facts are gathered before the erase, while the moving card and the one under it can
    // still be read by position.
    MoveFacts facts;
    facts.from = KlondikeStacks::KindOf(from);
    facts.to = KlondikeStacks::KindOf(to);
    facts.cardIsKing = KlondikeCard::Rank(source[position].card) == KlondikeCard::kKing;
    facts.isUndo = isUndo;
    if (position == 0)
        facts.under = CardUnder::Stack;
    else
        facts.under = source[position - 1].faceUp ? CardUnder::FaceUpCard : CardUnder::FaceDownCard;

    GameChange change;
    for (int i = position; i < static_cast<int>(source.size()); ++i) {
        // The target's size before the push is the position the card is about to take.
        change.moved.push_back({source[i].slot, from, to, static_cast<int>(target.size())});
        target.push_back(source[i]);
    }
    source.erase(source.begin() + position, source.end());
    // FaceDownCard implies a position above 0, so a card remains after the erase and back() is the
    // one just uncovered.
    if (facts.under == CardUnder::FaceDownCard && facts.from != PileKind::Waste) {
        source.back().faceUp = true;
        change.turnedUp.push_back(source.back().slot);
    }
    change.points = KlondikeScoring::RelinkPoints(scoring(), facts);
    // Placement points are for forward moves only; dollars are worked out from the two stack kinds
    // in both directions.
    if (!isUndo)
        change.points += KlondikeScoring::PlacementPoints(scoring(), facts.from, facts.to);
    change.dollars = KlondikeScoring::VegasDollars(scoring(), facts.from, facts.to);
    return change;
}

std::optional<GameChange> KlondikeGame::Move(int from, int position, int to)
{
    if (!CanMove(from, position, to))
        return std::nullopt;
    // The slot must be read before MoveCards takes the card out of its stack.
    GameStep step{stacks[from][position].slot, from, true, 1};
    GameChange change = MoveCards(from, position, to, /*isUndo=*/false);
    // False means that this move turned a card up, which Undo must turn down again. It stays true
    // when nothing lay under the card.
    step.underWasFaceUp = change.turnedUp.empty();
    change.steps = 1;
    Record(step);
    Count(change);
    return change;
}

bool KlondikeGame::CanRecycle() const
{
    return KlondikeRules::CanRecycle(Count(KlondikeStacks::kStock), Count(KlondikeStacks::kWaste), type, drawType,
                                     recyclesLeft);
}

GameChange KlondikeGame::Draw()
{
    std::vector<GameCard>& stock = stacks[KlondikeStacks::kStock];
    std::vector<GameCard>& waste = stacks[KlondikeStacks::kWaste];
    GameChange change;
    int count = KlondikeRules::DrawCount(drawType, Count(KlondikeStacks::kStock));
    if (count == 0)
        return change;
    // Only the first card drawn is noted, before it leaves the stock; Undo finds it in the waste
    // and takes back everything from there up.
    Record({stock.back().slot, KlondikeStacks::kStock, true, count});
    // With 5, 6, 7 on top of the stock, 7 the topmost, a draw of three leaves 7, 6, 5 on the
    // waste, with 5 on top.
    for (int i = 0; i < count; ++i) {
        GameCard card = stock.back();
        stock.pop_back();
        card.faceUp = true;
        change.moved.push_back(
            {card.slot, KlondikeStacks::kStock, KlondikeStacks::kWaste, static_cast<int>(waste.size())});
        change.turnedUp.push_back(card.slot);
        waste.push_back(card);
    }
    change.steps = 1;
    return change;
}

GameChange KlondikeGame::Recycle()
{
    std::vector<GameCard>& stock = stacks[KlondikeStacks::kStock];
    std::vector<GameCard>& waste = stacks[KlondikeStacks::kWaste];
    GameChange change;
    // Undo gives the recycle back under the same test, so the two must change together.
    if (KlondikeRules::UsesVegasScoring(type))
        --recyclesLeft;
    Record({GameStep::kRecycle, 0, true, 0});
    // Taking cards from the top reverses the waste: its bottom card ends on top of the stock and
    // is drawn first again.
    while (!waste.empty()) {
        GameCard card = waste.back();
        waste.pop_back();
        card.faceUp = false;
        change.moved.push_back(
            {card.slot, KlondikeStacks::kWaste, KlondikeStacks::kStock, static_cast<int>(stock.size())});
        change.turnedDown.push_back(card.slot);
        stock.push_back(card);
    }
    change.points = KlondikeScoring::RecyclePoints(scoring());
    change.steps = 1;
    change.recycled = true;
    return change;
}

std::optional<GameChange> KlondikeGame::TapStock()
{
    GameChange change;
    if (Count(KlondikeStacks::kStock) > 0) {
        change = Draw();
    } else if (CanRecycle()) {
        // The recycle draws again at once, a step of its own.
        change = Recycle();
        // Draw records a step of its own, so the tap can count 2 steps and need two undos. The
        // drawn cards are listed twice in moved, first to the stock, then to the waste, and that
        // order must be kept.
        GameChange draw = Draw();
        change.moved.insert(change.moved.end(), draw.moved.begin(), draw.moved.end());
        change.turnedUp = draw.turnedUp;
        change.steps += draw.steps;
    } else {
        return std::nullopt;
    }
    Count(change);
    return change;
}

std::optional<GameChange> KlondikeGame::Undo()
{
    if (history.empty())
        return std::nullopt;
    // The step is copied because pop_back destroys the original.
    GameStep step = history.back();
    history.pop_back();
    GameChange change;
    std::vector<GameCard>& stock = stacks[KlondikeStacks::kStock];
    std::vector<GameCard>& waste = stacks[KlondikeStacks::kWaste];
    // This test must come first: a recycle step stores 0 as its fromStack, which would otherwise
    // be read as a foundation.
    if (step.slot == GameStep::kRecycle) {
        // The stock goes back to the waste, its top card first.
        while (!stock.empty()) {
            GameCard card = stock.back();
            stock.pop_back();
            card.faceUp = true;
            change.moved.push_back(
                {card.slot, KlondikeStacks::kStock, KlondikeStacks::kWaste, static_cast<int>(waste.size())});
            change.turnedUp.push_back(card.slot);
            waste.push_back(card);
        }
        if (KlondikeRules::UsesVegasScoring(type))
            ++recyclesLeft;
    } else if (step.fromStack == KlondikeStacks::kStock) {
        std::optional<CardPlace> first = FindSlot(step.slot);
        if (first && first->stack == KlondikeStacks::kWaste) {
            // The cards of one draw go back in their stock order, the first drawn on top.
            while (Count(KlondikeStacks::kWaste) > first->position) {
                GameCard card = waste.back();
                waste.pop_back();
                card.faceUp = false;
                change.moved.push_back(
                    {card.slot, KlondikeStacks::kWaste, KlondikeStacks::kStock, static_cast<int>(stock.size())});
                change.turnedDown.push_back(card.slot);
                stock.push_back(card);
            }
        }
    } else if (std::optional<CardPlace> place = FindSlot(step.slot)) {
        std::vector<GameCard>& back = stacks[step.fromStack];
        // This must happen before the cards return; afterwards back() would be one of the returned
        // cards.
        if (!step.underWasFaceUp && !back.empty()) {
            back.back().faceUp = false;
            change.turnedDown.push_back(back.back().slot);
        }
        GameChange moved = MoveCards(place->stack, place->position, step.fromStack, /*isUndo=*/true);
        change.moved = moved.moved;
        change.turnedUp = moved.turnedUp;
        change.points = moved.points;
        change.dollars = moved.dollars;
    }
    change.points += KlondikeScoring::UndoPoints(scoring());
    // An undo adds a step to the count and does not take one off.
    change.steps = 1;
    Count(change);
    return change;
}

// Takes a single card from any position in its stack, without asking the rules, and puts it face
// up on the foundation. Cards above it close the gap, and the change is not passed to Count, so
// the totals stay.
std::optional<GameChange> KlondikeGame::Lift(int slot, int foundation)
{
    std::optional<CardPlace> place = FindSlot(slot);
    if (!place || !KlondikeStacks::IsFoundation(foundation) || place->stack == foundation)
        return std::nullopt;
    // A lifted card is no step of its own, and the steps before it no longer take back.
    history.clear();
    std::vector<GameCard>& source = stacks[place->stack];
    GameCard card = source[place->position];
    source.erase(source.begin() + place->position);
    GameChange change;
    if (!card.faceUp)
        change.turnedUp.push_back(card.slot);
    card.faceUp = true;
    // Count is read before the push, so it gives the card's new position.
    change.moved.push_back({card.slot, place->stack, foundation, Count(foundation)});
    stacks[foundation].push_back(card);
    return change;
}

std::vector<TableLink> KlondikeGame::Links() const
{
    // Cards sit at their slot and stacks at 52 plus their index. If stack 6 holds slots 30 and 31,
    // entry 58 has child 30, entry 30 has child 31, and entry 31 has parent 30.
    std::vector<TableLink> links(TableLink::kEntries);
    for (int stack = 0; stack < KlondikeStacks::kCount; ++stack) {
        const std::vector<GameCard>& cards = stacks[stack];
        int n = Count(stack);
        for (int i = 0; i < n; ++i)
            links[cards[i].slot] = {cards[i].card, stack, i + 1 < n ? cards[i + 1].slot : TableLink::kNone,
                                    i > 0 ? cards[i - 1].slot : TableLink::kNone, cards[i].faceUp};
        links[KlondikeCard::kCount + stack] = {0, 0, n > 0 ? cards[0].slot : TableLink::kNone, 0, false};
    }
    return links;
}

// Rebuilds the stacks by following each chain from its base and gives nothing if a link does not
// fit. Score, steps and history are not in the links and keep their starting values.
std::optional<KlondikeGame> KlondikeGame::FromLinks(std::span<const TableLink> links, GameType type,
                                                    Draw_Card_Type drawType)
{
    if (links.size() != static_cast<size_t>(TableLink::kEntries))
        return std::nullopt;
    KlondikeGame game;
    game.type = type;
    game.drawType = drawType;
    std::array<bool, KlondikeCard::kCount> seen{};
    std::array<bool, KlondikeCard::kCount> identities{};
    int cards = 0;
    for (int stack = 0; stack < KlondikeStacks::kCount; ++stack) {
        int under = TableLink::kNone;
        for (int slot = links[KlondikeCard::kCount + stack].child; slot != TableLink::kNone; slot = links[slot].child) {
            // The range is checked before the slot is used as an index, and seen ends a chain that
            // loops back on itself.
            if (slot < 0 || slot >= KlondikeCard::kCount || seen[slot])
                return std::nullopt;
            const TableLink& link = links[slot];
            if (link.stack != stack || link.parent != under || link.card < 0 || link.card >= KlondikeCard::kCount ||
                identities[link.card])
                return std::nullopt;
            identities[link.card] = true;
            seen[slot] = true;
            ++cards;
            game.stacks[stack].push_back({link.card, slot, link.faceUp});
            under = slot;
        }
    }
    // Slots and identities were each met once at most, so a count of 52 proves the deck complete.
    if (cards != KlondikeCard::kCount)
        return std::nullopt;
    return game;
}

std::optional<GameChange> KlondikeGame::ChargeTime(double gameTime)
{
    // TimePenaltiesDue gives the total up to now: with 5 due and 3 already charged, 2 are charged
    // here, and a repeated call at the same time charges none.
    int due = KlondikeScoring::TimePenaltiesDue(gameTime) - timePenalties;
    if (due <= 0)
        return std::nullopt;
    GameChange change;
    change.points = due * KlondikeScoring::TimePenaltyPoints(scoring());
    timePenalties += due;
    // The score passes through ScoreAfter once for each penalty, not once for the sum. Calling
    // Count as well would charge the points twice.
    for (int i = 0; i < due; ++i)
        score = KlondikeScoring::ScoreAfter(scoring(), score, KlondikeScoring::TimePenaltyPoints(scoring()));
    return change;
}

void KlondikeGame::Count(const GameChange& change)
{
    // Points go through ScoreAfter, while dollars and steps are plain sums.
    score = KlondikeScoring::ScoreAfter(scoring(), score, change.points);
    dollars += change.dollars;
    steps += change.steps;
}

HintTable KlondikeGame::Snapshot() const
{
    HintTable table;
    for (int stack = 0; stack < KlondikeStacks::kCount; ++stack)
        for (const GameCard& card : stacks[stack])
            table.stacks[stack].Push({card.card, card.slot, card.faceUp});
    return table;
}

// Counts cards without looking at suit or rank, so lifted cards count too. Unlike
// HintTable::AllOnFoundations, an empty table is no win.
bool KlondikeGame::IsWon() const
{
    int onFoundations = 0;
    for (int f = 0; f < KlondikeStacks::kFoundationCount; ++f)
        onFoundations += Count(KlondikeStacks::kFirstFoundation + f);
    return onFoundations == KlondikeCard::kCount;
}
