// Which days the ledger holds: from the draw-down date to the end of the term, or to the first
// statement date more than a year after today, whichever comes first; past the term, to every
// entry dated later, and a loan that still owes after its term runs on to that statement date
// until an interest date after which it owes nothing.
#include "domain/money.h"
#include "domain/payoutowed.h"
#include "ledger_fixtures.h"
#include "objectlist/exceptions.h"

#include <gtest/gtest.h>

namespace duebell::enginetest {
namespace {

TEST(LedgerSpan, TermEndingWithinAYearEndsTheLedgerOnItsLastDay) {
    EngineBook book;
    ScopedFixedClock clock(EncodeDate(2024, 1, 1) + 0.5);
    // Drawn on 15/03/2023 for one year: 15/03/2023 to Friday 15/03/2024, 367 days (2024 is a
    // leap year).
    TMorvaneMortgage& loan =
        book.AddLoan("0000001", Day(2023, 3, 15), Cents(10000000), 7.3, "Monthly", 1);
    loan.BuildLedger();
    const std::vector<TLedgerDay>& days = loan.LocalTransactionDays.Ledger().Days();
    ASSERT_EQ(days.size(), 367u);
    EXPECT_EQ(days.front().Date, DayOf(Day(2023, 3, 15)));
    EXPECT_EQ(days.back().Date, DayOf(Day(2024, 3, 15)));
    for (std::size_t i = 1; i < days.size(); ++i) {
        ASSERT_EQ(days[i].Date, days[i - 1].Date + 1);
    }
}

TEST(LedgerSpan, LongTermEndsOnTheFirstStatementDateMoreThanAYearAhead) {
    EngineBook book;
    ScopedFixedClock clock(EncodeDate(2024, 1, 1) + 0.5);
    // Quarterly statements from Wednesday 15/03/2023; a year after today is 01/01/2025, and
    // the first statement date after it is 15/03/2025, a Saturday. That day ends the build;
    // its interest, added before the end, is posted on Monday 17/03/2025, which the build
    // made ahead and leaves as the last record.
    TMorvaneMortgage& loan =
        book.AddLoan("0000001", Day(2023, 3, 15), Cents(10000000), 7.3, "Monthly", 25);
    // Rates of 2 x 126.23 from Saturday 15/02/2025, the second due Saturday 15/03, never paid.
    book.AddInstalmentFee(loan, "Council Rates", Day(2025, 2, 15), 2, 126.23);
    loan.BuildLedger();
    const TLedger& ledger = loan.LocalTransactionDays.Ledger();
    const std::vector<TLedgerDay>& days = ledger.Days();
    ASSERT_GE(days.size(), 2u);
    EXPECT_EQ(days[days.size() - 2].Date, DayOf(Day(2025, 3, 15)));
    EXPECT_EQ(days.back().Date, DayOf(Day(2025, 3, 17)));
    EXPECT_EQ(ledger.Find(DayOf(Day(2025, 3, 16))), nullptr);
    const std::vector<TLedgerMovement> posted = MovementsOn(loan, Day(2025, 3, 17));
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].Text, "Interest- Effective Date: 15/03/2025");
    // The instalment of Saturday 15/03 falls due on its own day, not on the Monday made ahead,
    // where it is behind with the rest; so are the rates of that day: overdue on the Saturday
    // is the first, 126.23, on the Monday both, 252.46.
    EXPECT_FALSE(days.back().InstalmentDue);
    EXPECT_EQ(ledger.OverdueOn(DayOf(Day(2025, 3, 15)))->InstalmentFees, Cents(12623));
    EXPECT_EQ(ledger.OverdueOn(DayOf(Day(2025, 3, 17)))->InstalmentFees, Cents(25246));
    EXPECT_EQ(ledger.OverdueOn(DayOf(Day(2025, 4, 1)))->InstalmentFees, Cents(25246));
}

TEST(LedgerSpan, StatementDateOnABusinessDayIsTheLastRecord) {
    EngineBook book;
    ScopedFixedClock clock(EncodeDate(2024, 1, 1) + 0.5);
    // Monthly statements from Monday 15/05/2023: the first after 01/01/2025 is Wednesday
    // 15/01/2025.
    TMorvaneMortgage& loan =
        book.AddLoan("0000001", Day(2023, 5, 15), Cents(10000000), 7.3, "Monthly", 25, "Monthly");
    loan.BuildLedger();
    EXPECT_EQ(loan.LocalTransactionDays.Ledger().Days().back().Date, DayOf(Day(2025, 1, 15)));
}

