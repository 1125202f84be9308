/*
 * Answers questions about a built ledger by binary searches over its date-ordered days and
 * instalment-fee arrears steps, and by summing its movements and fee entries up to a date.
 * OverdueOn and LastDayOnSchedule combine the day figures with the fee arrears step in force.
 * AmountBehind is the one measure of how far a balance is behind its schedule that both of them
 * use.
 */
#include "domain/ledger.h"

#include "domain/money.h"

#include <algorithm>

namespace duebell {

namespace {

// The first day dated after the date.
std::vector<TLedgerDay>::const_iterator DayAfter(const std::vector<TLedgerDay>& days,
                                                 TDayNumber date) {
    // upper_bound relies on days_ being in date order. The day on or before the date, when there
    // is one, is the element just before the result.
    return std::upper_bound(days.begin(), days.end(), date,
                            [](TDayNumber d, const TLedgerDay& day) { return d < day.Date; });
}

} // namespace

const TLedgerDay* TLedger::Find(TDayNumber date) const {
    const auto after = DayAfter(days_, date);
    return after != days_.begin() && (after - 1)->Date == date ? &*(after - 1) : nullptr;
}

const TLedgerDay* TLedger::LastBefore(TDayNumber date) const {
    const auto at =
        std::lower_bound(days_.begin(), days_.end(), date,
                         [](const TLedgerDay& day, TDayNumber d) { return day.Date < d; });
    // lower_bound finds the first day on or after the date, so the element before it is strictly
    // earlier.
    return at != days_.begin() ? &*(at - 1) : nullptr;
}

std::optional<TOverdue> TLedger::OverdueOn(TDayNumber date) const {
    const auto after = DayAfter(days_, date);
    if (after == days_.begin())
        return std::nullopt;
    const TLedgerDay& day = *(after - 1);
    TOverdue overdue;
    overdue.AdminFees = RoundToCents(OpenAdminFees(date));
    // When the date has its own day, that day's instalment is added back to the schedule. A
    // balance of 10,500 against a ShadowBalance of 10,000, with a 500 instalment due, is therefore
    // behind by nothing yet.
    if (day.Date == date) {
        overdue.InstalmentFees = RoundToCents(FeeArrearsOn(date).Overdue);
        overdue.Loan = AmountBehind(
            day.Balance, day.ShadowBalance + (day.InstalmentDue ? day.PMTAmount : Currency()));
    } else { // that day is over
        // The last day before the date has ended, so its own loan instalment and the fee
        // instalments due on it count as behind.
        overdue.InstalmentFees = RoundToCents(FeeArrearsOn(day.Date).Behind);
        overdue.Loan = AmountBehind(day.Balance, day.ShadowBalance);
    }
    return overdue;
}

TDayNumber TLedger::LastDayOnSchedule(TDayNumber date) const {
    auto step = std::upper_bound(
        feeArrears_.begin(), feeArrears_.end(), date,
        [](TDayNumber d, const TInstalmentFeeArrearsStep& s) { return d < s.From; });
    // Walks back from the last day on or before the date, moving the fee step back with it, so
    // each day is matched with the step in force on it. The first day found with neither the loan
    // nor its fees behind is the answer.
    for (auto day = DayAfter(days_, date); day != days_.begin();) {
        --day;
        while (step != feeArrears_.begin() && (step - 1)->From > day->Date)
            --step;
        const Currency feesBehind = step != feeArrears_.begin() ? (step - 1)->Behind : Currency();
        if (AmountBehind(day->Balance, day->ShadowBalance).isZero() &&
            RoundToCents(feesBehind).isZero())
            return day->Date;
    }
    return 0;
}

Currency TLedger::OpenAdminFees(TDayNumber date) const {
    Currency open;
    for (const TLedgerMovement& movement : movements_) {
        if (movement.Date > date)
            continue;
        if (movement.Type == ltAdminFee)
            open += movement.Amount;
        else if (movement.Type == ltAdminFeePayment)
            open -= movement.Amount;
    }
    return open;
}

Currency TLedger::InstalmentFeesOwed(TDayNumber date) const {
    Currency owed;
    for (const TInstalmentFeeEntry& entry : feeEntries_) {
        // Stopping at the first later entry relies on the fee entries being in date order.
        if (entry.Date > date)
            break;
        owed += entry.Amount;
    }
    return owed;
}

TInstalmentFeeArrearsStep TLedger::FeeArrearsOn(TDayNumber date) const {
    const auto after = std::upper_bound(
        feeArrears_.begin(), feeArrears_.end(), date,
        [](TDayNumber d, const TInstalmentFeeArrearsStep& step) { return d < step.From; });
    // Before the first step, a default step is returned, with nothing overdue and nothing behind.
    return after != feeArrears_.begin() ? *(after - 1) : TInstalmentFeeArrearsStep();
}

// A balance of 30 against a schedule of 40 is ahead and gives nothing. A balance of 50 against a
// schedule of -20 is measured against nothing and gives 50.
Currency AmountBehind(Currency balance, Currency scheduledBalance) {
    // Behind a schedule of nothing or more, a balance of nothing to the cent is behind nothing.
    return std::max(RoundToCents(balance - std::max(scheduledBalance, Currency())), Currency());
}

} // namespace duebell
