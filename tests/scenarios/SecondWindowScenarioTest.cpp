// Two window starts on one data folder, on one virtual display (Xvfb): the
// second asks the first to come to the front and ends without a window.
#include "GameRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

std::string Read(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(SecondWindowScenario, ASecondStartBringsTheFirstWindowForwardAndOpensNoWindowOfItsOwn)
{
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed";
    GameRun run;
    // The second start is cut off after 20 s: were it to open a message box, nobody would close it.
    const std::string script = R"(
game=$1 dir=$2
"$game" --data-dir "$dir" --no-tutorial --ads-no-fill 2>"$dir/first.txt" & first=$!
for i in $(seq 200); do grep -q "first frame drawn" "$dir/first.txt" && break; sleep 0.1; done
timeout 20 "$game" --data-dir "$dir" --no-tutorial --ads-no-fill 2>"$dir/second.txt"; echo $? >"$dir/second.code"
for i in $(seq 200); do grep -q "brought to the front" "$dir/first.txt" && break; sleep 0.1; done
kill $first; wait $first
)";
    std::ofstream(run.PathOf("two.sh")) << script;
    std::string command = "xvfb-run -a -s '-screen 0 1280x1024x24' bash '" + run.PathOf("two.sh") +
                          "' '" SOLITAIRE_EXE "' '" + run.DataDir().string() + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::string first = Read(run.PathOf("first.txt")), second = Read(run.PathOf("second.txt"));
    EXPECT_EQ(Read(run.PathOf("second.code")), "3\n") << second;
    EXPECT_NE(second.find("already running"), std::string::npos) << second;
    EXPECT_NE(second.find("asked to come to the front"), std::string::npos) << second;
    EXPECT_NE(first.find("window brought to the front"), std::string::npos) << first;
    EXPECT_EQ(second.find("first frame drawn"), std::string::npos) << "the second start opened a window:\n" << second;
}

} // namespace
