/*
 * Works out, as day numbers, when a fee or a rate change takes effect and when an instalment fee's
 * instalments begin and end, with 0 for no date. The free functions take the loan, configuration
 * and calendar from the caller. The record properties at the end find the owning loan themselves,
 * read the loaded configuration through Configuration() and turn the day into a TDate. They give
 * an empty TDate when the record has no owning loan.
 */
#include "domain/feedates.h"

#include "domain/calendar.h"
#include "domain/configuration.h"
#include "domain/mortgage.h"
#include "domain/processobjects.h"
#include "domain/recordowners.h"
#include "domain/schedule.h"

#include <algorithm>

namespace duebell {

namespace {

// A linear search of the fee list for the first fee type whose description matches exactly. It
// gives null when there is no configuration or no match. Every list item is taken to be a fee
// configuration.
const TMorvaneFeeConfiguration* FindFeeType(const TMorvaneConfiguration* configuration,
                                            const std::string& description) {
    if (configuration == nullptr) {
        return nullptr;
    }
    for (TTovObjectItem* item : *configuration->FeeList) {
        const auto* feeType = static_cast<const TMorvaneFeeConfiguration*>(item);
        if (feeType->FeeDescription == description) {
            return feeType;
        }
    }
    return nullptr;
}

// A negative payment period index means the contract's payment period is not one the schedule
// knows, so no payment date can be stepped.
bool HasSchedule(const TMorvaneMortgage& loan) {
    return loan.Contract->PaymentPeriodIndex() >= 0;
}

} // namespace

TDayNumber FeeEffectiveFrom(const TMorvaneFeeTransaction& fee,
                            const TMorvaneConfiguration* configuration,
                            const TBusinessCalendar& calendar) {
    const TMorvaneFeeConfiguration* feeType = FindFeeType(configuration, fee.FeeDescription);
    if (feeType == nullptr) {
        return DayOf(fee.TransactionDate);
    }
    // A fee dated day 1000 whose type has a 14-day notice period takes effect on the business day
    // the calendar gives for 14 days after day 1000.
    return calendar.NextBusinessDay(DaysFrom(DayOf(fee.TransactionDate), feeType->NoticePeriod));
}

TDayNumber InstalmentFeeFirstPaymentDate(const TMorvaneInstallmentFee& fee,
                                         const TMorvaneMortgage& loan,
                                         const TMorvaneConfiguration* configuration) {
    // An arrears administration fee, and any fee on a loan without a known payment period, gets 0,
    // so no instalment of it is ever dated.
    if (fee.FeeDescription == ArrearsAdministrationFee || !HasSchedule(loan)) {
        return 0;
    }
    // Without a configuration the notice period is 0, and the fee date alone sets the earliest
    // day.
    const int noticePeriod =
        configuration != nullptr ? configuration->SystemConfiguration->InstallmentFeePeriod : 0;
    // The draw-down date is no payment date: a fee whose notice ends on it or before starts
    // with the first instalment of the loan.
    const TDayNumber drawDown = DayOf(loan.Contract->PossessionDate);
    return AdvanceToDate(
        loan.Contract->PaymentPeriodIndex(),
        std::max(DaysFrom(DayOf(fee.TransactionDate), noticePeriod), DaysFrom(drawDown, 1)),
        drawDown);
}

TDayNumber InstalmentFeeLastPaymentDate(const TMorvaneInstallmentFee& fee,
                                        const TMorvaneMortgage& loan, TDayNumber firstPaymentDate,
                                        const TBusinessCalendar& calendar) {
    // A first date of 0 means there is no last date either, and a loan without a schedule also
    // gives 0.
    if (firstPaymentDate <= 0 || !HasSchedule(loan)) {
        return 0;
    }
    return NthPaymentDate(loan.Contract->PaymentPeriodIndex(), fee.NumberOfPayments,
                          firstPaymentDate, calendar);
}

// The end of the notice period is stepped forward to a contract payment date counted from the
// draw-down date, and the day after that date is returned.
TDayNumber RateChangeEffectiveFrom(const TMorvaneRateChange& change, const TMorvaneMortgage& loan) {
    if (!HasSchedule(loan)) {
        return 0;
    }
    return DaysFrom(AdvanceToDate(loan.Contract->PaymentPeriodIndex(),
                                  DaysFrom(DayOf(change.TransactionDate), loan.RateChangePeriod),
                                  DayOf(loan.Contract->PossessionDate)),
                    1);
}

// The computed properties, on the loaded configuration.

TDate TMorvaneFeeTransaction::EffectiveFrom() const {
    const TMorvaneConfiguration* configuration = Configuration();
    // The calendar is built from the same loaded configuration, so the notice period and the
    // business days both come from it.
    return AsDate(FeeEffectiveFrom(*this, configuration, TBusinessCalendar(configuration)));
}

TDate TMorvaneInstallmentFee::FirstPaymentDate() const {
    const TMorvaneMortgage* loan = FindOwner<TMorvaneMortgage>(*this);
    if (loan == nullptr) {
        return TDate();
    }
    return AsDate(InstalmentFeeFirstPaymentDate(*this, *loan, Configuration()));
}

TDate TMorvaneInstallmentFee::LastPaymentDate() const {
    const TMorvaneMortgage* loan = FindOwner<TMorvaneMortgage>(*this);
    if (loan == nullptr) {
        return TDate();
    }
    const TMorvaneConfiguration* configuration = Configuration();
    // The first payment date is worked out again here from the same configuration, so this date
    // and FirstPaymentDate stay in step.
    return AsDate(InstalmentFeeLastPaymentDate(
        *this, *loan, InstalmentFeeFirstPaymentDate(*this, *loan, configuration),
        TBusinessCalendar(configuration)));
}

TDate TMorvaneRateChange::EffectiveFrom() const {
    // A rate change is owned by the loan's rate record, not by the loan itself. That record is
    // found first, then its loan, and a missing link at either step gives an empty date.
    const auto* rates = FindOwner<TMorvaneMortgageRate>(*this);
    const TMorvaneMortgage* loan = rates != nullptr ? rates->Mortgage() : nullptr;
    if (loan == nullptr) {
        return TDate();
    }
    return AsDate(RateChangeEffectiveFrom(*this, *loan));
}

} // namespace duebell
