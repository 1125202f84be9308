// How payments, fees and rate changes move the daily ledger, with figures worked by hand. The
// loan: drawn down on Wednesday 15/03/2023, principal 100,000 at 7.3 % (20.0000 interest a
// day), monthly over one year, instalment 8,666.51; first payment date Saturday 15/04/2023.
#include "domain/feedates.h"
#include "domain/instalmentfeecharges.h"
#include "domain/money.h"
#include "domain/periods.h"
#include "domain/schedule.h"
#include "ledger_fixtures.h"
#include "objectlist/exceptions.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>

namespace duebell::enginetest {
namespace {

class LedgerPayments : public ::testing::Test {
protected:
    LedgerPayments()
        : loan(book.AddLoan("0000001", Day(2023, 3, 15), Cents(10000000), 7.3, "Monthly", 1)) {}

    // An instalment fee of 50 charged with the loan: its payment dates are 15/04 and 15/05, so
    // the instalment due on 15/04 is charged on 16/03, the day after the draw-down date, and
    // the one due on 15/05 on 16/04.
    TMorvaneInstallmentFee& AddInsurance(const std::string& description = "Insurance") {
        return book.AddInstalmentFee(loan, description, Day(2023, 3, 15), 2, 50);
    }

    static std::vector<std::pair<TMorvaneLocalTransactionType, Currency>>
    Amounts(const std::vector<TLedgerMovement>& movements) {
        std::vector<std::pair<TMorvaneLocalTransactionType, Currency>> amounts;
        for (const TLedgerMovement& movement : movements) {
            amounts.emplace_back(movement.Type, movement.Amount);
        }
        return amounts;
    }

    using Amount = std::pair<TMorvaneLocalTransactionType, Currency>;

