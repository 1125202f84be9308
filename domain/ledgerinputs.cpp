/*
 * Collects, once per build, the dated entries and the computed dates a ledger build reads from a
 * loan. Payments, administration fees, full fees and full-fee payments are copied into entries,
 * and each list is stably sorted by day. Instalment fees get their charge schedules. Rate changes
 * get their effective days; they are sorted and only the first change of each day is kept.
 * FindMortgageRates supplies the rate history that GatherLedgerInputs takes.
 */
#include "domain/ledgerinputs.h"

#include "domain/configuration.h"
#include "domain/feedates.h"
#include "domain/mortgage.h"

#include <algorithm>

namespace duebell {

namespace {

// Put before the fee's description to make the movement text of an administration fee or a
// full-fee payment.
const std::string AdminFeePrefix = "Arrears Admin Fee - ";
const std::string FeePaymentPrefix = "Payment - ";

// Each item is cast to T without a check, so the caller must name the record type the list really
// holds.
template <class T, class F> void ForEachRecord(const TTovObjectList& list, F visit) {
    for (TTovObjectItem* item : list) {
        visit(*static_cast<T*>(item));
    }
}

// Stable, so entries of one day keep the order they were collected in, which is the loan list's
// order.
void SortByDate(std::vector<TLedgerInputs::Entry>& entries) {
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.Date < b.Date; });
}

} // namespace

const TMorvaneMortgageRate* FindMortgageRates(const TMorvaneMortgage& loan,
                                              const TMorvaneConfiguration* configuration) {
    // No configuration, or a loan without a number, has no rate history.
    if (configuration == nullptr || loan.LoanNumber.empty()) {
        return nullptr;
    }
    // Looks the rate record up by the loan number as key; no match gives null.
    return static_cast<const TMorvaneMortgageRate*>(
        configuration->MortgageRates->LocateNoMove(Variant(loan.LoanNumber)));
}

TLedgerInputs GatherLedgerInputs(TMorvaneMortgage& loan, const TMorvaneConfiguration* configuration,
                                 const TMorvaneMortgageRate* rates) {
    TLedgerInputs inputs;
    ForEachRecord<TMorvaneLoanTransaction>(*loan.LoanTransactions, [&](auto& payment) {
        inputs.Payments.push_back({DayOf(payment.TransactionDate), payment.TransactionAmount,
                                   payment.PaymentType, payment.DateAdded.value});
    });
    ForEachRecord<TMorvaneAdminFeeTransaction>(*loan.AdminFeeTransactions, [&](auto& fee) {
        inputs.AdminFees.push_back({DayOf(fee.TransactionDate), fee.FeeAmount,
                                    AdminFeePrefix + fee.FeeDescription, fee.DateAdded.value});
    });
    ForEachRecord<TMorvaneFeeTransaction>(*loan.FeeTransactions, [&](auto& fee) {
        const TDayNumber feeDate = DayOf(fee.TransactionDate);
        inputs.FullFees.push_back(
            {feeDate, fee.FeeAmount, fee.FeeDescription, fee.DateAdded.value});
        // A payment made before its fee is charged counts from the fee's date (until then it
        // has nothing to pay), as the fee's own balance counts it from then on.
        ForEachRecord<TMorvaneFeePayment>(*fee.FeePayments, [&](auto& payment) {
            // A fee dated day 100 with a payment on day 95 gives a payment entry on day 100.
            inputs.FullFeePayments.push_back(
                {std::max(DayOf(payment.TransactionDate), feeDate), payment.FeePaymentAmount,
                 FeePaymentPrefix + fee.FeeDescription, payment.DateAdded.value});
        });
    });
    // Sorting waits until all entries are collected. FullFeePayments were pushed fee by fee, so
    // within a day they stay grouped by fee.
    for (auto* entries :
         {&inputs.Payments, &inputs.AdminFees, &inputs.FullFees, &inputs.FullFeePayments}) {
        SortByDate(*entries);
    }

    ForEachRecord<TMorvaneInstallmentFee>(*loan.InstallmentFees, [&](auto& fee) {
        // The entry points into the loan's own fee record and is left in the loan list's order.
        // The charges are worked out here once per fee.
        inputs.InstalmentFees.push_back({&fee, TInstalmentFeeCharges(fee, loan, configuration)});
    });

    // Without a rate history, RateChanges stays empty.
    if (rates != nullptr) {
        ForEachRecord<TMorvaneRateChange>(*rates->RateChanges, [&](auto& change) {
            inputs.RateChanges.push_back({RateChangeEffectiveFrom(change, loan), &change});
        });
        auto& changes = inputs.RateChanges;
        std::stable_sort(changes.begin(), changes.end(), [](const auto& a, const auto& b) {
            return a.EffectiveFrom < b.EffectiveFrom;
        });
        // After the stable sort, std::unique keeps the first of each run of equal days. That is
        // the change listed earliest in the rate history.
        changes.erase(std::unique(changes.begin(), changes.end(),
                                  [](const auto& a, const auto& b) {
                                      return a.EffectiveFrom == b.EffectiveFrom;
                                  }),
                      changes.end());
    }
    return inputs;
}

} // namespace duebell
