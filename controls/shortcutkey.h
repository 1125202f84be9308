// Whether a key press types anything: a shortcut (a printable key with Alt or Meta held) types
// nothing, and neither does an editing key, whose text under X11 is a control character (Delete
// "\x7f", Backspace "\b", Tab "\t", Return "\r", Escape "\x1b"). Ctrl with Alt is AltGr on some
// keyboards, which types characters, so it is typing; Ctrl alone types nothing into a line edit
// already, and keeps its editing keys (Ctrl+V).
#pragma once

#include <QKeyEvent>
#include <algorithm>

namespace duebell {

inline bool IsShortcutKey(const QKeyEvent& event) {
    const QString typed = event.text();
    if (typed.isEmpty() || !typed[0].isPrint())
        return false;
    const Qt::KeyboardModifiers held = event.modifiers();
    return (held & (Qt::AltModifier | Qt::MetaModifier)) != 0 && (held & Qt::ControlModifier) == 0;
}

// Whether a key's text is typed characters, rather than nothing or only control characters.
inline bool IsTypedText(const QString& text) {
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.category() != QChar::Other_Control; });
}

} // namespace duebell
