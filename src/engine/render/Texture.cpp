#include "engine/render/Texture.h"

#include <atomic>

namespace engine {
namespace {

std::atomic<int64_t> gLiveBytes{0};

} // namespace

Texture::Texture(int width, int height, std::vector<uint8_t> rgba, std::string name)
    : width_(width), height_(height), rgba_(std::move(rgba)), name_(std::move(name))
{
    rgba_.resize(static_cast<size_t>(width_) * height_ * 4);
    gLiveBytes += static_cast<int64_t>(rgba_.size());
}

Texture::~Texture() { gLiveBytes -= static_cast<int64_t>(rgba_.size()); }

void Texture::SetPixels(int width, int height, std::vector<uint8_t> rgba)
{
    gLiveBytes -= static_cast<int64_t>(rgba_.size());
    width_ = width;
    height_ = height;
    rgba_ = std::move(rgba);
    rgba_.resize(static_cast<size_t>(width_) * height_ * 4);
    gLiveBytes += static_cast<int64_t>(rgba_.size());
    ++version_;
}

int64_t Texture::LiveBytes() { return gLiveBytes; }

std::shared_ptr<Texture> Texture::White()
{
    static std::shared_ptr<Texture> white =
        std::make_shared<Texture>(1, 1, std::vector<uint8_t>{255, 255, 255, 255}, "white");
    return white;
}

std::shared_ptr<Sprite> Sprite::Whole(std::shared_ptr<Texture> texture, std::string name)
{
    auto sprite = std::make_shared<Sprite>();
    sprite->rect = {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    sprite->texture = std::move(texture);
    sprite->name = std::move(name);
    return sprite;
}

} // namespace engine
