#pragma once
// A localized text of the game's tables, with {0}, {1} filled in.
#include <string>
#include <string_view>
#include <vector>

class GameText {
public:
    static std::string Get(const std::string& file, std::string_view key);
    static std::string Format(const std::string& file, std::string_view key, const std::vector<std::string>& args);
    // Fills "{0}", "{1}", ... of a composite format ("{{" is a brace).
    static std::string Fill(std::string format, const std::vector<std::string>& args);
};