    EngineBook book;
    ScopedFixedClock clock{EncodeDate(2024, 1, 1) + 0.5};
    TMorvaneMortgage& loan;
};

TEST_F(LedgerPayments, PaymentSettlesAdminFeeThenInstalmentFeeArrearsThenTheLoan) {
    TMorvaneInstallmentFee& insurance = AddInsurance();
    // Charged in the afternoon: it counts on its own day.
    book.AddAdminFee(loan, At(Day(2023, 3, 20), 15, 30), Cents(3000), "Late notice");
    book.AddPayment(loan, Day(2023, 3, 22), Cents(10000));
    loan.BuildLedger();

    const std::vector<TLedgerMovement> charged = MovementsOn(loan, Day(2023, 3, 16));
    ASSERT_EQ(charged.size(), 1u);
    EXPECT_EQ(charged[0].Type, ltInstallmentFee);
    EXPECT_EQ(charged[0].Text, "Insurance");
    EXPECT_EQ(charged[0].Amount, Cents(5000));

    const std::vector<TLedgerMovement> admin = MovementsOn(loan, Day(2023, 3, 20));
    ASSERT_EQ(admin.size(), 1u);
    EXPECT_EQ(admin[0].Type, ltAdminFee);
    EXPECT_EQ(admin[0].Text, "Arrears Admin Fee - Late notice");

    const std::vector<TLedgerMovement> paid = MovementsOn(loan, Day(2023, 3, 22));
    EXPECT_EQ(Amounts(paid), (std::vector<Amount>{{ltAdminFeePayment, Cents(3000)},
                                                  {ltInstallmentFeePayment, Cents(5000)},
                                                  {ltLoanPayment, Cents(2000)}}));
    EXPECT_EQ(paid[0].Text, "Arrears Admin Fee - Late notice");
    EXPECT_EQ(paid[1].Text, "Insurance");
    EXPECT_EQ(paid[2].Text, "Payment");
    EXPECT_EQ(LedgerDay(loan, Day(2023, 3, 22)).Balance, Cents(10000000 - 2000));
    EXPECT_DOUBLE_EQ(insurance.AmountPaid, 50.0);
    // Both instalments charged (on 16/03 and 16/04, before today).
    EXPECT_EQ(insurance.PaymentsCharged, 2);
    EXPECT_EQ(insurance.PaymentsRemaining(), 0);
}

TEST_F(LedgerPayments, AdminFeeChargedInTheAfternoonIsPaidByThatDaysPayment) {
    // Charged at 18:00 on 20/03: still 20/03, so the payment of that day settles it.
    book.AddAdminFee(loan, At(Day(2023, 3, 20), 18, 0), Cents(3000), "Late notice");
    book.AddPayment(loan, Day(2023, 3, 20), Cents(10000));
    loan.BuildLedger();
    EXPECT_EQ(Amounts(MovementsOn(loan, Day(2023, 3, 20))),
              (std::vector<Amount>{{ltAdminFee, Cents(3000)},
                                   {ltAdminFeePayment, Cents(3000)},
                                   {ltLoanPayment, Cents(7000)}}));
    EXPECT_TRUE(MovementsOn(loan, Day(2023, 3, 21)).empty());
}

TEST_F(LedgerPayments, PaymentSmallerThanTheAdminFeeLeavesTheRestForTheNext) {
    AddInsurance();
    book.AddAdminFee(loan, At(Day(2023, 3, 20), 10, 0), Cents(3000), "Late notice");
    book.AddPayment(loan, Day(2023, 3, 21), Cents(1000));
    book.AddPayment(loan, Day(2023, 3, 22), Cents(10000));
    loan.BuildLedger();
    EXPECT_EQ(Amounts(MovementsOn(loan, Day(2023, 3, 21))),
              (std::vector<Amount>{{ltAdminFeePayment, Cents(1000)}, {ltLoanPayment, Cents(0)}}));
    EXPECT_EQ(Amounts(MovementsOn(loan, Day(2023, 3, 22))),
              (std::vector<Amount>{{ltAdminFeePayment, Cents(2000)},
                                   {ltInstallmentFeePayment, Cents(5000)},
                                   {ltLoanPayment, Cents(3000)}}));
    EXPECT_EQ(LedgerDay(loan, Day(2023, 3, 22)).Balance, Cents(10000000 - 3000));
}

TEST_F(LedgerPayments, PaymentOfNothingStillShowsALoanPayment) {
    AddInsurance();
    book.AddPayment(loan, Day(2023, 3, 22), Currency());
    loan.BuildLedger();
    EXPECT_EQ(Amounts(MovementsOn(loan, Day(2023, 3, 22))),
              (std::vector<Amount>{{ltLoanPayment, Currency()}}));
}

TEST_F(LedgerPayments, NegativePaymentPassesTheFeesAndRaisesTheBalance) {
    AddInsurance();
    book.AddAdminFee(loan, At(Day(2023, 3, 20), 10, 0), Cents(3000), "Late notice");
    book.AddPayment(loan, Day(2023, 3, 22), Cents(-5000));
    loan.BuildLedger();
    EXPECT_EQ(Amounts(MovementsOn(loan, Day(2023, 3, 22))),
              (std::vector<Amount>{{ltLoanPayment, Cents(-5000)}}));
    EXPECT_EQ(LedgerDay(loan, Day(2023, 3, 22)).Balance, Cents(10000000 + 5000));
    // The fees stay owed: the next payment settles the admin fee, then the 50 the loan is
    // behind its schedule before the instalment not due until 15/04.
    book.AddPayment(loan, Day(2023, 3, 23), Cents(8000));
    loan.BuildLedger();
    EXPECT_EQ(
        Amounts(MovementsOn(loan, Day(2023, 3, 23))),
        (std::vector<Amount>{{ltAdminFeePayment, Cents(3000)}, {ltLoanPayment, Cents(5000)}}));
}

TEST_F(LedgerPayments, InstalmentFeeArrearsAreSettledInPriorityOrder) {
    TMorvaneInstallmentFee& first = AddInsurance("Insurance");
    TMorvaneInstallmentFee& second = AddInsurance("Rates");
    ASSERT_EQ(second.Priority, first.Priority + 1);
    book.AddPayment(loan, Day(2023, 3, 22), Cents(7000));
    loan.BuildLedger();
    const std::vector<TLedgerMovement> paid = MovementsOn(loan, Day(2023, 3, 22));
    EXPECT_EQ(Amounts(paid), (std::vector<Amount>{{ltInstallmentFeePayment, Cents(5000)},
                                                  {ltInstallmentFeePayment, Cents(2000)},
                                                  {ltLoanPayment, Cents(0)}}));
    EXPECT_EQ(paid[0].Text, "Insurance");
    EXPECT_EQ(paid[1].Text, "Rates");
    EXPECT_DOUBLE_EQ(first.AmountPaid, 50.0);
    EXPECT_DOUBLE_EQ(second.AmountPaid, 20.0);
    // What is still owed: 50 + 50 charged on 16/03, then 70 paid.
    const TLedger& ledger = loan.LocalTransactionDays.Ledger();
    EXPECT_EQ(ledger.InstalmentFeesOwed(DayOf(Day(2023, 3, 21))), Cents(10000));
    EXPECT_EQ(ledger.InstalmentFeesOwed(DayOf(Day(2023, 3, 22))), Cents(3000));
}

TEST_F(LedgerPayments, AStoppedFeeIsNotChargedPastItsStop) {
    TMorvaneInstallmentFee& fee = book.AddInstalmentFee(loan, "Insurance", Day(2023, 3, 15), 3, 50);
    fee.StopTransactionDate = TDateTime(EncodeDate(2023, 4, 1));
    fee.StopLastPaymentDate = TDateTime(EncodeDate(2023, 4, 15));
    loan.BuildLedger();
    // Charged for 15/04 (on 16/03); the charge for 15/05 (due on 16/04) is past the stop.
    EXPECT_EQ(MovementsOn(loan, Day(2023, 3, 16)).size(), 1u);
    EXPECT_TRUE(MovementsOn(loan, Day(2023, 4, 16)).empty());
    EXPECT_EQ(fee.PaymentsRemaining(), 0);
}

TEST_F(LedgerPayments, RateChangeTakesEffectTheDayAfterAPaymentDate) {
    // Notified on 20/03 with no notice period: effective 16/04, the day after the payment
    // date 15/04. The new rate 10.95 % is 0.0003 a day over 365 days.
    TMorvaneRateChange& change = book.AddRateChange(loan, Day(2023, 3, 20), 10.95);
    loan.BuildLedger();
    const std::vector<TLedgerMovement> movements = MovementsOn(loan, Day(2023, 4, 16));
    ASSERT_EQ(movements.size(), 1u);
    EXPECT_EQ(movements[0].Type, ltRateChange);
    EXPECT_EQ(movements[0].Text, "Interest Rate Change");
    EXPECT_EQ(movements[0].Rate, Percent(10.95).value);
    EXPECT_EQ(movements[0].DateAdded, change.DateAdded.value);

    // That day's interest is still at the old rate; the next day's at the new one:
    // 0.0003 x 100,620.00 = 30.1860.
    const TLedgerDay& effective = LedgerDay(loan, Day(2023, 4, 16));
    EXPECT_EQ(effective.ActualRate, Percent(10.95).value);
    EXPECT_EQ(effective.DailyInterest, Currency::fromRaw(201240));
    EXPECT_EQ(LedgerDay(loan, Day(2023, 4, 17)).DailyInterest, Currency::fromRaw(301860));

    // The new payment re-amortises the scheduled balance over the 11 payments left at
    // 10.95 % / 12. By hand: 31 days at 20.0000 is 620.00 of interest to 15/04, so the
    // scheduled balance is 100,000 - 8,666.51 + 620.00 = 91,953.49, and
    // 91,953.49 x r / (1 - (1 + r)^-11) with r = 0.009125 is 8,824.0136 -> 8,824.01.
    // The schedule expects that same payment from the next day on (spread over a whole new
    // twelve it would be 8,124.86, and the term would end with 8,046.90 still scheduled).
    EXPECT_EQ(change.NewPaymentAmount, Cents(882401));
    EXPECT_EQ(effective.PMTAmount, Cents(866651));
    EXPECT_EQ(LedgerDay(loan, Day(2023, 4, 17)).PMTAmount, Cents(882401));
    // So the schedule repays the loan within its term: after the last payment date only
    // the rounding of the twelve payments and of the daily interest is left.
    const Currency last = LedgerDay(loan, Day(2024, 3, 15)).ShadowBalance;
    EXPECT_LT(std::abs(last.toDouble()), 10.0) << last.toDouble();
}

TEST_F(LedgerPayments, RateChangeOutsideTheLedgerKeepsItsPaymentAmount) {
    TMorvaneRateChange& change = book.AddRateChange(loan, Day(2025, 6, 1), 10.95);
    change.NewPaymentAmount = Cents(12345);
    loan.BuildLedger();
    EXPECT_EQ(change.NewPaymentAmount, Cents(12345));
    EXPECT_EQ(LedgerDay(loan, Day(2024, 3, 15)).ActualRate, Percent(7.3).value);
}

TEST_F(LedgerPayments, RateChangeToZeroSpreadsTheScheduledBalanceOverThePaymentsLeft) {
    // Notified on 10/02/2024: effective 16/02/2024, when eleven payment dates have passed and
    // one is left. At no interest the new payment is the scheduled balance divided by one, to
    // the cent.
    TMorvaneRateChange& change = book.AddRateChange(loan, Day(2024, 2, 10), 0);
    loan.BuildLedger();
    const Currency scheduled = LedgerDay(loan, Day(2024, 2, 16)).ShadowBalance;
    ASSERT_GT(scheduled, Currency());
    EXPECT_EQ(change.NewPaymentAmount.raw(), (scheduled.raw() + 50) / 100 * 100);
    EXPECT_EQ(LedgerDay(loan, Day(2024, 2, 17)).DailyInterest, Currency());
}

TEST_F(LedgerPayments, FullFeesAndTheirPaymentsMoveTheFeeBalance) {
    book.AddFeeType("Valuation", 14);
    TMorvaneFeeTransaction& fee =
        book.AddFullFee(loan, 1, Day(2023, 3, 20), "Valuation", Cents(50000));
    book.AddFeePayment(fee, At(Day(2023, 3, 25), 16, 45), Cents(20000));
    // A payment dated before its fee counts from the fee's date: 500 - 10 = 490 from 20/03.
    book.AddFeePayment(fee, At(Day(2023, 3, 18), 9, 0), Cents(1000));
    loan.BuildLedger();
    // The ledger charges the fee on its own date; its notice period matters to the alerts.
    EXPECT_EQ(fee.EffectiveFrom(), Day(2023, 4, 3));
    EXPECT_EQ(LedgerDay(loan, Day(2023, 3, 18)).FeeBalance, Currency());
    EXPECT_EQ(LedgerDay(loan, Day(2023, 3, 19)).FeeBalance, Currency());
    EXPECT_EQ(LedgerDay(loan, Day(2023, 3, 20)).FeeBalance, Cents(49000));
    EXPECT_EQ(LedgerDay(loan, Day(2023, 3, 25)).FeeBalance, Cents(29000));
    EXPECT_EQ(LedgerDay(loan, Day(2024, 3, 15)).FeeBalance, Cents(29000));
    EXPECT_EQ(fee.BalanceAt(Day(2023, 3, 20)), Cents(49000));
    const std::vector<TLedgerMovement> charged = MovementsOn(loan, Day(2023, 3, 20));
    ASSERT_EQ(charged.size(), 2u);
    EXPECT_EQ(charged[0].Type, ltFee);
    EXPECT_EQ(charged[0].Text, "Valuation");
    EXPECT_EQ(charged[0].Amount, Cents(50000));
    EXPECT_EQ(charged[1].Type, ltFeePayment);
    EXPECT_EQ(charged[1].Amount, Cents(1000));
    const std::vector<TLedgerMovement> paid = MovementsOn(loan, Day(2023, 3, 25));
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0].Type, ltFeePayment);
    EXPECT_EQ(paid[0].Text, "Payment - Valuation");
    EXPECT_EQ(paid[0].Amount, Cents(20000));
    // Full fees never touch the loan balance.
    EXPECT_EQ(LedgerDay(loan, Day(2023, 3, 25)).Balance, Cents(10000000));
}

