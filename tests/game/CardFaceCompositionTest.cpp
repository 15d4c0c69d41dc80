/*
 * Checks which pictures, positions, colours and scales a card ends up with when it is turned face
 * up or face down. The fixture builds a card with four named image children, looks them up once
 * and gathers warnings and errors from the log. A test puts a face set in use through
 * PokerThemeConfig::Initialize, calls SetFace_Texture or SetBlack_Texture on those slots and reads
 * the result back from the engine objects. The set in use is shared by the whole process, so the
 * fixture clears it after each test.
 */
#include "game/boards/SetBlack_Texture.h"
#include "game/boards/SetFace_Texture.h"
#include "game/configs/BuiltInPokerFaces.h"
#include "game/configs/PokerThemeConfig.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

// A face set made in code: frame k is the 3 x 5 rectangle at x = 3k of a
// 5-pixel high sheet, except the blank face, 100 x 140 at the right end.
std::shared_ptr<PokerThemeConfig> SmallSet(const std::vector<std::string>& names)
{
    nlohmann::json table;
    int x = 0;
    // Frames lie side by side in the order given, and x ends as the sheet's width. With the names
    // of AllFrames, 22 small frames take 66 pixels, poker_back starts at 66 and the sheet is 166
    // wide.
    for (const std::string& name : names) {
        bool face = name == "poker_back";
        int w = face ? 100 : 3, h = face ? 140 : 5;
        table["frames"][name] = {{"x", x},    {"y", 0},    {"w", w},       {"h", h},
                                 {"offX", 0}, {"offY", 0}, {"sourceW", w}, {"sourceH", h}};
        x += w;
    }
    // Four bytes a pixel, all 255, give opaque white. The height is 140 because the blank face
    // needs it.
    auto sheet = std::make_shared<engine::Texture>(x, 140, std::vector<uint8_t>(size_t(x) * 140 * 4, 255));
    auto set = std::make_shared<PokerThemeConfig>();
    set->corvaneSprite = std::make_unique<Corvane::CorvaneSprites::CorvaneSprite>(table.dump(), sheet);
    set->pokers_config.red_color = {200, 0, 0, 255};
    set->pokers_config.black_color = {0, 0, 51, 255};
    set->pokers_config.left_top_pos = {-30, 70};
    set->pokers_config.right_top_pos = {45, 70};
    set->pokers_config.bottom_center_pos = {0, -36};
    // Both entries give a card its own centre picture and place. AllFrames has heart_12 but no
    // club_13, so card 38 is the case of a special picture that cannot be found.
    set->pokers_config.special_poker_config = {{24, "heart_12", {2, -40}}, {38, "club_13", {0, -30}}};
    return set;
}

std::vector<std::string> AllFrames()
{
    std::vector<std::string> names;
    for (int rank = 1; rank <= 13; ++rank)
        names.push_back(std::to_string(rank));
    for (const char* name :
         {"spade1", "heart1", "club1", "diamond1", "spade", "heart", "club", "diamond", "heart_12", "poker_back"})
        names.push_back(name);
    return names;
}

// Members are destroyed after the destructor's body and in reverse order, so the engine outlives
// the pointers in `images`.
class CardFaceCompositionTest : public ::testing::Test {
protected:
    CardFaceCompositionTest()
    {
        engine::SetLogToStderr(false);
        listener = engine::AddLogListener([this](engine::LogKind kind, const std::string& line) {
            if (kind == engine::LogKind::Error || kind == engine::LogKind::Warning)
                problems.push_back(line);
        });
        // The card template's parts, base first so the face pieces draw over it.
        card = engine.CreateObject("Poker_0");
        card->SetSizeDelta({150, 210});
        for (const char* name : {"background_image", "number_image", "small_suit_image", "big_suit_image"})
            engine.CreateObject(name, card)->AddComponent<engine::Image>();
        // Find picks up the children that exist by now, so it has to follow the loop.
        images = PokerFaceImages::Find(*card);
    }
    ~CardFaceCompositionTest() override
    {
        // The next test must start with no set in use. The listener captured this object and
        // writes to `problems`, so it has to be removed before they go.
        PokerThemeConfig::Initialize(nullptr);
        engine::RemoveLogListener(listener);
        engine::SetLogToStderr(true);
    }

    // A slot counts as filled only when it has a sprite and its image is enabled; lacking either
    // gives the same text.
    static std::string Frame(const engine::Image* image)
    {
        return image->GetSprite() && image->Enabled() ? image->GetSprite()->name : "(none)";
    }

    engine::Engine engine;
    engine::GameObject* card = nullptr;
    PokerFaceImages images;
    std::vector<std::string> problems;
    int listener = 0;
};

} // namespace

