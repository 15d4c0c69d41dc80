/*
 * Formats dates, month names and the decimal separator from fixed tables, without the system's
 * locales. The constructor settles on one row of kCultures and keeps its index and name; MonthName
 * and DecimalSeparator read that row by index, while ShortDate looks its pattern up by name in a
 * second table. A culture added to one table therefore needs an entry in the other.
 */
#include "framework/Localization/CultureInfo.h"

#include <array>

namespace Corvane {
namespace {

struct Culture {
    std::string_view name;
    std::array<std::string_view, 12> months;
    // Rows that leave out the separator, such as "ja-JP", get the point.
    std::string_view decimal = ".";
};

// Short date patterns: d / dd the day, M / MM the month, yyyy the year; anything else as it stands.
struct ShortDatePattern {
    std::string_view culture, pattern;
};
constexpr ShortDatePattern kShortDates[] = {
    {"en-US", "M/d/yyyy"},   {"de-DE", "dd.MM.yyyy"}, {"es-ES", "dd/MM/yyyy"}, {"fr-FR", "dd/MM/yyyy"},
    {"it-IT", "dd/MM/yyyy"}, {"ja-JP", "yyyy/MM/dd"}, {"ru-RU", "dd.MM.yyyy"}, {"tr-TR", "d.MM.yyyy"},
    {"zh-CN", "yyyy/M/d"},   {"zh-TW", "yyyy/M/d"},   {"ko-KR", "yyyy-MM-dd"}, {"pt-BR", "dd/MM/yyyy"},
};

// Pads on the left and never cuts: 3 at width 2 gives "03", 12 at width 1 stays "12".
std::string Padded(int value, size_t width)
{
    std::string text = std::to_string(value);
    if (text.size() < width)
        text.insert(0, width - text.size(), '0');
    return text;
}

// Headings, so every name starts with a capital where the script has them.
constexpr std::array<Culture, 12> kCultures = {{
    {"en-US",
     {"January", "February", "March", "April", "May", "June", "July", "August", "September", "October", "November",
      "December"}},
    {"de-DE",
     {"Januar", "Februar", "März", "April", "Mai", "Juni", "Juli", "August", "September", "Oktober", "November",
      "Dezember"},
     ","},
    {"es-ES",
     {"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio", "Agosto", "Septiembre", "Octubre", "Noviembre",
      "Diciembre"},
     ","},
    {"fr-FR",
     {"Janvier", "Février", "Mars", "Avril", "Mai", "Juin", "Juillet", "Août", "Septembre", "Octobre", "Novembre",
      "Décembre"},
     ","},
    {"it-IT",
     {"Gennaio", "Febbraio", "Marzo", "Aprile", "Maggio", "Giugno", "Luglio", "Agosto", "Settembre", "Ottobre",
      "Novembre", "Dicembre"},
     ","},
    {"ja-JP", {"1月", "2月", "3月", "4月", "5月", "6月", "7月", "8月", "9月", "10月", "11月", "12月"}},
    {"ru-RU",
     {"Январь", "Февраль", "Март", "Апрель", "Май", "Июнь", "Июль", "Август", "Сентябрь", "Октябрь", "Ноябрь",
      "Декабрь"},
     ","},
    {"tr-TR",
     {"Ocak", "Şubat", "Mart", "Nisan", "Mayıs", "Haziran", "Temmuz", "Ağustos", "Eylül", "Ekim", "Kasım", "Aralık"},
     ","},
    {"zh-CN", {"一月", "二月", "三月", "四月", "五月", "六月", "七月", "八月", "九月", "十月", "十一月", "十二月"}},
    {"zh-TW", {"一月", "二月", "三月", "四月", "五月", "六月", "七月", "八月", "九月", "十月", "十一月", "十二月"}},
    {"ko-KR", {"1월", "2월", "3월", "4월", "5월", "6월", "7월", "8월", "9월", "10월", "11월", "12월"}},
    {"pt-BR",
     {"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho", "Julho", "Agosto", "Setembro", "Outubro", "Novembro",
      "Dezembro"},
     ","},
}};

} // namespace

CultureInfo::CultureInfo(std::string_view name)
{
    // An unknown name leaves index_ at 0, so "en-US" has to stay the first row. name_ is taken
    // from the row and not from the argument, which keeps name and index in step.
    for (size_t i = 0; i < kCultures.size(); ++i) {
        if (kCultures[i].name == name) {
            index_ = static_cast<int>(i);
            break;
        }
    }
    name_ = std::string(kCultures[index_].name);
}

std::string CultureInfo::ShortDate(int year, int month, int day) const
{
    // Stands for a culture without a row in kShortDates.
    std::string_view pattern = "M/d/yyyy";
    for (const ShortDatePattern& p : kShortDates)
        if (p.culture == name_)
            pattern = p.pattern;
    std::string text;
    // Each turn takes one run of equal characters, and its length is the width to pad to. For 5
    // March 2024, "d.MM.yyyy" gives "5", ".", "03", ".", "2024".
    for (size_t i = 0; i < pattern.size();) {
        char c = pattern[i];
        size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c)
            ++run;
        if (c == 'd')
            text += Padded(day, run);
        else if (c == 'M')
            text += Padded(month, run);
        else if (c == 'y')
            text += Padded(year, run);
        else
            text.append(run, c);
        i += run;
    }
    return text;
}

// The view points at a literal in the static table, so it outlives this object.
std::string_view CultureInfo::DecimalSeparator() const { return kCultures[index_].decimal; }

std::string CultureInfo::MonthName(int month) const
{
    // Keeps month - 1 within the twelve entries.
    if (month < 1 || month > 12)
        return {};
    return std::string(kCultures[index_].months[month - 1]);
}

} // namespace Corvane
