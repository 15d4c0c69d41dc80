/*
 * Packs the deals back to back in one byte vector, so entry i starts at byte i * 52 and a deal of
 * the wrong length still takes a full blank entry.
 */
#include "game/helpers/DealTable.h"

void DealTable::Append(const std::vector<int>& deal)
{
    std::size_t at = bytes_.size();
    bytes_.resize(at + kEntryBytes, kBlank);
    if (deal.size() != kEntryBytes)
        return;
    for (std::size_t i = 0; i < kEntryBytes; ++i)
        bytes_[at + i] = static_cast<uint8_t>(deal[i]);
}

std::optional<std::vector<int>> DealTable::At(std::size_t index) const
{
    const uint8_t* entry = bytes_.data() + index * kEntryBytes;
    // Append fills a blank entry with 0xFF throughout, so the first byte alone tells it apart.
    if (entry[0] == kBlank)
        return std::nullopt;
    return std::vector<int>(entry, entry + kEntryBytes);
}

void DealTable::Erase(std::size_t index)
{
    auto first = bytes_.begin() + static_cast<std::ptrdiff_t>(index * kEntryBytes);
    bytes_.erase(first, first + static_cast<std::ptrdiff_t>(kEntryBytes));
}

void DealTable::Clear()
{
    bytes_.clear();
    bytes_.shrink_to_fit();
}
