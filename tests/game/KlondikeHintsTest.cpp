/*
 * Checks which moves a hint request offers and in which order they come. One search covers the
 * table, from piles, foundations and the waste card, and a second one covers the stock, which
 * yields a draw, a recycle or nothing. A separate test tells whether the tableau has a useful
 * move. Positions are parsed from short texts, and the expected lists are compared in full, so an
 * extra, missing or reordered hint fails.
 */
#include "game/rules/KlondikeHints.h"
#include "game/rules/HintTableText.h"

#include <gtest/gtest.h>

#include <ostream>

#include <optional>
#include <string>
#include <vector>

static void PrintTo(const Poker_Hint& hint, std::ostream* out)
{
    switch (hint.hint_type) {
    case Hint_Type::Normal_Hint:
        *out << "slot " << hint.poker_index << " (" << HintTableText::CardName(hint.poker_index) << ") -> "
             << hint.poker_stack_index;
        return;
    case Hint_Type::Last_5__Hint:
        *out << "draw";
        return;
    case Hint_Type::Stack_5_Hint:
        *out << "recycle";
        return;
    }
}

namespace {

HintTable Table(std::string_view text) { return HintTableText::Parse(text); }

// A move hint for a card whose slot is its own index (the text's default).
Poker_Hint Move(std::string_view card, int stack)
{
    // Hints name the slot, so this helper fits only cards without an @ in the text.
    return {HintTableText::CardOfName(card), stack, Hint_Type::Normal_Hint};
}

// These two kinds are about the stock as a whole, so the slot and the stack are both 0.
const Poker_Hint kDraw{0, 0, Hint_Type::Last_5__Hint};
const Poker_Hint kRecycle{0, 0, Hint_Type::Stack_5_Hint};

struct SearchCase {
    const char* name;
    // A string rather than a pointer, because several tests join a shared beginning to each case's
    // own text.
    std::string table;
    std::vector<Poker_Hint> hints;
};

// What a hint request in a standard game finds: the table search, then the stock search.
std::vector<Poker_Hint> AllHints(const HintTable& table)
{
    std::vector<Poker_Hint> hints = KlondikeHints::Hint_CC(table).hints;
    // The 0 recycles left do not matter here, as only Vegas games are limited by that number.
    if (std::optional<Poker_Hint> stock =
            KlondikeHints::HintFanpaiQu(table, GameType::Random_Game, Draw_Card_Type::One_Card, 0))
        hints.push_back(*stock);
    return hints;
}

void ExpectTableHints(const std::vector<SearchCase>& cases)
{
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.name);
        TableHints found = KlondikeHints::Hint_CC(Table(c.table));
        EXPECT_EQ(found.hints, c.hints);
        // The flag has to agree with the list in every case: it is set exactly when the table
        // search finds no hint.
        EXPECT_EQ(found.nothingOnTable, c.hints.empty());
    }
}

TEST(KlondikeHintsTest, MixedPositionGivesEveryKindOfHintInTheSearchOrder)
{
    // Kc and 2d swap slots so the hints must name slots, not card identities.
    HintTable table = Table("F0: As 2s 3s 4s ; F1: Ah 2h ; F3: Ad 2d@38 3d 4d 5d 6d ;"
                            "W: 9c Jc 7d ; S: Qd Tc ;"
                            "P6: 8h* 3h ; P7: 6h* Kc@40 ; P8: 9s* 7c ;"
                            "P10: Jd* 5s 4h 3c ; P11: Qc* 5c ; P12: Th* 8s");
    // The 6d fits the 7c on pile 8, and the 5c that starts the face-up cards of pile 11 could
    // follow it. The king goes to pile 9, the only empty one. The 4h fits that same 5c, and the 5s
    // it leaves behind goes onto the 4s of foundation 0.
    std::vector<Poker_Hint> expected = {
        Move("3h", 1),                   // a pile top to its foundation
        Move("6d", 8),                   // a foundation card onto a black 7, a black 5 waiting
        {40, 9, Hint_Type::Normal_Hint}, // a king off a face-down card to the empty pile
        Move("4h", 11),                  // from mid-run: the 5s under it can go up
        Move("7d", 3),                   // the waste card to its foundation first
        Move("7d", 12),                  // then onto every pile that takes it
        kDraw,
    };
    EXPECT_EQ(AllHints(table), expected);
    EXPECT_FALSE(KlondikeHints::Hint_CC(table).nothingOnTable);
    EXPECT_TRUE(KlondikeHints::HasUsefulMove(table));
}

TEST(KlondikeHintsTest, WhenOnlyADrawIsLeftTheDrawIsTheHintAndTheBoosterGlows)
{
    // Piles 8 to 12 are empty, but the Kh already lies on the base of its pile, and neither the 9c
    // nor the Qs fits anywhere else. The cards in the stock leave the draw as the one hint.
    HintTable table = Table("F0: As ; P6: 5d* 9c ; P7: Kh Qs ; S: 2h 7d");
    TableHints found = KlondikeHints::Hint_CC(table);
    EXPECT_TRUE(found.hints.empty());
    EXPECT_TRUE(found.nothingOnTable);
    EXPECT_EQ(AllHints(table), std::vector<Poker_Hint>{kDraw});
}

