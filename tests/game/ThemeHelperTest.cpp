/*
 * Checks how the player's chosen table background, card back and face set are loaded, swapped and
 * kept when their data is bad. A test writes a catalogue with its pictures under the fixture's
 * root, sets the three indexes in GameData, runs the start-up routine and reads back sprite names
 * and picture widths, which differ from entry to entry. Tests of later changes also build a small
 * table, because a new picture must reach the cards already lying on it. The theme state is
 * static, so the fixture clears it around each test, and indexes and screen size must be set
 * before start-up reads them.
 */
#include "game/helpers/ThemeHelper.h"

#include "LooseFileFolders.h"
#include "engine/media/DecodeAhead.h"
#include "engine/media/ImageData.h"
#include "engine/ui/Image.h"
#include "framework/Files/FileHelper.h"
#include "framework/Helpers/EmptyScript.h"
#include "game/boards/Poker.h"
#include "game/configs/PokerThemeConfig.h"
#include "game/helpers/SolitaireHelper.h"
#include "game/scenes/GameControl.h"

#include <nlohmann/json.hpp>

#include <cstring>

namespace {

using Corvane::Helpers::StreamAssetHelper;

std::string Png(int width, int height, engine::ImageData::Pixel colour = {200, 40, 40, 255})
{
    auto bytes = engine::ImageData(width, height, colour).EncodePng();
    // The iterator range keeps zero bytes inside the picture, where building the string from a
    // char pointer would stop at the first one.
    return {bytes.begin(), bytes.end()};
}

// A face package whose sheet is `width` pixels wide: the sets tell apart by it.
std::string Package(int width)
{
    // The single frame covers 4 x 6 pixels from the corner, so it fits both sheet sizes used here,
    // 16 x 8 and 17 x 8.
    nlohmann::json frames = {
        {"frames",
         {{"poker_back",
           {{"x", 0}, {"y", 0}, {"w", 4}, {"h", 6}, {"offX", 0}, {"offY", 0}, {"sourceW", 4}, {"sourceH", 6}}}}}};
    // Each member of the package is base64 text, including the two JSON files, so the whole
    // package is itself plain JSON.
    nlohmann::json package = {{"thumbnail.png", SolitaireHelper::TOBase64(Png(2, 2))},
                              {"config.json", SolitaireHelper::TOBase64("{}")},
                              {"collection.json", SolitaireHelper::TOBase64(frames.dump())},
                              {"collection.png", SolitaireHelper::TOBase64(Png(width, 8))}};
    return package.dump();
}

// Gives 0 when there is no set or the set has no sheet, which cannot be mistaken for one of the
// shipped widths.
int SheetWidth()
{
    PokerThemeConfig* set = PokerThemeConfig::Get();
    return set && set->HasSheet() ? set->corvaneSprite->_texture->Width() : 0;
}

// A missing sprite becomes a readable word, so a failed comparison prints it instead of following
// a null pointer.
std::string Name(const std::shared_ptr<engine::Sprite>& sprite) { return sprite ? sprite->name : "(none)"; }

// Holds the static theme state clear on both sides of a test: a sprite left from an earlier one
// could satisfy a check without anything having been loaded. The usual order in a test is ship,
// set indexes, StartUp, then OpenTable if cards are needed.
class ThemeHelperTest : public LooseFileTest {
protected:
    ThemeHelperTest()
    {
        ThemeHelper::Reset();
        PokerThemeConfig::Initialize(nullptr);
    }
    // This body runs before the base class is destroyed, so the theme state is let go while the
    // base's members still exist.
    ~ThemeHelperTest() override
    {
        ThemeHelper::Reset();
        PokerThemeConfig::Initialize(nullptr);
    }

    // Ships `files` (relative name -> bytes) and lists them as shipped.
    void Ship(const std::vector<std::pair<std::string, std::string>>& files)
    {
        std::string list;
        for (const auto& [name, bytes] : files) {
            Write(root / "shipped" / name, bytes);
            list += name + "\n";
        }
        // The listing is set once, after the files are on disk. Two files "a" and "b" give the
        // text "a\nb\n", one name to a line.
        StreamAssetHelper::SetFromText(list);
    }

