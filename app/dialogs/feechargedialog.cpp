/*
 * Add/edit dialog for a full fee charged to a loan, plus the shared offer to move a non-business
 * date to the next business day. The constructor lists the configured full-fee descriptions in the
 * combo and binds description, amount, date and fee number to the charge. InitForItem appends a
 * stored description that no configured type matches, dates a new charge today and locks date and
 * type on edit. ValidateSave finds the loan above the charge and checks description, amount and
 * date. Only for a new charge does it then offer the deferral and take the loan's next fee number.
 */
#include "app/dialogs/feechargedialog.h"

#include "app/dialogs/instalmentfeerules.h"
#include "app/framework/controlbinder.h"
#include "controls/datepicker.h"
#include "domain/calendar.h"
#include "domain/configuration.h"
#include "domain/loantransactions.h"
#include "domain/mortgage.h"
#include "domain/processobjects.h"
#include "domain/prompt.h"
#include "domain/recordowners.h"
#include "objectlist/clock.h"
#include "objectlist/exceptions.h"
#include "ui_feechargedialog.h"

#include <QSignalBlocker>

namespace duebell {

namespace {

TMorvaneMortgage& LoanOf(const TTovObjectItem* record) {
    // A null record and a record with no owning loan both end in an internal error, so callers
    // always receive a loan.
    TMorvaneMortgage* loan = record != nullptr ? FindOwner<TMorvaneMortgage>(*record) : nullptr;
    if (loan == nullptr)
        throw InternalError("A full fee is edited without its loan.");
    return *loan;
}

} // namespace

TfmFeeTransactionAddEdit::TfmFeeTransactionAddEdit()
    : TfmCustomDetailForm("fmFeeTransactionAddEdit", "Add/Edit Full Fee Transaction"),
      ui_(std::make_unique<Ui::fmFeeTransactionAddEdit>()) {
    ui_->setupUi(Body());
    // Without a configuration the combo stays empty, and InitForItem then has no first type to
    // preselect.
    if (const TMorvaneConfiguration* configuration = Configuration()) {
        // Signals are blocked while filling, so adding items fires no change handlers.
        const QSignalBlocker quiet(ui_->cmbFeeDescription);
        for (const TTovObjectItem* item : *configuration->FeeList)
            ui_->cmbFeeDescription->addItem(QString::fromStdString(
                static_cast<const TMorvaneFeeConfiguration*>(item)->FeeDescription));
    }
    Binder().AddRows({{ui_->cmbFeeDescription, "Text", "FeeDescription"},
                      {ui_->edtTransactionAmount, "Value", "FeeAmount"},
                      {ui_->edtTransactionDate, "Date", "TransactionDate"},
                      {ui_->edtFeeNumber, "Value", "FeeNumber"}});
}

TfmFeeTransactionAddEdit::~TfmFeeTransactionAddEdit() = default;

void TfmFeeTransactionAddEdit::InitForItem(TModifyMode mode, TTovObjectItem& item) {
    // A charge of no fee type (what a stopped instalment fee still owed) shows its own
    // description, so that it can be viewed and edited like any other.
    const QString description =
        QString::fromStdString(item.GetPropertyValue("FeeDescription").AsString());
    // Only a view or edit of a charge whose description matches no configured type gets the extra
    // entry. That entry is appended last and selected, with signals blocked.
    if (mode != mmAdd && !description.isEmpty() &&
        ui_->cmbFeeDescription->findText(description) < 0) {
        const QSignalBlocker quiet(ui_->cmbFeeDescription);
        ui_->cmbFeeDescription->addItem(description);
        ui_->cmbFeeDescription->setCurrentIndex(ui_->cmbFeeDescription->count() - 1);
    }
    if (mode == mmAdd) {
        ui_->edtTransactionDate->SetDate(Date());
        // Only when nothing is selected yet. With an empty list the combo stays unselected, and
        // ValidateSave reports the missing description.
        if (ui_->cmbFeeDescription->currentIndex() < 0 && ui_->cmbFeeDescription->count() > 0)
            ui_->cmbFeeDescription->setCurrentIndex(0); // the first fee type, as a start
    } else if (mode == mmEdit) {
        // The date keys the loan's list of charges, and the type chose the notice period.
        ui_->edtTransactionDate->setEnabled(false);
        ui_->cmbFeeDescription->setEnabled(false);
    }
}

void TfmFeeTransactionAddEdit::ValidateSave() {
    // A view saves nothing, so nothing is checked.
    if (Mode() == mmView)
        return;
    TMorvaneMortgage& loan = LoanOf(Item());
    RequireValue(ui_->cmbFeeDescription->currentText(), "Fee Description", ui_->cmbFeeDescription);
    RequireNonZero("Fee Amount", ui_->edtTransactionAmount, ui_->edtTransactionAmount->GetValue());
    RequireEntryDate("Transaction Date", ui_->edtTransactionDate, loan,
                          ui_->edtTransactionDate->Date());
    if (Mode() != mmAdd)
        return; // an edited charge keeps its date and its number
    // The picker may move to a later day here. The fee number is written only after the deferral
    // and every check above have passed.
    OfferBusinessDayDeferral(*ui_->edtTransactionDate, loan, "Transaction Date");
    ui_->edtFeeNumber->SetValue(TakeNextFeeNumber(loan));
}

void OfferBusinessDayDeferral(TDatePicker& picker, const TMorvaneMortgage& loan,
                              const std::string& fieldName) {
    const TDate date(picker.Date());
    // A Saturday, for example, fails this test and leads to the prompt with NextBusinessDay of it;
    // a weekday that is not a public holiday returns without asking.
    if (!IsPublicHoliday(date) && !IsWeekend(date))
        return;
    const TDate next = NextBusinessDay(date);
    const PromptAnswer answer = CurrentPrompter().Ask(
        PromptType::Error, PromptButtons::YesNo,
        "The date you have selected is a non-business day.\rWould you like to defer the "
        "transaction until the next business day (" +
            DateToStr(next.value) + ")");
    // Any answer but Yes leaves the picker on the date the user chose.
    if (answer != PromptAnswer::Yes)
        return;
    picker.SetDate(next.value);
    // The deferred day is checked again as an entry of the loan, because the check in ValidateSave
    // was made on the original date.
    TfmCustomDetailForm::RequireEntryDate(fieldName, &picker, loan, next.value);
}

} // namespace duebell