TEST_F(CardFaceCompositionTest, FindsTheFourSlotsByName)
{
    ASSERT_TRUE(images.number_image && images.small_suit_image && images.big_suit_image && images.background_image);
    EXPECT_EQ(images.number_image->gameObject()->Name(), "number_image");
    EXPECT_EQ(images.background_image->gameObject()->Name(), "background_image");

    // Without a base child, the card's own picture is the base.
    auto* bare = engine.CreateObject("Poker_1");
    // This card has no children, so the base falls back to the image on the card itself while the
    // number slot stays null.
    auto* own = bare->AddComponent<engine::Image>();
    EXPECT_EQ(PokerFaceImages::Find(*bare).background_image, own);
    EXPECT_EQ(PokerFaceImages::Find(*bare).number_image, nullptr);
}

TEST_F(CardFaceCompositionTest, EachCardGetsItsFramesPositionsAndTint)
{
    PokerThemeConfig::Initialize(SmallSet(AllFrames()));
    struct Case {
        int index;
        const char* number;
        const char* suit;
        const char* centre;
        engine::Vec2 centrePos;
        bool red;
    };
    // An index is suit * 13 + rank - 1, with suits in the order spade, heart, club, diamond. Card
    // 24 is 13 + 11, so heart and rank 12; card 28 is 2 * 13 + 2, so club and rank 3.
    const Case cases[] = {
        {24, "12", "heart1", "heart_12", {2, -40}, true}, // the heart queen: its own picture
        {6, "7", "spade1", "spade", {0, -36}, false},     // the spade seven
        {0, "1", "spade1", "spade", {0, -36}, false},     {13, "1", "heart1", "heart", {0, -36}, true},
        {28, "3", "club1", "club", {0, -36}, false},      {51, "13", "diamond1", "diamond", {0, -36}, true},
    };
    for (const Case& c : cases) {
        // The same slots serve each card in turn, so values left over from the card before would
        // fail here: the seven has to bring the centre back from {2, -40} to {0, -36}.
        SetFace_Texture(images, c.index);
        EXPECT_EQ(Frame(images.number_image), c.number) << c.index;
        EXPECT_EQ(Frame(images.small_suit_image), c.suit) << c.index;
        EXPECT_EQ(Frame(images.big_suit_image), c.centre) << c.index;
        EXPECT_EQ(Frame(images.background_image), "poker_back") << c.index;

        EXPECT_EQ(images.number_image->gameObject()->LocalPosition(), (engine::Vec2{-30, 70})) << c.index;
        EXPECT_EQ(images.small_suit_image->gameObject()->LocalPosition(), (engine::Vec2{45, 70})) << c.index;
        EXPECT_EQ(images.big_suit_image->gameObject()->LocalPosition(), c.centrePos) << c.index;
        engine::Color tint = images.number_image->GetColor();
        if (c.red)
            EXPECT_EQ(tint, (engine::Color{200 / 255.0f, 0, 0, 1})) << c.index;
        else
            EXPECT_EQ(tint, (engine::Color{0, 0, 51 / 255.0f, 1})) << c.index;
        // The suit sign and centre keep their own colours.
        EXPECT_EQ(images.small_suit_image->GetColor(), engine::Color::White()) << c.index;
    }
    // Pieces take their pictures' own size; the base is drawn 1.5 times larger.
    EXPECT_EQ(images.number_image->gameObject()->RectSize(), (engine::Vec2{3, 5}));
    // The rectangle keeps the picture's 100 x 140, and the scale alone brings it to the card's 150
    // x 210.
    EXPECT_EQ(images.background_image->gameObject()->RectSize(), (engine::Vec2{100, 140}));
    EXPECT_EQ(images.background_image->gameObject()->LocalScale(), (engine::Vec2{1.5f, 1.5f}));
    EXPECT_TRUE(problems.empty());
}

TEST_F(CardFaceCompositionTest, AMissingFrameLeavesItsSlotEmpty)
{
    // The club king's special frame and the "9" are not in the sheet.
    std::vector<std::string> names = AllFrames();
    std::erase(names, "9");
    PokerThemeConfig::Initialize(SmallSet(names));

    // Card 38 is 2 * 13 + 12, the club king. Its special entry names club_13, and the slot stays
    // empty instead of falling back to the plain club.
    SetFace_Texture(images, 38);
    EXPECT_FALSE(images.big_suit_image->Enabled());
    EXPECT_EQ(images.big_suit_image->GetSprite(), nullptr);
    EXPECT_EQ(Frame(images.number_image), "13");

    // Card 8 is the spade nine. The centre slot, disabled by the card before, has to be enabled
    // again.
    SetFace_Texture(images, 8);
    EXPECT_FALSE(images.number_image->Enabled());
    EXPECT_TRUE(images.big_suit_image->Enabled());
    EXPECT_EQ(Frame(images.big_suit_image), "spade");
}

