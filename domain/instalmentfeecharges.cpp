/*
 * Works out, from a loan's contract and one instalment fee, which contract payment dates the fee
 * charges and on which day the ledger charges each one. The constructor fixes the range of payment
 * dates once, and StoppedOn copies it with another termination. Every count walks the payment
 * dates from the draw-down date as the ledger does, so the counts and the charging days agree with
 * the ledger's. InstalmentFeeUncharged compares two such copies to price a stop.
 */
#include "domain/instalmentfeecharges.h"

#include "domain/feedates.h"
#include "domain/mortgage.h"
#include "domain/periods.h"
#include "domain/schedule.h"

#include <limits>

namespace duebell {

TInstalmentFeeCharges::TInstalmentFeeCharges(const TMorvaneInstallmentFee& fee,
                                             const TMorvaneMortgage& loan,
                                             const TMorvaneConfiguration* configuration)
    : paymentPeriod_(loan.Contract->PaymentPeriodIndex()),
      drawDown_(DayOf(loan.Contract->PossessionDate)),
      termEnd_(IncDate(duYears, loan.Contract->ContractTerm, drawDown_)),
      first_(InstalmentFeeFirstPaymentDate(fee, loan, configuration)),
      termination_(fee.StopLastPaymentDate.value),
      instalment_(Currency::fromDouble(fee.PaymentAmount)) {
    // A fee that can never be charged is marked by first_ = 0, which ChargesFor and WalkTo both
    // test; last_ then stays 0.
    if (paymentPeriod_ < 0 || first_ <= 0 || fee.NumberOfPayments <= 0) {
        first_ = 0;
        return;
    }
    // N contract payment dates from the first, whatever holidays move the last payment to:
    // none past the one after the term's end is ever charged.
    last_ = first_;
    // Steps NumberOfPayments - 1 times, so 26 payments give 25 steps from the first date. It stops
    // early once a step passes the term's end.
    for (std::int32_t n = 1; n < fee.NumberOfPayments && last_ <= termEnd_; ++n)
        last_ = NextPaymentDate(paymentPeriod_, last_);
}

TInstalmentFeeCharges TInstalmentFeeCharges::StoppedOn(TDayNumber termination) const {
    TInstalmentFeeCharges stopped = *this;
    stopped.termination_ = termination;
    return stopped;
}

bool TInstalmentFeeCharges::ChargesFor(TDayNumber paymentDate) const {
    const auto due = static_cast<double>(paymentDate);
    // An instalment due on the termination date itself is still charged; only the instalments
    // after it are dropped.
    return first_ > 0 && first_ <= paymentDate && paymentDate <= last_ &&
           (termination_ == 0 || termination_ >= due);
}

TInstalmentFeeCharges::Walked TInstalmentFeeCharges::WalkTo(TDayNumber day) const {
    Walked walked;
    if (first_ <= 0)
        return walked;
    // The contract payment dates as the ledger steps them, each charged the day after the one
    // before while the term runs.
    for (TDayNumber before = drawDown_, due = NextPaymentDate(paymentPeriod_, drawDown_);
         before < termEnd_ && due <= last_ && before < day;
         before = due, due = NextPaymentDate(paymentPeriod_, due)) {
        // Payment dates before first_, or after the termination, are stepped over without being
        // counted.
        if (ChargesFor(due)) {
            ++walked.charged;
            walked.lastDue = due;
        }
    }
    return walked;
}

int TInstalmentFeeCharges::ChargedBy(TDayNumber day) const {
    return WalkTo(day).charged;
}

int TInstalmentFeeCharges::Total() const {
    return ChargedBy(std::numeric_limits<TDayNumber>::max());
}

TDayNumber TInstalmentFeeCharges::LastPaymentDate() const {
    return WalkTo(std::numeric_limits<TDayNumber>::max()).lastDue;
}

TDayNumber TInstalmentFeeCharges::FirstPaymentDateAfterStop() const {
    if (termination_ == 0 || paymentPeriod_ < 0)
        return 0;
    // The day after the termination is moved to the next contract payment date, stepped from the
    // draw-down date.
    return AdvanceToDate(paymentPeriod_, DayOf(termination_) + 1, drawDown_);
}

Currency InstalmentFeeUncharged(const TMorvaneMortgage& loan, const TMorvaneInstallmentFee& fee,
                                const TMorvaneConfiguration* configuration,
                                TDayNumber termination) {
    const TInstalmentFeeCharges charges(fee, loan, configuration);
    // Because running is StoppedOn(0), it ignores any stop the fee already carries. The result is
    // what a stop on termination takes off a fee charged in full: of 10 instalments, with 3
    // charged by the termination, 7 instalments remain uncharged.
    const TInstalmentFeeCharges running = charges.StoppedOn(0);
    return running.Instalment() *
           std::int64_t{running.Total() - charges.StoppedOn(termination).Total()};
}

} // namespace duebell
