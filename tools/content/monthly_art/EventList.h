#pragma once
// The event list as the art needs it: identifier, start and limit dates as
// written (zone-less ISO 8601, so they sort as text), and the month painted.
#include <filesystem>
#include <string>
#include <vector>

namespace monthlyart {

struct Event {
    std::string identifier, start, limit;
    int year = 0, month = 0;
};

// Empty when the file cannot be read or a line is not an event.
std::vector<Event> ReadEvents(const std::filesystem::path& csv);
// Side lengths above 0 in "puzzle_totals.txt": one picture per entry.
int PuzzleCount(const std::filesystem::path& totals);

} // namespace monthlyart