    // Three backgrounds, three backs, three face sets, told apart by size.
    void ShipCatalogue()
    {
        // The same index picks matching entries in the three lists. Entries 0 and 1 decode and
        // differ by one pixel in width: 30 and 31, 130 and 131, 16 and 17. Entry 2 is listed and
        // present but cannot be decoded, so choosing it fails at the decoding step and not at the
        // lookup.
        Ship({{"themeConfig.json", R"({"desktops": ["a.png", "b.png", "c.png"], "cards": ["a.png", "b.png", "c.png"],
                                       "fronts": ["a.json", "b.json", "c.json"]})"},
              {"theme/background/a.png", Png(30, 50)},
              {"theme/background/b.png", Png(31, 50)},
              {"theme/background/c.png", "these bytes are no picture"},
              {"theme/cardbackground/a.png", Png(130, 190)},
              {"theme/cardbackground/b.png", Png(131, 190)},
              {"theme/cardbackground/c.png", "no picture either"},
              {"theme/cardfront/a.json", Package(16)},
              {"theme/cardfront/b.json", Package(17)},
              {"theme/cardfront/c.json", R"({"collection.png": "!!"})"}});
    }

    void StartUp()
    {
        auto run = engine.Routines().Start(ThemeHelper::Initialize());
        // ASSERT macros return from the function they stand in, so a failure here leaves StartUp,
        // and the calling test carries on.
        ASSERT_FALSE(run.IsRunning()); // everything read from the device: no frame needed
    }

    // A table with cards face up and face down, not started: only its
    // background slot and card list take part.
    void OpenTable()
    {
        auto* screen = engine.CreateObject("PlayScene");
        table = screen->AddComponent<GameControl>();
        table->Background_Image = engine.CreateObject("Background_Image", screen)->AddComponent<engine::Image>();
        for (int i = 0; i < 4; ++i) {
            auto* card = engine.CreateObject("Poker_" + std::to_string(i), screen);
            // The four parts exist before the Poker component is added. Base later reads the
            // component's background_image, which nothing in this function assigns.
            for (const char* part : {"background_image", "number_image", "small_suit_image", "big_suit_image"})
                engine.CreateObject(part, card)->AddComponent<engine::Image>();
            auto* poker = card->AddComponent<Poker>();
            poker->index = i * 13;
            // Slots 0 and 2 lie face up, 1 and 3 face down; the redraw tests depend on this
            // pattern.
            poker->isFace = i % 2 == 0;
            // Comes after index and isFace, which decide the picture, and needs the theme to be
            // loaded already, so StartUp has to run before OpenTable.
            poker->Set_Poker_Face_Texture();
            table->poker_List.push_back(poker);
        }
        // The theme updates are given just an index, so the table is published through this static
        // pointer, once its cards and background are in place.
        GameControl::gameControl = table;
    }
    // The lowest picture of a card: the face set's blank card when it lies face up, the chosen
    // back when face down. OpenTable must have run, and slot must be 0 to 3, as neither is
    // checked.
    std::shared_ptr<engine::Sprite> Base(int slot) const
    {
        return table->poker_List[slot]->background_image->GetSprite();
    }

    // Null until OpenTable has run.
    GameControl* table = nullptr;
};

TEST_F(ThemeHelperTest, StartUpLoadsTheThreeChoicesFromTheShippedCatalogue)
{
    ShipCatalogue();
    // Index 1 is used for the three choices because index 0 would look the same as the fallback to
    // the first entry.
    GameData::Get().desktop_background_index = 1;
    GameData::Get().card_background_index = 1;
    GameData::Get().card_front_index = 1;
    StartUp();
    ASSERT_TRUE(ThemeHelper::Config());
    EXPECT_EQ(ThemeHelper::GetPlayBackgrounds().front(), "theme/background/a.png");
    EXPECT_EQ(Name(ThemeHelper::PlayBackgroundSprite()), "theme/background/b.png");
    EXPECT_EQ(Name(ThemeHelper::CardBackgroundSprite()), "theme/cardbackground/b.png");
    EXPECT_EQ(SheetWidth(), 17);
    // Start-up leaves one root object for each of the three theme parts, found by these exact
    // names.
    for (const char* name : {"Play Background", "Poker Background", "Poker Front"}) {
        auto* holder = engine.FindRoot(name);
        ASSERT_TRUE(holder) << name;
        EXPECT_TRUE(holder->GetComponent<Corvane::Helpers::EmptyScript>()) << name;
    }
}

