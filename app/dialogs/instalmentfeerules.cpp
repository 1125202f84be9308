/*
 * Works out the instalment fee figures and makes the fee changes declared in the header. The
 * client schedule converts between payment frequencies in whole periods per year before touching
 * money. The date functions return an empty TDate when the loan's payment period index is negative
 * or no date can be found. They hand the rest to the calendar, schedule and ledger charge helpers.
 * The charge and the priority swap change the loan itself, and the swap also marks the data
 * modified.
 */
#include "app/dialogs/instalmentfeerules.h"

#include "domain/calendar.h"
#include "domain/feedates.h"
#include "domain/instalmentfeecharges.h"
#include "domain/mortgage.h"
#include "domain/periods.h"
#include "domain/processobjects.h"
#include "domain/schedule.h"
#include "objectlist/exceptions.h"
#include "objectlist/rounding.h"

#include <utility>

namespace duebell {

namespace {

bool KnownIndex(int index, std::size_t count) {
    // Rejects negative indexes before the cast, so a negative value cannot wrap to a large size_t.
    return index >= 0 && static_cast<std::size_t>(index) < count;
}

} // namespace

std::optional<TClientSchedule> ClientSchedule(std::int64_t userPayments, double userAmount,
                                              int userFrequency, int loanPaymentPeriod) {
    // The negated comparison also refuses a NaN amount, which a plain amount <= 0 test would let
    // through.
    if (userPayments <= 0 || !(userAmount > 0.0) ||
        !KnownIndex(userFrequency, FrequencyPeriodsPerYear.size()) ||
        !KnownIndex(loanPaymentPeriod, PeriodsPerYear.size()))
        return std::nullopt;
    // In whole numbers, so rounding up never hangs on a binary fraction.
    const std::int64_t loanPerYear = PeriodsPerYear[loanPaymentPeriod];
    const std::int64_t userPerYear = FrequencyPeriodsPerYear[userFrequency];
    TClientSchedule schedule;
    // Ceiling division: 10 payments at 4 a year on a loan paid 12 times a year gives (120 + 3) / 4
    // = 30.
    schedule.NumberOfPayments = (userPayments * loanPerYear + userPerYear - 1) / userPerYear;
    // The total is multiplied in Currency and divided only once. For example, 10 payments of 100
    // spread over 30 gives 1000 / 30 = 33.33.
    const Currency total = Currency::fromDouble(userAmount) * userPayments;
    schedule.PaymentAmount =
        RoundToDigits(2, total.toDouble() / static_cast<double>(schedule.NumberOfPayments));
    return schedule;
}

TInstalmentFeeDates InstalmentFeeDates(const TMorvaneMortgage& loan, TDate notified, int payments) {
    // A scratch fee of no loan, so the fee being edited is not written before Save.
    const std::unique_ptr<TMorvaneInstallmentFee> probe = MakeItem<TMorvaneInstallmentFee>(nullptr);
    probe->TransactionDate = notified;
    probe->NumberOfPayments = payments;
    TInstalmentFeeDates dates;
    const TDayNumber first = InstalmentFeeFirstPaymentDate(*probe, loan, Configuration());
    // A first date of 0 or less leaves both dates empty.
    if (first <= 0)
        return dates;
    dates.Effective = AsDate(first);
    dates.Completion = InstalmentFeeCompletion(loan, dates.Effective, payments);
    return dates;
}

TDate InstalmentFeeCompletion(const TMorvaneMortgage& loan, TDate effective, int payments) {
    const int period = loan.Contract->PaymentPeriodIndex();
    // An unknown payment period or an empty effective date gives an empty date, not a count from
    // day 0.
    if (period < 0 || effective.value <= 0)
        return TDate();
    return NthPaymentDate(period, payments, effective);
}

TDate InstalmentFeeEndsOn(const TMorvaneMortgage& loan, const TMorvaneInstallmentFee& fee) {
    const TMorvaneConfiguration* configuration = Configuration();
    // The end date comes from the ledger's own charges for the fee, so a stopped fee gives its
    // actual last charge.
    const TDayNumber lastCharged = TInstalmentFeeCharges(fee, loan, configuration).LastPaymentDate();
    if (lastCharged <= 0)
        return TDate();
    return AsDate(TBusinessCalendar(configuration).NextBusinessDay(lastCharged));
}

TDate InstalmentFeeTermination(const TMorvaneMortgage& loan, TDate stopNotified) {
    const int period = loan.Contract->PaymentPeriodIndex();
    if (period < 0)
        return TDate();
    // Counting runs from the contract's possession date, as for every contract payment date.
    return AdvanceToDate(period, stopNotified, loan.Contract->PossessionDate);
}

TMorvaneFeeTransaction& ChargeOutstandingInstalmentFee(TMorvaneMortgage& loan,
                                                       const TMorvaneInstallmentFee& fee,
                                                       TDate chargeDate, Currency outstanding) {
    // The charge is made with the loan as its owner and is handed to the loan's FeeTransactions.
    // The reference returned is to the item that list holds.
    std::unique_ptr<TMorvaneFeeTransaction> charge = MakeItem<TMorvaneFeeTransaction>(&loan);
    charge->TransactionDate = chargeDate;
    charge->FeeDescription = "Instalment Fee - " + fee.FeeDescription;
    charge->FeeAmount = outstanding;
    charge->FeeNumber = TakeNextFeeNumber(loan);
    return *loan.FeeTransactions->Add(std::move(charge));
}

void SwapInstalmentFeePriorities(TMorvaneMortgage& loan, TMorvaneInstallmentFee& first,
                                 TMorvaneInstallmentFee& second) {
    // Both fees are checked before anything changes, so a refused swap leaves both priorities as
    // they were.
    if (first.Owner() != &loan || second.Owner() != &loan)
        throw InternalError("An instalment fee of another loan cannot change places.");
    std::swap(first.Priority, second.Priority);
    // After the exchange the list is out of order until it is sorted again.
    loan.InstallmentFees->Sort();
    SetDataModified(true);
}

int TakeNextFeeNumber(TMorvaneMortgage& loan) {
    // Increments and stores first. A loan whose LastFeeNumber is 7 gets 8 and keeps 8 as its last
    // number.
    return ++loan.LastFeeNumber;
}

} // namespace duebell
