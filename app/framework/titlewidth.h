// A window manager writes a dialog's title in a bar as wide as the dialog, beside the bar's icon
// and buttons, and cuts a title that does not fit short ("Notice Per...nfiguration"). A dialog
// is made wide enough for its whole title before it shows.
#pragma once

class QWidget;

namespace duebell {

// The width a window needs for its whole title in a title bar: the title in the bar's font
// (bold, as most window managers write it) and room for the bar's icon and three buttons.
int TitleBarWidth(const QWidget& window);

// Makes the window at least that wide, from now on: a wider window, or one whose layout asks
// for more, is left as it is.
void WidenForTitle(QWidget& window);

} // namespace duebell
