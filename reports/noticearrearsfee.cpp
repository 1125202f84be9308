#include "reports/noticearrearsfee.h"

#include "domain/loantransactions.h"
#include "domain/mortgage.h"
#include "domain/processobjects.h"
#include "domain/prompt.h"
#include "domain/questions.h"
#include "objectlist/exceptions.h"
#include "objectlist/numberformat.h"
#include "print/previewmodel.h"
#include "print/printer.h"
#include "reports/customreport.h"

namespace duebell {

bool TNoticeArrearsFee::Print(TfmCustomReport& notice, const std::string& feeDescription,
                              const std::string& subject) {
    if (!notice.ValidateParameters())
        return false;
    TMorvaneMortgage* loan = notice.Mortgage();
    if (loan == nullptr)
        throw InternalError("A notice was printed without its loan.");
    // Where the letter goes is settled before anything is charged.
    TPqPreviewModel preview;
    if (!preview.Printer().ChooseDevice())
        return false;
    const bool modifiedBefore = DataModified();
    TMorvaneAdminFeeTransaction* fee = nullptr;
    try {
        fee = ApplyArrearsAdminFee(*loan, feeDescription);
    } catch (const EAbort&) {
        return false;
    }
    chargedFor_ = fee != nullptr ? subject : std::string();
    if (fee == nullptr) {
        BuildDocument(notice, preview);
        return preview.Print() == TPqPrintResult::Printed;
    }
    // The letter tells the borrower of the fee, so the fee stands only once the letter is out:
    // a letter that cannot be drawn, or does not print, takes it back.
    std::string failure;
    try {
        BuildDocument(notice, preview);
        if (preview.Print() == TPqPrintResult::Printed)
            return true;
    } catch (const std::exception& error) {
        failure = error.what();
    }
    const Currency amount = fee->FeeAmount;
    WithdrawArrearsAdminFee(*loan, fee, modifiedBefore);
    chargedFor_.clear();
    CurrentPrompter().Ask(PromptType::Error, PromptButtons::Ok,
                          "The " + notice.ReportTitle() + " did not print" +
                              (failure.empty() ? std::string() : " (" + failure + ")") +
                              ", so the arrears administration fee of " + FormatMoneyText(amount) +
                              " was not charged to loan " + loan->LoanNumber + ".");
    return false;
}

bool TNoticeArrearsFee::AppliedTo(const std::string& subject) const {
    return !chargedFor_.empty() && chargedFor_ == subject;
}

} // namespace duebell
