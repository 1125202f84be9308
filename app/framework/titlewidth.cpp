#include "app/framework/titlewidth.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QLayout>
#include <QWidget>
#include <algorithm>

namespace duebell {

namespace {

// The bar's icon, its three buttons and its margins, in lines of the title's font: a button is
// about as wide as the bar is high, a line and a half.
constexpr int TitleBarRoomInLines = 6;

} // namespace

int TitleBarWidth(const QWidget& window) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(window.windowTitle()) +
           TitleBarRoomInLines * metrics.lineSpacing();
}

void WidenForTitle(QWidget& window) {
    if (QLayout* layout = window.layout())
        layout->activate(); // its minimum first, so that a wider one is kept
    const int needed = TitleBarWidth(window);
    if (window.minimumWidth() < needed)
        window.setMinimumWidth(needed);
    if (window.width() < needed)
        window.resize(needed, window.height());
}

} // namespace duebell
