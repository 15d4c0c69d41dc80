#pragma once
// A formatting culture: its name ("de-DE") and what the screens format with
// it (the month names of the daily calendar).
//
//   CultureInfo culture = LocalizationHelper::GetCultureInfo();
//   culture.Name();            // "fr-FR"
//   culture.MonthName(3);      // "Mars"
//   culture.DecimalSeparator(); // ","
//   culture.ShortDate(2024, 3, 20); // "20/03/2024"
//
// The process itself keeps formatting numbers as "en-US"; this culture is
// only for texts that follow the player's language.
#include <string>
#include <string_view>

namespace Corvane {

class CultureInfo {
public:
    // A culture of the known list; any other name gives "en-US".
    explicit CultureInfo(std::string_view name = "en-US");

    const std::string& Name() const { return name_; }
    // The full month name standing alone (a calendar's heading), month 1 to 12;
    // an empty text for any other number.
    std::string MonthName(int month) const;
    // What stands between the whole part and the decimals of a number.
    std::string_view DecimalSeparator() const;
    // The culture's short date: "3/20/2024", "20.03.2024", "2024/03/20", ...
    std::string ShortDate(int year, int month, int day) const;

private:
    std::string name_;
    int index_ = 0;
};

} // namespace Corvane
