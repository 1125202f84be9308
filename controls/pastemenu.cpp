/*
 * Brings a QLineEdit's non-typed input onto one path. The spot where arriving text would go is
 * taken as a TextPlace (the selection, the caret or the drop point). PlacedText gives the
 * resulting text for a check to judge, and InsertAt commits it through the line edit's insert so
 * undo keeps working. A drop is either refused, with a built drag-leave, or replayed through the
 * field's own drop with other text. The context menu is rebuilt here so that its Paste calls the
 * caller's checked paste, with each command run inside GuardEvent.
 */
#include "controls/pastemenu.h"

#include "controls/uihooks.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyleHints>

namespace duebell {

namespace {

// A menu command with the keys that do the same shown beside it, as the desktop shows them.
void AddCommand(QMenu& menu, const char* caption, QKeySequence::StandardKey keys, bool enabled,
                std::function<void()> run) {
    QString text = QString::fromUtf8(caption);
    const QString shown = QKeySequence(keys).toString(QKeySequence::NativeText);
    // The keys follow a tab, which QMenu shows in its shortcut column. They are added only when
    // the style hints say context menus show shortcuts.
    if (!shown.isEmpty() && QGuiApplication::styleHints()->showShortcutsInContextMenus())
        text += '\t' + shown;
    QAction* action = menu.addAction(text);
    action->setEnabled(enabled);
    // The connection is tied to the menu and goes when the menu is deleted. `run` is moved into
    // the lambda because it has to outlive this call.
    QObject::connect(action, &QAction::triggered, &menu,
                     [run = std::move(run)] { GuardEvent([&run] { run(); }); });
}

} // namespace

void RefuseDrop(QDropEvent& event, bool beep, const std::function<void(QDragLeaveEvent&)>& leave) {
    if (beep)
        MessageBeep();
    event.ignore();
    // A drop event brings no leave event with it, so one is built here for the field's drag-leave.
    QDragLeaveEvent left;
    leave(left);
}

void DropInstead(QDropEvent& event, const QString& text,
                 const std::function<void(QDropEvent&)>& drop) {
    // The carried data and the new event are local, so `drop` has to finish with them before
    // returning. The action and the acceptance are copied back so the source learns the outcome.
    QMimeData carried;
    carried.setText(text);
    QDropEvent taken(event.position(), event.possibleActions(), &carried, event.buttons(),
                     event.modifiers());
    taken.setDropAction(event.dropAction());
    drop(taken);
    event.setDropAction(taken.dropAction());
    event.setAccepted(taken.isAccepted());
}

TextPlace SelectionPlace(const QLineEdit& field) {
    if (field.hasSelectedText())
        return {field.selectionStart(), static_cast<int>(field.selectedText().size())};
    return {field.cursorPosition(), 0};
}

TextPlace DropPlace(const QLineEdit& field, const QDropEvent& event) {
    // Only reads the field, though not declared const.
    return {const_cast<QLineEdit&>(field).cursorPositionAt(event.position().toPoint()), 0};
}

QString PlacedText(const QLineEdit& field, TextPlace place, const QString& arriving) {
    // The replace works on a copy of the text, so the field is untouched. A Length of 0 inserts at
    // Start.
    return QString(field.text()).replace(place.Start, place.Length, arriving);
}

void InsertAt(QLineEdit& field, TextPlace place, const QString& arriving) {
    // The caret is placed first so that, with no selection, insert lands at Start. A selection
    // then covers the characters to replace, and insert takes them out and puts the text in as one
    // edit.
    field.setCursorPosition(place.Start);
    if (place.Length > 0)
        field.setSelection(place.Start, place.Length);
    field.insert(arriving);
}

void PopupMenuWithCheckedPaste(QLineEdit& field, const QContextMenuEvent& event,
                               std::function<void()> paste) {
    // The menu is parented to the field and deleted on close. popup returns at once, so the
    // lambdas' reference to the field lives as long as the menu does.
    auto* menu = new QMenu(&field);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Undo, Redo, Cut, Paste and Delete appear only on a writable field, while Copy and Select All
    // always appear.
    const bool writable = !field.isReadOnly();
    const bool selected = field.hasSelectedText();
    if (writable) {
        AddCommand(*menu, "&Undo", QKeySequence::Undo, field.isUndoAvailable(),
                   [&field] { field.undo(); });
        AddCommand(*menu, "&Redo", QKeySequence::Redo, field.isRedoAvailable(),
                   [&field] { field.redo(); });
        menu->addSeparator();
        AddCommand(*menu, "Cu&t", QKeySequence::Cut, selected, [&field] { field.cut(); });
    }
    AddCommand(*menu, "&Copy", QKeySequence::Copy, selected, [&field] { field.copy(); });
    if (writable) {
        // Paste is enabled by clipboard text and runs the caller's paste, not the line edit's.
        AddCommand(*menu, "&Paste", QKeySequence::Paste, !ClipboardText().empty(),
                   std::move(paste));
        AddCommand(*menu, "Delete", QKeySequence::Delete, selected, [&field] { field.del(); });
        menu->addSeparator();
    }
    AddCommand(*menu, "Select All", QKeySequence::SelectAll,
               !field.text().isEmpty() && field.selectedText() != field.text(),
               [&field] { field.selectAll(); });
    menu->popup(event.globalPos());
}

std::optional<QString> SelectionPaste(const QLineEdit& field, const QMouseEvent& event) {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    // Where the clipboard keeps no mouse selection, supportsSelection is false and a middle click
    // pastes nothing.
    if (event.button() != Qt::MiddleButton || field.isReadOnly() || !clipboard->supportsSelection())
        return std::nullopt;
    return clipboard->text(QClipboard::Selection);
}

} // namespace duebell
