// Which instalments of an instalment fee the ledger charges, and on which day. The ledger
// charges by this; the stop-and-convert amount, the payout and the fee list count by it.
#pragma once

#include "domain/daynumber.h"
#include "objectlist/currency.h"

namespace duebell {

class TMorvaneConfiguration;
class TMorvaneInstallmentFee;
class TMorvaneMortgage;

// A fee carries an instalment on each of its number of contract payment dates (stepped from the
// draw-down date, not moved to a business day) from its first payment date on, and, once
// stopped, on none after its termination date. Each instalment is charged the day after the
// payment date before it while the term runs, so a borrower is asked for it a whole period
// ahead.
class TInstalmentFeeCharges {
public:
    TInstalmentFeeCharges(const TMorvaneInstallmentFee& fee, const TMorvaneMortgage& loan,
                          const TMorvaneConfiguration* configuration);

    // The same fee as if stopped with that termination date.
    TInstalmentFeeCharges StoppedOn(TDayNumber termination) const;

    // Whether the fee carries an instalment due on that contract payment date.
    bool ChargesFor(TDayNumber paymentDate) const;
    // The instalments charged on or before the day.
    int ChargedBy(TDayNumber day) const;
    // Every instalment the fee charges.
    int Total() const;
    // The contract payment date of the last instalment the fee charges, the day it now ends
    // on once stopped; 0 when it charges none.
    TDayNumber LastPaymentDate() const;
    // The first contract payment date after the fee's termination, whose instalment it no
    // longer carries; 0 when it is not stopped.
    TDayNumber FirstPaymentDateAfterStop() const;
    // One instalment, as the ledger charges it.
    Currency Instalment() const { return instalment_; }

private:
    struct Walked {
        int charged = 0;
        TDayNumber lastDue = 0; // 0: none charged
    };
    // The instalments charged on or before the day, stepping the payment dates as the ledger.
    Walked WalkTo(TDayNumber day) const;

    int paymentPeriod_ = -1; // none: the loan has no known payment period
    TDayNumber drawDown_ = 0;
    TDayNumber termEnd_ = 0;
    TDayNumber first_ = 0;   // 0: never charged
    TDayNumber last_ = 0;    // the contract payment date of the last instalment
    double termination_ = 0; // 0: not stopped
    Currency instalment_;
};

// What the ledger will no longer charge of a fee stopped with that termination date: its
// instalments due after it. Those due up to it are charged already, paid or not, and stay with
// the ledger, which collects them. 26 fortnightly instalments of 69.23 stopped on the fifth's
// date leave 21 x 69.23 = 1,453.83.
Currency InstalmentFeeUncharged(const TMorvaneMortgage& loan, const TMorvaneInstallmentFee& fee,
                                const TMorvaneConfiguration* configuration, TDayNumber termination);

} // namespace duebell
