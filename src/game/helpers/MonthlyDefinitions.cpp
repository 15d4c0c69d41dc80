/*
 * Turns the text of the event's data files into typed values: puzzle totals, piece styles, the
 * event list with its dates, and the event texts. Lines and Fields cut the text, ParseInt and
 * ParseEventDate read single values, and the parsers for whole files build on these. A bad entry
 * is left out and counted, with one warning at the end, so it does not cost the entries around it.
 * No state is kept between calls.
 */
#include "game/helpers/MonthlyDefinitions.h"

#include "engine/core/Log.h"
#include "framework/Localization/LocalizationHelper.h"

#include <charconv>
#include <chrono>
#include <nlohmann/json.hpp>

namespace {

constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;

std::string_view TrimRight(std::string_view s)
{
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n' ||
                          s.back() == '\f' || s.back() == '\v'))
        s.remove_suffix(1);
    return s;
}

std::string_view Trim(std::string_view s)
{
    s = TrimRight(s);
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    return s;
}

// Exactly `count` decimal digits from `at`.
std::optional<int> Digits(std::string_view s, size_t at, size_t count)
{
    if (at + count > s.size())
        return std::nullopt;
    int value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (s[i] < '0' || s[i] > '9')
            return std::nullopt;
        value = value * 10 + (s[i] - '0');
    }
    return value;
}

} // namespace

// Takes LF, CR and CR LF as line ends and strips white space from the right of each line. A
// leading byte order mark is dropped, or it would stick to the first field.
std::vector<std::string> MonthlyDefinitions::Lines(std::string_view text)
{
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    std::vector<std::string> lines;
    size_t start = 0;
    // The extra step at i == text.size() closes a last line that has no line end.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\n' && text[i] != '\r')
            continue;
        lines.emplace_back(TrimRight(text.substr(start, i - start)));
        if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // Text that ends in a line end leaves one empty piece, which is no line. Only that one goes,
    // so empty lines further up stay in the list, and empty text gives no lines.
    if (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

// A plain split with no quoting, so a field cannot hold a comma. There is at least one field:
// "a,,b" gives three, and empty text gives one empty field.
std::vector<std::string> MonthlyDefinitions::Fields(std::string_view line)
{
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t comma; (comma = line.find(',', start)) != std::string_view::npos; start = comma + 1)
        fields.emplace_back(line.substr(start, comma - start));
    fields.emplace_back(line.substr(start));
    return fields;
}

std::optional<int> MonthlyDefinitions::ParseInt(std::string_view piece)
{
    piece = Trim(piece);
    // from_chars takes a minus but no plus. It must also use up the whole piece, so " +12 " gives
    // 12, while "12a" or a number too big for int gives nothing.
    if (!piece.empty() && piece.front() == '+')
        piece.remove_prefix(1);
    int value = 0;
    auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    if (piece.empty() || error != std::errc{} || end != piece.data() + piece.size())
        return std::nullopt;
    return value;
}

bool MonthlyDefinitions::IsUtf8(std::string_view text)
{
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many bytes follow; 4 marks one that cannot start a character. C0
        // and C1 are refused as overlong, leads above F4 as beyond Unicode's range, and a zero
        // byte as well.
        size_t extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : 4;
        if (extra == 4 || (extra == 1 && c < 0xC2) || (extra == 3 && c > 0xF4) || c == 0)
            return false;
        for (size_t k = 1; k <= extra; ++k)
            if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += extra + 1;
    }
    return true;
}

// Zero and negative numbers are left out silently, while other junk is counted: "16,x,0,25" gives
// 16 and 25, with one piece reported.
std::vector<int> MonthlyDefinitions::ParsePuzzleTotals(std::string_view text)
{
    std::vector<int> totals;
    int junk = 0;
    for (const std::string& piece : Fields(TrimRight(text))) {
        if (auto value = ParseInt(piece)) {
            if (*value > 0)
                totals.push_back(*value);
        } else {
            ++junk;
        }
    }
    if (junk > 0)
        engine::LogWarning("[Monthly] puzzle_totals.txt: ", junk, " piece(s) that are not integers left out");
    return totals;
}

