// Pictures that let their pixels go once uploaded, through the real binary:
// a new renderer (the headless window resized) uploads them decoded again, so
// the table looks as it did before.
#include "GameRun.h"

#include <gtest/gtest.h>

#include <string>

TEST(PictureMemoryScenario, ANewRendererDrawsThePicturesDecodedAgainAsBefore)
{
    GameRun run;
    // Hints off: the breathing glow would differ between the two moments.
    ASSERT_EQ(run.Run("wait 2.5\ntap set_button\nwait 0.5\ntap Auto_Hint_Button\nkey back\nwait 1\n"
                      "screenshot before.png\nresize 600 1000\nwait 0.5\nresize 540 960\nwait 0.5\n"
                      "screenshot after.png\nquit\n"),
              0)
        << run.Log();
    auto before = run.Picture("before.png");
    auto after = run.Picture("after.png");
    ASSERT_TRUE(before && after);
    ASSERT_EQ(before->Width(), after->Width());
    ASSERT_EQ(before->Height(), after->Height());
    // Down to the bar, which a round trip of sizes lays out a pixel or two lower.
    int differing = 0;
    for (int y = 0; y < 850; ++y)
        for (int x = 0; x < before->Width(); ++x)
            differing += !(before->GetPixel(x, y) == after->GetPixel(x, y));
    EXPECT_EQ(differing, 0) << "the background, the cards and the frames drawn again from their files";
    EXPECT_EQ(run.Log().find("cannot be made again"), std::string::npos) << run.Log();
}
