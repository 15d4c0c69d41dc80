// The table under a notch and above a home bar: the simulated safe area of
// the command line reaches the layout panels of the table screens.
#include "GameRun.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

bool Light(const engine::ImageData::Pixel& p) { return p.r > 220 && p.g > 220 && p.b > 220; }

// The first and last rows in [top, bottom) with a light (text) pixel between x0 and x1; -1 when none.
std::pair<int, int> LightRows(const engine::ImageData& image, int x0, int x1, int top, int bottom)
{
    int first = -1, last = -1;
    for (int y = top; y < bottom; ++y)
        for (int x = x0; x < x1; ++x)
            if (Light(image.GetPixel(x, y))) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
    return {first, last};
}

std::optional<engine::ImageData> Table(const std::vector<std::string>& args)
{
    GameRun run;
    EXPECT_EQ(run.Run("wait 2.5\nscreenshot table.png\nquit\n", args), 0) << run.Log();
    return run.Picture("table.png");
}

TEST(SafeAreaScenario, TheTopBarClearsTheNotchAndTheButtonsClearTheHomeBar)
{
    struct Case {
        std::vector<std::string> size;
        int width, height, notch, homeBar;
    };
    for (const Case& c : {Case{{}, 540, 960, 88, 68}, Case{{"--size", "1024x768"}, 1024, 768, 40, 30}}) {
        auto plain = Table(c.size);
        std::vector<std::string> inset = c.size;
        inset.insert(inset.end(), {"--safe-area", "0," + std::to_string(c.notch) + ",0," + std::to_string(c.homeBar)});
        auto safe = Table(inset);
        ASSERT_TRUE(plain && safe);
        ASSERT_EQ(safe->Height(), c.height);
        // The score at the top left, the button labels along the bottom.
        auto [plainScore, plainScoreEnd] = LightRows(*plain, 0, 180, 0, c.height / 4);
        auto [safeScore, safeScoreEnd] = LightRows(*safe, 0, 180, 0, c.height / 4);
        ASSERT_GE(plainScore, 0);
        EXPECT_NEAR(safeScore - plainScore, c.notch, 1) << c.width << "x" << c.height;
        auto [plainLabels, plainLabelsEnd] = LightRows(*plain, 0, c.width, c.height * 3 / 4, c.height);
        auto [safeLabels, safeLabelsEnd] = LightRows(*safe, 0, c.width, c.height * 3 / 4, c.height);
        ASSERT_GE(plainLabelsEnd, 0);
        EXPECT_NEAR(plainLabelsEnd - safeLabelsEnd, c.homeBar, 1) << c.width << "x" << c.height;
        // The bar's own colour reaches the bottom edge under the home bar.
        EXPECT_EQ(safe->GetPixel(c.width / 2, c.height - 1), plain->GetPixel(c.width / 2, c.height - 1));
    }
}

} // namespace
