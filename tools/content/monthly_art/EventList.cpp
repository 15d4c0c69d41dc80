/*
 * Reads the event CSV into Event records and counts the positive entries of the totals text. Both
 * readers cut their text with Split and turn bad numbers into a result instead of an exception: an
 * empty list for events, a skipped entry for totals.
 */
#include "EventList.h"

#include <fstream>
#include <sstream>

namespace monthlyart {
namespace {

std::vector<std::string> Split(const std::string& line, char by)
{
    std::vector<std::string> fields;
    std::stringstream in(line);
    // Empty fields in the middle are kept but one after a final separator is not: "a,b," gives two
    // fields.
    for (std::string field; std::getline(in, field, by);)
        fields.push_back(field);
    return fields;
}

} // namespace

std::vector<Event> ReadEvents(const std::filesystem::path& csv)
{
    std::ifstream in(csv);
    std::vector<Event> events;
    std::string line;
    // The first line is a header and is dropped unread.
    if (!std::getline(in, line))
        return {};
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        if (line.empty())
            continue;
        auto fields = Split(line, ',');
        // Seven characters are enough for the year and month: "2031-04-01" gives 2031 and 4. One
        // bad line discards the whole list, including events already read.
        if (fields.size() < 4 || fields[2].size() < 7)
            return {};
        Event e{fields[0], fields[2], fields[3], 0, 0};
        try {
            e.year = std::stoi(e.start.substr(0, 4));
            e.month = std::stoi(e.start.substr(5, 2));
        } catch (...) {
            return {};
        }
        if (e.month < 1 || e.month > 12)
            return {};
        events.push_back(e);
    }
    return events;
}

int PuzzleCount(const std::filesystem::path& totals)
{
    std::ifstream in(totals);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int count = 0;
    for (const std::string& piece : Split(text, ','))
        try {
            // Zero, negative and unreadable pieces add nothing, so "3,0,x,5" counts 2.
            if (std::stoi(piece) > 0)
                ++count;
        } catch (...) {
        }
    return count;
}

} // namespace monthlyart
