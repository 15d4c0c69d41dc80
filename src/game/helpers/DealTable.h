#pragma once
// One deal table held compactly: each entry is its 52 card indexes, a byte
// each, or a blank entry (which deals a fresh shuffle). A table of ten thousand
// deals takes half a megabyte instead of the several its lines would.
//
//   DealTable table;
//   table.Append("3,17,...");            // a whole deal; a blank line gives a blank entry
//   std::optional<std::vector<int>> deal = table.At(0);   // nullopt for a blank entry
//   table.Erase(0);
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

class DealTable {
public:
    static constexpr std::size_t kEntryBytes = 52;

    // Appends a whole deal (its numbers as parsed) or, for an empty one, a blank entry.
    void Append(const std::vector<int>& deal);
    std::size_t Size() const { return bytes_.size() / kEntryBytes; }
    bool Empty() const { return bytes_.empty(); }
    // The deal of an entry; nullopt for a blank one.
    std::optional<std::vector<int>> At(std::size_t index) const;
    // Removes an entry; the entries behind it move up.
    void Erase(std::size_t index);
    void Clear();
    // Gives back the room a growing table reserved beyond its entries.
    void Trim() { bytes_.shrink_to_fit(); }
    // Bytes held, for the memory figures.
    int64_t Bytes() const { return static_cast<int64_t>(bytes_.capacity()); }

private:
    static constexpr uint8_t kBlank = 0xFF;
    std::vector<uint8_t> bytes_;
};
