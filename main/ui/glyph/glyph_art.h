#pragma once

#include <string>

#include "engine/render/font.h"
#include "main/ui/anim/frame_sprite.h"

namespace quib::glyph_art {

inline constexpr const char* InputFolder = "assets/ui/input/";
inline constexpr const char* CursorFolder = "assets/ui/cursor/";

// "key" or "spacebar": the cap's intro, idle press, glow and outro.
SpriteDataRef make_key_data(const std::string& figure);
// The mouse with its left, middle or right button lit ("L", "M", "R").
SpriteDataRef make_mouse_data(const std::string& skin);
// The pointer's loops per context and its click flash.
SpriteDataRef make_cursor_data();

const eng::FontRef& key_font();

}  // namespace quib::glyph_art
