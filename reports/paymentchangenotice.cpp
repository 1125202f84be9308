/*
 * Wires the Notice of Payment Change dialog to its body. The title and a client-framed printed
 * form are supplied here, and drawing is handed to `DrawPaymentChangeBody`. Before drawing, it
 * refuses a loan whose ledger lacks today. Both static entry points build the dialog through
 * `NoticeFor` with the loan selected; one shows it modally, the other prints it directly.
 * `OpenPaymentChangeNotice` turns a registry request into one of the two.
 */
#include "reports/paymentchangenotice.h"

#include "app/framework/modalrunner.h"
#include "app/framework/windowregistry.h"
#include "controls/modalresult.h"
#include "domain/loanbook.h"
#include "domain/mortgage.h"
#include "domain/processobjects.h"
#include "domain/prompt.h"
#include "objectlist/exceptions.h"
#include "reports/paymentchangebody.h"
#include "reports/printedform.h"

namespace duebell {

namespace {

std::unique_ptr<TfmReportPaymentChange> NoticeFor(const TMorvaneMortgage* mortgage) {
    // The loan is selected before anything is shown or printed, so the validation and drawing see
    // it. A null loan leaves the choice to the user.
    auto notice = CreateReport<TfmReportPaymentChange>();
    notice->SelectMortgage(mortgage);
    return notice;
}

} // namespace

std::string TfmReportPaymentChange::ReportTitle() const {
    return "Notice of Payment Change";
}

std::unique_ptr<TfmCustomPrintedReport>
TfmReportPaymentChange::PrintedFormClass(TPqPreviewModel& preview) const {
    return std::make_unique<TfmCustomClientReport>(preview);
}

void TfmReportPaymentChange::DrawBody(TfmCustomPrintedReport& form) {
    // Drawing has no meaning without a loan, so its absence is raised as an internal error.
    if (Mortgage() == nullptr)
        throw InternalError("A notice was drawn without its loan.");
    DrawPaymentChangeBody(form, *Mortgage());
}

bool TfmReportPaymentChange::ValidateParameters() {
    if (!TfmCustomReport::ValidateParameters())
        return false;
    // Checked here so that the refusal names the loan; a null loan passes through to the base
    // check alone.
    if (Mortgage() != nullptr && !Mortgage()->LedgerHoldsToday()) {
        CurrentPrompter().Ask(PromptType::Error, PromptButtons::Ok,
                              "Could not find internal records for the effective date "
                              "specified.  Please select another day.\n\nLoan " +
                                  Mortgage()->LoanNumber + " has no ledger record for today.");
        return false;
    }
    return true;
}

int TfmReportPaymentChange::ShowForMortgage(const TMorvaneMortgage* mortgage) {
    const std::unique_ptr<TfmReportPaymentChange> notice = NoticeFor(mortgage);
    return ExecModal(*notice);
}

bool TfmReportPaymentChange::PrintForMortgage(const TMorvaneMortgage* mortgage) {
    // The notice is freed at the end of this statement, after `btnPrintClick` returns.
    return NoticeFor(mortgage)->btnPrintClick();
}

OpenedWindow OpenPaymentChangeNotice(const WindowRequest& request) {
    const TMorvaneMortgage* mortgage = nullptr;
    // An empty loan number, or no data loaded, opens the notice with no loan chosen.
    if (!request.loanNumber.empty() && Data() != nullptr)
        mortgage = Data()->FindMortgage(request.loanNumber);
    OpenedWindow opened;
    if (request.printWithoutPreview)
        opened.modalResult = TfmReportPaymentChange::PrintForMortgage(mortgage) ? mrOk : mrCancel;
    else
        opened.modalResult = TfmReportPaymentChange::ShowForMortgage(mortgage);
    return opened;
}

} // namespace duebell
