/*
 * Sends awkward text through the two ways feedback leaves the program, a mail link and a line of
 * JSON in a file, and checks that it reads back unchanged and cannot break out of its field or
 * line. Decode, WithCrLf and Lines are independent readers written for the tests, so the escaping
 * is not checked with its own code. The last tests cover the file itself: appending after a line
 * that was cut short, and a folder that cannot be created.
 */
#include "TempFolder.h"
#include "framework/Helpers/PlatformHelper.h"
#include "framework/Rates/RateData.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

using Corvane::Helpers::PlatformHelper;
using Corvane::Rates::RateData;

namespace {

// Texts a player, a translation or a damaged record could put into feedback.
const std::string kHostile[] = {
    "plain",
    "say \"hi\" \\ back\\slash",
    "two\nlines\r\nand a tab\t",
    "Größe, 日本語, 한국어, émoji 🂡",
    "a=1&b=2?c#frag%20 +plus",
    "subject=x&to=evil@example.com",
    std::string("nul\0inside", 10),
    "\x01\x1f\x7f control",
    "cut \xe2\x82 short utf-8",
    "",
};

// Accepts capital hex digits and no lower-case ones, so "%c3" is refused by Decode while "%C3"
// passes.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Undoes percent-encoding, refusing anything but unreserved characters and %XX.
std::optional<std::string> Decode(std::string_view encoded)
{
    std::string out;
    for (size_t i = 0; i < encoded.size(); ++i) {
        char c = encoded[i];
        // The cast is needed because isalnum is undefined for negative values, which bytes above
        // 127 can be in a plain char.
        bool unreserved = std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += c;
            continue;
        }
        // The length test comes first, so an escape cut off at the end, such as "%4", is refused
        // without reading past the text.
        if (c != '%' || i + 2 >= encoded.size() || HexValue(encoded[i + 1]) < 0 || HexValue(encoded[i + 2]) < 0)
            return std::nullopt;
        // "%C3" becomes 12 * 16 + 3 = 195.
        out += static_cast<char>(HexValue(encoded[i + 1]) * 16 + HexValue(encoded[i + 2]));
        i += 2;
    }
    return out;
}

// The line ends expected in a mail body: a lone \n gains a \r and an existing \r\n stays as it is,
// so "two\nlines\r\n" becomes "two\r\nlines\r\n".
std::string WithCrLf(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            out += '\r';
        out += text[i];
    }
    return out;
}

// A last piece without a line end still counts as a line, and binary mode leaves any \r visible.
std::vector<std::string> Lines(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

} // namespace

TEST(FeedbackEscaping, AMailAddressCarriesHostileTextOnlyInsideItsSubjectAndBody)
{
    const std::string prefix = "mailto:feedback@example.com?subject=";
    for (const std::string& text : kHostile) {
        // The replace handler is needed because one text is broken UTF-8, on which dump would
        // otherwise throw; the output is kept to ASCII.
        SCOPED_TRACE(nlohmann::json(text).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace));
        std::string url = PlatformHelper::MailUrl("feedback@example.com", text, text);
        ASSERT_EQ(url.rfind(prefix, 0), 0u) << url;
        std::string rest = url.substr(prefix.size());
        // An ampersand in the text must arrive encoded, so the first "&body=" found is the real
        // separator.
        size_t body = rest.find("&body=");
        ASSERT_NE(body, std::string::npos) << url;
        EXPECT_EQ(rest.find('&', body + 1), std::string::npos) << "a second field: " << url;
        // The subject keeps its line ends as given, while the body has them turned into \r\n. The
        // 6 below is the length of "&body=".
        EXPECT_EQ(Decode(rest.substr(0, body)), text);
        EXPECT_EQ(Decode(rest.substr(body + 6)), WithCrLf(text));
    }
}

TEST(FeedbackEscaping, AFeedbackLineIsOneLineOfJsonThatReadsBackAsWritten)
{
    for (const std::string& text : kHostile) {
        SCOPED_TRACE(nlohmann::json(text).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace));
        RateData data(3, text);
        std::string line = data.ToJsonLine();
        ASSERT_FALSE(line.empty());
        EXPECT_EQ(line.back(), '\n');
        // The one raw newline is the last character; those in the text must appear escaped.
        EXPECT_EQ(line.find('\n'), line.size() - 1) << line;
        EXPECT_EQ(line.find('\r'), std::string::npos) << line;
        // With exceptions off, bad JSON gives a discarded value that the next line can report.
        auto parsed = nlohmann::json::parse(line, nullptr, false);
        ASSERT_FALSE(parsed.is_discarded()) << line;
        EXPECT_EQ(parsed["Star"], 3);
        EXPECT_EQ(parsed["Platform"], "GooglePlay");
        // The space belongs to the search: valid three-byte characters can begin with the same two
        // bytes, and they must come back unchanged.
        if (text.find("\xe2\x82 ") == std::string::npos)
            EXPECT_EQ(parsed["Reason"], text);
        else
            EXPECT_EQ(parsed["Reason"], "cut \xef\xbf\xbd short utf-8"); // the broken sequence becomes U+FFFD
    }
}

TEST(FeedbackEscaping, AppendingKeepsEarlierLinesWholeEvenAfterACutShortWrite)
{
    TempFolder folder;
    std::string path = folder / RateData::kFileName;
    ASSERT_TRUE(RateData::Append(folder.Path(), RateData(2, "first")));
    {
        // A write that stopped half-way, as a crash could leave it.
        std::ofstream out(path, std::ios::app | std::ios::binary);
        // There is no line end after the fragment, so the next Append has to start a new line
        // itself. The stream closes with the block, which puts the fragment on disk before that.
        out << R"({"Star":1,"Reas)";
    }
    ASSERT_TRUE(RateData::Append(folder.Path(), RateData(4, "a\"b\nc")));
    std::vector<std::string> lines = Lines(path);
    // The fragment stays as a line of its own, unreadable, but it spoils neither neighbour.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(nlohmann::json::parse(lines[0])["Reason"], "first");
    EXPECT_TRUE(nlohmann::json::parse(lines[1], nullptr, false).is_discarded());
    auto last = nlohmann::json::parse(lines[2]);
    EXPECT_EQ(last["Star"], 4);
    EXPECT_EQ(last["Reason"], "a\"b\nc");
}

TEST(FeedbackEscaping, AFolderThatCannotBeWrittenKeepsNothingAndSaysSo)
{
    TempFolder folder;
    // A plain file takes the folder's name, so the folder cannot be created; Append answers false
    // and does not throw.
    std::ofstream(folder / "feedback") << "a file where the folder should be";
    EXPECT_FALSE(RateData::Append(folder.Path(), RateData(1, "x")));
}
