/*
 * Checks how far apart the cards of a pile are laid so that it fits the room it has.
 * PileSpacing::Fit takes the number of face-down and face-up steps and the room, and returns one
 * step length for each kind. A table pins results worked out by hand, and a sweep then checks the
 * resulting pile length over many counts and rooms.
 */
#include "game/boards/PileSpacing.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct FitCase {
    const char* what;
    int onFaceDown, onFaceUp;
    float room;
    float faceDown, faceUp;
};

} // namespace

TEST(PileSpacing, APileClosesUpItsFaceDownStepsFirstThenItsFaceUpStepsDownToTheReadableStep)
{
    // Steps rest at 25 and 73 and shrink no further than 10 and 46. Six and twelve steps take 1026
    // at rest. With room for 780, 246 is missing: the face-down steps give 6 * 15 = 90, and the
    // other 156 costs each face-up step 13, leaving 60.
    const FitCase cases[] = {
        {"fits at rest", 6, 12, 6 * 25 + 12 * 73, 25, 73},
        {"a single card", 0, 0, -50, 25, 73},
        {"the face-down steps give what is missing", 6, 12, 6 * 15 + 12 * 73, 15, 73},
        {"face-down steps at their least, then the face-up ones", 6, 12, 6 * 10 + 12 * 60, 10, 60},
        {"only face-up cards", 0, 12, 12 * 50, 25, 50},
        {"only face-down cards below the top one", 6, 0, 30, 10, 73},
        {"never closer than the readable step", 6, 12, 300, 10, 46},
        {"no room at all", 2, 3, -100, 10, 46},
    };
    for (const FitCase& c : cases) {
        PileSteps steps = PileSpacing::Fit(c.onFaceDown, c.onFaceUp, c.room);
        EXPECT_FLOAT_EQ(steps.faceDown, c.faceDown) << c.what;
        EXPECT_FLOAT_EQ(steps.faceUp, c.faceUp) << c.what;
    }
}

TEST(PileSpacing, AClosedUpPileTakesExactlyItsRoom)
{
    for (int onFaceDown = 0; onFaceDown <= 6; ++onFaceDown)
        for (int onFaceUp = 1; onFaceUp <= 12; ++onFaceUp)
            for (float room = 0; room < 1100; room += 37) {
                PileSteps steps = PileSpacing::Fit(onFaceDown, onFaceUp, room);
                float length = onFaceDown * steps.faceDown + onFaceUp * steps.faceUp;
                // Once both kinds are at their least the pile may stick out of its room. Without
                // face-down cards their step does not count, as it can stay at 25.
                bool atLeast = steps.faceUp == PileSpacing::kReadableFaceUpStep &&
                               (onFaceDown == 0 || steps.faceDown == PileSpacing::kFaceDownMinStep);
                if (atLeast)
                    EXPECT_GE(length, room - 0.01f);
                else
                    EXPECT_NEAR(length, std::min(room, onFaceDown * 25.0f + onFaceUp * 73.0f), 0.01f)
                        << onFaceDown << " " << onFaceUp << " " << room;
            }
}
