/*
 * Asks the lender about charging arrears administration fees and carries out the answer.
 * ApplyArrearsAdminFee adds a fee dated today, marks the loan book changed and rebuilds the
 * ledger. If the rebuild throws, it takes the fee out again and restores the changed mark.
 * WithdrawArrearsAdminFee takes back such a fee the same way and rebuilds. Unlink is the removal
 * shared by both.
 */
#include "domain/questions.h"

#include "domain/configuration.h"
#include "domain/mortgage.h"
#include "domain/processobjects.h"
#include "domain/prompt.h"
#include "objectlist/clock.h"
#include "objectlist/exceptions.h"
#include "objectlist/numberformat.h"

#include <cmath>
#include <memory>

namespace duebell {

bool AskPrintPaymentChangeNotice() {
    return AskYesNo("Would you like to print a payment change notice for this change?");
}

namespace {

// Takes the fee out of the loan and frees it; the loan book's changed mark goes back.
void Unlink(TMorvaneMortgage& loan, TMorvaneAdminFeeTransaction* fee, bool modifiedBefore) {
    TTovObjectList& fees = *loan.AdminFeeTransactions;
    // Delete removes the entry Find has just located, so a fee that is not in this loan's list is
    // refused before anything is removed.
    if (fees.Find(*fee) != fee) {
        throw InternalError("An arrears administration fee to take back is not its loan's.");
    }
    fees.Delete();
    // The fee is freed here once it has left the list.
    delete fee;
    SetDataModified(modifiedBefore);
}

} // namespace

Currency AdminFeesChargedOn(const TMorvaneMortgage& loan, double day) {
    Currency charged;
    for (const TTovObjectItem* item : *loan.AdminFeeTransactions) {
        const auto* fee = static_cast<const TMorvaneAdminFeeTransaction*>(item);
        // Only the day part of the fee's date is compared, so a fee at 45000.6 counts for day
        // 45000.
        if (std::floor(fee->TransactionDate.value) == day)
            charged += fee->FeeAmount;
    }
    return charged;
}

TMorvaneAdminFeeTransaction* ApplyArrearsAdminFee(TMorvaneMortgage& loan,
                                                  const std::string& description) {
    const TMorvaneConfiguration* configuration = Configuration();
    if (configuration == nullptr) {
        throw InternalError("The configuration is not loaded.");
    }
    const double today = Date();
    const Currency amount = configuration->AdminFeeAmountAt(TDate(today));
    // A notice printed again the same day (a paper jam) is no second reason to charge.
    const Currency chargedToday = AdminFeesChargedOn(loan, today);
    // Yes gives true and No false. When fees were already charged today, the question names them
    // and defaults to No.
    const bool charge =
        chargedToday == Currency()
            ? AskYesNoCancel("Do you want to apply an arrears administration fee of " +
                             FormatMoneyText(amount) + "?")
            : AskYesNoCancelDefaultNo(
                  "Loan " + loan.LoanNumber + " has already been charged " +
                  FormatMoneyText(chargedToday) +
                  " in arrears administration fees today.\rDo you want to apply another "
                  "arrears administration fee of " +
                  FormatMoneyText(amount) + "?");
    if (!charge) {
        return nullptr;
    }
    auto fee = MakeItem<TMorvaneAdminFeeTransaction>(&loan);
    fee->TransactionDate = TDateTime(today);
    fee->FeeDescription = description;
    fee->FeeAmount = amount;
    // Read before the mark is set, so a failed rebuild or a later withdrawal can put it back.
    const bool modifiedBefore = DataModified();
    TMorvaneAdminFeeTransaction* charged = loan.AdminFeeTransactions->Add(std::move(fee));
    SetDataModified(true);
    try {
        // The rebuild includes the new fee; if it throws, the fee is unlinked and the error passed
        // on.
        loan.BuildLedger();
    } catch (...) {
        // A ledger that cannot take the fee leaves no notice to charge it for.
        Unlink(loan, charged, modifiedBefore);
        throw;
    }
    return charged;
}

void WithdrawArrearsAdminFee(TMorvaneMortgage& loan, TMorvaneAdminFeeTransaction* fee,
                             bool modifiedBefore) {
    Unlink(loan, fee, modifiedBefore);
    // The ledger is rebuilt without the fee.
    loan.BuildLedger();
}

} // namespace duebell
