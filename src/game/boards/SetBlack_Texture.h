#pragma once
// Draws a card's back: hides the face slots and shows `back` (the card back
// in use) in the base slot. Backs narrower than 120 pixels are drawn one and
// a half times larger. Without a back, the built-in one is drawn (one log line).
#include "game/boards/SetFace_Texture.h"

#include "engine/render/Texture.h"

#include <memory>

void SetBlack_Texture(const PokerFaceImages& images, const std::shared_ptr<engine::Sprite>& back);
