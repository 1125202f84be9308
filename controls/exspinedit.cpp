#include "controls/exspinedit.h"

#include "controls/fieldname.h"
#include "controls/focusexit.h"
#include "controls/pastemenu.h"
#include "controls/rangeerror.h"
#include "controls/shortcutkey.h"
#include "controls/uihooks.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QPointer>

namespace duebell {

TExSpinEdit::TExSpinEdit(QWidget* parent) : QLineEdit(parent) {
    setText("0");
    setMinimumHeight(QFontMetrics(font()).height() + 4 + 1);
    // Typing, pasting and undoing; the field's own writes report their change themselves.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!writing_)
            GuardEvent([this] { Change(); });
    });
    SetButtonKind(bkDiagonal);
}

void TExSpinEdit::ValidateValue() {
    if (rules_.Holds(text().toStdString()))
        return;
    selectAll();
    if (focusPolicy() != Qt::NoFocus && isEnabled() && isVisible())
        setFocus(Qt::OtherFocusReason);
    throw ERangeError(FieldMessage(*this, rules_.RangeMessage()));
}

void TExSpinEdit::Paste() {
    if (!isReadOnly())
        TakeArriving(QString::fromStdString(ClipboardText()), SelectionPlace(*this));
}

bool TExSpinEdit::TakesArriving(const QString& arriving, TextPlace place) const {
    return rules_.IsValidText(PlacedText(*this, place, arriving.trimmed()).toStdString(),
                              editorEnabled_);
}

void TExSpinEdit::TakeArriving(const QString& arriving, TextPlace place) {
    if (!TakesArriving(arriving, place)) {
        MessageBeep();
        throw Exception(FieldMessage(
            *this,
            "\"" + arriving.trimmed().toStdString() + "\" cannot be pasted here" +
                rules_.WhyRefused(PlacedText(*this, place, arriving.trimmed()).toStdString())));
    }
    InsertAt(*this, place, arriving.trimmed());
}

void TExSpinEdit::SetValue(double value) {
    SetText(QString::fromStdString(rules_.TextOf(value)));
}

void TExSpinEdit::SetText(const QString& text) {
    if (WriteText(text))
        Change();
}

bool TExSpinEdit::WriteText(const QString& text) {
    if (text == this->text())
        return false;
    writing_ = true; // its textChanged is no typing
    setText(text);
    writing_ = false;
    return true;
}

void TExSpinEdit::Change() {
    if (signalsBlocked())
        return;
    QPointer<TExSpinEdit> alive(this);
    emit Changed();
    if (alive && OnChange)
        OnChange();
}

void TExSpinEdit::SetDecimal(int decimals) {
    const double value = GetValue();
    rules_.Decimal = decimals;
    SetValue(value);
}

void TExSpinEdit::SetValueType(int type) {
    const double value = GetValue();
    rules_.SetValueType(static_cast<TValueType>(type));
    SetValue(value);
}

void TExSpinEdit::SetButtonKind(TSpinButtonKind kind) {
    buttonKind_ = kind;
    if (button_ != nullptr) {
        // The old button may be inside its own press (a click handler swapping the kind): it
        // goes once that is over, and hears nothing more.
        button_->CancelPress();
        button_->OnTopClick = nullptr;
        button_->OnBottomClick = nullptr;
        button_->hide();
        button_->deleteLater();
    }
    if (kind == bkDiagonal)
        button_ = new TExSpinButton(this);
    else
        button_ = new TExUpDown(this);
    button_->SetFocusControl(this);
    button_->OnTopClick = [this] { UpClick(); };
    button_->OnBottomClick = [this] { DownClick(); };
    button_->show();
    LayoutButton();
}

void TExSpinEdit::Step(double by, const std::function<void()>& after) {
    if (isReadOnly()) {
        MessageBeep();
        return;
    }
    QPointer<TExSpinEdit> alive(this);
    if (WriteText(QString::fromStdString(rules_.TextOf(GetValue() + by)))) {
        setModified(true);
        Change();
    }
    // The change handler may have closed the field's window.
    if (alive && after)
        after();
}

void TExSpinEdit::UpClick() {
    Step(Increment(), OnTopClick);
}

void TExSpinEdit::DownClick() {
    Step(-Increment(), OnBottomClick);
}

bool TExSpinEdit::IsValidChar(char key) const {
    // A printable key is held to the whole text it would leave, as pasted text is.
    if (static_cast<unsigned char>(key) < 32)
        return rules_.IsValidChar(key, {}, editorEnabled_);
    return rules_.IsValidText(
        PlacedText(*this, SelectionPlace(*this), QString(QChar(key))).toStdString(),
        editorEnabled_);
}