TEST_F(LedgerPayments, UnknownPaymentPeriodLeavesTheLedgerEmpty) {
    TMorvaneInstallmentFee& fee = AddInsurance();
    loan.BuildLedger();
    ASSERT_EQ(fee.PaymentsCharged, 2);
    loan.Contract->PaymentPeriod = "Daily";
    try {
        loan.BuildLedger();
        FAIL() << "a ledger was built";
    } catch (const Exception& error) {
        EXPECT_EQ(error.message(), "Internal error.  Unknown frequency");
    }
    EXPECT_TRUE(loan.LocalTransactionDays.Ledger().Empty());
    EXPECT_EQ(loan.LocalTransactionDays->Count(), 0);
    EXPECT_EQ(fee.PaymentsCharged, 0);
}

// The fortnightly loan of a first lender: 26,000 at 7 % over one year from Monday 03/03/2025,
// instalment 1,036.75, payment dates 17/03, 31/03, 14/04 ...; council rates of 26 x 69.23
// notified on the draw-down date with no notice, so due from 17/03, each charged the day after
// the payment date before (04/03, 18/03, 01/04 ...). A payment of 1,105.98 covers both.
class CouncilRates : public ::testing::Test {
protected:
    TMorvaneMortgage& AddLoan(const std::string& number) {
        TMorvaneMortgage& loan =
            book.AddLoan(number, Day(2025, 3, 3), Cents(2600000), 7, "Fortnightly", 1);
        book.AddInstalmentFee(loan, "Council Rates", Day(2025, 3, 3), 26, 69.23);
        return loan;
    }
    void Pay(TMorvaneMortgage& loan, std::initializer_list<TDate> days) {
        for (const TDate day : days)
            book.AddPayment(loan, day, Cents(110598));
    }
    // The payment's movements on a day, in the order made.
    static std::vector<std::pair<TMorvaneLocalTransactionType, Currency>>
    Paid(const TMorvaneMortgage& loan, TDate day) {
        std::vector<std::pair<TMorvaneLocalTransactionType, Currency>> paid;
        for (const TLedgerMovement& movement : MovementsOn(loan, day))
            if (movement.Type == ltInstallmentFeePayment || movement.Type == ltLoanPayment)
                paid.emplace_back(movement.Type, movement.Amount);
        return paid;
    }
    static Currency Behind(const TMorvaneMortgage& loan, TDate day) {
        const TLedgerDay& record = LedgerDay(loan, day);
        return record.Balance - record.ShadowBalance;
    }
    static TOverdue Overdue(const TMorvaneMortgage& loan, TDate day) {
        return loan.LocalTransactionDays.Ledger().OverdueOn(DayOf(day)).value();
    }

