#include "domain/ledger.h"

#include "domain/money.h"

#include <algorithm>

namespace duebell {

const TLedgerDay* TLedger::Find(TDayNumber date) const {
    const auto at =
        std::lower_bound(days_.begin(), days_.end(), date,
                         [](const TLedgerDay& day, TDayNumber d) { return day.Date < d; });
    return at != days_.end() && at->Date == date ? &*at : nullptr;
}

const TLedgerDay* TLedger::LastBefore(TDayNumber date) const {
    const auto at =
        std::lower_bound(days_.begin(), days_.end(), date,
                         [](const TLedgerDay& day, TDayNumber d) { return day.Date < d; });
    return at != days_.begin() ? &*(at - 1) : nullptr;
}

Currency TLedger::OpenAdminFees(TDayNumber date) const {
    Currency open;
    for (const TLedgerMovement& movement : movements_) {
        if (movement.Date > date) {
            continue;
        }
        if (movement.Type == ltAdminFee) {
            open += movement.Amount;
        } else if (movement.Type == ltAdminFeePayment) {
            open -= movement.Amount;
        }
    }
    return open;
}

std::optional<TOverdue> TLedger::OverdueOn(TDayNumber date) const {
    if (days_.empty() || days_.front().Date > date)
        return std::nullopt;
    const Currency adminFees = OpenAdminFees(date);
    if (const TLedgerDay* day = Find(date))
        return OverdueOf(day->Balance, day->ShadowBalance, day->InstalmentDue,
                         day->InstalmentFeesOverdue, adminFees);
    // Past the end of the term every instalment has fallen due.
    const TLedgerDay& last = days_.back();
    return OverdueOf(last.Balance, last.ShadowBalance, Currency(), last.InstalmentFeeArrears,
                     adminFees);
}

Currency TLedger::InstalmentFeeOwed(std::int32_t priority, TDayNumber date) const {
    Currency owed;
    for (const TLedgerMovement& movement : movements_) {
        if (movement.Date > date || movement.FeePriority != priority)
            continue;
        if (movement.Type == ltInstallmentFee)
            owed += movement.Amount;
        else if (movement.Type == ltInstallmentFeePayment)
            owed -= movement.Amount;
    }
    return owed;
}

TOverdue OverdueOf(Currency balance, Currency scheduledBalance, Currency instalmentDue,
                   Currency instalmentFeesOverdue, Currency openAdminFees) {
    TOverdue overdue;
    overdue.AdminFees = RoundToCents(openAdminFees);
    overdue.InstalmentFees = RoundToCents(instalmentFeesOverdue);
    overdue.Loan = AmountBehind(balance, scheduledBalance + instalmentDue);
    return overdue;
}

Currency AmountBehind(Currency balance, Currency scheduledBalance) {
    return std::max(RoundToCents(balance - scheduledBalance), Currency());
}

} // namespace duebell