TEST_F(CardFaceCompositionTest, WithoutAUsableSetTheBuiltInFacesAreDrawn)
{
    auto builtIn = BuiltInPokerFaces::Faces();
    // No set in use, and a set whose sheet failed to read.
    SetFace_Texture(images, 24);
    EXPECT_EQ(images.number_image->GetSprite(), builtIn->GetLeftTop(24));
    EXPECT_EQ(images.big_suit_image->GetSprite(), builtIn->GetCenterSprite(24));
    EXPECT_EQ(images.background_image->GetSprite(), builtIn->GetPokerBackground());
    EXPECT_EQ(images.number_image->GetColor(), builtIn->GetRedColor());
    SetFace_Texture(images, 25);
    // Two cards were drawn without a set, yet at most one line may come of it.
    EXPECT_LE(problems.size(), 1u);

    PokerThemeConfig::Initialize(std::make_shared<PokerThemeConfig>("{}"));
    // Lines logged while reading the empty package are dropped, so the next check covers the
    // drawing alone.
    problems.clear();
    SetFace_Texture(images, 6);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(images.number_image->GetSprite(), builtIn->GetLeftTop(6));
    EXPECT_EQ(images.small_suit_image->GetSprite(), builtIn->GetRightTop(6));
    EXPECT_EQ(images.number_image->GetColor(), builtIn->GetBlackColor());

    // The built-in set has every frame a face needs.
    for (int index = 0; index < 52; ++index) {
        ASSERT_TRUE(builtIn->GetLeftTop(index)) << index;
        ASSERT_TRUE(builtIn->GetRightTop(index)) << index;
        ASSERT_TRUE(builtIn->GetCenterSprite(index)) << index;
    }
    ASSERT_TRUE(BuiltInPokerFaces::Back());
}

TEST_F(CardFaceCompositionTest, TheBackHidesTheFaceAndScalesNarrowBacks)
{
    PokerThemeConfig::Initialize(SmallSet(AllFrames()));
    SetFace_Texture(images, 6);
    ASSERT_TRUE(images.number_image->gameObject()->ActiveSelf());

    auto backOf = [](int width) {
        auto texture = std::make_shared<engine::Texture>(width, 10, std::vector<uint8_t>(size_t(width) * 10 * 4, 255));
        return engine::Sprite::Whole(texture, "back");
    };
    struct Case {
        int width;
        float scale;
    };
    // Backs narrower than 120 are enlarged 1.5 times and wider ones keep their size; 119 and 120
    // lie on either side of that limit. Going from 1.5 to 1 and back also shows that each call
    // sets the scale afresh.
    for (Case c : {Case{119, 1.5f}, Case{120, 1.0f}, Case{150, 1.0f}, Case{60, 1.5f}}) {
        auto back = backOf(c.width);
        SetBlack_Texture(images, back);
        EXPECT_FALSE(images.number_image->gameObject()->ActiveSelf());
        EXPECT_FALSE(images.small_suit_image->gameObject()->ActiveSelf());
        EXPECT_FALSE(images.big_suit_image->gameObject()->ActiveSelf());
        EXPECT_EQ(images.background_image->GetSprite(), back);
        EXPECT_EQ(images.background_image->gameObject()->LocalScale(), (engine::Vec2{c.scale, c.scale})) << c.width;
        EXPECT_EQ(images.background_image->gameObject()->RectSize(), (engine::Vec2{float(c.width), 10}));
    }

    // Turning up again shows the face slots.
    SetFace_Texture(images, 6);
    EXPECT_TRUE(images.number_image->gameObject()->ActiveSelf());
    EXPECT_TRUE(images.big_suit_image->gameObject()->ActiveSelf());
    EXPECT_EQ(images.background_image->gameObject()->LocalScale(), (engine::Vec2{1.5f, 1.5f}));
}

TEST_F(CardFaceCompositionTest, WithoutABackTheBuiltInBackIsDrawnAndReportedOnce)
{
    SetBlack_Texture(images, nullptr);
    // The repeated call is what tests "once": two missing backs may log one line at most.
    SetBlack_Texture(images, nullptr);
    EXPECT_EQ(images.background_image->GetSprite(), BuiltInPokerFaces::Back());
    EXPECT_TRUE(images.background_image->Enabled());
    EXPECT_EQ(images.background_image->gameObject()->LocalScale(), (engine::Vec2{1, 1}));
    EXPECT_LE(problems.size(), 1u);

    // A card with no base slot at all is left alone.
    SetBlack_Texture(PokerFaceImages{}, nullptr);
    // Nothing can be read back here; both calls pass by returning.
    SetFace_Texture(PokerFaceImages{}, 3);
}