    using Paid_ = std::vector<std::pair<TMorvaneLocalTransactionType, Currency>>;
    const Paid_ OnePayment{{ltInstallmentFeePayment, Cents(6923)}, {ltLoanPayment, Cents(103675)}};

    EngineBook book;
    ScopedFixedClock clock{EncodeDate(2025, 4, 20) + 0.5};
};

TEST_F(CouncilRates, ALatePaymentPaysWhatHasFallenDueBeforeWhatHasNot) {
    TMorvaneMortgage& loan = AddLoan("0000001");
    Pay(loan, {Day(2025, 3, 17), Day(2025, 4, 3), Day(2025, 4, 14)});
    loan.BuildLedger();
    // 03/04, three days late: the 31/03 rates, then the loan's 1,036.75 it is behind, and
    // nothing for the rates of 14/04 (charged 01/04). The interest posted that day holds three
    // days on the unpaid instalment: (4.7875 - 4.5886) x 3 = 0.5967 (on 24,963.25 and
    // 23,926.50 at 7 % over 365 days), all it is behind on 03/04 and still on 07/04.
    EXPECT_EQ(Paid(loan, Day(2025, 3, 17)), OnePayment);
    EXPECT_EQ(Paid(loan, Day(2025, 4, 3)), OnePayment);
    EXPECT_EQ(Behind(loan, Day(2025, 4, 3)), Currency::fromRaw(5967));
    EXPECT_EQ(Behind(loan, Day(2025, 4, 7)), Currency::fromRaw(5967));
    // 14/04 on the day: the rates of 14/04 and the instalment; still 0.5967 behind.
    EXPECT_EQ(Paid(loan, Day(2025, 4, 14)), OnePayment);
    EXPECT_EQ(Behind(loan, Day(2025, 4, 14)), Currency::fromRaw(5967));
}

