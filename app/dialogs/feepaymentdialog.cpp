/*
 * Add/edit dialog for a payment against a full-fee charge. Amount and date are bound to the
 * payment; a new payment is dated today and an edited one keeps its date. ValidateSave finds the
 * loan above the payment, requires a non-zero amount and a valid entry date, and then confirms any
 * payment beyond what the charge still owes. Declining that confirmation throws EAbort, so the
 * dialog stays open.
 */
#include "app/dialogs/feepaymentdialog.h"

#include "app/framework/controlbinder.h"
#include "domain/loantransactions.h"
#include "domain/money.h"
#include "domain/mortgage.h"
#include "domain/prompt.h"
#include "domain/recordowners.h"
#include "objectlist/clock.h"
#include "objectlist/exceptions.h"
#include "ui_feepaymentdialog.h"

namespace duebell {

TfmFeePaymentAddEdit::TfmFeePaymentAddEdit()
    : TfmCustomDetailForm("fmFeePaymentAddEdit", "Add/Edit Full Fee Payment"),
      ui_(std::make_unique<Ui::fmFeePaymentAddEdit>()) {
    ui_->setupUi(Body());
    Binder().AddRows({{ui_->edtTransactionAmount, "Value", "FeePaymentAmount"},
                      {ui_->edtTransactionDate, "Date", "TransactionDate"}});
}

TfmFeePaymentAddEdit::~TfmFeePaymentAddEdit() = default;

void TfmFeePaymentAddEdit::InitForItem(TModifyMode mode, TTovObjectItem&) {
    if (mode == mmAdd)
        ui_->edtTransactionDate->SetDate(Date());
    else if (mode == mmEdit)
        ui_->edtTransactionDate->setEnabled(false);
}

void TfmFeePaymentAddEdit::ValidateSave() {
    if (Mode() == mmView)
        return;
    // The payment belongs to its charge; the contract is the loan's above it.
    const TMorvaneMortgage* loan = FindOwner<TMorvaneMortgage>(*Item());
    if (loan == nullptr)
        throw InternalError("A full fee payment is edited without its loan.");
    RequireNonZero("Fee Amount", ui_->edtTransactionAmount, ui_->edtTransactionAmount->GetValue());
    RequireEntryDate("Transaction Date", ui_->edtTransactionDate, *loan,
                          ui_->edtTransactionDate->Date());
    ConfirmBeyondWhatIsOwed();
}

void TfmFeePaymentAddEdit::ConfirmBeyondWhatIsOwed() const {
    const auto* payment = dynamic_cast<const TMorvaneFeePayment*>(Item());
    // With no payment item, or no charge owning it, there is nothing to compare against, so the
    // payment is saved without asking.
    const auto* charge = payment != nullptr ? FindOwner<TMorvaneFeeTransaction>(*payment) : nullptr;
    if (charge == nullptr)
        return;
    // An edited payment is in the charge's balance already; a new one is not yet.
    const Currency owed =
        charge->Balance() + (Mode() == mmEdit ? payment->FeePaymentAmount : Currency());
    const Currency paying = Currency::fromDouble(ui_->edtTransactionAmount->GetValue());
    if (paying <= owed)
        return;
    // No is the default: an Enter pressed out of habit saves nothing.
    const std::string question = "This payment of " + FormatMoney(paying) + " is more than the " +
                                 FormatMoney(owed) +
                                 " still owed on this fee: it would leave the fee at " +
                                 FormatMoney(owed - paying) + ".  Do you wish to save it anyway?";
    if (CurrentPrompter().AskDefaultNo(PromptType::Confirmation, PromptButtons::YesNo, question) !=
        PromptAnswer::Yes)
        throw EAbort(); // the dialog stays open, nothing saved
}

} // namespace duebell
