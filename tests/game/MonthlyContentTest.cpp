// The monthly event's content as built: the event list and texts, the puzzle
// sizes and piece codes packed into the common bundle, and every picture, both
// where the content server serves them and where the app ships them. Each
// check reads the files with its own small code and reports what is wrong, so
// that the table of damaged samples below shows it can tell.
#include "engine/assets/ZipBundle.h"
#include "engine/media/ImageData.h"
#include "engine/render/FontLibrary.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Pixel sides of the square pictures: the large JPEG details and the small PNG thumbnails.
constexpr int kDetailSide = 864;
constexpr int kThumbnailSide = 288;
// The order matters, as the header of the texts is compared with this list column by column.
const std::vector<std::string> kLanguages = {"English",    "German",  "Spanish", "French",  "Italian",
                                             "Japanese",   "Russian", "Turkish", "Chinese", "ChineseTraditional",
                                             "Portuguese", "Korean"};

fs::path BuildDir()
{
    // readlink writes no terminating zero. The zeroed buffer, with one byte held back, supplies it
    // even when the path fills the rest.
    char exe[4096] = {};
    ssize_t length = readlink("/proc/self/exe", exe, sizeof exe - 1);
    // The test runs from BUILD/tests/game.
    return length > 0 ? fs::path(exe).parent_path().parent_path().parent_path() : fs::path();
}

std::string ReadText(const fs::path& path)
{
    // A file that cannot be opened gives empty text, which the checks below report as a missing
    // header, an empty table or a missing picture.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Split(const std::string& text, char by)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, by))
        parts.push_back(part);
    // getline yields no part after a final separator, so the empty last field is added here:
    // "a,b," gives three parts, not two. An empty text gives none.
    if (!text.empty() && text.back() == by)
        parts.emplace_back();
    return parts;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    // Blank lines are dropped, so the line numbers in the reported problems count only lines with
    // content, with the header as 0.
    for (std::string line : Split(text, '\n')) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            lines.push_back(line);
    }
    return lines;
}

// "2025-01-01T00:00:00", nothing more or less, a real day and time.
std::optional<std::chrono::sys_seconds> IsoDate(const std::string& text)
{
    int y, mo, d, h, mi, s, used = 0;
    // The %n stores how many characters were read and does not count towards the six fields. It
    // catches a short field made up by junk: "2025-1-01T00:00:00x" has 19 characters, but only 18
    // of them are read.
    if (text.size() != 19 ||
        std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &used) != 6 || used != 19)
        return std::nullopt;
    std::chrono::year_month_day day{std::chrono::year(y), std::chrono::month(mo), std::chrono::day(d)};
    // ok() knows the length of each month, so 30 February is refused here although it scans well.
    if (!day.ok() || h > 23 || mi > 59 || s > 59)
        return std::nullopt;
    return std::chrono::sys_days(day) + std::chrono::hours(h) + std::chrono::minutes(mi) + std::chrono::seconds(s);
}

// The limit is exclusive: it is the moment the next event starts.
struct Event {
    std::string identifier, style;
    std::chrono::sys_seconds start, limit;
};

// One event per calendar month, each starting at its month's first midnight
// and ending where the next begins.
std::vector<std::string> EventListProblems(const std::string& text, std::vector<Event>* events = nullptr)
{
    std::vector<std::string> problems;
    std::vector<std::string> lines = Lines(text);
    // Without the exact header the columns cannot be relied on, so nothing further is checked.
    if (lines.empty() || lines[0] != "identifier,monthly_style,start_date,limit_date")
        return {"no header"};
    std::vector<Event> list;
    std::set<std::string> identifiers;
    for (size_t i = 1; i < lines.size(); ++i) {
        std::vector<std::string> f = Split(lines[i], ',');
        if (f.size() != 4 || f[0].empty() || f[1].empty()) {
            problems.push_back("line " + std::to_string(i) + " does not have 4 fields");
            continue;
        }
        auto start = IsoDate(f[2]), limit = IsoDate(f[3]);
        if (!start || !limit) {
            problems.push_back(f[0] + ": a date does not parse");
            continue;
        }
        if (*start >= *limit)
            problems.push_back(f[0] + ": ends before it starts");
        if (!identifiers.insert(f[0]).second)
            problems.push_back(f[0] + ": identifier twice");
        // An event with its dates reversed or its identifier repeated is still listed and goes
        // through the month checks. A line that could not be read is left out, so its neighbours
        // are then compared with each other and may add a second report.
        list.push_back({f[0], f[1], *start, *limit});
    }
    for (size_t i = 0; i < list.size(); ++i) {
        auto day = std::chrono::floor<std::chrono::days>(list[i].start);
        std::chrono::year_month_day ymd{day};
        // floor cut the start down to its midnight, so the comparison with day fails for a start
        // at a later hour of the first.
        if (ymd.day() != std::chrono::day(1) || list[i].start != day)
            problems.push_back(list[i].identifier + ": does not start at a month's first midnight");
        // Adding a month to a year_month_day carries into the next year: December 2030 gives 1
        // January 2031.
        auto next = std::chrono::sys_days(ymd.year() / ymd.month() / 1 + std::chrono::months(1));
        if (list[i].limit != next)
            problems.push_back(list[i].identifier + ": does not end where its month ends");
        // This finds a missing month, which the two checks above cannot see: January ends on 1
        // February, and if the next event starts on 1 March both are whole months but do not join.
        if (i > 0 && list[i].start != list[i - 1].limit)
            problems.push_back(list[i].identifier + ": does not follow the month before");
    }
    if (events)
        *events = list;
    return problems;
}

