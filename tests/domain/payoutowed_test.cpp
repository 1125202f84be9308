// What a loan owes to be paid out on a day, worked by hand on a first lender's loan: 26,000 at
// 7 % fortnightly for a year from Monday 03/03/2025, instalment 1,036.75; council rates of
// 26 x 69.23 from 17/03, each charged the day after the payment date before its own; payments
// of 1,105.98 (the rates first, then the loan) on 17/03, 03/04 (three days late), 14/04 and
// 28/04. Interest is 7 % over 365 days a day, posted monthly on the 3rd: 03/05, a Saturday, is
// posted on Monday 05/05.
#include "domain/payoutowed.h"
#include "ledger_fixtures.h"

#include <gtest/gtest.h>

namespace duebell::enginetest {
namespace {

class PayoutOwed : public ::testing::Test {
protected:
    PayoutOwed() {
        book.AddInstalmentFee(loan, "Council Rates", Day(2025, 3, 3), 26, 69.23);
        for (const TDate day :
             {Day(2025, 3, 17), Day(2025, 4, 3), Day(2025, 4, 14), Day(2025, 4, 28)})
            book.AddPayment(loan, day, Cents(110598));
    }
    TPayoutOwed OwedOn(TDate day) {
        loan.BuildLedger();
        return PayoutOwedOn(loan, DayOf(day), &book.Config()).value();
    }

    EngineBook book;
    ScopedFixedClock clock{EncodeDate(2025, 5, 20) + 0.5};
    TMorvaneMortgage& loan =
        book.AddLoan("0000001", Day(2025, 3, 3), Cents(2600000), 7, "Fortnightly", 1);
};

TEST_F(PayoutOwed, EveryFullFeeIsOwedOnceWhateverItsDateDueDateAndPayments) {
    // A valuation of 300.00 recorded on 07/04, due 14 days on, 22/04 past Easter Monday, 100.00
    // paid on it on 10/04; and 1,453.83 recorded for 12/05, the rest of a stopped fee, 500.00
    // paid on it ahead on 06/05. A fee recorded for a later day than the payout's is owed too,
    // though the ledger charges it only on its own, and what was paid on it counts once, from
    // its payment on: 1,753.83, then 1,653.83 from 10/04 and 200.00 + 953.83 = 1,153.83 from
    // 06/05, also once the ledger has charged the fee on 12/05.
    book.AddFeeType("Valuation", 14);
    book.AddHoliday(Day(2025, 4, 21));
    TMorvaneFeeTransaction& valuation =
        book.AddFullFee(loan, 1, Day(2025, 4, 7), "Valuation", Cents(30000));
    book.AddFeePayment(valuation, At(Day(2025, 4, 10), 11, 0), Cents(10000));
    TMorvaneFeeTransaction& rest =
        book.AddFullFee(loan, 2, Day(2025, 5, 12), "Council Rates Rest", Cents(145383));
    book.AddFeePayment(rest, At(Day(2025, 5, 6), 10, 0), Cents(50000));
    const std::pair<TDate, std::int64_t> owed[] = {
        {Day(2025, 4, 6), 175383},  {Day(2025, 4, 7), 175383},  {Day(2025, 4, 9), 175383},
        {Day(2025, 4, 10), 165383}, {Day(2025, 4, 22), 165383}, {Day(2025, 5, 5), 165383},
        {Day(2025, 5, 6), 115383},  {Day(2025, 5, 11), 115383}, {Day(2025, 5, 12), 115383},
        {Day(2025, 5, 20), 115383}};
    for (const auto& [day, cents] : owed)
        EXPECT_EQ(OwedOn(day).FullFees, Cents(cents)) << DateToStr(day.value);
    // The ledger and the fee's own balance, which its alerts read, owe the same from 12/05.
    EXPECT_EQ(LedgerDay(loan, Day(2025, 5, 12)).FeeBalance, Cents(115383));
    EXPECT_EQ(rest.BalanceAt(Day(2025, 5, 12)), Cents(95383));
}

TEST_F(PayoutOwed, WhatIsChargedAndUnpaidIsOwedAndWhatIsToComeMayBeAllocated) {
    // Stopped on 05/05 with the instalment of 12/05: five charged (04/03, 18/03, 01/04, 15/04
    // and 29/04), four paid; the 21 to come are the full fee of 12/05.
    auto& rates = static_cast<TMorvaneInstallmentFee&>(*loan.InstallmentFees->First());
    rates.StopTransactionDate = TDateTime(EncodeDate(2025, 5, 5));
    rates.StopLastPaymentDate = TDateTime(EncodeDate(2025, 5, 12));
    book.AddFullFee(loan, 1, Day(2025, 5, 12), "Council Rates", Cents(145383));
    // 05/05: the balance after 28/04, 24,077.6957 - 2 x 1,036.75 plus the month's interest of
    // 133.7568 (30 days: 11 at 4.6176 on 24,077.6957, 14 at 4.4188 on 23,040.9457 and 5 at
    // 4.2200 on 22,004.1957), is 22,137.9525; three days' interest at 4.2456 is 12.7368. So
    // 22,137.95 + 12.74 + 1,453.83 + 69.23 = 23,673.75.
    const TPayoutOwed may5 = OwedOn(Day(2025, 5, 5));
    EXPECT_EQ(may5.Balance, Currency::fromRaw(221379525));
    EXPECT_EQ(may5.AccruedInterest, Currency::fromRaw(127368));
    EXPECT_EQ(may5.FullFees, Cents(145383));
    EXPECT_EQ(may5.InstalmentFees, Cents(6923));
    EXPECT_EQ(may5.AdminFees, Currency());
    EXPECT_TRUE(may5.InstalmentFeesToCome.empty());
    // 13/05, the 12/05 instalment unpaid: eleven days' interest, 46.7016; the rest fee is now
    // the ledger's and owed once: 22,137.95 + 46.70 + 1,453.83 + 69.23 = 23,707.71.
    const TPayoutOwed may13 = OwedOn(Day(2025, 5, 13));
    EXPECT_EQ(may13.Balance, Currency::fromRaw(221379525));
    EXPECT_EQ(may13.AccruedInterest, Currency::fromRaw(467016));
    EXPECT_EQ(may13.FullFees, Cents(145383));
    EXPECT_EQ(may13.InstalmentFees, Cents(6923));

    // Running, the rates are owed what was charged and unpaid (the instalment of 12/05,
    // charged on 29/04), and the 21 still to come may be allocated: 21 x 69.23 = 1,453.83.
    rates.StopTransactionDate = TDateTime();
    rates.StopLastPaymentDate = TDateTime();
    const TPayoutOwed running = OwedOn(Day(2025, 5, 5));
    EXPECT_EQ(running.InstalmentFees, Cents(6923));
    ASSERT_EQ(running.InstalmentFeesToCome.size(), 1u);
    EXPECT_EQ(running.InstalmentFeesToCome[0].FeeDescription, "Council Rates");
    EXPECT_EQ(running.InstalmentFeesToCome[0].Amount, Cents(145383));
    // No ledger day, no figures.
    EXPECT_FALSE(PayoutOwedOn(loan, DayOf(Day(2025, 3, 2)), &book.Config()));
}

} // namespace
} // namespace duebell::enginetest
