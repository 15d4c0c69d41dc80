// Long piles close up above the bottom bar and the finish button in every
// table layout, under a notch and above a home bar: their last card can
// still be picked up near its lower edge.
#include "GameRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kGame = "_SOLITAIRE_GAME_DATA_2";
constexpr int Card(int suit, int rank) { return suit * 13 + rank - 1; }
constexpr int kAceOfSpades = Card(0, 1);

// King down to ace, alternating colours, ending in the ace of spades.
std::vector<TableCardSpec> KingToAce(int blackSuit, int redSuit)
{
    std::vector<TableCardSpec> run;
    for (int rank = 13; rank >= 1; --rank)
        run.push_back({Card(rank % 2 ? blackSuit : redSuit, rank), true});
    return run;
}

// King to ace of spades and hearts on a pile, under `faceDown` face-down
// clubs; every other card in the stock, or all of them face up on the other
// piles, so that the finish button shows.
nlohmann::json LongPile(int pile, int faceDown, bool allFaceUp)
{
    std::vector<std::vector<TableCardSpec>> stacks(13);
    for (int rank = 1; rank <= faceDown; ++rank)
        stacks[pile].push_back({Card(2, rank), false});
    for (TableCardSpec card : KingToAce(0, 1))
        stacks[pile].push_back(card);
    std::vector<bool> used(52, false);
    for (TableCardSpec card : stacks[pile])
        used[card.card] = true;
    std::vector<int> rest;
    for (int card = 0; card < 52; ++card)
        if (!used[card])
            rest.push_back(card);
    if (allFaceUp) {
        std::vector<int> others;
        for (int other = 6; other <= 12; ++other)
            if (other != pile)
                others.push_back(other);
        for (size_t i = 0; i < rest.size(); ++i)
            stacks[others[i % others.size()]].push_back({rest[i], true});
    } else {
        for (int card : rest)
            stacks[5].push_back({card, false});
    }
    return TableRecord(stacks, {});
}

struct Case {
    const char* what;
    std::vector<std::string> args;
    const char* turn; // script lines that turn the window first, or ""
    int pile, faceDown;
    bool allFaceUp;
    int cardHeight; // a card's height in window pixels in this layout
    int barTop;     // the bottom bar's top row
};

// The bar is a dark veil: a card face under it would show through as a lighter band.
int CardPixelsUnderTheBar(const engine::ImageData& picture, int barTop)
{
    int seen = 0;
    for (int y = barTop + 2; y < barTop + 10; ++y)
        for (int x = 0; x < picture.Width(); ++x)
            seen += picture.GetPixel(x, y).r > 35 ? 1 : 0;
    return seen;
}

} // namespace

TEST(PileRoomScenario, ALongPileEndsAboveTheBarAndTheFinishButtonInEveryLayout)
{
    const std::vector<std::string> phoneSafe = {"--safe-area", "0,88,0,68"};
    const Case cases[] = {
        {"phone, notch and home bar, 13 face up", phoneSafe, "", 9, 0, false, 105, 792},
        {"phone, notch and home bar, 6 face down and 13 face up", phoneSafe, "", 12, 6, false, 105, 792},
        {"phone, notch and home bar, under the finish button", phoneSafe, "", 9, 0, true, 105, 792},
        {"tablet portrait, notch and home bar, under the finish button",
         {"--size", "768x1024", "--safe-area", "0,40,0,30"},
         "",
         8,
         0,
         true,
         112,
         887},
        {"4:3, notch and home bar, 6 face down and 13 face up",
         {"--size", "1024x768", "--safe-area", "0,40,0,30"},
         "",
         12,
         6,
         false,
         103,
         639},
        {"16:9, 6 face down and 13 face up",
         {"--size", "768x1024"},
         "wait 1\nresize 1280 720\nwait 1.5\n",
         12,
         6,
         false,
         140,
         620},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameRun run;
        nlohmann::json table = LongPile(c.pile, c.faceDown, c.allFaceUp);
        run.SetPref(kGame, table.dump());
        std::string ace = "Poker_" + std::to_string(SlotOf(table, kAceOfSpades));
        // Picked up a tenth of a card above its lower edge.
        std::string grip = std::to_string(c.cardHeight * 4 / 10);
        ASSERT_EQ(run.Run(std::string(c.turn) + "wait 1\nscreenshot pile.png\ndrag " + ace + " offset 0 " + grip +
                              " to Stack_0\nwait 1\nquit\n",
                          c.args),
                  0)
            << run.Log();
        auto picture = run.Picture("pile.png");
        ASSERT_TRUE(picture);
        EXPECT_EQ(CardPixelsUnderTheBar(*picture, c.barTop), 0);
        auto record = run.Record(kGame).value();
        EXPECT_EQ(StackSlots(record, 0), std::vector<int>{SlotOf(table, kAceOfSpades)})
            << "the ace reached the foundation";
        EXPECT_EQ(StackSlots(record, c.pile).size(), static_cast<size_t>(c.faceDown + 12));
    }
}
