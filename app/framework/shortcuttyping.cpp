#include "app/framework/shortcuttyping.h"

#include "controls/shortcutkey.h"

#include <QAbstractSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace duebell {

namespace {

bool TakesTyping(QObject* watched) {
    return qobject_cast<QLineEdit*>(watched) != nullptr ||
           qobject_cast<QTextEdit*>(watched) != nullptr ||
           qobject_cast<QPlainTextEdit*>(watched) != nullptr ||
           qobject_cast<QAbstractSpinBox*>(watched) != nullptr;
}

} // namespace

// A key press reaches a widget only after every shortcut has been tried, so what is stopped here
// is a shortcut nothing answered to.
bool ShortcutTypingFilter::eventFilter(QObject* watched, QEvent* event) {
    return event->type() == QEvent::KeyPress && TakesTyping(watched) &&
           IsShortcutKey(*static_cast<QKeyEvent*>(event));
}

} // namespace duebell