TEST_F(CouncilRates, PaymentsOnTimeOrADayEarlyPayTheRatesFirstAsEver) {
    TMorvaneMortgage& onTime = AddLoan("0000001");
    TMorvaneMortgage& early = AddLoan("0000002");
    Pay(onTime, {Day(2025, 3, 17), Day(2025, 3, 31), Day(2025, 4, 14)});
    Pay(early, {Day(2025, 3, 16), Day(2025, 3, 30), Day(2025, 4, 13)});
    onTime.BuildLedger();
    early.BuildLedger();
    for (const TDate day : {Day(2025, 3, 17), Day(2025, 3, 31), Day(2025, 4, 14)}) {
        EXPECT_EQ(Paid(onTime, day), OnePayment) << DateToStr(day.value);
        EXPECT_EQ(Paid(early, TDate(day.value - 1)), OnePayment) << DateToStr(day.value - 1);
        EXPECT_EQ(Behind(onTime, day), Currency());
    }
}

TEST_F(CouncilRates, AFeeOfTwentySixPaymentsChargesTwentySix) {
    TMorvaneMortgage& loan = AddLoan("0000001");
    loan.BuildLedger();
    const auto& rates = *static_cast<TMorvaneInstallmentFee*>(loan.InstallmentFees->First());
    EXPECT_EQ(rates.FirstPaymentDate(), Day(2025, 3, 17));
    EXPECT_EQ(rates.LastPaymentDate(), Day(2026, 3, 2)); // 17/03/2025 + 25 x 14 days
    int charged = 0;
    for (const TLedgerMovement& movement : loan.LocalTransactionDays.Ledger().Movements())
        charged += movement.Type == ltInstallmentFee ? 1 : 0;
    EXPECT_EQ(charged, 26);
    // By today, 20/04: charged on 04/03, 18/03, 01/04 and 15/04.
    EXPECT_EQ(rates.PaymentsCharged, 4);
    EXPECT_EQ(rates.PaymentsRemaining(), 22);
}

