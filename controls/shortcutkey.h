// Whether a key press is a shortcut rather than typing: a printable key with Alt (or Meta)
// held. Ctrl with Alt is AltGr on some keyboards, which types characters, so it is typing; Ctrl
// alone types nothing into a line edit already, and keeps its editing keys (Ctrl+V).
#pragma once

#include <QKeyEvent>

namespace duebell {

inline bool IsShortcutKey(const QKeyEvent& event) {
    const QString typed = event.text();
    if (typed.isEmpty() || !typed[0].isPrint())
        return false;
    const Qt::KeyboardModifiers held = event.modifiers();
    return (held & (Qt::AltModifier | Qt::MetaModifier)) != 0 && (held & Qt::ControlModifier) == 0;
}

} // namespace duebell
