#pragma once
// The card face package: one JSON object whose members are Base64 texts of
// whole files — "thumbnail.png", "config.json" (the layout),
// "collection.json" (the frame table) and "collection.png" (the sheet).
#include "FaceSet.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace cardart {

std::string Base64Encode(const std::vector<uint8_t>& bytes);
std::optional<std::vector<uint8_t>> Base64Decode(const std::string& text);

std::vector<uint8_t> EncodePng(cairo_surface_t* surface);
Surface DecodePng(const std::vector<uint8_t>& bytes);
bool WritePng(cairo_surface_t* surface, const std::filesystem::path& path);
bool WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

std::string FrameTableJson(const FaceSet& faces);
std::string LayoutJson(const Layout& layout);

bool WritePackage(const std::filesystem::path& path, const FaceSet& faces, cairo_surface_t* thumbnail);
// Reads a package back as the game would see it; nullopt (with a message on
// stderr) when any part is missing or damaged.
std::optional<FaceSet> ReadPackage(const std::filesystem::path& path);

} // namespace cardart
