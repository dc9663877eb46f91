// A small pixel font of this project for the about pictures: 5 columns, 7 rows above the base
// line and 2 below it, drawn proportionally.
#pragma once

// The glyph of a character as 9 rows of 5 characters ('#' set, '.' clear), or null when the
// font has none.
const char* const* PixelGlyph(char c);
