// Typed texts (names, addresses, descriptions) printed whole inside the place the form gives
// them: on one line in the canvas font when they fit; otherwise broken between words onto the
// lines the place holds, in smaller whole points down to the smallest still legible; then a
// word wider than the place broken between its letters; and only when that is not enough
// either, smaller still. No part of a text is cut or passes the place's right or bottom edge,
// so it never prints over what stands beside or below it.
#pragma once

#include <string>
#include <vector>

namespace duebell {

class TPqCanvas;

// One text of a column of texts: its left edge and width, and the caption that names it, in
// bold at `captionX` on the text's first line and in the text's size, so that the two read as
// one line whatever size the column takes (no caption: nothing drawn).
struct TFittedField {
    double x = 0;
    double width = 0;
    std::string text;
    std::string caption;
    double captionX = 0;
};

// Where each next text of a column stands, where there is room for it: `pitch` below the top
// of the one before, or right under it when that one took more lines (FromTop); or `pitch`
// below the top of the last line of the one before (FromLastLine), so that the lines of a long
// text stay together and the next text stands apart from them as from a short one.
enum class TFittedPitch { FromTop, FromLastLine };

// The place: its top-left corner (x, y), width and height, in the canvas's default
// measurement from its current base. The canvas font is as it was on return.
void FittedTextOut(TPqCanvas& canvas, double x, double y, double width, double height,
                   const std::string& text);

// The texts one under the other, each from a line of its own, all in one font size with their
// captions, between `top` and `top + height`. Where there is room the first stands `lead`
// below the top and each next as `spacing` says; where there is not, those gaps close up.
void FittedFieldsOut(TPqCanvas& canvas, double top, double height, double lead, double pitch,
                     TFittedPitch spacing, const std::vector<TFittedField>& fields);

} // namespace duebell
