#pragma once
// Writes a zip archive that depends only on its entries: they go in the
// order given, with one fixed time stamp and fixed attributes, so the same
// content gives the same bytes on every build.
//
//   ZipWriter zip;
//   zip.Add("sprites/dk.png", bytes);
//   std::string error;
//   if (!zip.Write("out.zip", error)) ...
#include <cstdint>
#include <string>
#include <vector>

class ZipWriter {
public:
    void Add(std::string name, std::vector<uint8_t> bytes) { entries_.push_back({std::move(name), std::move(bytes)}); }
    bool Write(const std::string& file, std::string& error) const;

private:
    struct Entry {
        std::string name;
        std::vector<uint8_t> bytes;
    };
    std::vector<Entry> entries_;
};