TEST(InstalmentFeeCharges, AFeeOfNPaymentsChargesNWhereverHolidaysMoveItsLastPayment) {
    EngineBook book;
    ScopedFixedClock clock{EncodeDate(2025, 12, 5) + 0.5};
    // Weekly on Thursdays from 20/11/2025; a fee of 4 x 20.00 from 04/12. Christmas, Boxing Day
    // and New Year's Day recur, and the office is closed 29-31/12: the fourth payment date,
    // Thursday 25/12, moves to Friday 09/01/2026 (a holiday on the way asks for one more plain
    // weekday each), past 01/01 and 08/01. Still only 04/12, 11/12, 18/12 and 25/12 are charged.
    TMorvaneMortgage& loan =
        book.AddLoan("0000001", Day(2025, 11, 20), Cents(2600000), 7, "Weekly", 1);
    for (const auto& [month, day] : {std::pair{12, 25}, {12, 26}, {1, 1}})
        book.AddRecurringHoliday(month, day);
    for (const int day : {29, 30, 31})
        book.AddHoliday(Day(2025, 12, day));
    TMorvaneInstallmentFee& fee = book.AddInstalmentFee(loan, "Water", Day(2025, 12, 4), 4, 20);
    loan.BuildLedger();
    EXPECT_EQ(fee.LastPaymentDate(), Day(2026, 1, 9));
    std::vector<TDayNumber> charged;
    for (const TLedgerMovement& movement : loan.LocalTransactionDays.Ledger().Movements())
        if (movement.Type == ltInstallmentFee)
            charged.push_back(movement.Date);
    // Each the day after the payment date before its own.
    EXPECT_EQ(charged,
              (std::vector<TDayNumber>{DayOf(Day(2025, 11, 28)), DayOf(Day(2025, 12, 5)),
                                       DayOf(Day(2025, 12, 12)), DayOf(Day(2025, 12, 19))}));
    // Stopped with the instalment of 11/12, the two of 18/12 and 25/12 are left to convert.
    EXPECT_EQ(InstalmentFeeUncharged(loan, fee, &book.Config(), DayOf(Day(2025, 12, 11))),
              Cents(4000));
}

