#pragma once
// Pictures in memory (RGBA8, row 0 at the top) and sprites cut from them.
// A renderer uploads a texture the first time it draws it and again after
// every change (Version).
//
//   auto texture = std::make_shared<Texture>(w, h, std::move(rgba), "cards");
//   Sprite ace{texture, {0, 0, 150, 210}};          // pixels from the top-left
#include "engine/core/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture {
public:
    Texture(int width, int height, std::vector<uint8_t> rgba, std::string name = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::string& Name() const { return name_; }
    const std::vector<uint8_t>& Pixels() const { return rgba_; }
    // Replaces the pixels; the next draw uploads them.
    void SetPixels(int width, int height, std::vector<uint8_t> rgba);
    uint64_t Version() const { return version_; }

    // The renderer's copy, managed by the renderer alone.
    struct BackendData {
        virtual ~BackendData() = default;
        uint64_t version = 0;
    };
    mutable std::unique_ptr<BackendData> backend;

    // A 1x1 white texture, for flat colours.
    static std::shared_ptr<Texture> White();
    // Bytes of pixels held by all textures alive (the memory figures).
    static int64_t LiveBytes();

private:
    int width_;
    int height_;
    std::vector<uint8_t> rgba_;
    std::string name_;
    uint64_t version_ = 1;
};

struct Sprite {
    std::shared_ptr<Texture> texture;
    Rect rect; // in the texture's pixels, y from the top
    Vec2 pivot{0.5f, 0.5f};
    // Nine-slice borders in pixels: left, bottom, right, top.
    float border[4] = {0, 0, 0, 0};
    std::string name;

    bool HasBorder() const { return border[0] > 0 || border[1] > 0 || border[2] > 0 || border[3] > 0; }
    Vec2 Size() const { return rect.Size(); }
    // A sprite covering the whole texture.
    static std::shared_ptr<Sprite> Whole(std::shared_ptr<Texture> texture, std::string name = {});
};

} // namespace engine