TEST(LedgerSpan, LedgerMovesWithToday) {
    EngineBook book;
    ScopedFixedClock clock(EncodeDate(2024, 1, 1) + 0.5);
    TMorvaneMortgage& loan =
        book.AddLoan("0000001", Day(2023, 5, 15), Cents(10000000), 7.3, "Monthly", 25, "Monthly");
    // A year after 20/01/2024 passes the statement date 15/01/2025; the next, Saturday
    // 15/02/2025, ends the build, and its interest is posted on Monday 17/02/2025.
    clock.Set(EncodeDate(2024, 1, 20));
    loan.BuildLedger();
    EXPECT_EQ(loan.LocalTransactionDays.Ledger().Days().back().Date, DayOf(Day(2025, 2, 17)));
}

TEST(LedgerSpan, WeeklyAndFortnightlyLoansRunByTheSameDays) {
    EngineBook book;
    ScopedFixedClock clock(EncodeDate(2024, 1, 1) + 0.5);
    for (const char* period : {"Weekly", "Fortnightly"}) {
        TMorvaneMortgage& loan =
            book.AddLoan(period, Day(2023, 3, 15), Cents(10000000), 7.3, period, 1);
        loan.BuildLedger();
        EXPECT_EQ(loan.LocalTransactionDays.Ledger().Days().size(), 367u) << period;
    }
}

TEST(LedgerSpan, ALoanOwingWhenItsTermEndedRunsOnToTheSameHorizonWithNoInstalment) {
    EngineBook book;
    ScopedFixedClock clock(EncodeDate(2025, 4, 15) + 0.5);
    // 12,000 at no interest, monthly for a year from 04/03/2024: twelve instalments of 1,000,
    // the last on 04/03/2025, the end of the term; never paid. A year after today is
    // 15/04/2026, and the first quarterly statement date after it is Thursday 04/06/2026.
    TMorvaneMortgage& loan =
        book.AddLoan("0000002", Day(2024, 3, 4), Cents(1200000), 0, "Monthly", 1);
    loan.BuildLedger();
    const TLedger& ledger = loan.LocalTransactionDays.Ledger();
    EXPECT_EQ(ledger.Days().back().Date, DayOf(Day(2026, 6, 4)));
    // No instalment after the last: the schedule stays at nothing, so all 12,000 is behind.
    for (const TLedgerDay& day : ledger.Days())
        ASSERT_FALSE(day.Date > DayOf(Day(2025, 3, 4)) && day.InstalmentDue) << DateToStr(day.Date);
    EXPECT_EQ(LedgerDay(loan, Day(2026, 6, 4)).ShadowBalance, Currency());
    EXPECT_EQ(ledger.OverdueOn(DayOf(Day(2025, 4, 15)))->Loan, Cents(1200000));
    EXPECT_EQ(ledger.LastDayOnSchedule(DayOf(Day(2025, 4, 14))), DayOf(Day(2024, 4, 3)));
    // Its payout can be worked out for today: all of it.
    EXPECT_EQ(PayoutOwedOn(loan, DayOf(Day(2025, 4, 15)), &book.Config())->Balance, Cents(1200000));

    // Paid off by its term, the loan ends with it, as ever.
    book.AddPayment(loan, Day(2024, 3, 5), Cents(1200000));
    loan.BuildLedger();
    EXPECT_EQ(ledger.Days().back().Date, DayOf(Day(2025, 3, 4)));
    // A fee charged after the term is in the ledger: owed, it keeps the loan running on to the
    // horizon, and today's payout is the fee alone.
    TMorvaneFeeTransaction& valuation =
        book.AddFullFee(loan, 1, Day(2025, 3, 10), "Valuation", Cents(10000));
    loan.BuildLedger();
    EXPECT_EQ(ledger.Days().back().Date, DayOf(Day(2026, 6, 4)));
    EXPECT_EQ(LedgerDay(loan, Day(2025, 3, 10)).FeeBalance, Cents(10000));
    const TPayoutOwed feeOwed = PayoutOwedOn(loan, DayOf(Day(2025, 4, 15)), &book.Config()).value();
    EXPECT_EQ(feeOwed.Balance, Currency());
    EXPECT_EQ(feeOwed.FullFees, Cents(10000));
    // Paid on 20/03/2025, the ledger ends on the interest date after it, Friday 04/04/2025, and
    // the payout of any later day is nothing.
    book.AddFeePayment(valuation, At(Day(2025, 3, 20), 10, 0), Cents(10000));
    loan.BuildLedger();
    EXPECT_EQ(ledger.Days().back().Date, DayOf(Day(2025, 4, 4)));
    const TPayoutOwed paid = PayoutOwedOn(loan, DayOf(Day(2025, 4, 15)), &book.Config()).value();
    EXPECT_EQ(paid.Balance, Currency());
    EXPECT_EQ(paid.FullFees, Currency());
}

