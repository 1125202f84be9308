// The checks a dialog's Save makes, with the messages the user sees.
#include "app/framework/detailform.h"
#include "domain/lastentryday.h"
#include "domain/mortgage.h"
#include "objectlist/clock.h"
#include "objectlist/datetime.h"
#include "objectlist/exceptions.h"

#include <QString>
#include <QWidget>
#include <cmath>

namespace duebell {

namespace {

// Qt ignores the focus for a disabled or hidden control; asking only when it can take it
// keeps the rule plain.
void FocusIfPossible(QWidget* control) {
    // isVisibleTo the window is true while the window itself is not yet shown, as long as the
    // control would appear with it.
    if (control != nullptr && control->isEnabled() && control->isVisibleTo(control->window()))
        control->setFocus();
}

// Every refusal focuses the control before it throws, so the dialog reopens on the failing field
// once the handler has shown the message.
[[noreturn]] void Refuse(QWidget* control, const std::string& message) {
    FocusIfPossible(control);
    throw Exception(message);
}

double Day(double date) {
    return std::floor(date);
}

void RefuseBeforeDrawDown(const std::string& fieldName, QWidget* control,
                          const TMorvaneMortgage& mortgage, double date) {
    // The draw-down date is the contract's PossessionDate. A date on that day passes.
    if (Day(date) < Day(mortgage.Contract->PossessionDate.value))
        Refuse(control,
               "The date in the \"" + fieldName + "\" field is earlier than the draw down date.");
}

[[noreturn]] void RefuseAfterCompletion(const std::string& fieldName, QWidget* control) {
    Refuse(control, "The date in the \"" + fieldName +
                        "\" field is later than the mortgage completion date.");
}

} // namespace

void TfmCustomDetailForm::RequireValue(const QString& text, const std::string& fieldName,
                                       QWidget* control) {
    // Only an empty text is refused; a text of blanks passes.
    if (text.isEmpty())
        Refuse(control, "You must provide a value for the \"" + fieldName + "\" field");
}

void TfmCustomDetailForm::RequireNonZero(const std::string& fieldName, QWidget* control,
                                         double value) {
    // An exact comparison, so any nonzero fraction passes.
    if (value == 0)
        Refuse(control, "You must provide a non-zero value for the \"" + fieldName + "\" field");
}

void TfmCustomDetailForm::RequireNonNegative(const std::string& fieldName, QWidget* control,
                                             double value) {
    if (value < 0)
        Refuse(control, "You must provide a value greater than or equal to zero for the \"" +
                            fieldName + "\" field");
}

void TfmCustomDetailForm::RequireGreaterThanZero(const std::string& fieldName, QWidget* control,
                                                 double value) {
    // Zero and negative values get the same message.
    if (value <= 0)
        Refuse(control,
               "You must provide a value greater than zero for the \"" + fieldName + "\" field");
}

void TfmCustomDetailForm::RequireDateInContract(const std::string& fieldName, QWidget* control,
                                                const TMorvaneMortgage& mortgage, double date) {
    RefuseBeforeDrawDown(fieldName, control, mortgage, date);
    // The draw-down test runs first, so a date can only ever get one of the two messages.
    if (Day(date) > Day(mortgage.Contract->CompletionDate().value))
        RefuseAfterCompletion(fieldName, control);
}

void TfmCustomDetailForm::RequireEntryDate(const std::string& fieldName, QWidget* control,
                                           const TMorvaneMortgage& mortgage, double date) {
    RefuseBeforeDrawDown(fieldName, control, mortgage, date);
    // The last entry day depends on today's day as well as on the contract.
    const TDayNumber last = LastEntryDay(*mortgage.Contract, DayOf(Date()));
    if (Day(date) <= last)
        return;
    // When the last entry day is the completion day, the completion message is used;
    // RefuseAfterCompletion never returns, so the message naming the day is used only otherwise.
    if (last == DayOf(mortgage.Contract->CompletionDate()))
        RefuseAfterCompletion(fieldName, control);
    Refuse(control, "The date in the \"" + fieldName + "\" field is later than " +
                        DateToStr(last) + ", the last date that can be entered for this loan.");
}

void TfmCustomDetailForm::RequireNotAfterToday(const std::string& fieldName, QWidget* control,
                                               double date) {
    // Both sides are floored, so a date later today passes while any date from tomorrow on is
    // refused.
    if (Day(date) > Day(Date()))
        Refuse(control, "The date in the \"" + fieldName +
                            "\" field must be less than or equal to the current date");
}

} // namespace duebell