TEST_F(ThemeHelperTest, ChoicesThatAreNotOnTheDeviceFallBackToTheFirstEntryAndKeepTheirIndex)
{
    ShipCatalogue();
    struct Case {
        int desktop, back, front;
        const char* why;
    };
    // The lists hold three entries, so 3 is the first index past the end. For the two pictures -1
    // asks for the player's photo, and none has been written here. For the faces, which have no
    // photo, -2 is just another index outside the list.
    for (Case c : {Case{-1, -1, 3, "no photo taken; a front index beyond the end"},
                   Case{7, 9, -2, "indexes beyond the lists"}}) {
        SCOPED_TRACE(c.why);
        // Without this the second case would find the sprites of the first, which are the very
        // ones it expects, and would pass without loading.
        ThemeHelper::Reset();
        PokerThemeConfig::Initialize(nullptr);
        GameData::Get().desktop_background_index = c.desktop;
        GameData::Get().card_background_index = c.back;
        GameData::Get().card_front_index = c.front;
        StartUp();
        EXPECT_EQ(Name(ThemeHelper::PlayBackgroundSprite()), "theme/background/a.png");
        EXPECT_EQ(Name(ThemeHelper::CardBackgroundSprite()), "theme/cardbackground/a.png");
        EXPECT_EQ(SheetWidth(), 16);
        // The fallback changes what is shown and leaves the saved choice alone.
        EXPECT_EQ(GameData::Get().desktop_background_index, c.desktop);
        EXPECT_EQ(GameData::Get().card_front_index, c.front);
    }
}

TEST_F(ThemeHelperTest, ThePlayersPhotosStandInForIndexMinusOne)
{
    ShipCatalogue();
    Write(root / "files/PickDesktopImage.jpg", Png(40, 70)); // the decoder goes by content, not name
    Write(root / "files/PickCardImage.png", Png(100, 150));
    GameData::Get().desktop_background_index = -1;
    GameData::Get().card_background_index = -1;
    StartUp();
    // A photo's sprite carries the bare file name, with no theme folder in front, which tells it
    // from a catalogue picture.
    EXPECT_EQ(Name(ThemeHelper::PlayBackgroundSprite()), "PickDesktopImage.jpg");
    EXPECT_EQ(Name(ThemeHelper::CardBackgroundSprite()), "PickCardImage.png");
}

TEST_F(ThemeHelperTest, ANewBackRedrawsOnlyFaceDownCardsAndNewFacesOnlyFaceUpOnes)
{
    ShipCatalogue();
    StartUp();
    OpenTable();
    // The shared pointers keep the old sprites alive, so a new sprite cannot turn up at an old
    // address and pass for an unchanged one.
    const auto up = Base(0), up2 = Base(2), down = Base(1);
    ASSERT_EQ(down, ThemeHelper::CardBackgroundSprite());

    ThemeHelper::UpdatePokerBackground(1);
    EXPECT_EQ(GameData::Get().card_background_index, 1);
    EXPECT_EQ(Name(Base(1)), "theme/cardbackground/b.png");
    EXPECT_EQ(Name(Base(3)), "theme/cardbackground/b.png");
    EXPECT_EQ(Base(0), up);
    EXPECT_EQ(Base(2), up2);

    // Read again because the back has just changed: the face-down cards must now keep the new back
    // while the faces are replaced.
    const auto newDown = Base(1);
    ThemeHelper::UpdatePokerFront(1);
    EXPECT_EQ(SheetWidth(), 17);
    EXPECT_EQ(Base(0), PokerThemeConfig::Get()->GetPokerBackground());
    EXPECT_EQ(Base(2), PokerThemeConfig::Get()->GetPokerBackground());
    // Matching the current set is not enough, since that would also hold if the update had left
    // the old set in use.
    EXPECT_NE(Base(0), up);
    EXPECT_EQ(Base(1), newDown);
    EXPECT_EQ(Base(3), newDown);

    ThemeHelper::UpdatePlayBackground(1);
    EXPECT_EQ(Name(table->Background_Image->GetSprite()), "theme/background/b.png");
}

TEST_F(ThemeHelperTest, PicturesAndPackagesThatDoNotDecodeLeaveThePreviousOnesInPlace)
{
    ShipCatalogue();
    StartUp();
    OpenTable();
    const auto background = ThemeHelper::PlayBackgroundSprite();
    const auto back = ThemeHelper::CardBackgroundSprite();
    const auto face = Base(0);
    // Drops what start-up logged, so the counts below belong to the three updates.
    logLines.clear();

    ThemeHelper::UpdatePlayBackground(2);
    ThemeHelper::UpdatePokerBackground(2);
    ThemeHelper::UpdatePokerFront(2);
    EXPECT_EQ(ThemeHelper::PlayBackgroundSprite(), background);
    EXPECT_EQ(table->Background_Image->GetSprite(), background);
    EXPECT_EQ(ThemeHelper::CardBackgroundSprite(), back);
    EXPECT_EQ(Base(1), back);
    EXPECT_EQ(SheetWidth(), 16);
    EXPECT_EQ(Base(0), face);
    // One line for the background and one for the back; the face package has its own message.
    EXPECT_EQ(LogLinesContaining("is not a picture"), 2);
    EXPECT_EQ(LogLinesContaining("damaged face package"), 1);
}

