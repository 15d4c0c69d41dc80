#pragma once
// A whole file's bytes in a buffer of exactly its size (a buffer grown byte by
// byte keeps up to twice that for as long as the bytes are held).
//
//   std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(path);   // nullopt when unreadable
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace engine {

std::optional<std::vector<uint8_t>> ReadFileBytes(const std::filesystem::path& path);

} // namespace engine
