/*
 * Checks how cards find their way to the foundations: the search for one foundation's card, the
 * plan that finishes a whole game, the forced finish, the booster's choice and the sends that
 * cannot hurt. Each position is written as a short text and parsed into a table, which the hint
 * functions read without a running game. F, W, S and P name foundations, waste, stock and piles;
 * cards are listed from the bottom up, a star marks a pile card as face down and an @ gives a card
 * another slot.
 */
#include "game/rules/HintTableText.h"
#include "game/rules/KlondikeCard.h"
#include "game/rules/KlondikeHints.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>

#include <optional>
#include <string>
#include <vector>

// GoogleTest finds PrintTo through the type of its argument, so the overloads stand at global
// scope next to the types. Inside the unnamed namespace below they would not be found, and a
// failure would print raw bytes.
static void PrintTo(const FoundationSend& send, std::ostream* out)
{
    *out << HintTableText::CardName(send.card) << " (slot " << send.slot << ") from " << send.fromStack << " to "
         << send.foundation;
}

static void PrintTo(const NextCard& next, std::ostream* out)
{
    *out << HintTableText::CardName(next.card) << " (slot " << next.slot << ") at " << next.place.stack << "/"
         << next.place.position << (next.faceUp ? " face up" : " face down") << " for " << next.foundation;
}

static void PrintTo(const CardPlace& place, std::ostream* out)
{
    *out << "stack " << place.stack << " position " << place.position;
}