TEST(KlondikeHintsTest, EmptyStockAndAOneCardWasteWithNoMoveFindNothing)
{
    // The nine does not take the three, and recycling a single waste card would only bring the
    // same card back.
    HintTable table = Table("P6: 9c ; W: 3h");
    EXPECT_TRUE(KlondikeHints::Hint_CC(table).nothingOnTable);
    EXPECT_TRUE(AllHints(table).empty());
}

TEST(KlondikeHintsTest, StockSearchDrawsOrRecyclesWhenTheGameAllowsIt)
{
    struct Case {
        const char* name;
        const char* table;
        GameType type;
        Draw_Card_Type draw;
        int recyclesLeft;
        std::optional<Poker_Hint> hint;
    };
    // Cards in the stock always lead to a draw, even with no recycle left. With the stock empty,
    // the count matters only in three-card Vegas: the challenge game recycles with 0 left, and
    // one-card Vegas refuses even with 5.
    const std::vector<Case> cases = {
        {"stock has cards", "S: 2h", GameType::Random_Game, Draw_Card_Type::One_Card, 0, kDraw},
        {"stock before recycles left", "S: 5c ; W: 2h 3h", GameType::Vegas_Game, Draw_Card_Type::Three_Card, 0, kDraw},
        {"standard recycle", "W: 2h 3h", GameType::Challenge_Game, Draw_Card_Type::One_Card, 0, kRecycle},
        {"one-card Vegas never recycles", "W: 2h 3h", GameType::Vegas_Game, Draw_Card_Type::One_Card, 5, std::nullopt},
        {"three-card Vegas with a recycle left", "W: 2h 3h", GameType::Vegas_Game, Draw_Card_Type::Three_Card, 1,
         kRecycle},
        {"three-card Vegas without", "W: 2h 3h", GameType::Vegas_Game, Draw_Card_Type::Three_Card, 0, std::nullopt},
        {"one waste card is not worth a recycle", "W: 2h", GameType::Random_Game, Draw_Card_Type::One_Card, 0,
         std::nullopt},
        {"stock and waste empty", "P6: 2h", GameType::Random_Game, Draw_Card_Type::One_Card, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KlondikeHints::HintFanpaiQu(Table(c.table), c.type, c.draw, c.recyclesLeft), c.hint);
    }
}

TEST(KlondikeHintsTest, KingOnItsPileBaseIsNeverSentToAnEmptyPile)
{
    // Piles 6 to 9 hold cards that take nothing; 11 and 12 are empty.
    const std::string full = "P6: 2c ; P7: 2s ; P8: 2h ; P9: 2d ; ";
    // A king on the base would only swap one empty pile for another. On a face-down card its move
    // turns that card up, and it is then offered for both empty piles, not just the first.
    const std::vector<SearchCase> cases = {
        {"alone on the base", "P10: Kh", {}},
        {"on the base under a run", "P10: Kh Qs", {}},
        {"on a face-down card", "P10: 4c* Kh", {Move("Kh", 11), Move("Kh", 12)}},
        {"on a face-down card under a run", "P10: 4c* Kh Qs", {Move("Kh", 11), Move("Kh", 12)}},
    };
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.name);
        HintTable table = Table(full + c.table);
        EXPECT_EQ(KlondikeHints::Hint_CC(table).hints, c.hints);
        EXPECT_EQ(KlondikeHints::HasUsefulMove(table), !c.hints.empty());
    }
}

TEST(KlondikeHintsTest, CardFromMidRunMovesOnlyWhenTheCardUnderItCanGoToAFoundation)
{
    // With the 4d up, moving the 4s and 3h onto the 5h frees the 5d for its foundation. With only
    // the 3d up, the run would change one red five for another and gain nothing. A run that starts
    // the face-up cards needs no such reason, as its move uncovers the 9c.
    ExpectTableHints({
        {"5d under the 4s can go up", "F3: Ad 2d 3d 4d ; P6: 5h ; P7: 9c* 5d 4s 3h", {Move("4s", 6)}},
        {"5d under the 4s cannot", "F3: Ad 2d 3d ; P6: 5h ; P7: 9c* 5d 4s 3h", {}},
        {"the 4s starts the face-up cards", "P6: 5h ; P7: 9c* 4s 3h", {Move("4s", 6)}},
    });
}

