/*
 * Checks the tests applied to a saved game: whether its undo history can be taken back step by
 * step from the saved table, and whether the cards' faces and the foundations obey the rules. A
 * small layout of piles is turned into the linked list form of a save, and the list is first
 * confirmed to be sound in its links. A problem reported afterwards therefore comes from the
 * history or the faces. Stacks 0 to 3 are the foundations, 4 is the waste, 5 the stock and 6 to 12
 * the tableau.
 */
#include "game/scenes/SavedHistoryCheck.h"
#include "game/scenes/SavedTableCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

// Suit 1, rank 5 gives 13 + 4 = 17, the heart five.
int Card(int suit, int rank) { return suit * 13 + rank - 1; }

struct Laid {
    int card;
    bool faceUp;
};
using Piles = std::vector<std::vector<Laid>>; // 13 stacks, bottom first

// A saved list with card slot i holding card i; cards not laid go face down
// to the bottom of the stock, or of another stack.
std::vector<PokerIndex> SavedList(Piles piles, int rest = 5)
{
    // Lets a caller list only the first few stacks; the others are empty.
    piles.resize(13);
    std::vector<bool> laid(52, false);
    for (const auto& pile : piles)
        for (const Laid& l : pile)
            laid[l.card] = true;
    for (int c = 0; c < 52; ++c)
        if (!laid[c])
            piles[rest].insert(piles[rest].begin(), Laid{c, false});
    // Slots 0 to 51 hold the cards, and 52 to 64 hold one head for each stack.
    std::vector<PokerIndex> list(65);
    for (int stack = 0; stack < 13; ++stack) {
        list[52 + stack] = {52 + stack, stack, 52, 52, false};
        // 52 means no link. The first card of a stack keeps it as its parent, so the head points
        // to that card but the card doesn't point back.
        int parent = 52;
        for (const Laid& l : piles[stack]) {
            list[l.card] = {l.card, stack, 52, parent, l.faceUp};
            if (parent == 52)
                list[52 + stack].poker_child_index = l.card;
            else
                list[parent].poker_child_index = l.card;
            parent = l.card;
        }
    }
    // Runs for the damaged piles too, so their damage must be something that the link check
    // accepts.
    EXPECT_FALSE(SavedTableCheck::Problem(list)) << "the fixture is a sound list";
    return list;
}

// The spade ace was just put up from pile 7, turning up the heart five; the
// last draw turned three cards onto the waste.
const int kAce = Card(0, 1);
const int kFive = Card(1, 5);
const int kUnder = Card(2, 9);
// Listed from the bottom up; a draw is recorded under the first of them.
const int kW1 = Card(3, 7), kW2 = Card(3, 8), kW3 = Card(3, 9);

// The stock is left empty here and is filled by SavedList with the cards not laid. The spade six
// on pile 8 is there as a wrong place to return the ace to.
Piles Table()
{
    Piles piles(13);
    piles[0] = {{kAce, true}};
    piles[4] = {{Card(2, 12), true}, {kW1, true}, {kW2, true}, {kW3, true}};
    piles[6] = {{Card(0, 13), true}};
    piles[7] = {{kUnder, false}, {kFive, true}};
    piles[8] = {{Card(1, 8), false}, {Card(0, 6), true}};
    return piles;
}

// Records the stack the card came from and whether the card beneath it was already face up. False
// means that the move turned that card up, so taking it back must turn it down again.
RecordStep Move(int card, int from, bool parentWasFaceUp = true) { return {card, from, parentWasFaceUp, 0}; }
// Names the lowest card of the draw. Taking it back returns that card and all those on it.
RecordStep Draw(int card) { return {card, 5, true, 0}; }
// The card number 52 marks a recycle, as no real card has it.
RecordStep Recycle() { return {52, 0, true, 0}; }

