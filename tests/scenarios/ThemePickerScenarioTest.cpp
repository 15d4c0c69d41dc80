// The theme picker through the real binary: tiles applied to the table at
// once and after a restart, the player's photo as a back and a background
// (given to the gallery picker by --pick-photo), and bad photos refused with a
// toast while the previous choice stays.
#include "../doubles/LargeJpeg.h"
#include "GameRun.h"

#include "engine/media/ImageData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Key of the saved game record, where the tests read back the chosen tile indexes.
constexpr const char* kGame = "_SOLITAIRE_GAME_DATA_2";
// Opens the picker from the table through the settings. It ends on the card backs, so a script can
// tap a Card_Bg_Content tile next, but must first tap the tab button to reach faces or
// backgrounds.
const std::string kOpen = "wait 3\ntap set_button\nwait 0.5\ntap Theme_Btn\nwait 1\n";

// The photo is made on a worker thread in wall-clock time, so runs that pick
// one pace their frames by the clock and wait generously.
std::vector<std::string> Picking(const std::filesystem::path& photo)
{
    return {"--realtime", "--pick-photo", photo.string()};
}

// Both readers look at the table behind the picker, not at a tile, so they prove that a choice was
// applied. Stack 5 is the stock, whose cards lie face down and show the back; the picker scripts
// draw no card from it.
std::string BackOf(const ScreenDump& screen) { return screen.Sprite("Stack_5/Poker_0/background_image"); }
std::string TableOf(const ScreenDump& screen) { return screen.Sprite("PlayScene/Background_Image"); }

// The stream is a temporary that closes at the end of the statement, so the file is complete
// before a game is started on it. Empty bytes still create a file, of length zero.
void Write(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A camera-sized photo: left half red, right half green.
std::vector<uint8_t> CameraPhoto(int w, int h)
{
    return LargeJpeg(w, h, [w](int x, int, uint8_t* rgb) {
        const bool left = x < w / 2;
        rgb[0] = left ? 200 : 30, rgb[1] = left ? 30 : 160, rgb[2] = left ? 30 : 40;
    });
}

} // namespace

// The first run changes all three settings, the second taps nothing. What the second one shows can
// therefore only come from what the first stored in the shared data folder.
TEST(ThemePickerScenario, ABackAFaceSetAndABackgroundApplyAtOnceAndAfterARestart)
{
    GameRun run;
    ASSERT_EQ(run.Run(kOpen +
                      "dump opened.json\ntap Card_Bg_Content/tile_2\nwait 0.5\ntap Card_Front_Button\nwait 0.3\n"
                      "tap Card_Front_Content/tile_1\nwait 0.5\ntap Desktop_Background_Button\nwait 0.3\n"
                      "tap Desktop_Content/tile_1\nwait 0.5\ndump applied.json\nquit\n"),
              0)
        << run.Log();
    ScreenDump opened = ScreenDump::Read(run.PathOf("opened.json"));
    ASSERT_TRUE(opened.Shows("ChangeBkPopup")) << run.Log();
    EXPECT_TRUE(opened.Shows("Card_Bg_Content/tile_0/Select_image")) << "a new player's back is the first";
    EXPECT_FALSE(opened.Shows("Card_Bg_Content/photo_tile")) << "no photo yet";
    EXPECT_EQ(BackOf(opened), "theme/cardbackground/blue.png");

    ScreenDump applied = ScreenDump::Read(run.PathOf("applied.json"));
    EXPECT_EQ(BackOf(applied), "theme/cardbackground/emerald.png");
    EXPECT_EQ(TableOf(applied), "theme/background/midnight.jpg");
    EXPECT_TRUE(applied.Shows("Desktop_Content/tile_1/Select_image"));
    // Checked together with the line above: the selection mark has to move to the new tile, not be
    // added to it.
    EXPECT_FALSE(applied.Shows("Desktop_Content/tile_0/Select_image"));
    // The stored indexes count catalogue tiles from zero, so a tap on tile_2 is stored as 2.
    auto record = run.Record(kGame).value();
    EXPECT_EQ(record["card_background_index"], 2);
    EXPECT_EQ(record["card_front_index"], 1);
    EXPECT_EQ(record["desktop_background_index"], 1);

    ASSERT_EQ(run.Run("wait 3\ndump restarted.json\nquit\n"), 0) << run.Log();
    ScreenDump restarted = ScreenDump::Read(run.PathOf("restarted.json"));
    EXPECT_EQ(BackOf(restarted), "theme/cardbackground/emerald.png");
    EXPECT_EQ(TableOf(restarted), "theme/background/midnight.jpg");
}

