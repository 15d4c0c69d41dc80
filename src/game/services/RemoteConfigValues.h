#pragma once
// Remote settings travel as texts. The document the server hands out and the
// packaged in-app defaults are both one JSON object of name -> string,
// number or boolean; every value is kept as its text and read at the moment
// of use, with a point as the decimal separator whatever the process locale.
//
//   auto values = RemoteConfigValues::ReadDocument(body);   // nullopt: not usable
//   int ahead = RemoteConfigValues::ReadInt((*values)["AdAhead"]);
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct RemoteConfigValues {
    using Map = std::map<std::string, std::string, std::less<>>;

    // Larger documents are refused before they are parsed.
    static constexpr std::size_t kMaxDocumentBytes = std::size_t{1} << 20;

    // Nullopt (with `why` set) when the text is too large, not JSON, not an
    // object, or holds a member that is not a string, number or boolean.
    static std::optional<Map> ReadDocument(std::string_view text, std::string* why = nullptr);

    // 0 unless the whole text (white space around it allowed) is a whole number in range.
    static int32_t ReadInt(std::string_view text);
    // 0 unless the whole text is a decimal number with a point as separator.
    static float ReadFloat(std::string_view text);
    // Split at commas; parts that are not whole numbers are skipped.
    static std::vector<int32_t> ReadIntArray(std::string_view text);
};
