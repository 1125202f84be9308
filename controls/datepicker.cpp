#include "controls/datepicker.h"

#include "controls/fieldname.h"
#include "controls/focusexit.h"
#include "controls/pastemenu.h"
#include "controls/uihooks.h"
#include "objectlist/clock.h"
#include "objectlist/datetime.h"
#include "objectlist/exceptions.h"

#include <QCalendarWidget>
#include <QContextMenuEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <string>

namespace duebell {

namespace {

// Day 0 of the loan book; the picker's minimum, shown as the blank field.
const QDate DayZero(1899, 12, 30);

// The date of a typed text, read as the program reads every date ("d/m/yyyy", day and month of
// one or two digits), or the same digits typed without the slashes ("ddmmyyyy"); an invalid
// date for any other text and for a day not after day 0.
QDate TypedDate(const QString& text) {
    std::string typed = text.trimmed().toStdString();
    static const QRegularExpression digitsOnly(R"(^[0-9]{8}$)");
    if (digitsOnly.match(text.trimmed()).hasMatch())
        typed = typed.substr(0, 2) + "/" + typed.substr(2, 2) + "/" + typed.substr(4);
    double day = 0;
    if (!TryStrToDate(typed, day) || day < 1)
        return {};
    return DateOfDayNumber(day);
}

} // namespace

double DayNumberOf(const QDate& date) {
    return date.isValid() ? static_cast<double>(DayZero.daysTo(date)) : 0.0;
}

QDate DateOfDayNumber(double day) {
    return DayZero.addDays(static_cast<qint64>(std::floor(day)));
}

TDatePicker::TDatePicker(QWidget* parent) : QDateEdit(parent) {
    setLocale(QLocale::c());
    setDisplayFormat("dd/MM/yyyy");
    setCalendarPopup(true);
    // The minimum is day 0, which shows the special text: a blank field.
    setMinimumDate(DayZero);
    setSpecialValueText(" ");
    setDate(DayZero);
    lineEdit()->installEventFilter(this);
    // Moving the cursor into another section would make the date-time edit put the last whole
    // date back over a date still being typed: the text is plain text here.
    disconnect(lineEdit(), SIGNAL(cursorPositionChanged(int, int)), this,
               SLOT(_q_editorCursorPositionChanged(int, int)));
    connect(this, &QDateEdit::dateChanged, this, [this] {
        GuardEvent([this] {
            if (OnChange)
                OnChange();
        });
    });
}

double TDatePicker::Date() const {
    return DayNumberOf(date());
}

void TDatePicker::SetDate(double day) {
    setDate(day < 1 || !std::isfinite(day) ? DayZero : DateOfDayNumber(day));
}

void TDatePicker::WatchCalendar() {
    QCalendarWidget* calendar = calendarWidget();
    if (calendar->window() == watchedCalendar_)
        return;
    calendar->setLocale(QLocale::c());
    watchedCalendar_ = calendar->window();
    watchedCalendar_->installEventFilter(this);
}

void TDatePicker::mousePressEvent(QMouseEvent* event) {
    if (calendarPopup() && !isReadOnly())
        GuardEvent([this] { WatchCalendar(); });
    QDateEdit::mousePressEvent(event);
}

void TDatePicker::DropDown() {
    if (isReadOnly() || !calendarPopup())
        return;
    // Qt opens the calendar only from a press on the arrow, so press it.
    QStyleOptionComboBox arrow;
    arrow.initFrom(this);
    arrow.editable = true;
    arrow.subControls = QStyle::SC_All;
    const QPoint at =
        style()
            ->subControlRect(QStyle::CC_ComboBox, &arrow, QStyle::SC_ComboBoxArrow, this)
            .center();
    QMouseEvent press(QEvent::MouseButtonPress, at, mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    mousePressEvent(&press);
}

void TDatePicker::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool f4 = key == Qt::Key_F4 && event->modifiers() == Qt::NoModifier;
    const bool altDown = key == Qt::Key_Down && event->modifiers() == Qt::AltModifier;
    if (f4 || altDown) {
        GuardEvent([this] { DropDown(); });
        event->accept();
        return;
    }
    // Stepping would change whichever part of the date the cursor is in, not a date typed.
    if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
        key == Qt::Key_PageDown) {
        GuardEvent([] { MessageBeep(); });
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        GuardEvent([this] { Paste(); });
        event->accept();
        return;
    }
    const QString typed = event->text();
    if (typed.size() == 1 && typed[0].isPrint() &&
        (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0) {
        GuardEvent([&] { TypeText(typed); });
        event->accept();
        return;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !TextIsDate()) {
        event->ignore(); // the spin box would put the old date back
        return;
    }
    if (key != Qt::Key_Shift && key != Qt::Key_Control && key != Qt::Key_Alt && key != Qt::Key_Meta)
        freshTyping_ = false;
    // Cursor keys, deletions and the rest act on the text as in any text field: the date-time
    // edit would jump between and select the parts of the date.
    QAbstractSpinBox::keyPressEvent(event);
}

void TDatePicker::TypeText(const QString& text) {
    const bool taken = !isReadOnly() && !text.isEmpty() &&
                       std::all_of(text.begin(), text.end(),
                                   [](QChar c) { return (c >= '0' && c <= '9') || c == '/'; });
    if (!taken) {
        MessageBeep();
        return;
    }
    if (freshTyping_)
        lineEdit()->selectAll();
    freshTyping_ = false;
    lineEdit()->insert(text);
}

void TDatePicker::Paste() {
    TypeText(QString::fromStdString(ClipboardText()).trimmed());
}

void TDatePicker::contextMenuEvent(QContextMenuEvent* event) {
    PopupMenuWithCheckedPaste(*lineEdit(), *event, [this] { Paste(); });
}

QAbstractSpinBox::StepEnabled TDatePicker::stepEnabled() const {
    return StepNone;
}

void TDatePicker::focusInEvent(QFocusEvent* event) {
    if (event->reason() != Qt::PopupFocusReason)
        freshTyping_ = true;
    // Coming back to a refused text, which the date-time edit would replace by the last date.
    const QString typed = lineEdit()->text();
    const bool refused = !TextIsDate();
    QDateEdit::focusInEvent(event);
    if (refused)
        lineEdit()->setText(typed);
    // The whole text shows selected when the next key replaces it, not only the part of the
    // date the date-time edit selects. A click shows the cursor where it placed it, for the
    // keys that move and delete; a digit typed first still replaces the whole text.
    if (refused || (freshTyping_ && event->reason() != Qt::MouseFocusReason))
        lineEdit()->selectAll();
}

void TDatePicker::focusOutEvent(QFocusEvent* event) {
    if (TextIsDate()) {
        QDateEdit::focusOutEvent(event);
        return;
    }
    // Not the spin box's leaving, which puts the old date back over the text: the field keeps
    // what was typed. Another window coming up (the message refusing this very text) leaves
    // it at that; leaving for another control of the window takes the focus back and refuses
    // it.
    QWidget::focusOutEvent(event);
    if (!IsFocusExit(*event))
        return;
    GuardEvent([this] {
        QTimer::singleShot(0, this, [this] {
            if (focusPolicy() != Qt::NoFocus && isEnabled() && isVisible())
                setFocus(Qt::OtherFocusReason);
        });
        RefuseText();
    });
}

void TDatePicker::ValidateDate() {
    if (TextIsDate())
        return;
    if (focusPolicy() != Qt::NoFocus && isEnabled() && isVisible())
        setFocus(Qt::OtherFocusReason);
    RefuseText();
}

void TDatePicker::RefuseText() {
    const QString typed = lineEdit()->text();
    lineEdit()->selectAll();
    throw Exception(
        FieldMessage(*this, "\"" + typed.toStdString() + "\" is not a date (dd/mm/yyyy)"));
}

bool TDatePicker::TextIsDate() const {
    QString text = lineEdit()->text();
    int pos = 0;
    return validate(text, pos) == QValidator::Acceptable;
}

QValidator::State TDatePicker::validate(QString& input, int&) const {
    const QString text = input.trimmed();
    if (text.isEmpty() || TypedDate(text).isValid())
        return QValidator::Acceptable;
    // Any other text of digits and slashes is a date being typed, checked on leaving.
    static const QRegularExpression typing(R"(^[0-9/]*$)");
    return typing.match(text).hasMatch() ? QValidator::Intermediate : QValidator::Invalid;
}

void TDatePicker::fixup(QString&) const {}

bool TDatePicker::focusNextPrevChild(bool next) {
    return QWidget::focusNextPrevChild(next);
}

QDateTime TDatePicker::dateTimeFromText(const QString& text) const {
    const QDate date = TypedDate(text);
    return (date.isValid() ? date : DayZero).startOfDay();
}

bool TDatePicker::eventFilter(QObject* watched, QEvent* event) {
    // A click into the text starts the typing afresh, as entering the field does; a part of
    // the text selected with the mouse is what the typing replaces.
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonPress)
        freshTyping_ = true;
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease &&
        lineEdit()->hasSelectedText())
        freshTyping_ = false;
    // A blank field would open the calendar on December 1899: open it on today's month.
    if (event->type() == QEvent::Show && watched == watchedCalendar_ && Date() == 0) {
        GuardEvent([this] {
            const QDate today = DateOfDayNumber(duebell::Date());
            calendarWidget()->setCurrentPage(today.year(), today.month());
        });
    }
    return QDateEdit::eventFilter(watched, event);
}

} // namespace duebell
