#pragma once

#include <string_view>

struct SDL_Renderer;

namespace desktop {

// A tiny built-in font (3x5 cells, capitals, digits and a few marks) for
// labels the desktop draws itself; other characters show as '?'.
inline constexpr int kGlyphWidth = 3;
inline constexpr int kGlyphHeight = 5;

// Draws in the renderer's current colour; each font pixel is `scale`
// device pixels. (x, y) is the top-left corner.
void drawText(SDL_Renderer* renderer, int x, int y, std::string_view text, int scale);
int textWidth(std::string_view text, int scale);

}  // namespace desktop