TEST(LedgerSpan, WhatIsRecordedAfterASettledTermCountsAndIsBehind) {
    EngineBook book;
    ScopedFixedClock clock(EncodeDate(2025, 3, 20) + 0.5);
    // 12,000 at 8 % monthly from Monday 04/03/2024, all of it paid back the day it was drawn:
    // it owes nothing when its term ends on Tuesday 04/03/2025. Then an arrears administration
    // fee of 55.00 on Thursday 06/03 and a refund of 100.00 on Monday 10/03: the loan owes the
    // fee and 100.00 again, which earns 8 % over 365 days, 0.0219 a day. On 15/03 it owes a
    // balance of 100.00, six days' interest (10/03 to 15/03) of 0.1314, and the fee.
    TMorvaneMortgage& loan =
        book.AddLoan("0000001", Day(2024, 3, 4), Cents(1200000), 8, "Monthly", 1);
    book.AddPayment(loan, Day(2024, 3, 4), Cents(1200000));
    book.AddAdminFee(loan, At(Day(2025, 3, 6), 10, 0), Cents(5500), "Loan Arrears");
    book.AddPayment(loan, Day(2025, 3, 10), Cents(-10000));
    loan.BuildLedger();
    const TPayoutOwed owed = PayoutOwedOn(loan, DayOf(Day(2025, 3, 15)), &book.Config()).value();
    EXPECT_EQ(owed.Balance, Cents(10000));
    EXPECT_EQ(owed.AccruedInterest, Currency::fromRaw(1314));
    EXPECT_EQ(owed.AdminFees, Cents(5500));
    // Owing after its term, it runs on to the horizon: a year after today is 20/03/2026, and
    // the first quarterly statement date after it 04/06/2026. All it owes is behind.
    const TLedger& ledger = loan.LocalTransactionDays.Ledger();
    EXPECT_EQ(ledger.Days().back().Date, DayOf(Day(2026, 6, 4)));
    const TOverdue overdue = ledger.OverdueOn(DayOf(Day(2025, 3, 20))).value();
    EXPECT_EQ(overdue.Loan, Cents(10000));
    EXPECT_EQ(overdue.AdminFees, Cents(5500));
    EXPECT_EQ(ledger.LastDayOnSchedule(DayOf(Day(2025, 3, 19))), DayOf(Day(2025, 3, 9)));
}

TEST(LedgerSpan, PastItsTermAllALoanOwesIsBehind) {
    EngineBook book;
    ScopedFixedClock clock(EncodeDate(2025, 4, 15) + 0.5);
    // 12,000 at 8 % monthly from Monday 04/03/2024, instalment 1,043.86 on the 4th. Interest is
    // 8 % over 366 days (2024) or 365 (2025) a day on the balance, posted on the 4th: never
    // paid, the loan owes 12,993.6546 on 04/03/2025, the term's last day, and 31 days at
    // 2.8479 (12,993.6546 x 0.08 / 365) later 13,081.9395 on 04/04/2025, still on 15/04/2025.
    // The schedule, the twelve instalments against the same interest, is left at 1.4855, then
    // 1.4948; behind it by 13,080.44, the notice asked that, not the balance.
    TMorvaneMortgage& unpaid =
        book.AddLoan("0000001", Day(2024, 3, 4), Cents(1200000), 8, "Monthly", 1);
    unpaid.BuildLedger();
    const TLedger& ledger = unpaid.LocalTransactionDays.Ledger();
    EXPECT_EQ(LedgerDay(unpaid, Day(2025, 3, 4)).ShadowBalance, Currency::fromRaw(14855));
    EXPECT_EQ(LedgerDay(unpaid, Day(2025, 4, 15)).Balance, Currency::fromRaw(130819395));
    EXPECT_EQ(LedgerDay(unpaid, Day(2025, 3, 5)).ShadowBalance, Currency());
    EXPECT_EQ(ledger.OverdueOn(DayOf(Day(2025, 4, 15)))->Loan, Cents(1308194));
    EXPECT_EQ(RoundToCents(PayoutOwedOn(unpaid, DayOf(Day(2025, 4, 15)), &book.Config())->Balance),
              Cents(1308194));

    // Every instalment paid on its day: balance and schedule move alike, and 1.4855 is left
    // after the last. Not due on the term's last day, it is behind from the next: $1.49.
    TMorvaneMortgage& paid =
        book.AddLoan("0000002", Day(2024, 3, 4), Cents(1200000), 8, "Monthly", 1);
    for (int month = 4; month <= 15; ++month)
        book.AddPayment(paid, Day(2024 + (month - 1) / 12, (month - 1) % 12 + 1, 4), Cents(104386));
    paid.BuildLedger();
    const TLedger& paidLedger = paid.LocalTransactionDays.Ledger();
    EXPECT_EQ(LedgerDay(paid, Day(2025, 3, 4)).Balance, Currency::fromRaw(14855));
    EXPECT_EQ(paidLedger.OverdueOn(DayOf(Day(2025, 3, 4)))->Loan, Currency());
    EXPECT_EQ(paidLedger.OverdueOn(DayOf(Day(2025, 3, 5)))->Loan, Cents(149));
    EXPECT_EQ(paidLedger.LastDayOnSchedule(DayOf(Day(2025, 4, 14))), DayOf(Day(2025, 3, 4)));
}

