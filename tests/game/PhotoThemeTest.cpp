// The player's photo made into a card back and a table background: the
// camera's turn, the centre region, the sizes, and every kind of bad file
// refused before it costs anything.
#include "game/helpers/PhotoTheme.h"
#include "engine/media/ExifOrientation.h"
#include "engine/media/ImageData.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::ImageData;

// A JPEG with an EXIF block carrying `orientation`, in either byte order.
std::vector<uint8_t> WithExif(std::vector<uint8_t> jpeg, int orientation, bool little)
{
    // Writes a 16-bit number in the byte order under test. Only the TIFF part follows that order.
    auto u16 = [little](unsigned v) {
        return little ? std::vector<uint8_t>{uint8_t(v), uint8_t(v >> 8)}
                      : std::vector<uint8_t>{uint8_t(v >> 8), uint8_t(v)};
    };
    // "II" announces little-endian numbers and "MM" big-endian ones.
    std::vector<uint8_t> tiff = {uint8_t(little ? 'I' : 'M'), uint8_t(little ? 'I' : 'M')};
    auto add = [&tiff](const std::vector<uint8_t>& part) { tiff.insert(tiff.end(), part.begin(), part.end()); };
    add(u16(42));
    // Where the first directory starts, counted from the TIFF mark: right after this 8-byte
    // header.
    add(little ? std::vector<uint8_t>{8, 0, 0, 0} : std::vector<uint8_t>{0, 0, 0, 8});
    // A directory with a single entry: the orientation tag, of type 3 (a 16-bit number), one
    // value.
    add(u16(1));
    add(u16(0x0112));
    add(u16(3));
    add(little ? std::vector<uint8_t>{1, 0, 0, 0} : std::vector<uint8_t>{0, 0, 0, 1});
    add(u16(static_cast<unsigned>(orientation)));
    // The value field is four bytes wide and the orientation fills the first two, so two more pad
    // it out. The four zeros after them say that no further directory follows.
    add({0, 0});
    add({0, 0, 0, 0});
    std::vector<uint8_t> segment = {0xFF, 0xE1};
    // The length counts its own two bytes, the six of the "Exif" mark and the TIFF block, but not
    // the two marker bytes: 2 + 6 + 26 = 34. It is written high byte first whatever the TIFF
    // order.
    const size_t length = 2 + 6 + tiff.size();
    segment.push_back(uint8_t(length >> 8));
    segment.push_back(uint8_t(length));
    // The size is given because the text ends in two zero bytes, which would otherwise cut the
    // string short.
    for (char c : std::string("Exif\0\0", 6))
        segment.push_back(uint8_t(c));
    segment.insert(segment.end(), tiff.begin(), tiff.end());
    // The segment goes right behind the two-byte start marker, so `jpeg` must hold at least those
    // two bytes.
    jpeg.insert(jpeg.begin() + 2, segment.begin(), segment.end());
    return jpeg;
}

// Left half red, right half blue.
ImageData Halves(int w, int h)
{
    ImageData image(w, h, ImageData::Pixel{0, 0, 255, 255});
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w / 2; ++x)
            image.SetPixel(x, y, {255, 0, 0, 255});
    return image;
}

// Loose limits instead of exact colours, since JPEG does not give back the exact values it was
// handed.
bool Red(ImageData::Pixel p) { return p.r > 200 && p.b < 60; }
bool Blue(ImageData::Pixel p) { return p.b > 200 && p.r < 60; }

} // namespace

