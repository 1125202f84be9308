// A loan's daily ledger in compact form, as a build leaves it: one entry per calendar day with
// the running figures after that day, the movements of every day in the order they were made,
// and what the instalment fees were charged and paid. The alert rules, the notices and the
// payout read this form; the day records that the reports and grids read are made from it
// (ledgerdays.h).
#pragma once

#include "domain/daynumber.h"
#include "domain/enums.h"
#include "objectlist/currency.h"

#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace duebell {

struct TLedgerDay {
    static constexpr TDayNumber NoDay = std::numeric_limits<TDayNumber>::min();

    TDayNumber Date = NoDay;
    // A contract payment date of the term: ShadowBalance has taken off its instalment,
    // PMTAmount, which is not overdue until the day is over.
    bool InstalmentDue = false;
    Currency Balance;       // the actual balance
    Currency ShadowBalance; // the balance the contract schedule expects
    Currency FeeBalance;    // full fees charged less full-fee payments
    Currency PMTAmount;     // the contract instalment of the day
    Currency ActualRate;    // the total annual rate, per cent
    Currency DailyInterest;
    Currency AccumulatedInterest; // interest since the last interest date
};

// How far a day's balance is behind its schedule, to the cent as the notices print it; nothing
// when it is on or ahead of its schedule. A loan is in arrears on a day only when this is not
// nothing: a fraction of a cent behind is on schedule. A schedule below nothing expects
// nothing, so a loan is never behind by more than it owes, and one that owes nothing to the
// cent is behind nothing.
Currency AmountBehind(Currency balance, Currency scheduledBalance);

struct TLedgerMovement {
    TDayNumber Date = 0; // the day record the movement belongs to
    TMorvaneLocalTransactionType Type = ltOpeningBalance;
    std::string Text;
    Currency Amount;
    Currency Rate;
    double DateAdded = 0.0;
};

// An instalment of an instalment fee charged (a positive amount), or what a payment paid on a
// fee (a negative one).
struct TInstalmentFeeEntry {
    TDayNumber Date = 0;
    Currency Amount;
};

// The unpaid instalment-fee instalments from a day on, until the next step: a payment pays a
// fee's oldest instalment first, so they change only when an instalment falls due or a payment
// pays one.
struct TInstalmentFeeArrearsStep {
    TDayNumber From = 0;
    Currency Overdue; // whose payment date is before the day
    Currency Behind;  // whose payment date is the day or before
};

// What a borrower has let fall due and not paid, to the cent as a notice prints it.
struct TOverdue {
    Currency AdminFees;      // arrears administration fees charged and not yet paid
    Currency InstalmentFees; // instalment-fee instalments whose payment date has passed
    Currency Loan;           // how far the loan is behind its schedule
    Currency Total() const { return AdminFees + InstalmentFees + Loan; }
    // Behind: an administration fee alone is the charge for a notice, not a reason for one.
    bool InArrears() const { return !InstalmentFees.isZero() || !Loan.isZero(); }
};

class TLedger {
public:
    // In date order, no two on one day. Every day from the draw-down date to the last day of
    // the build is there; an interest posting day made ahead of the last day may follow. Past
    // the term's last day ShadowBalance is nothing: the schedule expects all that is owed.
    const std::vector<TLedgerDay>& Days() const { return days_; }
    const std::vector<TLedgerMovement>& Movements() const { return movements_; }
    bool Empty() const { return days_.empty(); }
    // The build ended on or after the term's last day with the loan owing nothing and no entry
    // dated later: what its last day shows stands for every later day.
    bool Settled() const { return settled_; }

    // The day of that date; nothing when the ledger has none.
    const TLedgerDay* Find(TDayNumber date) const;
    // The last day dated before the date; nothing when there is none.
    const TLedgerDay* LastBefore(TDayNumber date) const;

    // The one rule of what is overdue, read by the alerts, the notices and the payout.
    // What is overdue on the date as a notice printed that day asks for it: an instalment due
    // that day (the loan's or a fee's) is not overdue until the day is over, and a payment
    // recorded that day counts. Past the last day, that day's figures with every instalment of
    // them overdue. Nothing when the ledger has no day on or before the date.
    std::optional<TOverdue> OverdueOn(TDayNumber date) const;
    // The last day up to the date at whose end nothing was behind: no loan instalment and no
    // fee instalment due by then unpaid, that day's own included, so both fall behind from
    // their payment date. 0 when there was none.
    TDayNumber LastDayOnSchedule(TDayNumber date) const;

    // The arrears administration fees charged up to the end of the date, less what payments
    // took off them by then: what the next payment pays first.
    Currency OpenAdminFees(TDayNumber date) const;
    // The instalments of the loan's instalment fees charged up to the end of the date, less what
    // payments took off them by then.
    Currency InstalmentFeesOwed(TDayNumber date) const;

private:
    friend class TLedgerBuilder;

    // The step in force on the date; none before the first.
    TInstalmentFeeArrearsStep FeeArrearsOn(TDayNumber date) const;

    std::vector<TLedgerDay> days_;
    std::vector<TLedgerMovement> movements_;
    std::vector<TInstalmentFeeEntry> feeEntries_;
    std::vector<TInstalmentFeeArrearsStep> feeArrears_;
    bool settled_ = false;
};

} // namespace duebell
