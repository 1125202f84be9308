/*
 * Works out what a loan owes on a day. The figures come from its ledger day record, the full fees
 * recorded after that day, and the ledger's open administration and instalment fees.
 * Instalment-fee charges still to come are listed per fee.
 */
#include "domain/payoutowed.h"

#include "domain/computedrecords.h"
#include "domain/instalmentfeecharges.h"
#include "domain/ledger.h"
#include "domain/mortgage.h"

namespace duebell {

std::optional<TPayoutOwed> PayoutOwedOn(const TMorvaneMortgage& loan, TDayNumber date,
                                        const TMorvaneConfiguration* configuration) {
    const TLedger& ledger = loan.LocalTransactionDays.Ledger();
    // The day as the reports read it; past the end of a settled loan's ledger, its last.
    TDayNumber on = date;
    // A loan settled on day 500 and asked about day 520 is read at day 500.
    if (!ledger.Empty() && ledger.Settled() && date > ledger.Days().back().Date)
        on = ledger.Days().back().Date;
    const auto* day = static_cast<const TMorvaneLocalTransactionDay*>(
        loan.LocalTransactionDays->LocateNoMove(Variant(AsDate(on))));
    // With no day record, for example before draw-down, there is nothing to report.
    if (day == nullptr)
        return std::nullopt;

    TPayoutOwed owed;
    owed.Balance = day->Balance;
    owed.AccruedInterest = day->AccumulatedInterest;
    owed.FullFees = day->FeeBalance;
    for (const TTovObjectItem* item : *loan.FeeTransactions) {
        const auto& fee = static_cast<const TMorvaneFeeTransaction&>(*item);
        // Fees dated after the ledger's day are not in its FeeBalance, so their balance at the
        // asked date is added.
        if (DayOf(fee.TransactionDate) > on)
            owed.FullFees += fee.BalanceAt(AsDate(date));
    }
    owed.AdminFees = ledger.OpenAdminFees(date);
    owed.InstalmentFees = ledger.InstalmentFeesOwed(date);
    for (const TTovObjectItem* item : *loan.InstallmentFees) {
        const auto& fee = static_cast<const TMorvaneInstallmentFee&>(*item);
        const TInstalmentFeeCharges charges(fee, loan, configuration);
        // An instalment of 25 with 12 charges in all, 9 of them charged by the date, gives 75 to
        // come. A fee fully charged gives none and is left out.
        const Currency toCome =
            charges.Instalment() * std::int64_t{charges.Total() - charges.ChargedBy(date)};
        if (toCome > Currency())
            owed.InstalmentFeesToCome.push_back({fee.FeeDescription, fee.Priority, toCome});
    }
    return owed;
}

} // namespace duebell
