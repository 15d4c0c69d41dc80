#pragma once
// Pictures in memory (RGBA8, row 0 at the top) and sprites cut from them.
// A renderer uploads a texture the first time it draws it and again after
// every change (Version).
//
//   auto texture = std::make_shared<Texture>(w, h, std::move(rgba), "cards");
//   Sprite ace{texture, {0, 0, 150, 210}};          // pixels from the top-left
//   texture->SetSource([] { return DecodeAgain(); }); // may drop its pixels once uploaded
//
// A texture with a source keeps one copy of a picture: the renderer lets its
// pixels go once they are uploaded (ReleasePixels), and Pixels() makes them
// again from the source on the rare paths that read them later.
#include "engine/core/Math.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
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
    // The pixels, made again from the source when they were released.
    const std::vector<uint8_t>& Pixels() const;
    // Replaces the pixels (and forgets the source, which no longer makes them); the next draw uploads them.
    void SetPixels(int width, int height, std::vector<uint8_t> rgba);

    // Makes the pixels again: width x height x 4 bytes, or nullopt when it cannot.
    using Source = std::function<std::optional<std::vector<uint8_t>>()>;
    void SetSource(Source source) { source_ = std::move(source); }
    bool HasSource() const { return static_cast<bool>(source_); }
    // Lets the pixels go when a source can make them again; whether they went.
    bool ReleasePixels() const;
    bool HoldsPixels() const { return !released_; }
    // How many times released pixels were made again (tests, the memory figures).
    static int64_t Remade();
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
    mutable std::vector<uint8_t> rgba_;
    mutable bool released_ = false;
    std::string name_;
    uint64_t version_ = 1;
    Source source_;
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