TEST(PhotoTheme, TheCamerasTurnIsReadInBothByteOrdersAndAppliedToThePicture)
{
    const std::vector<uint8_t> plain = Halves(40, 20).EncodeJpeg(95);
    EXPECT_EQ(engine::ExifOrientation(plain), 1);
    // Where the red half ends up for each turn: the upright picture's side.
    struct Case {
        int orientation;
        int w, h;
        int redX, redY, blueX, blueY;
    };
    // Orientations 5 to 8 swap the sides, so 40 x 20 becomes 20 x 40. For 6 the stored left edge
    // becomes the top, which puts red at (10, 5). For 8 it becomes the bottom, at (10, 35). The
    // points lie well away from the edge between the colours, where JPEG blurs them.
    const Case cases[] = {{1, 40, 20, 5, 10, 35, 10}, {2, 40, 20, 35, 10, 5, 10}, {3, 40, 20, 35, 10, 5, 10},
                          {4, 40, 20, 5, 10, 35, 10}, {5, 20, 40, 10, 5, 10, 35}, {6, 20, 40, 10, 5, 10, 35},
                          {7, 20, 40, 10, 35, 10, 5}, {8, 20, 40, 10, 35, 10, 5}};
    for (const Case& c : cases)
        for (bool little : {true, false}) {
            SCOPED_TRACE(std::to_string(c.orientation) + (little ? " II" : " MM"));
            std::vector<uint8_t> bytes = WithExif(plain, c.orientation, little);
            EXPECT_EQ(engine::ExifOrientation(bytes), c.orientation);
            PhotoTheme::Refusal refusal;
            // The size asked for is the upright picture's own, so the colours can be looked up at
            // known places.
            ImageData upright = PhotoTheme::Cover(bytes, c.w, c.h, refusal);
            ASSERT_EQ(refusal, PhotoTheme::Refusal::None);
            ASSERT_EQ(upright.Width(), c.w);
            ASSERT_EQ(upright.Height(), c.h);
            EXPECT_TRUE(Red(upright.GetPixel(c.redX, c.redY)));
            EXPECT_TRUE(Blue(upright.GetPixel(c.blueX, c.blueY)));
        }
}

TEST(PhotoTheme, DamagedExifBlocksReadAsUpright)
{
    const std::vector<uint8_t> good = WithExif(Halves(16, 16).EncodeJpeg(90), 6, false);
    struct Case {
        const char* what;
        // Offsets count from the start of the file, with the TIFF block at 12. Written high byte
        // first, the type's low byte is at 25 and the orientation's at 31. 0xFF at 4 makes the
        // length 0xFF22, or 65314 bytes, and 0xF0 at 19 points 240 bytes into a block of 26.
        size_t at;
        uint8_t value;
    };
    // Offsets into the EXIF block: its length, the TIFF mark, the first directory's offset, the tag's type, its value.
    const Case cases[] = {{"segment longer than the file", 4, 0xFF},
                          {"not a TIFF mark", 12, 'X'},
                          {"directory outside the block", 19, 0xF0},
                          {"tag not a short", 25, 4},
                          {"value out of range", 31, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bytes = good;
        bytes[c.at] = c.value;
        EXPECT_EQ(engine::ExifOrientation(bytes), 1);
    }
    // Twenty bytes end just after the directory's offset, so the directory it points to is gone.
    EXPECT_EQ(engine::ExifOrientation(std::vector<uint8_t>(good.begin(), good.begin() + 20)), 1) << "cut short";
    // The untouched file still reads 6, so each 1 above comes from the damage and not from the way
    // the block was built.
    EXPECT_EQ(engine::ExifOrientation(good), 6);
}

TEST(PhotoTheme, ALargePhotoBecomesABackOfItsCentreAndABackgroundWithItsThirdSizeCopy)
{
    // A wide photo whose centre column is green: only the centre shows on a tall back.
    ImageData photo(1200, 800, ImageData::Pixel{255, 0, 0, 255});
    // The green band is 200 columns wide around the middle column, 600, and leaves red on both
    // sides of it.
    for (int y = 0; y < 800; ++y)
        for (int x = 500; x < 700; ++x)
            photo.SetPixel(x, y, {0, 200, 0, 255});
    const std::vector<uint8_t> jpeg = photo.EncodeJpeg(92);

    PhotoTheme::Result back = PhotoTheme::MakeCardBack(jpeg);
    ASSERT_TRUE(back.Ok());
    auto card = ImageData::Decode(back.file);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->Width(), PhotoTheme::kBackW);
    EXPECT_EQ(card->Height(), PhotoTheme::kBackH);
    // Going outward from the middle, one row shows the green band, then the red beside it, then
    // the rim.
    EXPECT_GT(card->GetPixel(75, 105).g, 150) << "the photo's centre in the middle";
    EXPECT_GT(card->GetPixel(25, 105).r, 200) << "its sides beside";
    EXPECT_EQ(card->GetPixel(4, 105), (ImageData::Pixel{255, 255, 255, 255})) << "a white rim";
    EXPECT_EQ(card->GetPixel(0, 0).a, 0) << "round corners";

    PhotoTheme::Result table = PhotoTheme::MakeBackground(jpeg);
    ASSERT_TRUE(table.Ok());
    // The thumbnail's sides are a third of the full ones by integer division, so any remainder is
    // dropped.
    auto full = ImageData::Decode(table.file), small = ImageData::Decode(table.thumbnail);
    ASSERT_TRUE(full && small);
    EXPECT_EQ(full->Width(), PhotoTheme::kTableW);
    EXPECT_EQ(full->Height(), PhotoTheme::kTableH);
    EXPECT_EQ(small->Width(), PhotoTheme::kTableW / 3);
    EXPECT_EQ(small->Height(), PhotoTheme::kTableH / 3);
    EXPECT_GT(full->GetPixel(540, 960).g, 150);
}