void TExSpinEdit::keyPressEvent(QKeyEvent* event) {
    // A shortcut no button answers to types nothing.
    if (IsShortcutKey(*event)) {
        event->ignore();
        return;
    }
    bool consumed = false;
    GuardEvent([&] {
        if (event->matches(QKeySequence::Paste)) {
            consumed = true; // also when refused: the line edit's own paste must not run
            Paste();
            return;
        }
        if (arrowKeys_ && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) &&
            (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) ==
                0) {
            if (event->key() == Qt::Key_Up)
                UpClick();
            else
                DownClick();
            consumed = true;
            return;
        }
        // A typed character the value type does not allow is refused with a beep and, in a
        // field that takes typing, a message: a key left out silently would record a number
        // other than the one typed ("2.5" as 25). Delete, Backspace, Tab and Return carry
        // control characters: editing keys, which a closed editor refuses where they edit.
        const QString typed = event->text();
        if (IsTypedText(typed) && (event->modifiers() & Qt::ControlModifier) == 0) {
            const std::string made = PlacedText(*this, SelectionPlace(*this), typed).toStdString();
            const bool valid = typed.size() == 1 && typed[0].unicode() < 128
                                   ? IsValidChar(static_cast<char>(typed[0].unicode()))
                                   : rules_.IsValidText(made, editorEnabled_);
            if (!valid) {
                MessageBeep();
                consumed = true;
                if (editorEnabled_ && !isReadOnly())
                    throw Exception(FieldMessage(*this, "\"" + typed.toStdString() +
                                                            "\" cannot be typed here" +
                                                            rules_.WhyRefused(made)));
            }
        } else if ((event->key() == Qt::Key_Backspace && !IsValidChar('\b')) ||
                   (event->key() == Qt::Key_Delete && !editorEnabled_)) {
            MessageBeep();
            consumed = true;
        }
    });
    if (consumed)
        event->accept();
    else
        QLineEdit::keyPressEvent(event);
}

void TExSpinEdit::contextMenuEvent(QContextMenuEvent* event) {
    PopupMenuWithCheckedPaste(*this, *event, [this] { Paste(); });
}

void TExSpinEdit::mouseReleaseEvent(QMouseEvent* event) {
    const std::optional<QString> selection = SelectionPaste(*this, *event);
    if (!selection) {
        QLineEdit::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    GuardEvent([&] { TakeArriving(*selection, SelectionPlace(*this)); });
}

bool TExSpinEdit::TakesDrop(const QDropEvent& event) const {
    return !isReadOnly() && event.mimeData()->hasText() &&
           TakesArriving(event.mimeData()->text(), DropPlace(*this, event));
}

// Where the text would land is checked while it is dragged, so a drop it refuses shows as
// refused before the button is let go.
void TExSpinEdit::dragEnterEvent(QDragEnterEvent* event) {
    if (TakesDrop(*event))
        QLineEdit::dragEnterEvent(event);
    else
        event->ignore();
}

void TExSpinEdit::dragMoveEvent(QDragMoveEvent* event) {
    if (TakesDrop(*event))
        QLineEdit::dragMoveEvent(event);
    else
        event->ignore();
}

void TExSpinEdit::dropEvent(QDropEvent* event) {
    if (!TakesDrop(*event)) {
        RefuseDrop(*event, true,
                   [this](QDragLeaveEvent& leave) { QLineEdit::dragLeaveEvent(&leave); });
        return;
    }
    // The line edit drops the text without the blanks around it, as a paste would put it.
    DropInstead(*event, event->mimeData()->text().trimmed(),
                [this](QDropEvent& taken) { QLineEdit::dropEvent(&taken); });
}

void TExSpinEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A field that lost the focus (another window came up) keeps no spin button held.
    if (button_ != nullptr)
        button_->CancelPress();
    if (!IsFocusExit(*event) || signalsBlocked())
        return;
    GuardEvent([this] {
        QPointer<TExSpinEdit> alive(this);
        emit Exited();
        if (alive && OnExit)
            OnExit();
    });
}

void TExSpinEdit::LayoutButton() {
    if (button_ == nullptr)
        return;
    const int frame = hasFrame() ? 2 : 0;
    const int h = std::max(height() - 2 * frame, 1);
    const int w = buttonKind_ == bkDiagonal ? std::min(h, 20) : button_->width();
    button_->setGeometry(width() - frame - w, frame, w, h);
    setTextMargins(0, 0, w + 2, 0);
}

void TExSpinEdit::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    LayoutButton();
}

void TExSpinEdit::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        setMinimumHeight(QFontMetrics(font()).height() + 4 + 1);
    else if (event->type() == QEvent::EnabledChange && button_ != nullptr)
        button_->setEnabled(isEnabled());
}

} // namespace duebell