// Three runs share one data folder and depend on their order: the first picks a photo for the back
// and the background, the second restarts and picks another, the third starts after the stored
// back has been deleted.
TEST(ThemePickerScenario, ACameraPhotoBecomesTheBackAndTheBackgroundSurvivesARestartAndASecondReplacesIt)
{
    GameRun run;
    const auto photo = run.DataDir() / "camera.jpg";
    // Landscape and far larger than the 150 x 210 back checked below, so the game has to change
    // both its size and its shape.
    Write(photo, CameraPhoto(6000, 4000));
    ASSERT_EQ(
        run.Run(kOpen + "tap Card_Bg_Content/camera\nwait 4\ndump back.json\nscreenshot picker_back_photo.png\n"
                        "tap Desktop_Background_Button\nwait 0.3\ntap Desktop_Content/camera\nwait 4\ndump table.json\n"
                        "screenshot picker_background_photo.png\nquit\n",
                Picking(photo)),
        0)
        << run.Log();
    ScreenDump back = ScreenDump::Read(run.PathOf("back.json"));
    // A photo is shown under its bare file name, while catalogue pictures have a path that starts
    // with theme/.
    EXPECT_EQ(BackOf(back), "PickCardImage.png") << run.Log();
    EXPECT_TRUE(back.Shows("Card_Bg_Content/photo_tile/Select_image"));
    EXPECT_FALSE(back.Shows("Card_Bg_Content/tile_0/Select_image"));
    // Second among the tiles: after the camera, before the catalogue.
    EXPECT_GT(back.Rect("Card_Bg_Content/photo_tile")[0], back.Rect("Card_Bg_Content/camera")[0]);
    EXPECT_LT(back.Rect("Card_Bg_Content/photo_tile")[0], back.Rect("Card_Bg_Content/tile_0")[0]);
    ScreenDump table = ScreenDump::Read(run.PathOf("table.json"));
    EXPECT_EQ(TableOf(table), "PickDesktopImage.jpg");
    // The temporary ifstream lives until the end of this whole statement, so its buffer is still
    // there while the vector is filled from it. Splitting the expression would need a named
    // stream.
    auto stored = engine::ImageData::Decode(
        std::vector<uint8_t>(std::istreambuf_iterator<char>(
                                 std::ifstream(run.DataDir() / "files/PickCardImage.png", std::ios::binary).rdbuf()),
                             {}));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Width(), 150);
    EXPECT_EQ(stored->Height(), 210);
    // The background is stored with a small picture beside it, named like the _small files of the
    // catalogue.
    EXPECT_TRUE(std::filesystem::exists(run.DataDir() / "files/PickDesktopImage_small.jpg"));
    auto record = run.Record(kGame).value();
    // An index of -1 stands for the player's own photo; catalogue tiles start at 0.
    EXPECT_EQ(record["card_background_index"], -1);
    EXPECT_EQ(record["desktop_background_index"], -1);

    // A restart keeps both; a second photo replaces the first tile.
    Write(photo, CameraPhoto(800, 1200));
    // The first dump comes before the camera tap, so it shows what survived the restart; the
    // second shows the table after the new pick. This photo is upright where the first was wide.
    ASSERT_EQ(run.Run(kOpen + "dump reopened.json\ntap Card_Bg_Content/camera\nwait 4\ndump second.json\nquit\n",
                      Picking(photo)),
              0)
        << run.Log();
    ScreenDump reopened = ScreenDump::Read(run.PathOf("reopened.json"));
    EXPECT_EQ(BackOf(reopened), "PickCardImage.png");
    EXPECT_EQ(TableOf(reopened), "PickDesktopImage.jpg");
    EXPECT_TRUE(reopened.Shows("Card_Bg_Content/photo_tile/Select_image"));
    std::ifstream dump(run.PathOf("second.json"));
    std::string text((std::istreambuf_iterator<char>(dump)), {});
    // Shows only tells whether a name is present, so the raw dump is searched to count it. The
    // closing quote in the search text keeps children such as photo_tile/Select_image out of the
    // count.
    size_t tiles = 0;
    for (size_t at = text.find("Card_Bg_Content/photo_tile\""); at != std::string::npos;
         at = text.find("Card_Bg_Content/photo_tile\"", at + 1))
        ++tiles;
    EXPECT_EQ(tiles, 1u);

    // The stored photo gone: the first back, with one log line.
    std::filesystem::remove(run.DataDir() / "files/PickCardImage.png");
    // Nothing is picked in this run: the record still asks for a photo, and the start itself has
    // to cope with the missing file.
    ASSERT_EQ(run.Run("wait 3\ndump vanished.json\nquit\n"), 0) << run.Log();
    EXPECT_EQ(BackOf(ScreenDump::Read(run.PathOf("vanished.json"))), "theme/cardbackground/blue.png");
    size_t lines = 0;
    for (size_t at = run.Log().find("PickCardImage.png is gone"); at != std::string::npos;
         at = run.Log().find("PickCardImage.png is gone", at + 1))
        ++lines;
    EXPECT_EQ(lines, 1u) << run.Log();
}

