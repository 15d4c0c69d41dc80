/*
 * Holds the palette of each month. SeasonOf picks one row by month and returns it by value, and C
 * turns each hex literal into the 0 to 1 parts that the painters use. The rows are filled by
 * position, so their order is tied to the members of Season. Besides the colours, a row carries
 * the foliage and snow settings by which painters choose what to draw.
 */
#include "Season.h"

namespace monthlyart {
namespace {

// Splits 0xRRGGBB into three parts over 255: 0x5d8fc9 becomes 93, 143 and 201, or about 0.365,
// 0.561 and 0.788.
constexpr Rgb C(int hex) { return {((hex >> 16) & 255) / 255.0, ((hex >> 8) & 255) / 255.0, (hex & 255) / 255.0}; }

} // namespace

// A month outside 1 to 12 falls to the default row and comes back as December, with `month` set to
// 12, because the whole struct is replaced.
Season SeasonOf(int month)
{
    Season s;
    s.month = month;
    switch (month) {
    case 1:
        // The values follow the members in order: month, skyTop, skyLow, sun, far, mid, near,
        // leaves, flowerA, flowerB, water, wall, cloth, foliage, snow. Two swapped colours still
        // compile and only show in the picture.
        s = {1,           C(0x5d8fc9), C(0xdbe8f3), C(0xfff6dc), C(0x8ea7c4), C(0xc9d8e6),   C(0xf2f6fa), C(0x2f5d4a),
             C(0xc8404a), C(0xf0c75e), C(0x6f94b8), C(0x5a7fa6), C(0xe9eef4), Foliage::Pine, true};
        break;
    case 2:
        s = {2,           C(0x6a6fb0), C(0xf0c4c9), C(0xffe3c4), C(0x8f86a8), C(0xc4c2d8),   C(0xeeeef5), C(0x355a4c),
             C(0xd6455f), C(0xf3a5b5), C(0x7c86b0), C(0x8c4a5c), C(0xf6dde2), Foliage::Pine, true};
        break;
    case 3:
        s = {3,           C(0x6fb3e0), C(0xe4f2f7), C(0xfff8d8),      C(0x8fb3a8),
             C(0x9cc27a), C(0x7fb35c), C(0x6fa84a), C(0xf5e15a),      C(0xf2f2f2),
             C(0x5f9fc7), C(0x9fc9a8), C(0xf7f1d8), Foliage::Blossom, false};
        break;
    case 4:
        s = {4,           C(0x7ab8e8), C(0xeaf4f8), C(0xfff6d0),      C(0x93b0c0),
             C(0x8cc063), C(0x6fae48), C(0x5d9e3c), C(0xe8445a),      C(0xf7d64a),
             C(0x5a9fd0), C(0xe8d3e6), C(0xfbe8ee), Foliage::Blossom, false};
        break;
    case 5:
        s = {5,           C(0x4fa3e3), C(0xdff0fa), C(0xfff4c8), C(0x86a9bf), C(0x7cbc57),    C(0x5aa33b), C(0x4b8f34),
             C(0xb45ad6), C(0xf2f2f2), C(0x4e95cf), C(0xf4e6c0), C(0xe8f3e0), Foliage::Leafy, false};
        break;
    case 6:
        s = {6,           C(0x3b95e0), C(0xcfeaf8), C(0xfff2b0), C(0x7fa3bc), C(0x6db34c),    C(0xe8d39a), C(0x3f8c32),
             C(0xf08a3a), C(0xe94d6a), C(0x2f8fc8), C(0xcde7ee), C(0xf3e2a6), Foliage::Leafy, false};
        break;
    case 7:
        s = {7,           C(0x2f86d8), C(0xbfe3f7), C(0xfff0a0), C(0x6f9ab8), C(0x5fa844),    C(0xebd59a), C(0x3a8530),
             C(0xf5c518), C(0xe8503a), C(0x1f80c0), C(0xf5d7a0), C(0xd8ecf5), Foliage::Leafy, false};
        break;
    case 8:
        s = {8,           C(0x4a86c8), C(0xf6d49a), C(0xffe08a), C(0x9a8fa8), C(0xc9a84a),    C(0xe3bf5a), C(0x58873a),
             C(0xd9572e), C(0xf2c230), C(0x4a7fb0), C(0xf0dfb8), C(0xc8583a), Foliage::Leafy, false};
        break;
    case 9:
        // September keeps Leafy, so the quilt and the vase show flowers, while the fruit bowl,
        // which goes by month, already takes its autumn colours.
        s = {9,           C(0x5a95cc), C(0xf3dcae), C(0xffe7b0), C(0x8d98a6), C(0x9aa653),    C(0x7c8e3c), C(0x7a8f32),
             C(0xc0392b), C(0x7b3f8c), C(0x5585ad), C(0xe9dcc3), C(0x8c3b3b), Foliage::Leafy, false};
        break;
    case 10:
        // Autumn foliage is what turns the quilt's motifs into leaves and fills the vase with leaf
        // sprays.
        s = {10,          C(0x4f7fb8), C(0xf4c48a), C(0xffd48a), C(0x8a7f98), C(0xb4823c),     C(0x8e6a32), C(0xd8742a),
             C(0xe89a2c), C(0xb8321f), C(0x4d74a0), C(0x4a5a48), C(0xe0a050), Foliage::Autumn, false};
        break;
    case 11:
        s = {11,          C(0x6d7f98), C(0xd9c9b8), C(0xf5e0c0), C(0x7f8896), C(0x8c7a58),     C(0x6d5a3e), C(0xb0562a),
             C(0xc8862e), C(0x8a2c24), C(0x6a7d92), C(0x7a5a48), C(0xd8c8a8), Foliage::Autumn, false};
        break;
    default:
        s = {12,          C(0x1c2a5a), C(0x5a6aa8), C(0xfff3c8), C(0x46508a), C(0x8c9ac8),   C(0xdde4f2), C(0x234d3c),
             C(0xd8323a), C(0xf2c14e), C(0x34457a), C(0x7a2632), C(0xf2ecdc), Foliage::Pine, true};
        break;
    }
    return s;
}

} // namespace monthlyart