TEST_F(CouncilRates, OverdueIsWhatHasFallenDueAndAnInstalmentIsDueOnlyOnceItsDayIsOver) {
    TMorvaneMortgage& loan = AddLoan("0000001");
    Pay(loan, {Day(2025, 3, 17)});
    loan.BuildLedger();
    // 31/03: the instalment and the rates of that day are not yet overdue.
    EXPECT_EQ(Overdue(loan, Day(2025, 3, 31)).Total(), Currency());
    EXPECT_FALSE(Overdue(loan, Day(2025, 3, 31)).InArrears());
    // 01/04: both are, 1,036.75 + 69.23 = 1,105.98; the rates of 14/04 charged that day are not.
    const TOverdue april = Overdue(loan, Day(2025, 4, 1));
    EXPECT_EQ(april.Loan, Cents(103675));
    EXPECT_EQ(april.InstalmentFees, Cents(6923));
    EXPECT_EQ(april.Total(), Cents(110598));
    // Paid on 03/04: on 14/04, before that day's payment, only the 0.5967 of interest, $0.60.
    Pay(loan, {Day(2025, 4, 3)});
    loan.BuildLedger();
    EXPECT_EQ(Overdue(loan, Day(2025, 4, 14)).Total(), Cents(60));
    EXPECT_EQ(Overdue(loan, Day(2025, 4, 14)).Loan, Cents(60));
}

} // namespace
} // namespace duebell::enginetest