TEST_F(ThemeHelperTest, ADamagedCatalogueLeavesTheOneInUseAndNothingLoadsWithoutOne)
{
    // The text breaks off after "cards", while its desktops list is whole and the picture is
    // there. A reader that kept the part before the break would show a background, which the
    // checks below rule out.
    Ship({{"themeConfig.json", R"({"desktops": ["a.png"], "cards": )"}, {"theme/background/a.png", Png(30, 50)}});
    StartUp();
    EXPECT_FALSE(ThemeHelper::Config());
    EXPECT_FALSE(ThemeHelper::PlayBackgroundSprite());
    EXPECT_FALSE(PokerThemeConfig::Get());
    EXPECT_EQ(LogLinesContaining("catalogue is damaged"), 1);

    // Writes a whole catalogue over the damaged one and starts again without a reset, so a failed
    // start must not block a later one.
    ShipCatalogue();
    StartUp();
    const auto inUse = ThemeHelper::Config();
    logLines.clear();
    // Three kinds of damage: text that is not complete JSON, JSON that is not an object, and an
    // object whose list has the wrong type.
    for (const char* damaged : {"{", "[1]", R"({"fronts": {}})"}) {
        ThemeHelper::UpdateThemeConfig(std::vector<uint8_t>(damaged, damaged + std::strlen(damaged)));
        EXPECT_EQ(ThemeHelper::Config(), inUse) << damaged;
    }
    // No data at all also keeps the catalogue, but is not reported as damage: four updates leave
    // three log lines.
    ThemeHelper::UpdateThemeConfig(std::nullopt);
    EXPECT_EQ(ThemeHelper::Config(), inUse);
    EXPECT_EQ(LogLinesContaining("catalogue is damaged"), 3);
}

TEST_F(ThemeHelperTest, ARefusedEntryIsNeverRead)
{
    Write(root / "outside.png", Png(30, 50));
    Ship({{"themeConfig.json", R"({"desktops": ["a.png", "../../outside.png"]})"},
          {"theme/background/a.png", Png(31, 50)}});
    GameData::Get().desktop_background_index = 1;
    StartUp();
    // The refused entry stays in the list as an empty string, so the entries after it would keep
    // their index.
    EXPECT_EQ(ThemeHelper::GetPlayBackgrounds()[1], "");
    // The refused choice counts as none: with no photo, the first entry shows.
    EXPECT_EQ(Name(ThemeHelper::PlayBackgroundSprite()), "theme/background/a.png");
    EXPECT_EQ(LogLinesContaining("refused"), 1);
}

TEST_F(ThemeHelperTest, SavingTheCatalogueWritesItIntoTheDataFolder)
{
    const std::string text = R"({"desktops": ["x.jpg"]})";
    ThemeHelper::SaveThemeConfig(std::vector<uint8_t>(text.begin(), text.end()));
    // Saving nothing must leave the file from the line before untouched; the comparison below
    // would catch an emptied one.
    ThemeHelper::SaveThemeConfig(std::nullopt);
    EXPECT_EQ(Text(Corvane::Files::FileHelper::ReadBytes((root / "files/themeConfig.json").string())), text);
    EXPECT_EQ(ThemeHelper::GetPlayBackgroundCameraPath(), "PickDesktopImage.jpg");
    EXPECT_EQ(ThemeHelper::GetPokerBackgroundCameraPath(), "PickCardImage.png");
}

} // namespace

