/*
 * Checks how a face package, a JSON object of Base64 texts, becomes a PokerThemeConfig, and
 * whether finished faces can be read on the table. PackageParts builds a small complete package;
 * tests pass it on whole or with one member damaged, or pass other text, then compare the set's
 * pictures, positions and colours and count the log lines. A second group measures the inked
 * pixels of full face sets: InkOf places a picture in card units, and ExpectIndexReadsInBothStrips
 * holds the result against the strips left showing of a covered card.
 */
#include "game/configs/PokerThemeConfig.h"

#include "game/boards/PileSpacing.h"
#include "game/configs/BuiltInPokerFaces.h"
#include "game/helpers/GameHelper.h"

#include "engine/core/Log.h"
#include "engine/media/ImageData.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Packs three bytes into 24 bits and writes them as four 6-bit digits. A short last group is
// filled up with '=': "nope" becomes "bm9wZQ==", where the lone "e" gives two digits and two signs
// of padding.
std::string Base64(const std::string& bytes)
{
    static const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        // The casts matter because char may be signed: a byte such as 0xFF would otherwise widen
        // to -1 and set the bits of its neighbours too.
        uint32_t g = uint8_t(bytes[i]) << 16;
        if (i + 1 < bytes.size())
            g |= uint8_t(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size())
            g |= uint8_t(bytes[i + 2]);
        out += kAlphabet[(g >> 18) & 63];
        out += kAlphabet[(g >> 12) & 63];
        out += i + 1 < bytes.size() ? kAlphabet[(g >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kAlphabet[g & 63] : '=';
    }
    return out;
}

// Copies by range, so the zero bytes inside a PNG are kept.
std::string Text(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// A small face set: every frame is a 4 x 4 square in one row of a 4-pixel
// high sheet, so frame k starts at x = 4k.
struct PackageParts {
    // A name's place in this list is its frame's place in the sheet. The table and the sheet's
    // width both derive from it, so the list has to be complete before either is made.
    std::vector<std::string> frameNames;
    nlohmann::json layout;
    std::string thumbnail = Text(engine::ImageData(3, 5, engine::ImageData::Pixel{9, 9, 9, 255}).EncodePng());
    std::string sheet;
    std::string frames;

    PackageParts()
    {
        for (int rank = 1; rank <= 13; ++rank)
            frameNames.push_back(std::to_string(rank));
        for (const char* name :
             {"spade1", "heart1", "club1", "diamond1", "spade", "heart", "club", "diamond", "poker_back", "heart_12"})
            frameNames.push_back(name);
        nlohmann::ordered_json table;
        for (size_t k = 0; k < frameNames.size(); ++k)
            table["frames"][frameNames[k]] = {{"x", 4 * k}, {"y", 0},    {"w", 4},       {"h", 4},
                                              {"offX", 0},  {"offY", 0}, {"sourceW", 4}, {"sourceH", 4}};
        frames = table.dump();
        // 23 names make a sheet of 92 x 4 pixels.
        sheet = Text(
            engine::ImageData(4 * static_cast<int>(frameNames.size()), 4, engine::ImageData::Pixel{255, 255, 255, 255})
                .EncodePng());
        // The special entries cover three cases: a picture that exists, a second entry for the
        // same card 24, and a picture, diamond_13, that the frame table does not have. The two
        // side positions differ in y, 70 and 71, so mixing them up would show.
        layout = {{"red_color", {{"r", 255}, {"g", 128}, {"b", 0}, {"a", 255}}},
                  {"black_color", {{"r", 0}, {"g", 0}, {"b", 0}, {"a", 255}}},
                  {"left_top_pos", {{"x", -30}, {"y", 70}}},
                  {"right_top_pos", {{"x", 45}, {"y", 71}}},
                  {"bottom_center_pos", {{"x", 0}, {"y", -35}}},
                  {"special_poker_config",
                   {{{"index", 24}, {"path", "heart_12"}, {"bottom_center_pos", {{"x", 1}, {"y", -40}}}},
                    {{"index", 24}, {"path", "spade"}, {"bottom_center_pos", {{"x", 9}, {"y", 9}}}},
                    {{"index", 51}, {"path", "diamond_13"}, {"bottom_center_pos", {{"x", 0}, {"y", -38}}}}}}};
    }

    // Gives the package as a JSON object, so a test can damage one member before it is written
    // out. Raw PNG bytes are not valid UTF-8 and could not be dumped as JSON text, hence the
    // Base64.
    nlohmann::json Members() const
    {
        return {{"thumbnail.png", Base64(thumbnail)},
                {"config.json", Base64(layout.dump())},
                {"collection.json", Base64(frames)},
                {"collection.png", Base64(sheet)}};
    }
    std::string Package() const { return Members().dump(); }
};

class CardFacePackageTest : public ::testing::Test {
protected:
    CardFacePackageTest()
    {
        engine::SetLogToStderr(false);
        listener = engine::AddLogListener([this](engine::LogKind kind, const std::string& line) {
            if (kind == engine::LogKind::Error || kind == engine::LogKind::Warning)
                problems.push_back(line);
        });
    }
    ~CardFacePackageTest() override
    {
        // Clears the shared set so that the next test starts with none, then removes the listener
        // while the object it captured still exists.
        PokerThemeConfig::Initialize(nullptr);
        engine::RemoveLogListener(listener);
        engine::SetLogToStderr(true);
    }

    std::vector<std::string> problems;
    int listener = 0;
};

std::string FrameName(const PokerThemeConfig::Picture& picture) { return picture ? picture->name : "(none)"; }

} // namespace

TEST_F(CardFacePackageTest, AGoodPackageGivesEveryPartOfTheSet)
{
    PackageParts parts;
    PokerThemeConfig set(parts.Package());
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    ASSERT_TRUE(set.HasSheet());
    ASSERT_TRUE(set.GetThumbnail());
    EXPECT_EQ(set.GetThumbnail()->Size(), (engine::Vec2{3, 5}));

    // Frame k of the table is the sheet's k-th square.
    auto queen = set.corvaneSprite->GetSprite("heart_12");
    ASSERT_TRUE(queen);
    EXPECT_EQ(queen->rect, (engine::Rect{4 * 22, 0, 4, 4}));

    struct Case {
        int index;
        const char* leftTop;
        const char* rightTop;
        const char* centre;
    };
    // Card 51 shows that a special picture missing from the table gives no centre at all, not the
    // plain diamond. Card 38 has no special entry in this layout and keeps the plain club. Index
    // 52, one past the last card, gives the same pictures as card 0.
    for (Case c :
         {Case{0, "1", "spade1", "spade"}, Case{13, "1", "heart1", "heart"}, Case{24, "12", "heart1", "heart_12"},
          Case{6, "7", "spade1", "spade"}, Case{38, "13", "club1", "club"}, Case{51, "13", "diamond1", "(none)"},
          Case{52, "1", "spade1", "spade"}}) {
        EXPECT_EQ(FrameName(set.GetLeftTop(c.index)), c.leftTop) << c.index;
        EXPECT_EQ(FrameName(set.GetRightTop(c.index)), c.rightTop) << c.index;
        EXPECT_EQ(FrameName(set.GetCenterSprite(c.index)), c.centre) << c.index;
    }
    EXPECT_EQ(FrameName(set.GetPokerBackground()), "poker_back");

    // The first of two special entries counts; others use the plain centre position.
    EXPECT_EQ(set.GetCenterPos(24), (engine::Vec2{1, -40}));
    // Card 23 is the neighbour of the special card 24 and has no entry of its own.
    EXPECT_EQ(set.GetCenterPos(23), (engine::Vec2{0, -35}));
    EXPECT_EQ(set.GetLeftTopPos(7), (engine::Vec2{-30, 70}));
    EXPECT_EQ(set.GetRightTopPos(7), (engine::Vec2{45, 71}));
    engine::Color red = set.GetRedColor();
    EXPECT_FLOAT_EQ(red.r, 1.0f);
    // Layout colours are bytes and the set returns them as 0 to 1, so 128 becomes about 0.502.
    EXPECT_NEAR(red.g, 128 / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(red.b, 0.0f);
    EXPECT_FLOAT_EQ(red.a, 1.0f);
    EXPECT_EQ(set.GetBlackColor(), (engine::Color{0, 0, 0, 1}));
}

TEST_F(CardFacePackageTest, ADamagedPartLeavesTheOthersAndLogsOneLine)
{
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> damage;
        bool sheet, layout, thumbnail;
    };
    // Each row damages one member and states which of the three parts must survive. The sheet
    // needs both the picture and its frame table, so losing either gives a set without a sheet,
    // while layout and thumbnail stand alone.
    const std::vector<Case> cases = {
        {"thumbnail missing", [](nlohmann::json& m) { m.erase("thumbnail.png"); }, true, true, false},
        {"thumbnail not a picture", [](nlohmann::json& m) { m["thumbnail.png"] = Base64("nope"); }, true, true, false},
        {"layout not JSON", [](nlohmann::json& m) { m["config.json"] = Base64("{\"red_color\":"); }, true, false, true},
        {"layout of the wrong kind", [](nlohmann::json& m) { m["config.json"] = Base64("{\"left_top_pos\": 3}"); },
         true, false, true},
        {"sheet not a PNG", [](nlohmann::json& m) { m["collection.png"] = Base64("not a png"); }, false, true, true},
        {"sheet not Base64", [](nlohmann::json& m) { m["collection.png"] = "***"; }, false, true, true},
        {"frame table missing", [](nlohmann::json& m) { m.erase("collection.json"); }, false, true, true},
        {"frame with a fraction",
         [](nlohmann::json& m) {
             // One fractional coordinate is enough for the whole table to be refused.
             m["collection.json"] = Base64("{\"frames\":{\"1\":{\"x\":0.5,\"y\":0,\"w\":4,\"h\":4,\"offX\":0,"
                                           "\"offY\":0,\"sourceW\":4,\"sourceH\":4}}}");
         },
         false, true, true},
        {"member not a text", [](nlohmann::json& m) { m["config.json"] = 12; }, true, false, true},
    };
    for (const Case& c : cases) {
        // Lines of the row before would spoil the count of exactly one.
        problems.clear();
        PackageParts parts;
        nlohmann::json members = parts.Members();
        c.damage(members);
        PokerThemeConfig set(members.dump());
        EXPECT_EQ(problems.size(), 1u) << c.what;
        EXPECT_EQ(set.HasSheet(), c.sheet) << c.what;
        // The blank face comes from the sheet, so it is there exactly when the sheet is.
        EXPECT_EQ(set.GetPokerBackground() != nullptr, c.sheet) << c.what;
        // A failed layout keeps the defaults.
        EXPECT_EQ(set.GetLeftTopPos(0) == (engine::Vec2{-30, 70}), c.layout) << c.what;
        EXPECT_EQ(set.GetThumbnail() != nullptr, c.thumbnail) << c.what;
    }
}

TEST_F(CardFacePackageTest, APackageWhoseThumbnailStopsWithoutItsEndChunkIsReadAsDamaged)
{
    // Its thumbnail's chunks end with the file but no IEND, which kept libpng
    // reading for ever (found by fuzz_face_package).
    std::ifstream file(std::filesystem::path(SOLITAIRE_SOURCE_DIR) /
                           "tests/game/data/face_package_thumbnail_without_iend.json",
                       std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A file that cannot be opened reads as empty text, and empty text also gives an empty set and
    // one line. Without this check the test would pass with no data at all.
    ASSERT_FALSE(text.empty());
    PokerThemeConfig set(text);
    EXPECT_EQ(set.GetThumbnail(), nullptr);
    EXPECT_FALSE(set.HasSheet());
    EXPECT_EQ(problems.size(), 1u);
}

TEST_F(CardFacePackageTest, TextThatIsNoPackageGivesAnEmptySetAndOneLine)
{
    // In turn: no text, valid JSON of the wrong kind, JSON cut off in the middle, and a bare JSON
    // string.
    for (const char* text : {"", "[1, 2]", "{\"thumbnail.png\": ", "\"text\""}) {
        problems.clear();
        PokerThemeConfig set(text);
        EXPECT_EQ(problems.size(), 1u) << text;
        EXPECT_FALSE(set.HasSheet()) << text;
        EXPECT_EQ(set.GetLeftTop(0), nullptr) << text;
        EXPECT_EQ(set.GetThumbnail(), nullptr) << text;
    }
}

TEST_F(CardFacePackageTest, InitializeDisposesOnlyTheSetItReplaces)
{
    PackageParts parts;
    auto first = std::make_shared<PokerThemeConfig>(parts.Package());
    auto second = std::make_shared<PokerThemeConfig>(parts.Package());
    EXPECT_EQ(PokerThemeConfig::Get(), nullptr);

    PokerThemeConfig::Initialize(first);
    EXPECT_EQ(PokerThemeConfig::Get(), first.get());
    // Setting the same set again must not dispose it, though it is both the old and the new one.
    PokerThemeConfig::Initialize(first);
    EXPECT_TRUE(first->HasSheet());

    PokerThemeConfig::Initialize(second);
    EXPECT_EQ(PokerThemeConfig::Get(), second.get());
    // The test still holds `first`, so the object is alive and can be asked; what is gone is its
    // content, disposed by the switch and not by the last reference.
    EXPECT_FALSE(first->HasSheet());
    EXPECT_EQ(first->GetThumbnail(), nullptr);
    EXPECT_EQ(first->GetLeftTop(0), nullptr);
    EXPECT_TRUE(second->HasSheet());
}

// The mean colour of a picture's opaque pixels, channels 0..255.
std::array<double, 3> AverageInk(const engine::Sprite& picture)
{
    std::array<double, 3> sum{};
    double count = 0;
    const auto& pixels = picture.texture->Pixels();
    const int w = picture.texture->Width();
    for (int y = static_cast<int>(picture.rect.y); y < static_cast<int>(picture.rect.y + picture.rect.height); ++y)
        for (int x = static_cast<int>(picture.rect.x); x < static_cast<int>(picture.rect.x + picture.rect.width); ++x) {
            // Pixels are stored row by row with four bytes each, so the row is multiplied by the
            // width of the whole sheet, not of the picture.
            const uint8_t* p = &pixels[(static_cast<size_t>(y) * w + x) * 4];
            // Half-transparent edge pixels are left out so that they do not shift the mean.
            if (p[3] < 200)
                continue;
            for (int c = 0; c < 3; ++c)
                sum[c] += p[c];
            ++count;
        }
    // A picture with no opaque pixel gives black instead of a division by zero.
    for (double& v : sum)
        v = count ? v / count : 0;
    return sum;
}

// The inked pixels of a picture drawn with its centre at `pos` on a card, in
// card units (one sheet pixel each, y up from the card's centre).
struct Ink {
    std::vector<engine::Vec2> dots; // pixel centres
    // The bounds start inside out, so the first dot sets all four; with no dots they stay that
    // way.
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
};

// Sheet rows run downwards and card units upwards, so row j is subtracted from the picture's top
// edge. For a 4 x 4 picture at {-30, 70}, the first pixel has its centre at {-31.5, 71.5}, and its
// outer edges give left = -32 and top = 72.
Ink InkOf(const engine::Sprite& picture, engine::Vec2 pos)
{
    Ink ink;
    const auto& pixels = picture.texture->Pixels();
    const int w = picture.texture->Width();
    const int x0 = static_cast<int>(picture.rect.x), y0 = static_cast<int>(picture.rect.y);
    for (int j = 0; j < static_cast<int>(picture.rect.height); ++j)
        for (int i = 0; i < static_cast<int>(picture.rect.width); ++i) {
            // The limit is low so that faint edge pixels count as ink too, which keeps the bounds
            // from coming out too tight.
            if (pixels[(static_cast<size_t>(y0 + j) * w + x0 + i) * 4 + 3] < 40)
                continue;
            engine::Vec2 at{pos.x - picture.rect.width / 2 + i + 0.5f, pos.y + picture.rect.height / 2 - j - 0.5f};
            ink.dots.push_back(at);
            ink.left = std::min(ink.left, at.x - 0.5f);
            ink.right = std::max(ink.right, at.x + 0.5f);
            ink.bottom = std::min(ink.bottom, at.y - 0.5f);
            ink.top = std::max(ink.top, at.y + 0.5f);
        }
    return ink;
}

int Count(const Ink& ink, const std::function<bool(engine::Vec2)>& where)
{
    return static_cast<int>(std::count_if(ink.dots.begin(), ink.dots.end(), where));
}

// The two narrowest strips the table shows of a covered card must each show
// the whole rank and a whole suit sign: the top of a card in a pile squeezed
// to its readable step, and the left of a waste card under the fan's next one.
void ExpectIndexReadsInBothStrips(const PokerThemeConfig& set)
{
    // A card is 150 x 210 units around its centre, so its top edge is at 105 and its left edge at
    // -75. Each strip's inner edge is measured from there with the table's own spacing constants,
    // so changing those moves the limits tested here.
    constexpr float kTop = 105, kLeft = -75;
    constexpr float kStripBottom = kTop - PileSpacing::kReadableFaceUpStep;
    constexpr float kStripRight = kLeft + GameHelper::Fanpai_Visible_Region_Interval;
    for (int index = 0; index < 52; ++index) {
        // Adds the card's index to any failure below. A failed ASSERT leaves this function only,
        // so the remaining cards go unchecked but the caller carries on.
        SCOPED_TRACE(index);
        auto rank = set.GetLeftTop(index);
        auto signs = set.GetRightTop(index);
        auto centre = set.GetCenterSprite(index);
        ASSERT_TRUE(rank && signs && centre);
        Ink rankInk = InkOf(*rank, set.GetLeftTopPos(index));
        Ink signInk = InkOf(*signs, set.GetRightTopPos(index));
        ASSERT_FALSE(rankInk.dots.empty());
        // The rank lies whole in the corner both strips share.
        EXPECT_GE(rankInk.bottom, kStripBottom);
        EXPECT_LE(rankInk.top, kTop);
        EXPECT_GE(rankInk.left, kLeft);
        EXPECT_LE(rankInk.right, kStripRight);
        // Readable at the smallest table (half a pixel a unit): 17 pixels high.
        EXPECT_GE(rankInk.top - rankInk.bottom, 34);
        // A sign in each strip, not cut by the strip's edge.
        auto near = [](float a, float b) { return std::abs(a - b) < 1.0f; };
        EXPECT_GT(Count(signInk, [&](engine::Vec2 p) { return p.y > kStripBottom; }), 200) << "a sign beside the rank";
        // No dot may have its centre within one unit of the strip's edge on either side, so a sign
        // lies wholly inside the strip or wholly outside it.
        EXPECT_EQ(Count(signInk, [&](engine::Vec2 p) { return near(p.y, kStripBottom); }), 0);
        // The picture at the right-top position has to carry this second sign as well: in the left
        // strip, lower than the rank, where a fanned waste card still shows it.
        EXPECT_GT(Count(signInk, [&](engine::Vec2 p) { return p.x < kStripRight && p.y < rankInk.bottom; }), 200)
            << "a sign below the rank";
        EXPECT_EQ(Count(signInk, [&](engine::Vec2 p) { return near(p.x, kStripRight); }), 0);
        // The centre picture, drawn over the index, stays below it.
        Ink centreInk = InkOf(*centre, set.GetCenterPos(index));
        float lowestSign = 1e9f;
        for (engine::Vec2 p : signInk.dots)
            lowestSign = std::min(lowestSign, p.y - 0.5f);
        // Compares outer edges, so the centre picture may touch the lowest sign but not overlap
        // it.
        EXPECT_LE(centreInk.top, lowestSign);
        EXPECT_GE(centreInk.bottom, -kTop);
    }
}

// The face sets the build draws (tools/content/cards), read as the game reads them.
class BuiltFaceSetTest : public CardFacePackageTest, public testing::WithParamInterface<const char*> {};

TEST_P(BuiltFaceSetTest, IsCompleteAndItsCornerIndexReadsInTheNarrowestStrips)
{
    // readlink writes no ending zero. The cleared buffer and the size one short of it leave room
    // for one.
    char exe[4096] = {};
    ssize_t length = readlink("/proc/self/exe", exe, sizeof exe - 1);
    ASSERT_GT(length, 0);
    // The test runs from BUILD/tests/game; the art lies in BUILD/server-content.
    auto path = std::filesystem::path(exe).parent_path().parent_path().parent_path() /
                "server-content/theme/cardfront" / GetParam();
    // The art is a separate build target, so a build without it skips this test instead of
    // failing.
    if (!std::filesystem::exists(path))
        GTEST_SKIP() << "no face package at " << path << " (build the card_art target)";
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    PokerThemeConfig set(text);
    EXPECT_TRUE(problems.empty()) << problems.front();
    ASSERT_TRUE(set.HasSheet());
    ASSERT_TRUE(set.GetThumbnail());
    ASSERT_TRUE(set.GetPokerBackground());
    // The blank face is drawn 1.5 times larger: a 150 x 210 card.
    EXPECT_EQ(set.GetPokerBackground()->Size() * 1.5f, (engine::Vec2{150, 210}));
    ExpectIndexReadsInBothStrips(set);
    // The other sets only need their two rank colours to differ; the comparison of suit colours
    // below is for the four-colour set.
    if (std::string(GetParam()) != "four_colour.json") {
        EXPECT_NE(set.GetRedColor(), set.GetBlackColor());
        return;
    }
    // Four colours: the corner signs of the four suits differ clearly in colour.
    std::vector<std::array<double, 3>> inks;
    // suit * 13 is the first card of each suit: 0, 13, 26 and 39.
    for (int suit = 0; suit < 4; ++suit)
        inks.push_back(AverageInk(*set.GetRightTop(suit * 13)));
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b) {
            // The distance is the sum of the three channel differences. Mean colours of {200, 0,
            // 0} and {180, 30, 0} are 50 apart and would fail.
            double d = 0;
            for (int c = 0; c < 3; ++c)
                d += std::abs(inks[a][c] - inks[b][c]);
            EXPECT_GT(d, 60) << "suits " << a << " and " << b;
        }
}

TEST_F(CardFacePackageTest, TheBuiltInFacesCornerIndexReadsInTheNarrowestStrips)
{
    // The same measurements on the set held in the program, which needs no art on disk and so is
    // not skipped.
    ExpectIndexReadsInBothStrips(*BuiltInPokerFaces::Faces());
}

INSTANTIATE_TEST_SUITE_P(EveryFaceSet, BuiltFaceSetTest,
                         testing::Values("classic.json", "large_print.json", "four_colour.json"), [](const auto& info) {
                             // Test names may not hold a dot, so the name is cut there:
                             // "large_print.json" runs as "large_print".
                             return std::string(info.param).substr(0, std::string(info.param).find('.'));
                         });
