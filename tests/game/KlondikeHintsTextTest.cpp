/*
 * Checks the text form of a hint table both ways: one text is parsed, inspected stack by stack and
 * formatted again, and each of a list of malformed texts must make the parser throw.
 */
#include "game/rules/HintTableText.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

TEST(KlondikeHintsTextTest, ReadsStacksFacesAndSlotsAndWritesThemBack)
{
    HintTable table = HintTableText::Parse(" P6: 5h* 4s ; F0: As ; W: Kd@7 ; S: 2c 10h ; P9: ;");
    int fiveHearts = HintTableText::CardOfName("5h");
    int fourSpades = HintTableText::CardOfName("4s");
    EXPECT_EQ(table.stacks[0].Count(), 1);
    EXPECT_EQ(table.stacks[0][0], (HintCard{0, 0, true}));
    EXPECT_EQ(table.stacks[4][0], (HintCard{HintTableText::CardOfName("Kd"), 7, true}));
    EXPECT_EQ(table.stacks[5].Count(), 2);
    EXPECT_FALSE(table.stacks[5][1].faceUp);
    EXPECT_EQ(table.stacks[5][1].card, HintTableText::CardOfName("Th"));
    EXPECT_EQ(table.stacks[6][0], (HintCard{fiveHearts, fiveHearts, false}));
    EXPECT_EQ(table.stacks[6][1], (HintCard{fourSpades, fourSpades, true}));
    EXPECT_TRUE(table.stacks[9].Empty());
    // Formatting normalises: stacks come out in index order, the empty P9 is left out, 10h becomes
    // Th, and a slot is written only where it differs from the card's own index.
    EXPECT_EQ(HintTableText::Format(table), "F0: As ; W: Kd@7 ; S: 2c Th ; P6: 5h* 4s");
}

TEST(KlondikeHintsTextTest, RejectsTextThatIsNoTable)
{
    // The last text clashes on a slot: As takes slot 0 by default and 2s@0 asks for it again.
    const std::vector<const char*> bad = {
        "X1: As",  "P13: As",   "P6 As",    "P6: Xs",          "P6: 5x",         "P6: 1s",
        "P6: As+", "P6: As@52", "P6: As@x", "P6: As ; P6: 2s", "P6: As ; W: As", "P6: As ; W: 2s@0",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_THROW(HintTableText::Parse(text), std::invalid_argument);
    }
}

} // namespace