TEST_F(ThemeHelperTest, TheTableBackgroundIsDecodedAtTheSizeItCoversTheScreenAt)
{
    std::vector<uint8_t> jpeg =
        engine::ImageData(1080, 1920, engine::ImageData::Pixel{30, 120, 60, 255}).EncodeJpeg(80);
    std::string png = Png(1080, 1920);
    struct Case {
        const char* what;
        engine::Vec2 screen;
        bool isJpeg;
        int width, height; // of the decoded picture
    };
    // The picture is halved for as long as it still covers the screen in both directions. For 200
    // x 300 a quarter, 270 x 480, covers it and an eighth, 135 x 240, does not. For 541 x 960 half
    // the width is 540, one pixel short, so the full size stays. For 960 x 540 the width decides,
    // and 540 is again too narrow.
    const Case cases[] = {
        {"a phone window of half the source size", {540, 960}, true, 540, 960},
        {"the same from a PNG", {540, 960}, false, 540, 960},
        {"a screen of the source size", {1080, 1920}, true, 1080, 1920},
        {"a landscape screen the picture covers only at nearly its size", {960, 540}, true, 1080, 1920},
        {"a small window: a quarter still covers it", {200, 300}, true, 270, 480},
        {"a screen slightly larger than half", {541, 960}, true, 1080, 1920},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ThemeHelper::Reset();
        const char* name = c.isJpeg ? "felt.jpg" : "felt.png";
        // The literals join into {"desktops": ["felt.jpg"], "cards": [], "fronts": []}. The empty
        // lists leave the background as the one picture to load.
        Ship({{"themeConfig.json", std::string(R"({"desktops": [")") + name + R"("], "cards": [], "fronts": []})"},
              {std::string("theme/background/") + name, c.isJpeg ? std::string(jpeg.begin(), jpeg.end()) : png}});
        // Has to come before StartUp, because the size to decode at is picked while loading.
        engine.SetScreenSize(c.screen);
        StartUp();
        auto sprite = ThemeHelper::PlayBackgroundSprite();
        ASSERT_TRUE(sprite && sprite->texture);
        EXPECT_EQ(sprite->texture->Width(), c.width);
        EXPECT_EQ(sprite->texture->Height(), c.height);
        // The sprite's size follows the decoded picture and not the source file.
        EXPECT_EQ(sprite->Size(), (engine::Vec2{static_cast<float>(c.width), static_cast<float>(c.height)}));
    }
}

namespace {

TEST_F(ThemeHelperTest, PicturesDecodedAheadAreTheOnesStartUpChoosesAndTakes)
{
    std::vector<uint8_t> jpeg = engine::ImageData(1080, 1920, engine::ImageData::Pixel{30, 120, 60, 255}).EncodeJpeg(80);
    std::vector<uint8_t> back = engine::ImageData(131, 190, engine::ImageData::Pixel{9, 9, 90, 255}).EncodePng();
    std::string package = Package(17);
    Ship({{"themeConfig.json", R"({"desktops": ["a.png", "felt.jpg"], "cards": ["a.png", "b.png"],
                                   "fronts": ["a.json", "b.json"]})"},
          {"theme/background/a.png", Png(30, 50)},
          {"theme/background/felt.jpg", std::string(jpeg.begin(), jpeg.end())},
          {"theme/cardbackground/a.png", Png(130, 190)},
          {"theme/cardbackground/b.png", std::string(back.begin(), back.end())},
          {"theme/cardfront/a.json", Package(16)},
          {"theme/cardfront/b.json", package}});
    GameData::Get().desktop_background_index = 1;
    GameData::Get().card_background_index = 1;
    GameData::Get().card_front_index = 1;
    engine.SetScreenSize({540, 960});
    // These bytes must equal the sheet packed inside Package(17), as pictures decoded ahead are
    // asked for by their encoded bytes. That relies on the encoder giving the same output for the
    // same picture.
    std::vector<uint8_t> sheet;
    {
        std::string png = Png(17, 8);
        sheet.assign(png.begin(), png.end());
    }
    // Taking a picture removes it, so a call also empties the store of these three. The background
    // is asked for at a scale of 2, since a 540 x 960 screen needs half of 1080 x 1920.
    auto taken = [&] {
        return std::vector<bool>{engine::DecodeAhead::Take(jpeg, 2).has_value(),
                                 engine::DecodeAhead::Take(back).has_value(),
                                 engine::DecodeAhead::Take(sheet).has_value()};
    };

    engine::DecodeAhead::Forget();
    ThemeHelper::DecodePicturesAhead({540, 960});
    EXPECT_EQ(taken(), (std::vector<bool>{true, true, true})) << "the chosen background (halved), back and sheet";

    engine::DecodeAhead::Forget();
    // Decoded a second time because the check above has used up the first results.
    ThemeHelper::DecodePicturesAhead({540, 960});
    StartUp();
    EXPECT_EQ(taken(), (std::vector<bool>{false, false, false})) << "start-up took all three";
    auto background = ThemeHelper::PlayBackgroundSprite();
    ASSERT_TRUE(background && background->texture);
    // The halved width shows that start-up used the same scale as the decoding ahead.
    EXPECT_EQ(background->texture->Width(), 540);
    EXPECT_EQ(Name(ThemeHelper::CardBackgroundSprite()), "theme/cardbackground/b.png");
    EXPECT_EQ(SheetWidth(), 17);
    // The store outlives the test, so it is emptied for the next one.
    engine::DecodeAhead::Forget();
}

} // namespace
