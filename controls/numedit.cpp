/*
 * Keeps two forms of one number: value_, and the line edit's text, which is the plain edit form
 * while editing_ is set and is painted through the display format otherwise. SetValue and SetText
 * clamp into value_ and rewrite the text through UpdateDisplayText and SetEditText, which reports
 * one Change. Typed keys, pastes, middle-click selections and drops are checked by NumEditRules
 * against the whole text they would make before anything changes; a refusal throws an Exception
 * naming the field. Leaving the field checks the range, then stores the value, and only then ends
 * editing and raises the exit notification; failedText_ makes GetValue raise a failed check again.
 */
#include "controls/numedit.h"

#include "controls/editbutton.h"
#include "controls/fieldname.h"
#include "controls/focusexit.h"
#include "controls/pastemenu.h"
#include "controls/popupcalculator.h"
#include "controls/rangeerror.h"
#include "controls/shortcutkey.h"
#include "controls/uihooks.h"
#include "objectlist/exceptions.h"
#include "objectlist/formatsettings.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionFrame>
#include <QTimer>
#include <algorithm>
#include <cctype>
#include <string_view>

namespace duebell {

namespace {

constexpr char Decimal = FormatSettings::DecimalSeparator;
constexpr char Thousands = FormatSettings::ThousandSeparator;

// Sets a flag of a field for the length of a scope, however the scope ends; a field that a
// change handler deleted meanwhile is left alone.
class Lock {
public:
    // Stores the old flag and sets it. The destructor restores it only while the QPointer still
    // sees the owner, because flag_ refers into that object and a change handler may have deleted
    // it.
    Lock(QObject* owner, bool& flag) : owner_(owner), flag_(flag), old_(flag) { flag_ = true; }
    ~Lock() {
        if (owner_)
            flag_ = old_;
    }
    // Not copyable, since a copy would restore the same flag a second time.
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    QPointer<QObject> owner_;
    bool& flag_;
    bool old_;
};

// Only taRightJustify and taCenter map to their own alignment; every other value gives
// Qt::AlignLeft.
Qt::Alignment ToQtAlignment(TAlignment a) {
    return a == taRightJustify ? Qt::AlignRight : a == taCenter ? Qt::AlignHCenter : Qt::AlignLeft;
}

// The little calculator on the button.
QImage CalculatorGlyph() {
    // The frame drawn at 0,0,10,12 with a pen covers the whole 11 by 13 image. The 3 by 3 dot grid
    // lands at x 2, 5, 8 and y 6, 8, 10, inside that frame.
    QImage image(11, 13, QImage::Format_RGB32);
    image.fill(qRgb(255, 0, 255));
    QPainter p(&image);
    p.setPen(Qt::black);
    p.setBrush(QColor(192, 192, 192));
    p.drawRect(0, 0, 10, 12);
    p.fillRect(2, 2, 7, 3, Qt::white);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            p.fillRect(2 + col * 3, 6 + row * 2, 1, 1, Qt::black);
    return image;
}

} // namespace

TCustomNumEdit::TCustomNumEdit(QWidget* parent)
    : TCustomComboEdit(parent), calculator_(new TPopupCalculator(this)) {
    SetPopup(calculator_);
    // Inside a constructor the virtual GetDefaultDisplayFormat resolves to this class's own
    // version, which is why TCurrencyEdit calls this again.
    UseDefaultDisplayFormat();
    ApplyEditAlignment();
    UpdateDisplayText();
    SetButtonWidth(20);
    SetGlyphKind(gkDefault);
    Button()->setAccessibleName(QStringLiteral("Calculator"));
    UpdatePopup();
}

void TCustomNumEdit::UseDefaultDisplayFormat() {
    rules_.DisplayFormat = GetDefaultDisplayFormat();
    update();
}

// An unchanged text returns before Change, so no notification fires. The lock keeps the Change it
// causes from reformatting the text just written.
void TCustomNumEdit::SetEditText(const std::string& text) {
    const QString t = QString::fromStdString(text);
    if (t == this->text())
        return;
    Lock lock(this, reformatting_);
    setText(t);
    Change();
}

void TCustomNumEdit::UpdateDisplayText() {
    SetEditText(rules_.EditText(value_));
}

QString TCustomNumEdit::DisplayText() const {
    return QString::fromStdString(FormatDisplayText());
}

void TCustomNumEdit::StoreTextValue() {
    try {
        // Passes false, as SetValue does, unlike the true that CheckText passes. A conversion
        // error is raised again as EConvertError with the field's name.
        value_ = rules_.ClampToRange(NumEditRules::TextValue(text().toStdString()), false);
    } catch (const EConvertError& e) {
        throw EConvertError(FieldMessage(*this, e.what()));
    }
}

void TCustomNumEdit::CheckRangeOnExit() {
    if (checkOnExit_)
        CheckText();
}

void TCustomNumEdit::CheckText() {
    try {
        // Each error is raised again with its own type and the field's message, so callers can
        // still catch by type. Remembering the text lets GetValue raise the same error while that
        // text stays.
        rules_.ClampToRange(NumEditRules::TextValue(text().toStdString()), true);
    } catch (const ERangeError& e) {
        failedText_ = text();
        throw ERangeError(FieldMessage(*this, e.what()));
    } catch (const EConvertError& e) {
        failedText_ = text();
        throw EConvertError(FieldMessage(*this, e.what()));
    } catch (const Exception&) {
        failedText_ = text();
        throw;
    }
    failedText_.reset();
}

void TCustomNumEdit::ValidateValue() {
    try {
        CheckText();
    } catch (const Exception&) {
        selectAll();
        // Focus is only asked for when the field can take it: it is focusable, enabled and
        // visible.
        if (focusPolicy() != Qt::NoFocus && isEnabled() && isVisible())
            setFocus(Qt::OtherFocusReason);
        throw;
    }
}

double TCustomNumEdit::GetValue() {
    // Example: with range 1..10 and CheckOnExit on, leaving with "15" fails. GetValue then raises
    // that ERangeError again instead of returning 10. After the user retypes "5", the text
    // differs, so 5 is read.
    if (failedText_ && *failedText_ == text())
        CheckText();
    failedText_.reset();
    try {
        StoreTextValue();
    } catch (const Exception&) {
        // Any text that is no number reads as MinValue and is also stored in value_.
        value_ = rules_.MinValue;
    }
    return value_;
}

void TCustomNumEdit::SetValue(double value) {
    value_ = rules_.ClampToRange(value, false);
    update();
    UpdateDisplayText();
}

void TCustomNumEdit::SetText(const QString& text) {
    // TextValue throws EConvertError before value_ is touched. A number is clamped and written
    // back, so "15" with range 1..10 becomes the edit text of 10.
    value_ = rules_.ClampToRange(NumEditRules::TextValue(text.toStdString()), false);
    update();
    UpdateDisplayText();
}

void TCustomNumEdit::SetMinValue(double value) {
    // An equal bound returns early. Otherwise the current value is clamped again through SetValue.
    // Example: value 3 with MinValue raised to 5 becomes 5, and the text is rewritten.
    if (value == rules_.MinValue)
        return;
    rules_.MinValue = value;
    SetValue(value_);
}

void TCustomNumEdit::SetMaxValue(double value) {
    if (value == rules_.MaxValue)
        return;
    rules_.MaxValue = value;
    SetValue(value_);
}

void TCustomNumEdit::SetDecimalPlaces(int places) {
    if (places == rules_.DecimalPlaces)
        return;
    rules_.DecimalPlaces = places;
    UpdateDisplayText();
    update();
}

void TCustomNumEdit::SetDisplayFormat(const QString& format) {
    if (format.toStdString() == rules_.DisplayFormat)
        return;
    rules_.DisplayFormat = format.toStdString();
    UpdateDisplayText();
    update();
}

void TCustomNumEdit::SetAlignment(TAlignment alignment) {
    alignment_ = alignment;
    ApplyEditAlignment();
    update();
}

void TCustomNumEdit::SetBeepOnError(bool on) {
    beepOnError_ = on;
    UpdatePopup();
}

void TCustomNumEdit::SetZeroEmpty(bool on) {
    // No early return here; SetEditText still skips the notification when the text comes out the
    // same.
    rules_.ZeroEmpty = on;
    UpdateDisplayText();
    update();
}

void TCustomNumEdit::SetFormatOnEditing(bool on) {
    formatOnEditing_ = on;
    ApplyEditAlignment();
    // Outside editing only the alignment changes. While editing, turning formatting on groups the
    // current text now. Turning it off stores the text first, which may throw EConvertError, and
    // rewrites it as the plain edit text.
    if (!editing_)
        return;
    if (on) {
        ReformatEditText();
    } else {
        StoreTextValue();
        UpdateDisplayText();
    }
}

void TCustomNumEdit::ApplyEditAlignment() {
    // The configured alignment applies to the edit only with FormatOnEditing; plain editing is
    // always left-aligned.
    setAlignment(formatOnEditing_ ? ToQtAlignment(alignment_) : Qt::AlignLeft);
}

void TCustomNumEdit::UpdatePopup() {
    calculator_->Calculator()->Engine().SetPrecision(15);
    calculator_->Calculator()->Engine().BeepOnError = beepOnError_;
}

void TCustomNumEdit::Reset() {
    UpdateDisplayText();
    selectAll();
}

void TCustomNumEdit::ReformatEditText() {
    const std::string s = text().toStdString();
    // An empty text or a lone sign is left alone, so a number can still be started by typing "-".
    if (s.empty() || s == "-")
        return;
    Lock lock(this, reformatting_);
    const std::string formatted = NumEditRules::FormatNumberText(
        NumEditRules::NormalizeNumberText(s), rules_.DisplayFormat.find(',') != std::string::npos);
    if (formatted == s)
        return;
    // The caret moves by the change in length. Example: "12345" with the caret at 5 becomes
    // "12,345", so grown is 1 and the caret goes to 6, clamped to 0..6.
    const int grown = static_cast<int>(formatted.size()) - static_cast<int>(s.size());
    const int caret = cursorPosition();
    setText(QString::fromStdString(formatted));
    if (hasFocus())
        setCursorPosition(std::clamp(caret + grown, 0, static_cast<int>(formatted.size())));
}

void TCustomNumEdit::Change() {
    // Reformatting happens only during editing with FormatOnEditing and outside a reformat already
    // under way; the base class then sends the notification.
    if (!reformatting_ && formatOnEditing_ && editing_)
        ReformatEditText();
    TCustomComboEdit::Change();
}

void TCustomNumEdit::Paste() {
    if (!isReadOnly())
        TakeArriving(ClipboardText(), SelectionPlace(*this));
}

std::string TCustomNumEdit::ArrivingText(const std::string& arriving, TextPlace place) const {
    const std::string trimmed = QString::fromStdString(arriving).trimmed().toStdString();
    // Whole means the place starts at 0 and spans the entire text, which includes an empty field
    // (0 == 0). Only then is a printed amount such as "$1,234.50" turned into its number.
    const bool whole = place.Start == 0 && place.Length == static_cast<int>(text().size());
    return whole ? NumEditRules::PastedNumber(trimmed) : trimmed;
}

std::string TCustomNumEdit::ArrivedText(const std::string& arriving, TextPlace place) const {
    return PlacedText(*this, place, QString::fromStdString(ArrivingText(arriving, place)))
        .toStdString();
}

bool TCustomNumEdit::TakesArriving(const std::string& arriving, TextPlace place) const {
    const std::string result = ArrivedText(arriving, place);
    // Both rules must hold for the text it would make: thousands separators that group three
    // digits, and a text typing could produce.
    return NumEditRules::GroupsThousands(result) && rules_.IsValidText(result);
}

void TCustomNumEdit::TakeArriving(const std::string& arriving, TextPlace place) {
    if (!TakesArriving(arriving, place)) {
        // Refused as a typed key is: the text stays as it was, and the user is told why.
        const std::string why = rules_.WhyRefused(ArrivedText(arriving, place));
        selectAll();
        if (beepOnError_)
            MessageBeep();
        throw Exception(
            FieldMessage(*this, "\"" + QString::fromStdString(arriving).trimmed().toStdString() +
                                    "\" cannot be pasted here" + why));
    }
    // InsertAt reports the change, and a handler may delete the field, so the value is stored only
    // while the field is alive.
    QPointer<TCustomNumEdit> alive(this);
    InsertAt(*this, place,
             QString::fromStdString(ArrivingText(arriving, place))); // tells the change
    if (alive)
        StoreTextValue();
}

void TCustomNumEdit::PreparePopup() {
    // The calculator starts from the number in the field as typed, unclamped.
    QVariant value;
    // An empty text or one that is no number leaves value invalid, and conversion errors are
    // dropped, so opening the calculator never raises.
    try {
        if (!text().isEmpty())
            value = NumEditRules::TextValue(text().toStdString());
    } catch (const Exception&) {
    }
    SetPopupValue(value);
}

void TCustomNumEdit::AcceptValue(const QVariant& value) {
    if (!value.isValid())
        return;
    // SetValue's notification may delete the field, so it is marked modified only if still alive.
    QPointer<TCustomNumEdit> alive(this);
    SetValue(value.toDouble());
    if (alive)
        setModified(true);
}

void TCustomNumEdit::PopupKeyPress(QKeyEvent* event) {
    // Upper-casing lets a typed c, q or r match. Digits, the listed operators and the decimal
    // separator go to the calculator, as do Backspace, Return and Enter; the thousands separator
    // is kept out even if listed.
    const QString typed = event->text().toUpper();
    bool toCalculator = event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Return ||
                        event->key() == Qt::Key_Enter;
    if (typed.size() == 1 && typed[0].unicode() < 128) {
        const char c = static_cast<char>(typed[0].unicode());
        toCalculator =
            toCalculator ||
            ((std::isdigit(static_cast<unsigned char>(c)) ||
              std::string_view("%*+,-./=CQR_").find(c) != std::string_view::npos || c == Decimal) &&
             c != Thousands);
    }
    if (toCalculator) {
        calculator_->Calculator()->KeyPress(event);
        event->accept();
        return;
    }
    TCustomComboEdit::PopupKeyPress(event);
}

QImage TCustomNumEdit::DefaultGlyph() const {
    // Built once on first use and shared by every instance.
    static const QImage glyph = CalculatorGlyph();
    return glyph;
}

void TCustomNumEdit::keyPressEvent(QKeyEvent* event) {
    // Alt+Q that no button answers to is still no "q" in the amount.
    if (IsShortcutKey(*event)) {
        event->ignore();
        return;
    }
    bool handled = false;
    GuardEvent([&] {
        if (event->matches(QKeySequence::Paste)) {
            // handled is set before the throw below as well, so a refused key never reaches the
            // base class to be inserted.
            handled = true; // also when refused: the line edit's own paste must not run
            Paste();
            return;
        }
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier &&
            !PopupVisible()) {
            // Esc puts the value back; with nothing to put back it is the window's, so a
            // second Esc reaches a dialog's Cancel.
            const QString before = text();
            Reset();
            handled = text() != before;
            return;
        }
        // Delete, Backspace, Tab and Return carry control characters: editing keys, no typing.
        const QString typed = event->text();
        // Control characters and Ctrl or Alt combinations stay unhandled and go to the base class.
        if (!IsTypedText(typed) || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return;
        QString key = typed;
        // A '.' or ',' that is not the thousands separator is typed as the decimal separator.
        if (key.size() == 1 && (key[0] == '.' || key[0] == ',') && key[0] != Thousands)
            key = QChar(Decimal);
        const TextPlace place = SelectionPlace(*this);
        const std::string made = PlacedText(*this, place, key).toStdString();
        // A single ASCII key is checked by IsValidKey against its place. A longer or non-ASCII
        // text is checked by IsValidText as the whole text it would make.
        const bool valid = key.size() == 1 && key[0].unicode() < 128
                               ? rules_.IsValidKey(static_cast<char>(key[0].unicode()),
                                                   text().toStdString(), place.Start, place.Length)
                               : rules_.IsValidText(made);
        if (!valid) {
            if (beepOnError_)
                MessageBeep();
            handled = true;
            // A key left out silently would record a number other than the one typed.
            throw Exception(FieldMessage(*this, "\"" + typed.toStdString() +
                                                    "\" cannot be typed here" +
                                                    rules_.WhyRefused(made)));
        }
        // Only a replaced key is inserted here, followed by its own Change; an unchanged key is
        // left to the base class to insert.
        if (key != typed) {
            insert(key);
            Change();
            handled = true;
        }
    });
    if (handled)
        event->accept();
    else
        TCustomComboEdit::keyPressEvent(event);
}

void TCustomNumEdit::focusInEvent(QFocusEvent* event) {
    // Focus coming back from the popup does not start editing. Otherwise editing_ is set and the
    // edit text is rewritten once per entry, and update repaints because paintEvent depends on
    // editing_.
    if (event->reason() != Qt::PopupFocusReason && !editing_) {
        editing_ = true;
        GuardEvent([this] {
            UpdateDisplayText();
            if (formatOnEditing_)
                ReformatEditText();
        });
        update();
    }
    TCustomComboEdit::focusInEvent(event);
}

void TCustomNumEdit::focusOutEvent(QFocusEvent* event) {
    TCustomComboEdit::focusOutEvent(event);
    // The calculator taking the keyboard, or another window coming up, is no exit.
    if (!IsFocusExit(*event))
        return;
    if (!editing_) {
        Exit();
        return;
    }
    // On a failed check editing_ stays set and no exit is raised. The refocus is deferred to the
    // event loop so it runs after the focus change now under way.
    bool failed = false;
    GuardEvent([&] {
        try {
            CheckRangeOnExit();
            StoreTextValue();
        } catch (...) {
            // The field keeps the focus with its text selected, and the error is shown.
            failed = true;
            selectAll();
            QTimer::singleShot(0, this, [this] {
                if (focusPolicy() != Qt::NoFocus && isEnabled() && isVisible())
                    setFocus(Qt::OtherFocusReason);
            });
            throw;
        }
    });
    if (failed)
        return;
    // Only a passed check ends editing: the text shows the edit form of the stored value with the
    // caret at its start.
    editing_ = false;
    GuardEvent([this] { UpdateDisplayText(); });
    setCursorPosition(0);
    update();
    Exit();
}

void TCustomNumEdit::Exit() {
    if (signalsBlocked())
        return;
    GuardEvent([this] {
        // An OnExit handler runs only if the Exited slots left the field alive.
        QPointer<TCustomNumEdit> alive(this);
        emit Exited();
        if (alive && OnExit)
            OnExit();
    });
}

void TCustomNumEdit::paintEvent(QPaintEvent* event) {
    // While editing without the popup, the line edit paints itself. Otherwise the panel is drawn
    // with the popup's text or the display text.
    if (editing_ && !PopupVisible()) {
        TCustomComboEdit::paintEvent(event);
        return;
    }
    QPainter p(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &p, this);
    const QString shown = PopupVisible() ? Popup()->GetPopupText() : DisplayText();
    PaintFieldText(p, shown, ToQtAlignment(alignment_));
}

void TCustomNumEdit::contextMenuEvent(QContextMenuEvent* event) {
    PopupMenuWithCheckedPaste(*this, *event, [this] { Paste(); });
}

void TCustomNumEdit::mouseReleaseEvent(QMouseEvent* event) {
    const std::optional<QString> selection = SelectionPaste(*this, *event);
    if (!selection) {
        TCustomComboEdit::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    GuardEvent([&] { TakeArriving(selection->toStdString(), SelectionPlace(*this)); });
}

bool TCustomNumEdit::TakesDrop(const QDropEvent& event) const {
    // A read-only field, data without text, or text that would be refused as a paste are all
    // rejected.
    return !isReadOnly() && event.mimeData()->hasText() &&
           TakesArriving(event.mimeData()->text().toStdString(), DropPlace(*this, event));
}

// Where the text would land is checked while it is dragged, so a drop it refuses shows as
// refused before the button is let go.
void TCustomNumEdit::dragEnterEvent(QDragEnterEvent* event) {
    if (TakesDrop(*event))
        TCustomComboEdit::dragEnterEvent(event);
    else
        event->ignore();
}

void TCustomNumEdit::dragMoveEvent(QDragMoveEvent* event) {
    if (TakesDrop(*event))
        TCustomComboEdit::dragMoveEvent(event);
    else
        event->ignore();
}

void TCustomNumEdit::dropEvent(QDropEvent* event) {
    if (!TakesDrop(*event)) {
        // A refused drop follows the beep setting and sends the base class a drag leave.
        RefuseDrop(*event, beepOnError_,
                   [this](QDragLeaveEvent& leave) { TCustomComboEdit::dragLeaveEvent(&leave); });
        return;
    }
    // The line edit drops the text as a paste would put it there.
    QPointer<TCustomNumEdit> alive(this);
    // The dropped text is replaced by what a paste would put there, then stored, provided the drop
    // handlers left the field alive.
    DropInstead(*event,
                QString::fromStdString(ArrivingText(event->mimeData()->text().toStdString(),
                                                    DropPlace(*this, *event))),
                [this](QDropEvent& taken) { TCustomComboEdit::dropEvent(&taken); });
    if (alive)
        GuardEvent([this] { StoreTextValue(); });
}

TCurrencyEdit::TCurrencyEdit(QWidget* parent) : TCustomNumEdit(parent) {
    // Restores this class's own format, which the base constructor could not pick; button width 0
    // leaves the field without a calculator button.
    UseDefaultDisplayFormat();
    SetButtonWidth(0);
}

} // namespace duebell
