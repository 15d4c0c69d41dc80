/*
 * Builds an archive in memory from the added entries, in the order they were added. Bytes makes
 * one pass that writes each entry's header and data to the output and its directory record to a
 * second string, then appends that directory and the end record. Save writes the same bytes to
 * disk.
 */
#pragma once
// Writes small zip archives for tests, stored (not compressed), with any
// entry names at all, and a way to spoil an entry's checksum.
//
//   TestZip zip;
//   zip.Add("sprites/dk.png", "picture");
//   zip.Add("../evil.txt", "x");
//   zip.Save(folder / "common.assetbundle");
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

class TestZip {
public:
    void Add(std::string name, std::string bytes, bool badChecksum = false)
    {
        entries_.push_back({std::move(name), std::move(bytes), badChecksum});
    }

    std::string Bytes() const
    {
        std::string out, central;
        for (const Entry& e : entries_) {
            // XOR with a nonzero mask always gives a wrong sum, and both headers carry the same
            // one.
            uint32_t crc = Crc32(e.bytes) ^ (e.badChecksum ? 0x5a5a5a5au : 0u);
            // Taken before the header is written, since the directory points at the header's
            // start. After a first entry with a 1-byte name and 3 bytes of data, the next offset
            // is 30 + 1 + 3 = 34.
            uint32_t offset = static_cast<uint32_t>(out.size());
            Put(out, 0x04034b50, 4), Put(out, 20, 2), Put(out, 0, 2), Put(out, 0, 2), Put(out, 0, 2),
                Put(out, 0x5c21, 2);
            Put(out, crc, 4), Put(out, e.bytes.size(), 4), Put(out, e.bytes.size(), 4);
            Put(out, e.name.size(), 2), Put(out, 0, 2);
            out += e.name + e.bytes;
            Put(central, 0x02014b50, 4), Put(central, 20, 2), Put(central, 20, 2), Put(central, 0, 2),
                Put(central, 0, 2);
            Put(central, 0, 2), Put(central, 0x5c21, 2), Put(central, crc, 4), Put(central, e.bytes.size(), 4);
            Put(central, e.bytes.size(), 4), Put(central, e.name.size(), 2), Put(central, 0, 2), Put(central, 0, 2);
            Put(central, 0, 2), Put(central, 0, 2), Put(central, 0, 4), Put(central, offset, 4);
            central += e.name;
        }
        uint32_t centralOffset = static_cast<uint32_t>(out.size());
        out += central;
        // The count has two bytes, so it holds at most 65535 entries.
        Put(out, 0x06054b50, 4), Put(out, 0, 2), Put(out, 0, 2), Put(out, entries_.size(), 2),
            Put(out, entries_.size(), 2);
        Put(out, central.size(), 4), Put(out, centralOffset, 4), Put(out, 0, 2);
        return out;
    }

    void Save(const std::filesystem::path& file) const
    {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << Bytes();
    }

private:
    struct Entry {
        std::string name;
        std::string bytes;
        bool badChecksum;
    };

    // Lowest byte first, as zip requires: 0x04034b50 becomes 50 4b 03 04. Higher bytes beyond
    // count are dropped.
    static void Put(std::string& out, uint64_t value, int count)
    {
        for (int i = 0; i < count; ++i)
            out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    }

    // The usual zip CRC-32, one bit at a time. The subtraction gives all ones when the low bit is
    // set and zero otherwise, which replaces a branch. Empty input gives 0.
    static uint32_t Crc32(const std::string& bytes)
    {
        uint32_t crc = 0xffffffffu;
        for (unsigned char c : bytes) {
            crc ^= c;
            for (int k = 0; k < 8; ++k)
                crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
        return ~crc;
    }

    std::vector<Entry> entries_;
};
