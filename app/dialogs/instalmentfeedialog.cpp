/*
 * Add/edit dialog for an instalment fee on a loan, entered in the user's own terms and shown as
 * the client's schedule on the loan's payment period. A change to the user's count, amount or
 * frequency goes through ClientSchedule into the client's count and amount. It then reaches
 * TransactionDateChange, which derives the first and last payment dates. A stop date derives the
 * termination date in the same way. A new fee is checked against the contract and may ask for a
 * payment-change notice. An existing fee is locked and can only be stopped, at which point any
 * uncharged remainder may become a full fee with its own notice.
 */
#include "app/dialogs/instalmentfeedialog.h"

#include "app/dialogs/instalmentfeerules.h"
#include "app/dialogs/noticeoffers.h"
#include "app/framework/combofill.h"
#include "app/framework/controlbinder.h"
#include "controls/uihooks.h"
#include "domain/instalmentfeecharges.h"
#include "domain/loantransactions.h"
#include "domain/money.h"
#include "domain/mortgage.h"
#include "domain/periods.h"
#include "domain/processobjects.h"
#include "domain/prompt.h"
#include "domain/recordowners.h"
#include "objectlist/clock.h"
#include "objectlist/exceptions.h"
#include "ui_instalmentfeedialog.h"

#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

namespace duebell {

namespace {

// No fee runs longer than the longest contract paid weekly; a larger count only ever meets the
// completion date check.
constexpr double MaxClientPayments = TMorvaneMortgage::MaxContractYears * 52.0;

// Compares day parts only, so two values on the same day at different times count as equal.
bool SameDay(double a, double b) {
    return std::floor(a) == std::floor(b);
}

// Setting the picker with its signals blocked keeps derived dates from re-running the handlers
// that wrote them.
void SetDateQuietly(TDatePicker& picker, double day) {
    const QSignalBlocker quiet(&picker);
    picker.SetDate(day);
}

} // namespace

TfmFeesInstallmentAddEdit::TfmFeesInstallmentAddEdit()
    : TfmCustomDetailForm("fmFeesInstallmentAddEdit", "Add/Edit Instalment Fee"),
      ui_(std::make_unique<Ui::fmFeesInstallmentAddEdit>()) {
    ui_->setupUi(Body());
    FillComboFromArray(FrequencyNames, *ui_->cmbUserPaymentPeriod);
    {
        const QSignalBlocker quiet(ui_->cmbUserPaymentPeriod);
        ui_->cmbUserPaymentPeriod->setCurrentIndex(-1); // no frequency until the user picks one
    }
    ShowFeeDates(false);
    // The client's payments are a whole number no fee runs beyond.
    ui_->edtClientNoPayments->SetDecimalPlaces(0);
    ui_->edtClientNoPayments->SetMaxValue(MaxClientPayments);
    Binder().AddRows({{ui_->edtFeeDescription, "Text", "FeeDescription"},
                      {ui_->edtClientNoPayments, "Value", "NumberOfPayments"},
                      {ui_->edtClientPaymentAmount, "Value", "PaymentAmount"},
                      {ui_->edtTransactionDate, "Date", "TransactionDate"},
                      {ui_->edtClientFirstPaymentDate, "Date", "FirstPaymentDate"},
                      {ui_->edtStopFeeTransactionDate, "Date", "StopTransactionDate"},
                      {ui_->edtStopLastPaymentDate, "Date", "StopLastPaymentDate"}});

    // Any of the user's three inputs recomputes the client's schedule. The combo's signal goes
    // through GuardEvent, while the edits use their OnChange hooks.
    ui_->edtUserNoPayments->OnChange = [this] { UserScheduleChange(); };
    ui_->edtUserPaymentAmount->OnChange = [this] { UserScheduleChange(); };
    connect(ui_->cmbUserPaymentPeriod, &QComboBox::currentIndexChanged, this,
            [this] { GuardEvent([this] { UserScheduleChange(); }); });
    ui_->edtTransactionDate->OnChange = [this] { TransactionDateChange(); };
    // Typed over, the client's payments move the completion date too.
    ui_->edtClientNoPayments->OnChange = [this] { TransactionDateChange(); };
    ui_->edtStopFeeTransactionDate->OnChange = [this] { StopFeeTransactionDateChange(); };
}

TfmFeesInstallmentAddEdit::~TfmFeesInstallmentAddEdit() = default;

int TfmFeesInstallmentAddEdit::EditItems(TModifyMode mode, const std::vector<TTovObject*>& list) {
    TMorvaneInstallmentFee* fee = nullptr;
    // The first instalment fee found in the list is the one whose payment amount is protected.
    for (TTovObject* object : list)
        if ((fee = dynamic_cast<TMorvaneInstallmentFee*>(object)) != nullptr)
            break;
    // Any mode other than edit, or a list with no instalment fee, goes straight to the base.
    if (mode != mmEdit || fee == nullptr)
        return TfmCustomDetailForm::EditItems(mode, list);
    // The stored payment amount is put back after the base edit, so any value the binder wrote
    // into it does not stay. The base's result is returned unchanged.
    const double paymentAmount = fee->PaymentAmount;
    const int result = TfmCustomDetailForm::EditItems(mode, list);
    fee->PaymentAmount = paymentAmount;
    return result;
}

TMorvaneInstallmentFee& TfmFeesInstallmentAddEdit::Fee() const {
    auto* fee = dynamic_cast<TMorvaneInstallmentFee*>(Item());
    if (fee == nullptr)
        throw InternalError("The instalment fee dialog has no instalment fee.");
    return *fee;
}

TMorvaneMortgage& TfmFeesInstallmentAddEdit::Loan() const {
    TMorvaneMortgage* loan = FindOwner<TMorvaneMortgage>(Fee());
    if (loan == nullptr)
        throw InternalError("An instalment fee is edited without its loan.");
    return *loan;
}

int TfmFeesInstallmentAddEdit::ClientPayments() const {
    // The value is rounded and then held between 0 and MaxClientPayments before the cast, so 12.6
    // counts as 13 and a negative entry as 0.
    const double payments = std::round(ui_->edtClientNoPayments->GetValue());
    return static_cast<int>(std::clamp(payments, 0.0, MaxClientPayments));
}

void TfmFeesInstallmentAddEdit::ShowFeeDates(bool shown) {
    ui_->lblClientFirstPaymentDate->setVisible(shown);
    ui_->edtClientFirstPaymentDate->setVisible(shown);
    ui_->lblClientLastPaymentDate->setVisible(shown);
    ui_->edtClientLastPaymentDate->setVisible(shown);
}

void TfmFeesInstallmentAddEdit::UserScheduleChange() {
    // Handlers can fire while no item is loaded; without an item there is no loan to compute for.
    if (Item() == nullptr)
        return;
    // ClientSchedule maps the user's count, amount and frequency onto the loan's payment period.
    // An empty result leaves the client fields as they were.
    const std::optional<TClientSchedule> schedule = ClientSchedule(
        std::llround(ui_->edtUserNoPayments->GetValue()), ui_->edtUserPaymentAmount->GetValue(),
        ui_->cmbUserPaymentPeriod->currentIndex(), Loan().Contract->PaymentPeriodIndex());
    if (!schedule)
        return;
    {
        // The count is written with signals blocked, because its own handler would otherwise run
        // TransactionDateChange before the amount is set. The call below then runs it exactly
        // once.
        const QSignalBlocker quiet(ui_->edtClientNoPayments);
        ui_->edtClientNoPayments->SetValue(static_cast<double>(schedule->NumberOfPayments));
    }
    ui_->edtClientPaymentAmount->SetValue(schedule->PaymentAmount);
    TransactionDateChange();
}

void TfmFeesInstallmentAddEdit::TransactionDateChange() {
    if (Item() == nullptr)
        return;
    const TInstalmentFeeDates dates =
        InstalmentFeeDates(Loan(), TDate(ui_->edtTransactionDate->Date()), ClientPayments());
    SetDateQuietly(*ui_->edtClientFirstPaymentDate, dates.Effective.value);
    SetDateQuietly(*ui_->edtClientLastPaymentDate, dates.Completion.value);
    // The date fields stay hidden until the first derivation, so a new fee shows no dates before
    // any exist.
    ShowFeeDates(true);
}

void TfmFeesInstallmentAddEdit::StopFeeTransactionDateChange() {
    if (Item() == nullptr)
        return;
    const TDate termination =
        InstalmentFeeTermination(Loan(), TDate(ui_->edtStopFeeTransactionDate->Date()));
    SetDateQuietly(*ui_->edtStopLastPaymentDate, termination.value);
}

void TfmFeesInstallmentAddEdit::InitForItem(TModifyMode mode, TTovObjectItem&) {
    const TMorvaneInstallmentFee& fee = Fee();
    if (mode == mmAdd) {
        // Set quietly so that no dates are derived until the user changes the date or the
        // schedule.
        SetDateQuietly(*ui_->edtTransactionDate, Date());
        // A new fee has nothing to stop, so the stop group is both disabled and hidden.
        ui_->gbxStopFee->setEnabled(false);
        ui_->gbxStopFee->setVisible(false);
        return;
    }
    // A fee's schedule is fixed once it is entered: it can only be viewed or stopped.
    ui_->edtFeeDescription->setEnabled(false);
    ui_->gbxUserFeeDetails->setEnabled(false);
    ui_->gbxClientFeeDetails->setEnabled(false);
    SetDateQuietly(*ui_->edtClientFirstPaymentDate, fee.FirstPaymentDate().value);
    // Both dates are shown as the stored fee has them; InstalmentFeeEndsOn gives the end date from
    // the loan and the fee.
    SetDateQuietly(*ui_->edtClientLastPaymentDate, InstalmentFeeEndsOn(Loan(), fee).value);
    ShowFeeDates(true);
    // A zero stop last-payment date marks a fee that has not been stopped.
    const bool running = fee.StopLastPaymentDate.value == 0;
    if (running && mode == mmEdit) {
        // Only a stop presets the stop date: a view shows the fee as it is.
        SetDateQuietly(*ui_->edtStopFeeTransactionDate, Date());
        // Called directly because the stop date was set quietly; it derives the termination date
        // for a stop notified today.
        StopFeeTransactionDateChange();
    } else {
        ui_->gbxStopFee->setEnabled(false);
    }
    // A viewed fee that was never stopped hides the stop group; a stopped fee shows it, disabled.
    if (mode == mmView && fee.StopTransactionDate.value == 0)
        ui_->gbxStopFee->setVisible(false);
}

void TfmFeesInstallmentAddEdit::ValidateSave() {
    // Reset first so that a view, or a check that throws, leaves no notice request from an earlier
    // attempt.
    printPaymentChangeNotice_ = false;
    if (Mode() == mmView)
        return; // a view changes nothing, so it has nothing to check or offer
    TMorvaneMortgage& loan = Loan();
    TDatePicker& notified = *ui_->edtTransactionDate;
    const TDate effective(ui_->edtClientFirstPaymentDate->Date());
    // The completion date is recomputed from the effective date and the clamped count rather than
    // read from the last-payment field.
    const TDate completion = InstalmentFeeCompletion(loan, effective, ClientPayments());
    RequireValue(ui_->edtFeeDescription->text(), "Fee Description", ui_->edtFeeDescription);
    RequireNonZero("Payment Amount", ui_->edtClientPaymentAmount,
                   ui_->edtClientPaymentAmount->GetValue());
    RequireDateInContract("Effective Date", &notified, loan, effective.value);
    // No control is given for the completion date, since no editable field holds it.
    RequireDateInContract("Completion Date", nullptr, loan, completion.value);
    if (Mode() != mmEdit) {
        RequireNotAfterToday("Notification Date", &notified, notified.Date());
        // The notice is offered only when the notification date is today.
        if (SameDay(notified.Date(), Date()))
            printPaymentChangeNotice_ = AskForPaymentChangeNotice();
        return;
    }
    // On edit, only a fee with no stop notification date on record goes through the stop checks.
    if (Fee().StopTransactionDate.value == 0)
        ValidateStop();
}

void TfmFeesInstallmentAddEdit::ValidateStop() {
    TMorvaneMortgage& loan = Loan();
    const TMorvaneInstallmentFee& fee = Fee();
    TDatePicker& stopNotified = *ui_->edtStopFeeTransactionDate;
    const TDate termination(ui_->edtStopLastPaymentDate->Date());
    // The termination date must fall within the contract, and the stop's notification date must
    // not be after today.
    RequireDateInContract("Stop Fee - Termination Date", nullptr, loan, termination.value);
    RequireNotAfterToday("Stop Fee - Notification Date", &stopNotified, stopNotified.Date());
    if (SameDay(stopNotified.Date(), Date()))
        printPaymentChangeNotice_ = AskForPaymentChangeNotice();

    // The instalments charged up to the termination date stay with the ledger, which collects
    // them; only what it will no longer charge becomes the full fee.
    const Currency outstanding =
        InstalmentFeeUncharged(loan, fee, Configuration(), DayOf(termination));
    if (outstanding <= Currency())
        return; // nothing left to charge: no charge of nothing
    if (!AskYesNo("There is " + FormatMoney(outstanding) +
                  " outstanding on this instalment fee.  Do you want to convert it to a fixed "
                  "fee?"))
        return;
    // The fee number of the returned charge is the number the notice offer uses.
    const TMorvaneFeeTransaction& charge =
        ChargeOutstandingInstalmentFee(loan, fee, termination, outstanding);
    OfferFeeChargeNotice("Do you want to print a fee notice for this fee?", loan, charge.FeeNumber);
}

} // namespace duebell