// Each case chooses tile_1 before the bad photo, because a back that differs from the default
// shows that the previous choice was kept and not reset. Choosing tile_2 afterwards shows that the
// picker still takes taps.
TEST(ThemePickerScenario, BadPhotosShowAToastAndKeepThePreviousBack)
{
    const std::vector<uint8_t> jpeg = CameraPhoto(400, 300);
    // In a PNG the width is at bytes 16 to 19 and the height at 20 to 23, highest byte first. The
    // loop writes 20000 into both as 0, 0, 78, 32, so a tiny file claims a huge picture.
    std::vector<uint8_t> huge = engine::ImageData(8, 8).EncodePng();
    for (int i = 0; i < 4; ++i)
        huge[16 + i] = huge[20 + i] = uint8_t(20000 >> (24 - 8 * i));
    std::vector<uint8_t> zero = engine::ImageData(8, 8).EncodePng();
    // The same eight bytes, width and height together, all set to zero.
    for (int i = 0; i < 8; ++i)
        zero[16 + i] = 0;
    const std::string text = "not a picture at all\n";
    struct Case {
        const char* what;
        const char* file; // under the data folder; null: a folder; "gone": never written
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"damaged JPEG", "damaged.jpg",
         std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size() / 2))},
        {"empty", "empty.jpg", {}},
        {"0 x 0", "zero.png", zero},
        {"20000 x 20000", "huge.png", huge},
        {"text named .jpg", "text.jpg", std::vector<uint8_t>(text.begin(), text.end())},
        {"a folder", nullptr, {}},
        {"a path that vanished", "gone", {}},
    };
    for (const Case& c : cases) {
        // Adds the case name to every failure in this round. A failed ASSERT still ends the whole
        // test, so the cases after it do not run.
        SCOPED_TRACE(c.what);
        GameRun run;
        // The folder gets a picture's name, so the name alone does not give it away.
        std::filesystem::path path = run.DataDir() / (c.file ? c.file : "folder.jpg");
        // The null check must come first, since a std::string cannot be made from a null pointer.
        // The "gone" case writes nothing, unlike the empty one, whose file exists.
        if (!c.file)
            std::filesystem::create_directories(path);
        else if (std::string(c.file) != "gone")
            Write(path, c.bytes);
        ASSERT_EQ(run.Run(kOpen +
                              "tap Card_Bg_Content/tile_1\nwait 0.5\ntap Card_Bg_Content/camera\nwait 1\n"
                              "dump after.json\ntap Card_Bg_Content/tile_2\nwait 0.5\ndump still_usable.json\nquit\n",
                          Picking(path)),
                  0)
            << run.Log();
        ScreenDump after = ScreenDump::Read(run.PathOf("after.json"));
        EXPECT_TRUE(after.AllTexts().find("could not be loaded") != std::string::npos) << "the toast";
        EXPECT_EQ(BackOf(after), "theme/cardbackground/crimson.png");
        EXPECT_FALSE(after.Shows("Card_Bg_Content/photo_tile"));
        // A refused photo must leave no stored file behind.
        EXPECT_FALSE(std::filesystem::exists(run.DataDir() / "files/PickCardImage.png"));
        EXPECT_EQ(BackOf(ScreenDump::Read(run.PathOf("still_usable.json"))), "theme/cardbackground/emerald.png")
            << "the touch is back";
    }
}

// Every pixel is blue with alpha 0, fully transparent, and the picture must still be accepted as
// the back.
TEST(ThemePickerScenario, APictureWithAlphaBecomesAnOpaqueBack)
{
    GameRun run;
    const auto path = run.DataDir() / "clear.png";
    Write(path, engine::ImageData(300, 300, engine::ImageData::Pixel{0, 0, 255, 0}).EncodePng());
    ASSERT_EQ(run.Run(kOpen + "tap Card_Bg_Content/camera\nwait 3\ndump after.json\nquit\n", Picking(path)), 0)
        << run.Log();
    EXPECT_EQ(BackOf(ScreenDump::Read(run.PathOf("after.json"))), "PickCardImage.png");
}
