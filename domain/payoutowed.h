// What a loan owes to be paid out at the end of a day, from its ledger and its fee records:
// the one place the payout's sums are worked out, beside what is overdue (ledger.h). The payout
// window and its letter only show them. Every fee is in them once.
#pragma once

#include "domain/daynumber.h"
#include "objectlist/currency.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace duebell {

class TMorvaneConfiguration;
class TMorvaneMortgage;

struct TPayoutOwed {
    // The instalments an instalment fee has still to charge after the day; the lender decides
    // whether the payout takes them.
    struct FeeToCome {
        std::string FeeDescription;
        std::int32_t Priority = 0;
        Currency Amount;
    };

    Currency Balance;         // the ledger balance of the day
    Currency AccruedInterest; // since the last interest date, not yet in the balance
    // The full fees the ledger has charged by the day less their payments (its fee balance),
    // and those recorded for a later date than the ledger's day (the rest of a stopped
    // instalment fee) less what was paid on them by the day.
    Currency FullFees;
    Currency AdminFees;      // arrears administration fees charged and not paid
    Currency InstalmentFees; // instalment-fee instalments charged and not paid
    std::vector<FeeToCome> InstalmentFeesToCome;
};

// Nothing when the loan's ledger has no day of that date (before the draw-down, or past the
// first statement date more than a year from today); a loan whose ledger ended settled
// (TLedger::Settled) owes on any later day what it owed on the last day of its ledger.
std::optional<TPayoutOwed> PayoutOwedOn(const TMorvaneMortgage& loan, TDayNumber date,
                                        const TMorvaneConfiguration* configuration);

} // namespace duebell