std::optional<MonthlyDefinitions::Styles> MonthlyDefinitions::ParsePuzzleStyles(std::string_view text)
{
    auto root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        engine::LogWarning("[Monthly] puzzle_styles.json is not a JSON object");
        return std::nullopt;
    }
    Styles styles;
    int dropped = 0;
    for (const auto& [name, value] : root.items()) {
        auto side = ParseInt(name);
        if (!side || *side <= 0 || *side > 64 || !value.is_string()) {
            ++dropped;
            continue;
        }
        std::vector<int> codes;
        bool sound = true;
        for (const std::string& piece : Fields(value.get<std::string>())) {
            auto code = ParseInt(piece);
            if (!code) {
                sound = false;
                break;
            }
            codes.push_back(*code);
        }
        // A side of 3 needs exactly nine codes. Their values are not checked for range here.
        if (!sound || codes.size() != static_cast<size_t>(*side) * static_cast<size_t>(*side)) {
            ++dropped;
            continue;
        }
        // Names such as "4" and "+4" read as the same side; the one met later replaces the
        // earlier.
        styles[*side] = std::move(codes);
    }
    if (dropped > 0)
        engine::LogWarning("[Monthly] puzzle_styles.json: ", dropped,
                           " member(s) left out (not a side, codes not integers, or not side x side of them)");
    return styles;
}

