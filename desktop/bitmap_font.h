#pragma once

#include <string_view>

struct SDL_Renderer;

namespace desktop {

// A small built-in font (5x7 cells, every printable ASCII character) for
// labels the desktop draws itself, so node names show exactly as scripts
// spell them; other bytes show as '?'.
inline constexpr int kGlyphWidth = 5;
inline constexpr int kGlyphHeight = 7;
// Cells sit this far apart, so letters never touch.
inline constexpr int kGlyphAdvance = kGlyphWidth + 1;

// Draws in the renderer's current colour; each font pixel is `scale`
// device pixels. (x, y) is the top-left corner.
void drawText(SDL_Renderer* renderer, int x, int y, std::string_view text, int scale);
int textWidth(std::string_view text, int scale);

}  // namespace desktop
