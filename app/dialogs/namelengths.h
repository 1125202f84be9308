// The longest names and address parts the client and property dialogs take: what the printed
// letters and labels make room for, drawing a long one smaller where it must but never below
// 6 point. A name of "Surname, Given Names" fills two lines of a letter's applicant row, and
// one of the narrowest label's 6-point lines, even in letters as wide as Chinese ones.
#pragma once

#include <initializer_list>
#include <utility>

class QLineEdit;
class QWidget;

namespace duebell {

inline constexpr int SurnameLength = 24;
inline constexpr int GivenNamesLength = 24;
inline constexpr int StreetNoLength = 10;
inline constexpr int StreetNameLength = 40;
inline constexpr int SuburbLength = 40;
inline constexpr int StateLength = 10;
inline constexpr int PostcodeLength = 10;

// Each edit takes no more than its length typed: a character typed into a full edit beeps and
// goes nowhere, so the words typed are the words kept ("Alexandra Catherine Joy Maximiliana"
// in 24 characters is "Alexandra Catherine Joy", never "...JoyM"). A longer text it already
// shows (a record from before the limit, or from an imported book) stays whole, so saving never
// cuts it. A text cut at the length keeps no blank at its end: a longer one pasted loses it at
// once, one typed up to a blank at the limit when the dialog saves (EndTypedLengths).
void LimitTypedLengths(std::initializer_list<std::pair<QLineEdit*, int>> edits);

// The edits of the window that LimitTypedLengths keeps lose the blanks at the end of a text
// typed to fill them. A Save handler calls it before the fields are read.
void EndTypedLengths(const QWidget& window);

} // namespace duebell