// Gives ticks of 100 ns since 1 January of year 1, in the device's local time, from a date with an
// optional time, seconds, fraction and zone. utcOffsetTicks is local time minus universal time.
std::optional<int64_t> MonthlyDefinitions::ParseEventDate(std::string_view text, int64_t utcOffsetTicks)
{
    using namespace std::chrono;
    text = Trim(text);
    auto y = Digits(text, 0, 4), m = Digits(text, 5, 2), d = Digits(text, 8, 2);
    // Two digits at position 8 mean at least ten characters, so text[4], text[7] and the
    // substr(10) below are in range.
    if (!y || !m || !d || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    const year_month_day date{year{*y}, month{static_cast<unsigned>(*m)}, day{static_cast<unsigned>(*d)}};
    if (!date.ok())
        return std::nullopt;
    int64_t ticks = (sys_days{date} - sys_days{year{1} / January / 1}).count() * kTicksPerDay;
    std::string_view rest = text.substr(10);
    // A bare date is midnight; the zone rule below still applies.
    int64_t offset = utcOffsetTicks;
    if (!rest.empty()) {
        if (rest[0] != 'T' && rest[0] != 't' && rest[0] != ' ')
            return std::nullopt;
        auto hh = Digits(rest, 1, 2), mm = Digits(rest, 4, 2);
        if (!hh || !mm || rest[3] != ':' || *hh > 23 || *mm > 59)
            return std::nullopt;
        int64_t time = *hh * 60 * kTicksPerMinute + *mm * kTicksPerMinute;
        size_t at = 6;
        if (at < rest.size() && rest[at] == ':') {
            auto ss = Digits(rest, at + 1, 2);
            if (!ss || *ss > 59)
                return std::nullopt;
            time += *ss * kTicksPerSecond;
            at += 3;
            if (at < rest.size() && (rest[at] == '.' || rest[at] == ',')) {
                ++at;
                // The first digit is worth 1,000,000 ticks, so .25 adds 2,000,000 + 500,000. After
                // seven digits scale is 0 and further ones are read without effect.
                int64_t scale = kTicksPerSecond / 10;
                size_t first = at;
                for (; at < rest.size() && rest[at] >= '0' && rest[at] <= '9'; ++at, scale /= 10)
                    time += (rest[at] - '0') * scale;
                if (at == first)
                    return std::nullopt;
            }
        }
        ticks += time;
        std::string_view zone = rest.substr(at);
        if (zone == "Z" || zone == "z") {
            offset = utcOffsetTicks;
        } else if (!zone.empty()) {
            if (zone[0] != '+' && zone[0] != '-')
                return std::nullopt;
            auto zh = Digits(zone, 1, 2);
            // The length decides the form: +03:00, +0300 or +03. Another length leaves zm empty,
            // and the date is refused.
            std::optional<int> zm;
            if (zone.size() == 6 && zone[3] == ':')
                zm = Digits(zone, 4, 2);
            else if (zone.size() == 5)
                zm = Digits(zone, 3, 2);
            else if (zone.size() == 3)
                zm = 0;
            if (!zh || !zm || *zh > 14 || *zm > 59)
                return std::nullopt;
            // 12:00+03:00 on a device one hour ahead of universal time gives an offset of 1 - 3
            // hours, so 10:00.
            const int64_t written = (*zh * 60 + *zm) * kTicksPerMinute * (zone[0] == '-' ? -1 : 1);
            // To universal time, then to the device's local time.
            offset = utcOffsetTicks - written;
        }
    }
    return ticks + offset;
}

std::vector<MonthlyActivityConfig> MonthlyDefinitions::ParseEventList(std::string_view text, int64_t utcOffsetTicks)
{
    std::vector<MonthlyActivityConfig> events;
    std::vector<std::string> lines = Lines(text);
    int dropped = 0;
    for (size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].empty())
            continue;
        std::vector<std::string> fields = Fields(lines[i]);
        if (fields.size() < 4) {
            ++dropped;
            continue;
        }
        auto start = ParseEventDate(fields[2], utcOffsetTicks);
        auto limit = ParseEventDate(fields[3], utcOffsetTicks);
        const std::string identifier(Trim(fields[0]));
        // The identifier names folders and a file of the data folder.
        const bool nameSound = !identifier.empty() && identifier.find_first_of("/\\") == std::string::npos &&
                               identifier != "." && identifier != ".." && IsUtf8(identifier);
        if (!start || !limit || *limit < *start || !nameSound) {
            ++dropped;
            continue;
        }
        events.push_back({identifier, *start, *limit, std::string(Trim(fields[1]))});
    }
    if (dropped > 0)
        engine::LogWarning("[Monthly] event list: ", dropped,
                           " line(s) left out (fewer than 4 fields, a bad identifier, dates that do not parse, or "
                           "an end before the start)");
    return events;
}

void MonthlyDefinitions::ParseEventTexts(std::string_view text, Corvane::LocalizationHelper& table)
{
    // Emptied first, so text without lines leaves no old entries behind.
    table = Corvane::LocalizationHelper{};
    std::vector<std::string> lines = Lines(text);
    if (lines.empty())
        return;
    // The header's first field stands over the keys, so it is taken off and languages[l] then
    // matches fields[l + 1].
    std::vector<std::string> languages = Fields(lines[0]);
    languages.erase(languages.begin());
    for (auto& language : languages)
        language = std::string(Trim(language));
    int dropped = 0;
    for (size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].empty())
            continue;
        std::vector<std::string> fields = Fields(lines[i]);
        // The upper bound also keeps languages[l] in range below. Fewer texts than languages will
        // do: under the header "key,en,de", the line "title,Hello" gets a text for en only.
        if (fields.size() < 2 || fields.size() > languages.size() + 1 || !IsUtf8(lines[i])) {
            ++dropped;
            continue;
        }
        Corvane::LocalizationHelper::Texts texts;
        for (size_t l = 0; l + 1 < fields.size(); ++l)
            texts[languages[l]] = fields[l + 1];
        table.AppendLanguage(fields[0], std::move(texts));
    }
    if (dropped > 0)
        engine::LogWarning("[Monthly] event texts: ", dropped,
                           " line(s) left out (no text, more texts than languages, or not UTF-8)");
}
