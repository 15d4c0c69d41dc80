/*
 * Decodes Base64 text through a lookup table built at compile time. Each letter shifts six bits
 * into a group, four letters give three bytes, and a shorter last group gives one or two. Damaged
 * text yields nullopt for the whole input, not the bytes read so far.
 */
#include "framework/CorvaneSprites/detail/Base64.h"

#include <array>

namespace Corvane::CorvaneSprites::detail {
namespace {

// Both marks are negative, so they cannot be mistaken for a letter's value of 0 to 63.
constexpr int kSkip = -2;
constexpr int kBad = -1;

constexpr std::array<int, 256> MakeTable()
{
    std::array<int, 256> table{};
    for (int& v : table)
        v = kBad;
    constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = i;
    for (char c : {' ', '\t', '\r', '\n'})
        table[static_cast<unsigned char>(c)] = kSkip;
    return table;
}

constexpr std::array<int, 256> kTable = MakeTable();

} // namespace

std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text)
{
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    uint32_t group = 0;
    int count = 0;
    int padding = 0;
    for (char c : text) {
        if (c == '=') {
            ++padding;
            continue;
        }
        // Without the unsigned cast, bytes from 0x80 up could become negative indexes where char
        // is signed.
        int value = kTable[static_cast<unsigned char>(c)];
        if (value == kSkip)
            continue;
        // Data after padding means the text was damaged or glued together.
        if (value == kBad || padding > 0)
            return std::nullopt;
        group = (group << 6) | static_cast<uint32_t>(value);
        if (++count == 4) {
            // "TWFu" has the values 19, 22, 5 and 46, which come out as the bytes 77, 97 and 110.
            out.push_back(static_cast<uint8_t>(group >> 16));
            out.push_back(static_cast<uint8_t>(group >> 8));
            out.push_back(static_cast<uint8_t>(group));
            group = 0;
            count = 0;
        }
    }
    // One leftover letter holds six bits, too few for a byte. Padding may be absent, but if
    // present it must complete the group: "TWE=" passes with 3 + 1, "TWE==" does not.
    if (count == 1 || padding > 2 || (padding > 0 && count + padding != 4))
        return std::nullopt;
    if (count == 2) {
        // Two letters carry 12 bits and three carry 18; the shifts drop the 4 or 2 spare low bits
        // without checking them.
        out.push_back(static_cast<uint8_t>(group >> 4));
    } else if (count == 3) {
        out.push_back(static_cast<uint8_t>(group >> 10));
        out.push_back(static_cast<uint8_t>(group >> 2));
    }
    return out;
}

} // namespace Corvane::CorvaneSprites::detail
