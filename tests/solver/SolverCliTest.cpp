/*
 * Runs the built solver program through a shell and compares what it prints with what its input
 * calls for. RunCli passes the input by way of a temporary file and SplitLines cuts up the answer.
 * The first test feeds one of the solver's own answers back in, so solving and checking are tried
 * against each other.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "solver/Deal.h"
#include "solver/DealGenerator.h"

namespace {

// Runs the solver binary on `input` and returns its standard output.
std::string RunCli(const std::string& args, const std::string& input)
{
    // The random seed and a hash of arguments and input go into the name, to keep the files of
    // different calls apart.
    std::filesystem::path file = std::filesystem::temp_directory_path() /
                                 ("solver_cli_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                  "_" + std::to_string(std::hash<std::string>{}(args + input)) + ".txt");
    std::ofstream(file) << input;
    std::string command = std::string(SOLVER_CLI_PATH) + " " + args + " < " + file.string();
    // Only standard output comes through the pipe; a test that wants error text adds 2>&1 to the
    // arguments.
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char buffer[4096];
    while (pipe && fgets(buffer, sizeof buffer, pipe))
        out += buffer;
    if (pipe)
        pclose(pipe);
    std::filesystem::remove(file);
    return out;
}

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(SolverCli, AnswersEveryLineInOrderAndReportsBadLines)
{
    std::string deal0 = solver::FormatDeal(solver::GenerateDeal(2024, 0));
    std::string deal1 = solver::FormatDeal(solver::GenerateDeal(2024, 1));
    // Five lines go in: a deal, one too short, junk, a deal with a carriage return, and an empty
    // one.
    std::string input = deal0 + "\n1,2,3\nx\n" + deal1 + "\r\n\n";
    std::vector<std::string> out = SplitLines(RunCli("--draw 3 --max-nodes 200000 --threads 3", input));
    ASSERT_EQ(out.size(), 5u);
    // rfind with start 0 matches only at the front, so 0 means the line begins with the text.
    EXPECT_EQ(out[0].rfind("won ", 0), 0u) << out[0];
    EXPECT_EQ(out[1], "error: too few numbers (3 of 52)");
    EXPECT_EQ(out[2], "error: junk text \"x\"");
    EXPECT_EQ(out[4], "error: empty line");
    // The checker accepts the solver's own answers.
    std::string check = deal0 + "\t" + out[0] + "\n" + deal0 + "\t" + out[0] + " 5>4\n" + deal1 + "\t6>0\n";
    std::vector<std::string> verdicts = SplitLines(RunCli("--draw 3 --check", check));
    ASSERT_EQ(verdicts.size(), 3u);
    EXPECT_EQ(verdicts[0], "ok");
    EXPECT_EQ(verdicts[1].rfind("bad: ", 0), 0u) << verdicts[1];
    EXPECT_EQ(verdicts[2].rfind("bad: ", 0), 0u) << verdicts[2];
    EXPECT_NE(verdicts[2].find("at move 1"), std::string::npos) << verdicts[2];
}

TEST(SolverCli, ThreadsDoNotChangeTheAnswers)
{
    std::string input;
    for (std::uint64_t n = 0; n < 12; ++n)
        input += solver::FormatDeal(solver::GenerateDeal(31, n)) + "\n";
    std::string single = RunCli("--draw 1 --max-nodes 50000 --threads 1", input);
    EXPECT_EQ(SplitLines(single).size(), 12u);
    // The whole text is compared, so the order of the lines counts too.
    EXPECT_EQ(RunCli("--draw 1 --max-nodes 50000 --threads 4", input), single);
}

TEST(SolverCli, RefusesBadOptions)
{
    EXPECT_NE(RunCli("--draw 2 2>&1", "").find("--draw takes 1 or 3"), std::string::npos);
    EXPECT_NE(RunCli("2>&1", "").find("--draw 1|3 is required"), std::string::npos);
}

} // namespace