// Every key with all twelve languages, none empty.
std::vector<std::string> TextsProblems(const std::string& text,
                                       std::map<std::string, std::vector<std::string>>* titles = nullptr)
{
    std::vector<std::string> lines = Lines(text);
    if (lines.empty())
        return {"empty"};
    std::vector<std::string> header = Split(lines[0], ',');
    // The size is compared first because std::equal reads as many header fields as there are
    // languages. The name of the key column itself is free.
    if (header.size() != kLanguages.size() + 1 || !std::equal(kLanguages.begin(), kLanguages.end(), header.begin() + 1))
        return {"the header does not name the twelve languages"};
    std::vector<std::string> problems;
    std::map<std::string, std::vector<std::string>> table;
    for (size_t i = 1; i < lines.size(); ++i) {
        std::vector<std::string> f = Split(lines[i], ',');
        // Fields are not quoted, so a comma inside a title shows up as 14 fields instead of 13.
        // Such a row is skipped, since its titles would no longer line up with their languages.
        if (f.size() != header.size()) {
            problems.push_back("line " + std::to_string(i) + " has " + std::to_string(f.size()) + " fields");
            continue;
        }
        for (size_t k = 1; k < f.size(); ++k)
            if (f[k].empty() || f[k].find_first_not_of(' ') == std::string::npos || f[k].back() == ' ')
                problems.push_back(f[0] + ": empty or padded " + header[k]);
        // emplace keeps the first row of a repeated key, and the later one is only reported.
        if (!table.emplace(f[0], std::vector<std::string>(f.begin() + 1, f.end())).second)
            problems.push_back(f[0] + ": key twice");
    }
    if (titles)
        *titles = table;
    return problems;
}

// Code 0 ranks easiest and 3 hardest, and the rest share the middle rank. The order 1,2,1 is
// therefore no drop in difficulty, while 3,1 is.
int Rank(int code) { return code == 0 ? 0 : code == 3 ? 2 : 1; }