TEST(KlondikeHintsTest, FoundationCardComesDownOnlyOverAPileStartingOneLowerInTheOtherColour)
{
    // The 7s on pile 6 is there to take a red six, so whether the 6d comes down depends only on
    // the other piles.
    const std::string base = "F3: Ad 2d 3d 4d 5d 6d ; P6: 7s ; ";
    // The 6d is worth bringing down only if a black five can then move onto it. In the last case
    // pile 6 is offered the 6h and then the 6d, and after that pile 7 is offered the 5c, which
    // fits its 6h.
    const std::vector<SearchCase> cases = {
        {"black 5 starts a pile", "P7: 9h* 5c", {Move("6d", 6)}},
        {"two black 5s: one hint", "P7: 9h* 5c ; P8: 8h* 5s", {Move("6d", 6)}},
        {"red 5", "P7: 9h* 5h", {}},
        {"black 4", "P7: 9h* 4c", {}},
        // The 6h itself is wanted on the 7s; the 5c under it does not start the pile.
        {"black 5 not the lowest face-up card", "P7: 9h* 6h 5c", {Move("6h", 6)}},
        // Each pile takes its runs, then foundation cards, before the next pile.
        {"run and foundation card onto one pile",
         "P7: 9h* 6h ; P8: 8h* 5c",
         {Move("6h", 6), Move("6d", 6), Move("5c", 7)}},
    };
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KlondikeHints::Hint_CC(Table(base + c.table)).hints, c.hints);
    }
}

TEST(KlondikeHintsTest, PileTopsGoToTheFirstFoundationTheyFit)
{
    // All hints are judged on the position as it stands, not as it would be after an earlier hint.
    // That is why two aces are both sent to foundation 0, the first empty one for either of them.
    ExpectTableHints({
        {"ace with every foundation empty", "P6: As ; P7: 9c", {Move("As", 0)}},
        // Foundation by foundation, not pile by pile; every foundation hint
        // before the ace's place on the 2s.
        {"ace and a two", "F0: As ; P6: Ah ; P7: 9c* 2s", {Move("2s", 0), Move("Ah", 1), Move("Ah", 7)}},
        // Each pile is offered once in this step, each foundation many times.
        {"two aces", "P6: As ; P7: Ah", {Move("As", 0), Move("Ah", 0)}},
    });
}

TEST(KlondikeHintsTest, WasteCardGoesToItsFoundationThenToPilesAndAKingOnlyToTheFirstEmptyPile)
{
    // Fills all seven piles with cards that cannot take a king, so that only a foundation is left
    // for it.
    const std::string noEmptyPile = "P6: 2c ; P7: 2s ; P8: 2h ; P9: 9h ; P10: 5c ; P11: 5s ; P12: 5h ; ";
    // A waste king gets one hint even with six empty piles, unlike a king in the tableau, which
    // gets one for each. Other cards are offered to every pile that takes them, as the 4h is to
    // both black fives. Only the top of the waste counts, so the Qs under the king is never
    // offered.
    ExpectTableHints({
        {"king, piles 7 to 12 empty", "W: Qs Kd ; P6: 5c", {Move("Kd", 7)}},
        {"king, no empty pile", noEmptyPile + "W: Kd", {}},
        {"king to its foundation, no empty pile",
         noEmptyPile + "F3: Ad 2d 3d 4d 5d 6d 7d 8d 9d Td Jd Qd ; W: Kd",
         {Move("Kd", 3)}},
        {"king to its foundation and the first empty pile",
         "F3: Ad 2d 3d 4d 5d 6d 7d 8d 9d Td Jd Qd ; W: Kd ; P6: 5c ; P8: 9h",
         {Move("Kd", 3), Move("Kd", 7)}},
        {"four to its foundation, then piles in order",
         "F1: Ah 2h 3h ; W: 9c 4h ; P6: 5c ; P7: 8d ; P9: 5s",
         {Move("4h", 1), Move("4h", 6), Move("4h", 9)}},
    });
}

TEST(KlondikeHintsTest, UsefulMoveTestCountsOnlyTheTableau)
{
    struct Case {
        const char* name;
        const char* table;
        bool useful;
    };
    // The 4h in the waste fits the 5c and would be given as a hint, yet it does not count here,
    // and neither does a draw. The 4s fits the 5h, but the 5d under it could not go up, so that
    // move is not useful either.
    const std::vector<Case> cases = {
        {"pile top to a foundation", "P6: As", true},
        {"run onto a pile", "P6: 5h ; P7: 9c* 4s", true},
        {"foundation card down", "F3: Ad 2d 3d 4d 5d 6d ; P6: 7s ; P7: 9h* 5c", true},
        {"king from a face-down card", "P6: 4c* Kh", true},
        {"only the waste card moves", "P6: 5c ; W: 4h", false},
        {"only a draw", "P6: 9c ; S: 2h", false},
        {"mid-run card that frees nothing", "P6: 5h ; P7: 9c* 5d 4s", false},
        {"empty table", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KlondikeHints::HasUsefulMove(Table(c.table)), c.useful);
    }
}

} // namespace