TEST(PhotoTheme, BadFilesAreRefusedAndAPictureWithAlphaIsLaidOnWhite)
{
    std::vector<uint8_t> png = ImageData(8, 8, ImageData::Pixel{0, 0, 0, 255}).EncodePng();
    // Overwrites the width and height in the PNG header, four bytes each from 16 and 20, high byte
    // first: 20000 becomes 00 00 4E 20. The pixel data still belongs to an 8 x 8 picture and the
    // checksum is left as it was, so the size has to be judged from the header before the rest is
    // decoded.
    auto declaring = [&png](uint32_t w, uint32_t h) {
        std::vector<uint8_t> bytes = png;
        for (int i = 0; i < 4; ++i) {
            bytes[16 + i] = uint8_t(w >> (24 - 8 * i));
            bytes[20 + i] = uint8_t(h >> (24 - 8 * i));
        }
        return bytes;
    };
    std::vector<uint8_t> jpeg = Halves(64, 64).EncodeJpeg(90);
    const std::string text = "this is a text file named photo.jpg\n";
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        PhotoTheme::Refusal refusal;
    };
    // The largest sides multiply to 1 when the product wraps at 32 bits, so a limit on such a
    // product would let them through. Zero sides count as no picture rather than as too large.
    const Case cases[] = {
        {"empty", {}, PhotoTheme::Refusal::NotAPicture},
        {"text", std::vector<uint8_t>(text.begin(), text.end()), PhotoTheme::Refusal::NotAPicture},
        {"damaged JPEG", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size() / 3)),
         PhotoTheme::Refusal::NotAPicture},
        {"0 x 0", declaring(0, 0), PhotoTheme::Refusal::NotAPicture},
        {"20000 x 20000", declaring(20000, 20000), PhotoTheme::Refusal::TooLarge},
        {"sides whose product overflows", declaring(0xFFFFFFFFu, 0xFFFFFFFFu), PhotoTheme::Refusal::TooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PhotoTheme::MakeCardBack(c.bytes).refusal, c.refusal);
        PhotoTheme::Result table = PhotoTheme::MakeBackground(c.bytes);
        EXPECT_EQ(table.refusal, c.refusal);
        EXPECT_TRUE(table.file.empty());
    }

    // Transparent black: drawn without regard to alpha it would come out black, while laid on
    // white it gives pure white.
    std::vector<uint8_t> clear = ImageData(40, 40, ImageData::Pixel{0, 0, 0, 0}).EncodePng();
    PhotoTheme::Result back = PhotoTheme::MakeCardBack(clear);
    ASSERT_TRUE(back.Ok());
    EXPECT_EQ(ImageData::Decode(back.file)->GetPixel(75, 105), (ImageData::Pixel{255, 255, 255, 255}));
}
