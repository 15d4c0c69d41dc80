/*
 * Keeps a picture's RGBA bytes and lets them be dropped and rebuilt on demand. ReleasePixels
 * empties the buffer only when a source is set, and the next Pixels call refills it from that
 * source. Each step that fills or empties the buffer adjusts a shared byte count by its size.
 */
#include "engine/render/Texture.h"

#include "engine/core/Log.h"

#include <atomic>

namespace engine {
namespace {

std::atomic<int64_t> gLiveBytes{0};
std::atomic<int64_t> gRemade{0};

} // namespace

Texture::Texture(int width, int height, std::vector<uint8_t> rgba, std::string name)
    : width_(width), height_(height), rgba_(std::move(rgba)), name_(std::move(name))
{
    // Short data is padded with zero bytes and long data cut: a 2x2 picture always holds 16 bytes.
    rgba_.resize(static_cast<size_t>(width_) * height_ * 4);
    gLiveBytes += static_cast<int64_t>(rgba_.size());
}

Texture::~Texture() { gLiveBytes -= static_cast<int64_t>(rgba_.size()); }

void Texture::SetPixels(int width, int height, std::vector<uint8_t> rgba)
{
    // Must come before the buffer is replaced; released pixels count as 0 here.
    gLiveBytes -= static_cast<int64_t>(rgba_.size());
    width_ = width;
    height_ = height;
    rgba_ = std::move(rgba);
    rgba_.resize(static_cast<size_t>(width_) * height_ * 4);
    released_ = false;
    source_ = nullptr;
    gLiveBytes += static_cast<int64_t>(rgba_.size());
    ++version_;
}

bool Texture::ReleasePixels() const
{
    if (released_ || !source_)
        return false;
    gLiveBytes -= static_cast<int64_t>(rgba_.size());
    // Swapping with an empty vector frees the memory, where clear() would keep the capacity.
    std::vector<uint8_t>().swap(rgba_);
    released_ = true;
    return true;
}

const std::vector<uint8_t>& Texture::Pixels() const
{
    if (!released_)
        return rgba_;
    const size_t size = static_cast<size_t>(width_) * height_ * 4;
    std::optional<std::vector<uint8_t>> made = source_ ? source_() : std::nullopt;
    if (!made || made->size() != size) {
        LogWarning("texture ", name_, ": its pixels cannot be made again; it reads as transparent");
        made.emplace(size, uint8_t{0});
    }
    rgba_ = std::move(*made);
    // The version stays as it is, so a rebuild alone does not call for a new upload.
    released_ = false;
    gLiveBytes += static_cast<int64_t>(rgba_.size());
    ++gRemade;
    return rgba_;
}

int64_t Texture::LiveBytes() { return gLiveBytes; }

int64_t Texture::Remade() { return gRemade; }

std::shared_ptr<Texture> Texture::White()
{
    static std::shared_ptr<Texture> white =
        std::make_shared<Texture>(1, 1, std::vector<uint8_t>{255, 255, 255, 255}, "white");
    return white;
}

std::shared_ptr<Sprite> Sprite::Whole(std::shared_ptr<Texture> texture, std::string name)
{
    auto sprite = std::make_shared<Sprite>();
    // Read the size before the move below empties the pointer.
    sprite->rect = {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    sprite->texture = std::move(texture);
    sprite->name = std::move(name);
    return sprite;
}

} // namespace engine