TEST(SavedHistoryCheck, AHistoryThatTakesBackCleanlyIsKept)
{
    const auto list = SavedList(Table());
    // Entries run from oldest to newest and are taken back from the end. The ace may return onto
    // the heart five because that card is turned down again, so the fit of colour and rank does
    // not apply.
    const std::vector<std::vector<RecordStep>> histories = {
        {},
        {Move(kAce, 7, false)},
        {Draw(kW1)},
        {Draw(kW1), Move(kAce, 7, false)},
        // The king came from pile 9, leaving it empty.
        {Draw(kW1), Move(kAce, 7, false), Move(Card(0, 13), 9)},
    };
    for (const auto& history : histories)
        EXPECT_EQ(SavedHistoryCheck::HistoryProblem(list, history), std::nullopt) << history.size();

    Piles recycled = Table();
    recycled[5].clear();
    // Turns the waste over: its bottom card becomes the top of the stock, so drawing again would
    // bring back the same order.
    for (const Laid& l : recycled[4])
        recycled[5].insert(recycled[5].begin(), Laid{l.card, false});
    recycled[4].clear();
    // The cards not laid go under pile 12 here, because in the stock they would be turned onto the
    // waste when the recycle is taken back.
    EXPECT_EQ(SavedHistoryCheck::HistoryProblem(SavedList(recycled, 12), {Draw(kW1), Recycle()}), std::nullopt);
}

TEST(SavedHistoryCheck, AHistoryThatDoesNotFitTheTableIsFound)
{
    const auto list = SavedList(Table());
    // A fixed seed gives the same entries on every run, so a failure can be repeated.
    std::mt19937 random(14);
    std::vector<RecordStep> noise(10000);
    for (auto& e : noise)
        e = {static_cast<int>(random() % 53), static_cast<int>(random() % 13), random() % 2 == 0, 0};
    struct Case {
        const char* what;
        std::vector<RecordStep> history;
    };
    // In the case with two entries the newer one is sound: it returns the ace to pile 7. The draw
    // before it then names a card that is no longer on the waste, so the check must follow the
    // table back through each step.
    const std::vector<Case> cases = {
        {"a move back onto the stack the card lies in", {Move(kAce, 0)}},
        {"the ace back onto a six", {Move(kAce, 8)}},
        {"a move that turned up a card onto a face-down one", {Move(kFive, 7, true)}},
        {"a move that says it turned up a card where none lies", {Move(kAce, 9, false)}},
        {"a draw of a card in the stock", {Draw(Card(0, 2))}},
        {"a draw of a card with three on it", {Draw(Card(2, 12))}},
        {"a recycle while the waste holds cards", {Recycle()}},
        {"a move of a face-down card", {Move(kUnder, 9)}},
        {"a stack that does not exist", {Move(kAce, 13)}},
        {"no such card", {{60, 7, true, 0}}},
        {"the older of two entries", {Draw(kAce), Move(kAce, 7, false)}},
        {"10000 random entries", noise},
    };
    // Any reported problem will do; the wording is not compared.
    for (const auto& c : cases)
        EXPECT_NE(SavedHistoryCheck::HistoryProblem(list, c.history), std::nullopt) << c.what;
}

TEST(SavedHistoryCheck, FaceStatesFollowTheRules)
{
    // The undamaged table passes, so each failure below is due to its damage alone.
    EXPECT_EQ(SavedHistoryCheck::FaceProblem(SavedList(Table())), std::nullopt);
    struct Case {
        const char* what;
        // Changes a fresh copy of the table, so the cases don't build on each other.
        void (*damage)(Piles&);
    };
    const Case cases[] = {
        {"a stock card face up",
         [](Piles& p) {
             p[5] = {{Card(0, 2), false}, {Card(0, 3), true}};
         }},
        {"a waste card face down", [](Piles& p) { p[4][1].faceUp = false; }},
        {"a foundation card face down", [](Piles& p) { p[0][0].faceUp = false; }},
        {"a foundation out of order",
         [](Piles& p) {
             // The suit is right, but the step from ace to three leaves out the two.
             p[1] = {{Card(1, 1), true}, {Card(1, 3), true}};
         }},
        {"a foundation of two suits",
         [](Piles& p) {
             // The ranks follow each other, but hearts give way to diamonds.
             p[1] = {{Card(1, 1), true}, {Card(3, 2), true}};
         }},
        {"a foundation not starting at the ace",
         [](Piles& p) {
             p[1] = {{Card(1, 2), true}};
         }},
        {"a face-down card on a face-up one",
         [](Piles& p) {
             // A red queen on the black king would fit by colour and rank, so only its face is at
             // fault.
             p[6].push_back({Card(1, 12), false});
         }},
    };
    for (const auto& c : cases) {
        Piles piles = Table();
        c.damage(piles);
        EXPECT_NE(SavedHistoryCheck::FaceProblem(SavedList(piles)), std::nullopt) << c.what;
    }
}

} // namespace
