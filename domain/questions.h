// The two questions the fee and notice windows ask about the loan book.
#pragma once

#include "objectlist/currency.h"

#include <string>

namespace duebell {

class TMorvaneAdminFeeTransaction;
class TMorvaneMortgage;

// "Would you like to print a payment change notice for this change?" True on Yes.
bool AskPrintPaymentChangeNotice();

// Offers the arrears administration fee in force today. Yes charges it to the loan (dated
// today, with the given description), marks the loan book changed, rebuilds the loan's ledger
// and gives the fee charged; No gives nothing; Cancel ends the calling operation silently
// (EAbort). When the loan was charged such fees today already, the question names what, and
// No is its default answer.
TMorvaneAdminFeeTransaction* ApplyArrearsAdminFee(TMorvaneMortgage& loan,
                                                  const std::string& description);

// Takes back a fee that ApplyArrearsAdminFee charged, for a notice that never went out: the fee
// leaves the loan and is freed, the loan's ledger is rebuilt and the loan book's changed mark
// is what it was before the charge (`modifiedBefore`).
void WithdrawArrearsAdminFee(TMorvaneMortgage& loan, TMorvaneAdminFeeTransaction* fee,
                             bool modifiedBefore);

// What the loan has been charged in arrears administration fees on the day.
Currency AdminFeesChargedOn(const TMorvaneMortgage& loan, double day);

} // namespace duebell
