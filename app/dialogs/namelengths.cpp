#include "app/dialogs/namelengths.h"

#include "controls/pastemenu.h"
#include "controls/shortcutkey.h"
#include "controls/uihooks.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

namespace duebell {

namespace {

// Marks an edit LimitTypedLengths keeps, for EndTypedLengths to find.
constexpr char TypedLengthProperty[] = "typedLength";

// Drops the blanks at the end of a text that fills its edit.
void DropBlanksAtLength(QLineEdit& edit) {
    const QString text = edit.text();
    if (text.size() < edit.maxLength() || text.isEmpty() || !text.back().isSpace())
        return;
    QString kept = text;
    while (!kept.isEmpty() && kept.back().isSpace())
        kept.chop(1);
    const int cursor = std::min(edit.cursorPosition(), static_cast<int>(kept.size()));
    edit.setText(kept);
    edit.setCursorPosition(cursor);
}

// Whether a key press types its text into a line edit: printable characters, with no Ctrl
// (Ctrl with Alt is AltGr, which types) and no shortcut.
bool Types(const QKeyEvent& key) {
    const Qt::KeyboardModifiers held = key.modifiers() & ~Qt::KeypadModifier;
    return IsTypedText(key.text()) && !IsShortcutKey(key) && held != Qt::ControlModifier &&
           held != (Qt::ControlModifier | Qt::ShiftModifier);
}

// Keeps one edit to its length. A typed character that does not fit beeps and goes nowhere (the
// line edit would drop it silently); one that fits is let through, a blank at the limit too, so
// the edit is full and the next word is refused whole. A text that arrives otherwise (pasted,
// dropped) and is cut at the length loses the blank left at its end at once.
class LengthKeeper : public QObject {
public:
    explicit LengthKeeper(QLineEdit& edit) : QObject(&edit), edit_(edit) {
        edit.installEventFilter(this);
        connect(&edit, &QLineEdit::textEdited, this, [this] {
            const bool typed = typing_;
            typing_ = false;
            if (!typed)
                DropBlanksAtLength(edit_);
        });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
            break;
        case QEvent::MouseButtonRelease: // a middle click's paste
        case QEvent::Drop:
        case QEvent::ContextMenu:
            typing_ = false;
            return false;
        default:
            return false;
        }
        typing_ = false;
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (edit_.isReadOnly() || !Types(key))
            return false;
        const TextPlace place = SelectionPlace(edit_);
        if (edit_.text().size() - place.Length + key.text().size() > edit_.maxLength()) {
            GuardEvent([] { MessageBeep(); });
            return true;
        }
        typing_ = true; // the change it makes next is typed, no cut
        return false;
    }

private:
    QLineEdit& edit_;
    bool typing_ = false;
};

} // namespace

void LimitTypedLengths(std::initializer_list<std::pair<QLineEdit*, int>> edits) {
    for (const auto& [edit, length] : edits) {
        edit->setMaxLength(std::max(length, static_cast<int>(edit->text().size())));
        if (edit->property(TypedLengthProperty).isValid())
            continue;
        edit->setProperty(TypedLengthProperty, true);
        new LengthKeeper(*edit);
    }
}

void EndTypedLengths(const QWidget& window) {
    // Only what the user typed: a stored text the dialog shows stays as it is.
    for (QLineEdit* edit : window.findChildren<QLineEdit*>())
        if (edit->property(TypedLengthProperty).isValid() && edit->isModified())
            DropBlanksAtLength(*edit);
}

} // namespace duebell
