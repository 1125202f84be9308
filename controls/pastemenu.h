// The ways text reaches a field other than by typing: the clipboard (through the keys or the
// context menu), the mouse selection (a middle click, on desktops that have one) and a drop. A
// field that checks what arrives sends each of them through its own check, with the text and
// the place it would take; the context menu's Paste runs that check too, never the line edit's
// own paste, which would take any text.
#pragma once

#include <QString>
#include <functional>
#include <optional>

class QContextMenuEvent;
class QDragLeaveEvent;
class QDropEvent;
class QLineEdit;
class QMouseEvent;

namespace duebell {

// The characters [Start, Start + Length) of a field's text that arriving text replaces.
struct TextPlace {
    int Start = 0;
    int Length = 0;
};

// The selection, or the caret when nothing is selected.
TextPlace SelectionPlace(const QLineEdit& field);
// Where a drop at the event's point puts its text (it replaces nothing).
TextPlace DropPlace(const QLineEdit& field, const QDropEvent& event);
// The field's text as it would be with `arriving` in the place.
QString PlacedText(const QLineEdit& field, TextPlace place, const QString& arriving);
// Puts `arriving` in the place as the line edit's own paste would: an edit the user can undo.
void InsertAt(QLineEdit& field, TextPlace place, const QString& arriving);

// The field's context menu (Undo, Redo, Cut, Copy, Paste, Delete, Select All), built here so
// that its Paste is the field's own `paste`.
void PopupMenuWithCheckedPaste(QLineEdit& field, const QContextMenuEvent& event,
                               std::function<void()> paste);

// A drop the field refuses: it beeps when asked, and `leave` (the field's own drag-leave) takes
// away the drop caret. A message box in the middle of a drag would hold up the program the text
// came from, so a refused drop only beeps.
void RefuseDrop(QDropEvent& event, bool beep, const std::function<void(QDragLeaveEvent&)>& leave);
// Hands `drop` (the field's own drop) the event again with `text` in place of what it carries,
// and the outcome back to the event.
void DropInstead(QDropEvent& event, const QString& text,
                 const std::function<void(QDropEvent&)>& drop);

// The mouse selection that releasing the middle button pastes into the field, when the desktop
// keeps one and the field takes text.
std::optional<QString> SelectionPaste(const QLineEdit& field, const QMouseEvent& event);

} // namespace duebell
