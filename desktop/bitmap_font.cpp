/*
 * Draws text as filled squares in the renderer's current colour, one cell for each byte. drawText
 * looks up every byte's glyph, gathers the lit pixels and fills them in one call, while textWidth
 * gives the width of the same layout without drawing. Both use the same step from cell to cell, so
 * they must change together or boxes sized by textWidth no longer fit the text.
 */
#include "desktop/bitmap_font.h"

#include <SDL.h>

#include <array>
#include <cctype>
#include <vector>

namespace desktop {

namespace {

// Rows top to bottom; bit 2 is the left column, bit 0 the right.
using Glyph = std::array<unsigned char, kGlyphHeight>;

// A character's position here is its index in kGlyphs, so both lists must keep the same order; the
// assertion below compares their lengths alone.
constexpr std::string_view kCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-./:? ";
constexpr Glyph kGlyphs[] = {
    {2, 5, 7, 5, 5}, {6, 5, 6, 5, 6}, {3, 4, 4, 4, 3}, {6, 5, 5, 5, 6}, {7, 4, 6, 4, 7}, {7, 4, 6, 4, 4},
    {3, 4, 5, 5, 3}, {5, 5, 7, 5, 5}, {7, 2, 2, 2, 7}, {1, 1, 1, 5, 2}, {5, 5, 6, 5, 5}, {4, 4, 4, 4, 7},
    {5, 7, 7, 5, 5}, {6, 5, 5, 5, 5}, {2, 5, 5, 5, 2}, {6, 5, 6, 4, 4}, {2, 5, 5, 6, 3}, {6, 5, 6, 5, 5},
    {3, 4, 2, 1, 6}, {7, 2, 2, 2, 2}, {5, 5, 5, 5, 7}, {5, 5, 5, 5, 2}, {5, 5, 7, 7, 5}, {5, 5, 2, 5, 5},
    {5, 5, 2, 2, 2}, {7, 1, 2, 4, 7}, {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {6, 1, 2, 4, 7}, {6, 1, 2, 1, 6},
    {5, 5, 7, 1, 1}, {7, 4, 6, 1, 6}, {3, 4, 7, 5, 7}, {7, 1, 2, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 6},
    {0, 0, 0, 0, 7}, {0, 0, 7, 0, 0}, {0, 0, 0, 0, 2}, {1, 1, 2, 4, 4}, {0, 2, 0, 2, 0}, {6, 1, 2, 0, 2},
    {0, 0, 0, 0, 0},
};
static_assert(std::size(kGlyphs) == kCharacters.size());

const Glyph& glyphFor(char c) {
    // The cast to unsigned char is needed because toupper is undefined for negative values. Lower
    // case shares the capitals' glyphs.
    const auto found = kCharacters.find(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    return kGlyphs[found == std::string_view::npos ? kCharacters.find('?') : found];
}

}  // namespace

int textWidth(std::string_view text, int scale) {
    // Each cell carries a gap of one font pixel, and the last gap is taken off: two characters at
    // scale 2 give 2 * 6 * 2 - 2 = 22.
    return text.empty() ? 0 : static_cast<int>(text.size()) * (kGlyphWidth + 1) * scale - scale;
}

void drawText(SDL_Renderer* renderer, int x, int y, std::string_view text, int scale) {
    std::vector<SDL_Rect> pixels;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Glyph& glyph = glyphFor(text[i]);
        const int left = x + static_cast<int>(i) * (kGlyphWidth + 1) * scale;
        for (int row = 0; row < kGlyphHeight; ++row) {
            for (int column = 0; column < kGlyphWidth; ++column) {
                // Column 0 tests bit 2, and each column to the right tests the next lower bit.
                if (glyph[row] & (4 >> column)) {
                    pixels.push_back({left + column * scale, y + row * scale, scale, scale});
                }
            }
        }
    }
    SDL_RenderFillRects(renderer, pixels.data(), static_cast<int>(pixels.size()));
}

}  // namespace desktop