TEST(LedgerSpan, PastItsTermALoanEarnsInterestAsARunningLoanDoes) {
    EngineBook book;
    ScopedFixedClock clock(EncodeDate(2025, 6, 1) + 0.5);
    // 100,000 at 7.3 % for a year from 15/03/2024, never paid: after the term, on 15/03/2025,
    // every day of 2025 earns 0.0002 of the balance, and the month's interest is posted on the
    // interest dates, such as Tuesday 15/04, to both balances.
    TMorvaneMortgage& loan =
        book.AddLoan("0000001", Day(2024, 3, 15), Cents(10000000), 7.3, "Monthly", 1);
    loan.BuildLedger();
    const TLedgerDay& april = LedgerDay(loan, Day(2025, 4, 15));
    const TLedgerDay& eve = LedgerDay(loan, Day(2025, 4, 14));
    for (const TDate date : {Day(2025, 3, 20), Day(2025, 4, 14), Day(2025, 5, 2)}) {
        const TLedgerDay& day = LedgerDay(loan, date);
        EXPECT_EQ(day.DailyInterest.raw(), (day.Balance.raw() + 2500) / 5000)
            << DateToStr(date.value);
    }
    const std::vector<TLedgerMovement> posted = MovementsOn(loan, Day(2025, 4, 15));
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].Text, "Interest");
    EXPECT_EQ(posted[0].Amount, eve.AccumulatedInterest);
    EXPECT_EQ(april.Balance, eve.Balance + eve.AccumulatedInterest);
    // The schedule expects nothing after the term: no instalment of 8,666.51, and not what
    // the rounded instalments left of it either.
    EXPECT_EQ(april.ShadowBalance, Currency());
    EXPECT_EQ(eve.ShadowBalance, Currency());
}

TEST(LedgerSpan, AContractNoLedgerCanHoldIsRefusedNamingTheLoan) {
    EngineBook book;
    ScopedFixedClock clock(EncodeDate(2024, 1, 1) + 0.5);
    TMorvaneMortgage& loan =
        book.AddLoan("0000007", Day(2023, 3, 15), Cents(10000000), 7.3, "Weekly", 25);
    const struct {
        std::int32_t term;
        std::int64_t amountCents;
        const char* message;
    } refused[] = {
        {50000000, 10000000,
         "The contract of loan 0000007 runs 50000000 years; a contract runs from 0 to 100 years."},
        {-1, 10000000,
         "The contract of loan 0000007 runs -1 years; a contract runs from 0 to 100 years."},
        {25, 2000000000000000,
         "The contract of loan 0000007 is for $20,000,000,010,000.00; a contract amount or "
         "deposit is at most $1,000,000,000,000.00."},
    };
    for (const auto& row : refused) {
        loan.Contract->ContractTerm = row.term;
        loan.Contract->ContractAmount = Cents(row.amountCents) + loan.Contract->Deposit;
        try {
            loan.BuildLedger();
            ADD_FAILURE() << row.message;
        } catch (const Exception& error) {
            EXPECT_EQ(error.message(), row.message);
        }
        EXPECT_TRUE(loan.LocalTransactionDays.Ledger().Empty());
        EXPECT_THROW(loan.CalcPaymentAmount(), Exception);
    }
}

} // namespace
} // namespace duebell::enginetest