namespace {

HintTable Table(std::string_view text) { return HintTableText::Parse(text); }

int Card(std::string_view name) { return HintTableText::CardOfName(name); }

FoundationSend Send(std::string_view card, int fromStack, int foundation)
{
    // The slot and the card are the same number here, as in table text without an @. A card with
    // its own slot has to be written out, like the ace in slot 20 below.
    return {Card(card), Card(card), fromStack, foundation};
}

TEST(KlondikeHintsFinishTest, FoundationTakesPileTopsFirstThenWasteAndStockCardsFromTheBottom)
{
    struct Case {
        const char* name;
        const char* table;
        int foundation;
        std::optional<CardPlace> place;
    };
    // Places give the stack and the position from the bottom. In "W: 3c As 5d Ah" both aces fit
    // the empty foundation, and the lower one at position 1 is taken, although only the top card
    // could be played by hand.
    const std::vector<Case> cases = {
        {"pile top before waste and stock", "P7: Ac ; W: As ; S: Ah", 0, CardPlace{7, 0}},
        {"lowest pile first", "P6: 5h As ; P9: Ah", 0, CardPlace{6, 1}},
        {"covered pile card does not count", "P6: Ah 3c ; S: Ad", 0, CardPlace{5, 0}},
        {"waste from the bottom", "W: 3c As 5d Ah ; S: Ad", 0, CardPlace{4, 1}},
        {"stock from the bottom, face down or not", "W: 3c ; S: 5d Ah Ad", 0, CardPlace{5, 1}},
        {"next card of the suit", "F2: Ac ; W: 2s 2c", 2, CardPlace{4, 1}},
        {"nothing fits", "F0: As ; P6: 3s ; W: 2h", 0, std::nullopt},
        {"not a foundation", "W: As", 4, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KlondikeHints::Find_Move_A_Poker(Table(c.table), c.foundation), c.place);
    }
}

TEST(KlondikeHintsFinishTest, PlanFeedsEachFoundationInTurnUntilARoundSendsNothing)
{
    // 5s waits under the 2h, so it goes up only in the second round.
    AutoWinPlan plan = KlondikeHints::PlanAutoWin(Table("P6: 2s ; P7: 5s 2h ; W: As@20 3s ; S: 4s Ah"));
    // In the first round foundation 0 takes spades up to the four and stops, as the five is
    // covered. Foundation 1 then takes the ace and two of hearts, which frees the five for round
    // two.
    const std::vector<FoundationSend> expected = {
        {20, Card("As"), 4, 0}, Send("2s", 6, 0), Send("3s", 4, 0), Send("4s", 5, 0),
        Send("Ah", 5, 1),       Send("2h", 7, 1), Send("5s", 7, 0),
    };
    EXPECT_EQ(plan.sends, expected);
    // The text has just seven cards, so a win means that no card is left off the foundations, not
    // that 52 have been sent.
    EXPECT_TRUE(plan.won);
}

TEST(KlondikeHintsFinishTest, PlanThatStallsIsNotAWin)
{
    // The two of spades lies under the three, which cannot go up before it, so the plan stops
    // after the ace of hearts.
    AutoWinPlan plan = KlondikeHints::PlanAutoWin(Table("F0: As ; P6: 2s 3s ; W: Ah 5d"));
    EXPECT_EQ(plan.sends, std::vector<FoundationSend>{Send("Ah", 4, 1)});
    EXPECT_FALSE(plan.won);
}

TEST(KlondikeHintsFinishTest, ThirtyCardsLeftAreAllSentInALegalOrder)
{
    HintTable table = Table("F0: As 2s 3s 4s 5s 6s ; F1: Ah 2h 3h 4h 5h 6h ; F2: Ac 2c 3c 4c 5c ; F3: Ad 2d 3d 4d 5d ;"
                            "W: Jh 6c Tc 7s ; S: 9d 6d 8s 7h ;"
                            "P6: Ks Qh Jc Td 9s 8h 7c ; P7: Kh Qc Jd Ts 9h 8c 7d ; P8: Kc Qd Js Th 9c 8d ; P9: Kd Qs");
    AutoWinPlan plan = KlondikeHints::PlanAutoWin(table);
    // The foundations start with 6 + 6 + 5 + 5 = 22 cards, which leaves 52 - 22 = 30 to send.
    ASSERT_EQ(plan.sends.size(), 30u);
    EXPECT_TRUE(plan.won);
    // Spades first: the 7s from the waste, then the 8s from the stock; the 9s is covered.
    EXPECT_EQ(plan.sends[0], Send("7s", 4, 0));
    EXPECT_EQ(plan.sends[1], Send("8s", 5, 0));
    EXPECT_EQ(plan.sends[2], Send("7h", 5, 1));
    EXPECT_EQ(plan.sends[3], Send("6c", 4, 2));

    // Replays the sends on the top cards alone: each has to be of its foundation's suit and one
    // rank above the last. The starting tops can be read because no foundation is empty.
    std::array<int, 4> tops{};
    for (int f = 0; f < 4; ++f)
        tops[f] = table.TopCard(f);
    for (const FoundationSend& send : plan.sends) {
        SCOPED_TRACE(HintTableText::CardName(send.card));
        EXPECT_EQ(KlondikeCard::Suit(send.card), KlondikeCard::Suit(tops[send.foundation]));
        EXPECT_EQ(KlondikeCard::Rank(send.card), KlondikeCard::Rank(tops[send.foundation]) + 1);
        tops[send.foundation] = send.card;
    }
}

TEST(KlondikeHintsFinishTest, NextCardsFollowTheSuitsFoundationsAndNewSuitsTakeTheFirstEmptyOne)
{
    HintTable table = Table("F0: Ah ; F2: As 2s 3s ; F3: Ad 2d 3d 4d 5d 6d 7d 8d 9d Td Jd Qd Kd ;"
                            "P6: 4s ; S: 2h Ac@30");
    // The list has one entry per unfinished suit, so diamonds, already up to the king, are
    // missing. Hearts go to foundation 0 and spades to 2, where their suits lie, and the ace of
    // clubs takes foundation 1, the first empty one. Stock cards count as face down without a
    // star.
    const std::vector<NextCard> expected = {
        {Card("4s"), Card("4s"), {6, 0}, true, 2},
        {Card("2h"), Card("2h"), {5, 0}, false, 0},
        {Card("Ac"), 30, {5, 1}, false, 1},
    };
    EXPECT_EQ(KlondikeHints::NextCards(table), expected);
    EXPECT_EQ(KlondikeHints::FindMovePoker(table), expected[2]);
}

TEST(KlondikeHintsFinishTest, ForcedFinishTakesTheLowestNumberAndSuitOrderOnTies)
{
    struct Case {
        const char* name;
        const char* table;
        std::optional<int> card;
    };
    // The choice goes by number first: the ace of hearts beats the four of spades. Only between
    // equal numbers does the suit decide, with spades before hearts and hearts before diamonds.
    const std::vector<Case> cases = {
        // The 2h lies in an earlier pile, yet spades come first.
        {"two twos", "F0: As ; F1: Ah ; P6: 2h ; P7: 2s", Card("2s")},
        {"two aces, both for the first empty foundation", "W: Ad Ah", Card("Ah")},
        {"lower number beats suit order", "F0: As 2s 3s ; W: Ah 4s", Card("Ah")},
        {"needed cards not on the table", "F0: As ; P6: 3s", std::nullopt},
        {"every suit finished",
         "F0: As 2s 3s 4s 5s 6s 7s 8s 9s Ts Js Qs Ks ; F1: Ah 2h 3h 4h 5h 6h 7h 8h 9h Th Jh Qh Kh ;"
         "F2: Ac 2c 3c 4c 5c 6c 7c 8c 9c Tc Jc Qc Kc ; F3: Ad 2d 3d 4d 5d 6d 7d 8d 9d Td Jd Qd Kd",
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<NextCard> chosen = KlondikeHints::FindMovePoker(Table(c.table));
        ASSERT_EQ(chosen.has_value(), c.card.has_value());
        if (chosen) {
            EXPECT_EQ(chosen->card, *c.card);
        }
    }
}

TEST(KlondikeHintsFinishTest, BoosterTakesAFaceDownCandidateFirstAndNamesTheCardItUncovers)
{
    struct Case {
        const char* name;
        const char* table;
        std::optional<int> card;
        // Filled only when the choice is a face-up pile card lying directly on a face-down one:
        // the 2s over 8d* in pile 8 gives stack 8, position 1. The 4h*, itself face down, gives
        // nothing, although 9c* lies under it.
        std::optional<CardPlace> uncovers;
    };
    const std::vector<Case> cases = {
        // The face-up ace of hearts tops a pile; the ace of spades waits face down in the stock.
        {"face-down ace before a face-up one", "P6: 5c* Ah ; S: As", Card("As"), std::nullopt},
        {"face-down wins over a lower face-up number", "F0: As ; F1: Ah 2h 3h ; P6: 2s ; P7: 9c* 4h*", Card("4h"),
         std::nullopt},
        {"lowest face-down number, suit order on ties", "P6: Ad* Kc ; P7: Ah* Qc ; S: 4s", Card("Ah"), std::nullopt},
        {"all face up: the lowest, uncovering the face-down card under it", "F0: As ; P6: 9c 8d* 2s ; W: 3h Ah",
         Card("Ah"), std::nullopt},
        {"a pile's top uncovers the face-down card under it", "F0: As ; P8: 9c 8d* 2s", Card("2s"), CardPlace{8, 1}},
        {"a face-up card under it stays", "F0: As ; P8: 8d* 3h 2s", Card("2s"), std::nullopt},
        {"a lone card uncovers nothing", "P9: Ac", Card("Ac"), std::nullopt},
        {"nothing a foundation can take", "F0: As ; P6: 3s", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<BoosterChoice> chosen = KlondikeHints::BoosterCard(Table(c.table));
        ASSERT_EQ(chosen.has_value(), c.card.has_value());
        if (chosen) {
            EXPECT_EQ(chosen->next.card, *c.card);
            EXPECT_EQ(chosen->uncovers, c.uncovers);
        }
    }
}

TEST(KlondikeHintsFinishTest, SafeSendsWaitForTheCardsThatCouldStillNeedThem)
{
    struct Case {
        const char* name;
        const char* table;
        Draw_Card_Type draw;
        std::optional<FoundationSend> send;
    };
    constexpr Draw_Card_Type kOne = Draw_Card_Type::One_Card;
    constexpr Draw_Card_Type kThree = Draw_Card_Type::Three_Card;
    // The twos and threes show the rule: both suits of the other colour must be up to one rank
    // below the card, and the other suit of its own colour to two ranks below. So the 3s needs the
    // 2h, the 2d and the Ac. By then no red two is left that might have to be laid on it.
    const std::vector<Case> cases = {
        {"an ace is always safe", "P9: 4c As", kOne, Send("As", 9, 0)},
        {"to the first empty foundation", "F0: As ; P6: Ah", kOne, Send("Ah", 6, 1)},
        {"a two waits for the other colour's aces", "F0: As ; F1: Ah ; P6: 2s", kOne, std::nullopt},
        {"a two goes once they are up", "F0: As ; F1: Ah ; F2: Ad ; P6: 2s", kOne, Send("2s", 6, 0)},
        {"a three waits for the same colour's other suit one below", "F0: As 2s ; F1: Ah 2h ; F2: Ad 2d ; P6: 3s", kOne,
         std::nullopt},
        {"a three goes once it is", "F0: As 2s ; F1: Ah 2h ; F2: Ad 2d ; F3: Ac ; P6: 3s", kOne, Send("3s", 6, 0)},
        {"a red card by the black suits", "F0: As 2s ; F1: Ac 2c ; F2: Ah ; P7: 3h", kOne, std::nullopt},
        {"a red card with the other red suit up", "F0: As 2s ; F1: Ac 2c ; F2: Ah 2h ; F3: Ad ; P7: 3h", kOne,
         Send("3h", 7, 2)},
        {"a fitting card that is not safe is passed over", "F0: As ; F1: Ah ; P6: 2s ; P11: Ad", kOne,
         Send("Ad", 11, 2)},
        {"pile tops left to right, before the waste", "P8: Ah ; P7: Ad ; W: Ac", kOne, Send("Ad", 7, 0)},
        {"the waste's top in draw one", "P6: 5c ; W: 9d As", kOne, Send("As", 4, 0)},
        {"not in draw three", "P6: 5c ; W: 9d As", kThree, std::nullopt},
        {"a covered or face-down card is not a top", "P6: As 5c ; P7: Ah* ; S: Ad", kOne, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KlondikeHints::NextSafeSend(Table(c.table), c.draw), c.send);
    }
}

} // namespace
