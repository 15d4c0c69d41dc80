#pragma once
// A plain face set and card back drawn in code, so cards stay readable when
// no face package or card back could be read (a first start without content,
// a damaged download). Blocky ranks, flat suit signs, made once on first use.
//
//   auto faces = BuiltInPokerFaces::Faces();   // a PokerThemeConfig with every frame
//   auto back = BuiltInPokerFaces::Back();     // 150 x 210 pixels
#include "engine/render/Texture.h"

#include <memory>

class PokerThemeConfig;

class BuiltInPokerFaces {
public:
    static std::shared_ptr<PokerThemeConfig> Faces();
    static std::shared_ptr<engine::Sprite> Back();
};