// Side lengths, then side x side integer codes per side whose difficulty
// never drops from one piece to the next.
std::vector<std::string> PuzzleProblems(const std::string& totals, const std::string& styles,
                                        std::vector<int>* sides = nullptr)
{
    std::vector<std::string> problems;
    std::vector<int> list;
    for (const std::string& piece : Split(totals, ',')) {
        size_t used = 0;
        int side = 0;
        // stoi throws when there is no number or it is too large, which leaves used at 0. With
        // "2x" it returns 2 but sets used to 1, short of the length. Both cases end in the same
        // report below.
        try {
            side = std::stoi(piece, &used);
        } catch (...) {
        }
        if (used == 0 || used != piece.size() || side <= 0)
            problems.push_back("puzzle_totals: \"" + piece + "\" is not a side length");
        else
            list.push_back(side);
    }
    // The last argument turns off exceptions, so text that is not JSON gives a discarded value,
    // which is no object either.
    nlohmann::json json = nlohmann::json::parse(styles, nullptr, false);
    if (!json.is_object())
        return {"puzzle_styles is not a JSON object"};
    for (int side : list) {
        auto member = json.find(std::to_string(side));
        if (member == json.end() || !member->is_string()) {
            problems.push_back("no codes for side " + std::to_string(side));
            continue;
        }
        std::vector<std::string> codes = Split(member->get<std::string>(), ',');
        // One code per piece: side 4 needs 16.
        if (codes.size() != static_cast<size_t>(side * side))
            problems.push_back("side " + std::to_string(side) + " has " + std::to_string(codes.size()) + " codes");
        int previous = 0;
        for (const std::string& code : codes) {
            // The digits are checked before stoi is called, because stoi would read "1.5" as 1 and
            // throw on an empty code.
            if (code.empty() || code.find_first_not_of("0123456789") != std::string::npos) {
                problems.push_back("side " + std::to_string(side) + ": code \"" + code + "\"");
                continue;
            }
            if (Rank(std::stoi(code)) < previous)
                problems.push_back("side " + std::to_string(side) + ": an easier piece after a harder one");
            // Taking the new rank even after a drop reports each drop once. Codes 0,3,1,3 rank
            // 0,2,1,2 and give a single problem, at the third piece.
            previous = Rank(std::stoi(code));
        }
    }
    // A side whose codes are missing or faulty is still passed on; only entries that are no side
    // length are left out.
    if (sides)
        *sides = list;
    return problems;
}