namespace duebell::enginetest {
namespace {

// The instalment-fee arrears of every day, worked out afresh from each fee's charges (with the
// payment date each is for) and the payments the ledger made to it: what a notice finds overdue
// and the last day on schedule agree with them on random loans, fees and payments, today
// anywhere from the draw-down date to three and a half years after it. Whenever today is, the
// ledger takes every payment up to its horizon, a loan is never behind by more than it owes,
// and past its term the schedule expects nothing.
TEST(InstalmentFeeArrears, EveryDayAgreesWithTheArrearsWorkedOutAfresh) {
    std::mt19937 random(20251213);
    const auto between = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    for (int round = 0; round < 24; ++round) {
        EngineBook book;
        const char* const periods[] = {"Weekly", "Fortnightly", "Monthly"};
        TMorvaneMortgage& loan =
            book.AddLoan("0000001", Day(2024, 1, between(1, 28)), Cents(between(1, 50) * 100000),
                         between(0, 9), periods[round % 3], between(1, 2));
        const TDayNumber drawDown = DayOf(loan.Contract->PossessionDate);
        const TDayNumber today = drawDown + between(0, 1280);
        ScopedFixedClock clock(today + 0.5);
        for (int f = 0; f < between(1, 3); ++f) {
            TMorvaneInstallmentFee& fee = book.AddInstalmentFee(
                loan, "Fee " + std::to_string(f), TDate(drawDown + between(0, 200)), between(1, 30),
                between(100, 9999) / 100.0);
            if (between(0, 3) == 0)
                fee.StopLastPaymentDate = TDateTime(drawDown + between(30, 400));
        }
        for (int p = 0; p < between(0, 40); ++p)
            book.AddPayment(loan, TDate(drawDown + between(0, 800)), Cents(between(-500, 30000)));
        loan.BuildLedger();
        const TLedger& ledger = loan.LocalTransactionDays.Ledger();

        // Every payment up to the first statement date more than a year after today is taken.
        const TDayNumber horizon =
            CountStatementDates(StatementPeriodIndex(loan.Contract->StatementPeriod), drawDown,
                                IncDate(duYears, 1, today))
                .Following;
        std::size_t payments = 0;
        for (const TTovObjectItem* item : *loan.LoanTransactions)
            payments +=
                DayOf(static_cast<const TMorvaneLoanTransaction*>(item)->TransactionDate) <= horizon
                    ? 1
                    : 0;
        std::size_t taken = 0;
        for (const TLedgerMovement& movement : ledger.Movements())
            taken += movement.Type == ltLoanPayment ? 1 : 0;
        ASSERT_EQ(taken, payments) << "round " << round;

        // Each fee's charges as (day charged, payment date), and its payments by day.
        const int period = loan.Contract->PaymentPeriodIndex();
        const TDayNumber termEnd = IncDate(duYears, loan.Contract->ContractTerm, drawDown);
        struct Fee {
            std::string Text;
            Currency Instalment;
            std::vector<std::pair<TDayNumber, TDayNumber>> Charges;
            std::vector<std::pair<TDayNumber, Currency>> Payments;
        };
        std::vector<Fee> fees;
        for (const TTovObjectItem* item : *loan.InstallmentFees) {
            const auto& record = static_cast<const TMorvaneInstallmentFee&>(*item);
            const TInstalmentFeeCharges charges(record, loan, &book.Config());
            Fee fee{record.FeeDescription, charges.Instalment(), {}, {}};
            for (TDayNumber before = drawDown, due = NextPaymentDate(period, drawDown);
                 before < termEnd; before = due, due = NextPaymentDate(period, due))
                if (charges.ChargesFor(due))
                    fee.Charges.emplace_back(before + 1, due);
            for (const TLedgerMovement& movement : ledger.Movements())
                if (movement.Type == ltInstallmentFeePayment && movement.Text == fee.Text)
                    fee.Payments.emplace_back(movement.Date, movement.Amount);
            fees.push_back(fee);
        }
        // Unpaid at the end of the day, of the instalments due before it or, `dueThatDay`,
        // by it: a fee's payments pay its oldest instalments first.
        const auto unpaid = [&](TDayNumber day, bool dueThatDay) {
            Currency total;
            for (const Fee& fee : fees) {
                Currency owed;
                for (const auto& [charged, due] : fee.Charges)
                    if (charged <= day && (due < day || (dueThatDay && due == day)))
                        owed += fee.Instalment;
                for (const auto& [paid, amount] : fee.Payments)
                    if (paid <= day)
                        owed -= amount;
                total += std::max(owed, Currency());
            }
            return RoundToCents(total);
        };
        TDayNumber lastOnSchedule = 0;
        for (const TLedgerDay& day : ledger.Days()) {
            SCOPED_TRACE(DateToStr(day.Date) + " round " + std::to_string(round));
            ASSERT_EQ(ledger.OverdueOn(day.Date)->InstalmentFees, unpaid(day.Date, false));
            ASSERT_LE(ledger.OverdueOn(day.Date)->Loan,
                      std::max(RoundToCents(day.Balance), Currency()));
            if (day.Date > termEnd) {
                ASSERT_EQ(day.ShadowBalance, Currency());
            }
            if (AmountBehind(day.Balance, day.ShadowBalance).isZero() &&
                unpaid(day.Date, true).isZero())
                lastOnSchedule = day.Date;
            ASSERT_EQ(ledger.LastDayOnSchedule(day.Date), lastOnSchedule);
        }
    }
}

} // namespace
} // namespace duebell::enginetest
