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

// One text of a column of texts: its left edge and width, and the least height its row takes
// (a row whose caption stands beside it takes the caption's).
struct TFittedField {
    double x = 0;
    double width = 0;
    std::string text;
    double minHeight = 0;
};

// The place: its top-left corner (x, y), width and height, in the canvas's default
// measurement from its current base. The canvas font is as it was on return.
void FittedTextOut(TPqCanvas& canvas, double x, double y, double width, double height,
                   const std::string& text);

// The texts one under the other, each from a line of its own, all in one font size, between
// `top` and `top + height`. Where there is room the first stands `lead` below the top and each
// next `pitch` below the one before; where there is not, those gaps close up, and a text that
// takes several lines moves the ones below it down. Gives the top of each text's row.
std::vector<double> FittedFieldsOut(TPqCanvas& canvas, double top, double height, double lead,
                                    double pitch, const std::vector<TFittedField>& fields);

} // namespace duebell