// Returns an empty string for a good picture. An empty file counts as missing, because ReadText
// cannot tell the two apart.
std::string Problem(const fs::path& file, int side)
{
    auto bytes = ReadText(file);
    if (bytes.empty())
        return file.string() + ": missing";
    auto image = engine::ImageData::Decode(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    if (!image)
        return file.string() + ": does not decode";
    if (image->Width() != side || image->Height() != side)
        return file.string() + ": " + std::to_string(image->Width()) + "x" + std::to_string(image->Height());
    return {};
}

std::vector<std::string> PictureProblems(const fs::path& root, const std::string& identifier, int puzzles)
{
    std::vector<std::string> problems;
    // Picture files are numbered from 1, and each puzzle needs both a thumbnail and a detail
    // picture of the same number.
    for (int n = 1; n <= puzzles; ++n) {
        for (auto [file, side] :
             {std::pair{root / "monthly_activitys/thumbnails" / identifier / (std::to_string(n) + ".png"),
                        kThumbnailSide},
              std::pair{root / "monthly_activitys/details" / identifier / (std::to_string(n) + ".jpg"), kDetailSide}})
            if (std::string p = Problem(file, side); !p.empty())
                problems.push_back(p);
    }
    return problems;
}

// Comparing one joined text with "" makes a failing test print all the problems at once, not just
// their number.
std::string Joined(const std::vector<std::string>& problems)
{
    std::string text;
    for (const std::string& p : problems)
        text += p + "\n";
    return text;
}

// A bundle or entry that cannot be read gives empty text. Empty styles are then reported as no
// JSON object; empty totals give no sides, which the comparison with 4, 6 and 8 catches.
std::string FromBundle(const char* entry)
{
    std::string error;
    auto bundle = engine::ZipBundle::Open(BuildDir() / "content/files/GooglePlay/common.assetbundle",
                                          "common.assetbundle", error);
    if (!bundle)
        return {};
    auto index = bundle->Find(entry);
    if (!index)
        return {};
    auto bytes = bundle->Read(*index, error);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

struct Content {
    std::vector<Event> events;
    std::map<std::string, std::vector<std::string>> titles;
    std::vector<int> sides;
};

// The served and the shipped copies hold the same lists; read them once.
const Content& Built()
{
    // The static is filled on first use and shared by the tests that follow. The problems returned
    // here are dropped, since separate tests run the same checks and report them.
    static Content content = [] {
        Content c;
        EventListProblems(ReadText(BuildDir() / "server-content/monthly_activitys/monthly_activitys.csv"), &c.events);
        TextsProblems(ReadText(BuildDir() / "server-content/monthly_activitys/localization_activity.csv"), &c.titles);
        PuzzleProblems(FromBundle("puzzle_totals.txt"), FromBundle("puzzle_styles.json"), &c.sides);
        return c;
    }();
    return content;
}

// The parameter is a copy's folder below the build folder, so each check runs once on the served
// files and once on the shipped ones.
class MonthlyContentTest : public ::testing::TestWithParam<const char*> {
protected:
    fs::path Root() const { return BuildDir() / GetParam(); }
};

TEST_P(MonthlyContentTest, TheEventListRunsMonthByMonthFrom2025To2030)
{
    std::vector<Event> events;
    const std::string text = ReadText(Root() / "monthly_activitys/monthly_activitys.csv");
    EXPECT_EQ(Joined(EventListProblems(text, &events)), "");
    // Six years of twelve months make 72. It is an assertion because front() and back() below need
    // a list that is not empty.
    ASSERT_EQ(events.size(), 72u);
    EXPECT_EQ(events.front().start, *IsoDate("2025-01-01T00:00:00"));
    EXPECT_EQ(events.back().limit, *IsoDate("2031-01-01T00:00:00"));
}

TEST_P(MonthlyContentTest, EveryEventHasItsTitleInTwelveLanguagesThatTheFontsDraw)
{
    std::map<std::string, std::vector<std::string>> titles;
    EXPECT_EQ(Joined(TextsProblems(ReadText(Root() / "monthly_activitys/localization_activity.csv"), &titles)), "");
    engine::FontLibrary& fonts = engine::FontLibrary::Get();
    for (const Event& e : Built().events) {
        // Titles are keyed by style, not by identifier, so several events may share one.
        auto title = titles.find(e.style);
        ASSERT_NE(title, titles.end()) << e.identifier << " names " << e.style;
        for (const std::string& text : title->second)
            EXPECT_TRUE(fonts.MissingGlyphs(text).empty()) << e.style << ": " << text;
    }
}

TEST_P(MonthlyContentTest, EveryPuzzleOfItsEventsHasBothPictures)
{
    const Content& c = Built();
    // With no events or no sides the loops below would have nothing to check and the test would
    // pass.
    ASSERT_FALSE(c.events.empty());
    ASSERT_FALSE(c.sides.empty());
    std::set<std::string> known;
    for (const Event& e : c.events)
        known.insert(e.identifier);
    // Served: every event. Shipped: one running event and the next, whole.
    std::vector<size_t> present;
    // Positions in the event list are kept instead of names, so that neighbouring events can be
    // told by their distance.
    for (size_t i = 0; i < c.events.size(); ++i)
        if (fs::exists(Root() / "monthly_activitys/details" / c.events[i].identifier))
            present.push_back(i);
    if (std::string(GetParam()) == "server-content") {
        EXPECT_EQ(present.size(), c.events.size());
    } else {
        // Nothing ships only once the last event is over.
        if (present.empty()) {
            // This compares with the real clock, so an empty shipped folder fails until the last
            // event's limit has passed.
            EXPECT_GT(std::chrono::system_clock::now(), c.events.back().limit);
            return;
        }
        ASSERT_LE(present.size(), 2u);
        // Two events must lie 1 apart and a single one 0 apart, which is the count less one in
        // both cases.
        EXPECT_EQ(present.back() - present.front(), present.size() - 1) << "shipped events are not consecutive";
        // Walks the folders themselves, because the search above looks only for listed identifiers
        // and would miss a folder that belongs to no event.
        for (const char* kind : {"details", "thumbnails"})
            for (const auto& folder : fs::directory_iterator(Root() / "monthly_activitys" / kind))
                EXPECT_TRUE(known.count(folder.path().filename().string())) << folder.path();
    }
    // There is one puzzle per side length, so three sides call for three thumbnails and three
    // details per event.
    for (size_t i : present)
        EXPECT_EQ(Joined(PictureProblems(Root(), c.events[i].identifier, static_cast<int>(c.sides.size()))), "");
}

INSTANTIATE_TEST_SUITE_P(Copies, MonthlyContentTest, ::testing::Values("server-content", "content/files"));

TEST(MonthlyContent, TheBundleHoldsPuzzleSizesAndCodesForEachSide)
{
    std::vector<int> sides;
    EXPECT_EQ(Joined(PuzzleProblems(FromBundle("puzzle_totals.txt"), FromBundle("puzzle_styles.json"), &sides)), "");
    // These sides make puzzles of 16, 36 and 64 pieces.
    EXPECT_EQ(sides, (std::vector<int>{4, 6, 8}));
}

TEST(MonthlyContent, SixYearsOfServedEventsStayUnder60MB)
{
    std::uintmax_t bytes = 0;
    for (const auto& entry : fs::recursive_directory_iterator(BuildDir() / "server-content/monthly_activitys"))
        if (entry.is_regular_file())
            bytes += entry.file_size();
    // The lower bound keeps an empty folder from passing as a small one.
    EXPECT_GT(bytes, 0u);
    EXPECT_LT(bytes, 60u * 1000 * 1000);
}

// Each check must see a fault of its kind.
TEST(MonthlyContent, TheChecksFindDamage)
{
    const std::string header = "identifier,monthly_style,start_date,limit_date\n";
    const std::string texts = "key,English,German,Spanish,French,Italian,Japanese,Russian,Turkish,Chinese,"
                              "ChineseTraditional,Portuguese,Korean\n";
    struct Case {
        const char* what;
        std::vector<std::string> problems;
    };
    // The checks run while this table is being built, and the loop below only compares their
    // results. Apart from the samples named as good, each row must give at least one problem.
    const Case cases[] = {
        {"a good list",
         EventListProblems(
             header + "a,s,2025-01-01T00:00:00,2025-02-01T00:00:00\nb,s,2025-02-01T00:00:00,2025-03-01T00:00:00\n")},
        {"3 fields", EventListProblems(header + "a,s,2025-01-01T00:00:00\n")},
        {"a comma in a field", EventListProblems(header + "a,s,x,2025-01-01T00:00:00,2025-02-01T00:00:00\n")},
        {"a day that does not exist", EventListProblems(header + "a,s,2025-02-30T00:00:00,2025-03-01T00:00:00\n")},
        {"a culture's date", EventListProblems(header + "a,s,01/05/2025,2025-06-01T00:00:00\n")},
        {"limit before start", EventListProblems(header + "a,s,2025-02-01T00:00:00,2025-01-01T00:00:00\n")},
        {"a month missing",
         EventListProblems(
             header + "a,s,2025-01-01T00:00:00,2025-02-01T00:00:00\nb,s,2025-03-01T00:00:00,2025-04-01T00:00:00\n")},
        {"mid-month start", EventListProblems(header + "a,s,2025-01-02T00:00:00,2025-02-01T00:00:00\n")},
        {"no header", EventListProblems("a,s,2025-01-01T00:00:00,2025-02-01T00:00:00\n")},
        {"good texts", TextsProblems(texts + "k,a,b,c,d,e,f,g,h,i,j,k,l\n")},
        {"a title split by a comma", TextsProblems(texts + "k,a,b,c,d,e,f,g,h,i,j,k,l,m\n")},
        {"an empty title", TextsProblems(texts + "k,a,b,c,,e,f,g,h,i,j,k,l\n")},
        {"eleven languages",
         TextsProblems(
             "key,English,German,Spanish,French,Italian,Japanese,Russian,Turkish,Chinese,Portuguese,Korean\n")},
        {"good puzzles", PuzzleProblems("2,3", R"({"2":"0,1,1,3","3":"0,0,0,1,1,1,2,3,3"})")},
        {"junk in the totals", PuzzleProblems("2,x", R"({"2":"0,1,1,3"})")},
        {"codes short of side x side", PuzzleProblems("2", R"({"2":"0,1,3"})")},
        {"a code that is not an integer", PuzzleProblems("2", R"({"2":"0,1,1.5,3"})")},
        {"a side without codes", PuzzleProblems("2,3", R"({"2":"0,1,1,3"})")},
        {"an easy piece after a hard one", PuzzleProblems("2", R"({"2":"0,3,1,3"})")},
        {"styles not an object", PuzzleProblems("2", "[1]")},
    };
    for (const Case& c : cases) {
        // rfind with position 0 tests for a name that begins with "good"; "a good list" does not,
        // so it is named separately.
        const bool good = std::string(c.what).rfind("good", 0) == 0 || std::string(c.what) == "a good list";
        EXPECT_EQ(c.problems.empty(), good) << c.what << ":\n" << Joined(c.problems);
    }
    EXPECT_FALSE(PictureProblems(BuildDir() / "no-such-folder", "monthly_2025_01", 1).empty());
    // The same picture must pass at its own side of 288 and fail at 864, which shows that the size
    // is really compared.
    const fs::path thumbnail = BuildDir() / "server-content/monthly_activitys/thumbnails/monthly_2025_01/1.png";
    EXPECT_EQ(Problem(thumbnail, kThumbnailSide), "");
    EXPECT_NE(Problem(thumbnail, kDetailSide), "") << "a picture of the wrong size";
}

} // namespace
