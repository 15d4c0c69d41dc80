#include "engine/assets/FileBytes.h"

#include <fstream>
#include <iterator>

namespace engine {

std::optional<std::vector<uint8_t>> ReadFileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return std::nullopt;
    std::streamoff size = in.tellg();
    if (size < 0) {
        // Not seekable: read to the end, then give back the room grown beyond it.
        in.clear();
        in.seekg(0);
        std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
        bytes.shrink_to_fit();
        return bytes;
    }
    in.seekg(0);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size))
        return std::nullopt;
    return bytes;
}

} // namespace engine
