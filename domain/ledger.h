// A loan's daily ledger in compact form, as a build leaves it: one entry per calendar day with
// the running figures after that day, and the movements of every day in the order they were
// made. The alert rules read this form; the day records that the reports and grids read are
// made from it (ledgerdays.h).
#pragma once

#include "domain/daynumber.h"
#include "domain/enums.h"
#include "objectlist/currency.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace duebell {

struct TLedgerDay {
    static constexpr TDayNumber NoDay = std::numeric_limits<TDayNumber>::min();

    TDayNumber Date = NoDay;
    Currency Balance;       // the actual balance
    Currency ShadowBalance; // the balance the contract schedule expects
    Currency FeeBalance;    // full fees charged less full-fee payments
    Currency PMTAmount;     // the contract instalment of the day
    Currency ActualRate;    // the total annual rate, per cent
    Currency DailyInterest;
    Currency AccumulatedInterest;  // interest since the last interest date
    Currency InstalmentFeeArrears; // instalment-fee instalments charged and not yet paid
    // Of those, the ones whose payment date has passed.
    Currency InstalmentFeesOverdue;
    // The contract instalment due on the day that ShadowBalance has already taken off.
    Currency InstalmentDue;
};

// How far a day's balance is behind its schedule, to the cent as the notices print it; nothing
// when it is on or ahead of its schedule. A loan is in arrears on a day only when this is not
// nothing: a fraction of a cent behind is on schedule.
Currency AmountBehind(Currency balance, Currency scheduledBalance);

struct TLedgerMovement {
    TDayNumber Date = 0; // the day record the movement belongs to
    TMorvaneLocalTransactionType Type = ltOpeningBalance;
    std::string Text;
    Currency Amount;
    Currency Rate;
    double DateAdded = 0.0;
    std::int32_t FeePriority = 0; // of the instalment fee, for its charges and their payments
};

// What a borrower has let fall due and not paid by the end of a day, to the cent as a notice
// prints it. An instalment due that very day (loan or fee) is not overdue until the day is
// over; a payment recorded that day counts.
struct TOverdue {
    Currency AdminFees;      // arrears administration fees charged and not yet paid
    Currency InstalmentFees; // instalment-fee instalments whose payment date has passed
    Currency Loan;           // how far the loan is behind its schedule
    Currency Total() const { return AdminFees + InstalmentFees + Loan; }
    // Behind: an administration fee alone is the charge for a notice, not a reason for one.
    bool InArrears() const { return !InstalmentFees.isZero() || !Loan.isZero(); }
};

// What is overdue from the figures of a day: its balances, the contract instalment due that
// day (which the scheduled balance has taken off already), its instalment-fee instalments
// whose payment date has passed and its open administration fees.
TOverdue OverdueOf(Currency balance, Currency scheduledBalance, Currency instalmentDue,
                   Currency instalmentFeesOverdue, Currency openAdminFees);

class TLedger {
public:
    // In date order, no two on one day. Every day from the draw-down date to the last day of
    // the build is there; an interest posting day made ahead of the last day may follow.
    const std::vector<TLedgerDay>& Days() const { return days_; }
    const std::vector<TLedgerMovement>& Movements() const { return movements_; }
    bool Empty() const { return days_.empty(); }

    // The day of that date; nothing when the ledger has none.
    const TLedgerDay* Find(TDayNumber date) const;
    // The last day dated before the date; nothing when there is none.
    const TLedgerDay* LastBefore(TDayNumber date) const;
    // The arrears administration fees charged up to the end of the date, less what payments
    // took off them by then: what the next payment pays first.
    Currency OpenAdminFees(TDayNumber date) const;
    // What is overdue at the end of the date; a date past the last day finds that day over.
    // Nothing when the ledger has no day on or before the date.
    std::optional<TOverdue> OverdueOn(TDayNumber date) const;
    // The instalments of the fee of that priority charged up to the end of the date, less
    // what payments took off them by then.
    Currency InstalmentFeeOwed(std::int32_t priority, TDayNumber date) const;

private:
    friend class TLedgerBuilder;

    std::vector<TLedgerDay> days_;
    std::vector<TLedgerMovement> movements_;
};

} // namespace duebell
