// The alert rules against ledgers worked by hand. The loan of most cases: drawn down on Monday
// 15/05/2023, principal 100,000 at 7.3 %, monthly over one year, instalment 8,666.51. Without
// payments it falls behind on Thursday 15/06/2023, its first payment date, when the instalment
// leaves the scheduled balance: 14/06 is its last day on schedule, so on a reference day R it
// is R - 14/06 days behind. The reference day is the day before today.
#include "domain/alert.h"
#include "domain/alertrules.h"
#include "domain/calendar.h"
#include "domain/clients.h"
#include "domain/money.h"
#include "domain/payoutowed.h"
#include "domain/schedule.h"
#include "ledger_fixtures.h"
#include "objectlist/exceptions.h"

#include <gtest/gtest.h>
#include <random>

namespace duebell::enginetest {
namespace {

class AlertRules : public ::testing::Test {
protected:
    AlertRules()
        : loan(book.AddLoan("0000001", Day(2023, 5, 15), Cents(10000000), 7.3, "Monthly", 1)) {
        book.SetNoticePeriods(10, 20, 30);
        loan.LastStatementNumber = 99; // no statements due unless a case asks
    }

    // The loan's alerts as at today.
    std::vector<TMorvaneAlert*> AlertsOn(TDate today) {
        clock.Set(today.value + 0.4);
        loan.Recalculate();
        return CurrentAlerts();
    }

    std::vector<TMorvaneAlert*> CurrentAlerts() {
        std::vector<TMorvaneAlert*> alerts;
        for (TTovObjectItem* item : *book.Book().CurrentAlerts) {
            alerts.push_back(static_cast<TMorvaneAlert*>(item));
        }
        return alerts;
    }

    // The one alert as at today, its message; "none" without one.
    std::string OnlyMessageOn(TDate today) {
        const std::vector<TMorvaneAlert*> alerts = AlertsOn(today);
        if (alerts.empty()) {
            return "none";
        }
        EXPECT_EQ(alerts.size(), 1u);
        return alerts.front()->AlertMessage;
    }

    // A payment on the draw-down day that keeps the loan well ahead of its schedule.
    void PayWellAhead() { book.AddPayment(loan, Day(2023, 5, 16), Cents(6000000)); }

    EngineBook book;
    ScopedFixedClock clock{EncodeDate(2023, 6, 1)};
    TMorvaneMortgage& loan;
};

TEST_F(AlertRules, LoanArrearsEscalateAsTheNoticePeriodsPass) {
    EXPECT_EQ(OnlyMessageOn(Day(2023, 6, 24)), "ARREARS notice for LOAN now due");     // 9 days
    EXPECT_EQ(OnlyMessageOn(Day(2023, 6, 25)), "DEFAULT notice for LOAN now due");     // 10
    EXPECT_EQ(OnlyMessageOn(Day(2023, 7, 14)), "DEFAULT notice for LOAN now due");     // 29
    EXPECT_EQ(OnlyMessageOn(Day(2023, 7, 15)), "TERMINATION notice for LOAN now due"); // 30
    EXPECT_EQ(OnlyMessageOn(Day(2023, 8, 13)), "TERMINATION notice for LOAN now due"); // 59
    EXPECT_EQ(OnlyMessageOn(Day(2023, 8, 14)), "VACATE notice for LOAN now due");      // 60
    // Behind by no day at all is still in arrears.
    EXPECT_EQ(ArrearsStage(0, book.Config().SystemConfiguration.get()), msInArrears);
    // Periods summed past what an int holds still escalate in order: 20 days behind a default
    // period of 10 is in default, not VACATE.
    auto huge = MakeItem<TMorvaneSystemConfiguration>(nullptr);
    huge->DefaultPeriod = 10;
    huge->ForeclosePeriod = huge->EvictionPeriod = 2147483647;
    EXPECT_EQ(ArrearsStage(20, huge.get()), msDefaulted);
    // Fee numbers of more than one digit are quoted whole.
    EXPECT_EQ(FeeArrearsMessage(msDefaulted, 12), "DEFAULT notice for FEE \"12\" now due");
}

TEST_F(AlertRules, LoanArrearsAlertCarriesTheLoanAndTheReferenceDay) {
    auto client = MakeItem<TMorvaneClient>(&book.Book());
    client->ClientCode = "0000004";
    client->Surname = "Nguyen";
    client->GivenNames = "Anh";
    book.Book().Clients->Add(std::move(client));
    auto property = MakeItem<TMorvaneProperty>(&book.Book());
    property->PropertyCode = "0000002";
    property->Address->StreetNo = "12";
    property->Address->StreetName = "Main St";
    property->Address->Suburb = "Hilltop";
    property->Address->PostCode = "4000";
    book.Book().Properties->Add(std::move(property));
    loan.ClientCode = "0000004";
    loan.PropertyCode = "0000002";

    const std::vector<TMorvaneAlert*> alerts = AlertsOn(Day(2023, 6, 25));
    ASSERT_EQ(alerts.size(), 1u);
    const TMorvaneAlert& alert = *alerts[0];
    EXPECT_EQ(alert.LoanNumber, "0000001");
    EXPECT_EQ(alert.ClientName, "Nguyen, Anh");
    EXPECT_EQ(alert.PropertyAddress, "12 Main St, Hilltop, 4000");
    EXPECT_EQ(alert.AlertType, atLoanArrears);
    EXPECT_EQ(alert.MortgageStatus, msDefaulted);
    EXPECT_EQ(alert.AlertDay, TDateTime(EncodeDate(2023, 6, 24)));
    EXPECT_EQ(alert.StatementNumber, 0);
    EXPECT_EQ(alert.FeeNumber, 0);
    EXPECT_EQ(alert.FeeTransactionDate, TDate());
}

TEST_F(AlertRules, LoanOnItsScheduleRaisesNoArrears) {
    EXPECT_EQ(OnlyMessageOn(Day(2023, 6, 15)), "none"); // reference day 14/06, on schedule
    // Paying the instalment on the payment date keeps it on schedule.
    book.AddPayment(loan, Day(2023, 6, 15), Cents(866651));
    EXPECT_EQ(OnlyMessageOn(Day(2023, 6, 25)), "none");
}

TEST_F(AlertRules, LoanIsInArrearsOnlyOnceItIsACentBehind) {
    // The instalment of 15/06 paid 0.0049 short: behind by 0.0049, $0.00 to the cent.
    book.AddPayment(loan, Day(2023, 6, 15), Cents(866651) - Currency::fromRaw(49));
    EXPECT_EQ(OnlyMessageOn(Day(2023, 6, 25)), "none");
    // A reversal of 0.0001 on 20/06 leaves it 0.0050 behind, $0.01: in arrears from 20/06,
    // counted from 19/06, its last day less than a cent behind. Reference 24/06: 5 days;
    // 28/06: 9; 29/06: 10, the default period.
    book.AddPayment(loan, Day(2023, 6, 20), Currency::fromRaw(-1));
    EXPECT_EQ(OnlyMessageOn(Day(2023, 6, 25)), "ARREARS notice for LOAN now due");
    EXPECT_EQ(OnlyMessageOn(Day(2023, 6, 29)), "ARREARS notice for LOAN now due");
    EXPECT_EQ(OnlyMessageOn(Day(2023, 6, 30)), "DEFAULT notice for LOAN now due");
}

TEST_F(AlertRules, LoanDrawnDownTodayHasNoAlerts) {
    loan.LastStatementNumber = 0;
    EXPECT_EQ(OnlyMessageOn(Day(2023, 5, 15)), "none");
    EXPECT_EQ(OnlyMessageOn(Day(2023, 5, 1)), "none");
}

TEST_F(AlertRules, ArrearsAreWhatANoticePrintedTodayFinds) {
    // The instalment of 15/06 is not in arrears on its own day, only once it is over.
    EXPECT_EQ(OnlyMessageOn(Day(2023, 6, 15)), "none");
    EXPECT_EQ(OnlyMessageOn(Day(2023, 6, 16)), "ARREARS notice for LOAN now due");
    // A payment recorded today that clears the arrears clears the alert at once: no alert asks
    // for a notice that would be refused.
    book.AddPayment(loan, Day(2023, 6, 25), Cents(1000000));
    EXPECT_EQ(OnlyMessageOn(Day(2023, 6, 25)), "none");
    EXPECT_EQ(OnlyMessageOn(Day(2023, 6, 26)), "none");
}

TEST_F(AlertRules, InstalmentFeeArrearsAloneEscalateAsTheLoansDo) {
    // The 60,000 of 16/05 pays the rates due 15/06, charged that day, and keeps the loan months
    // ahead; the rates due 15/07 stay unpaid. Overdue once 15/07 is over, they fall behind on
    // their payment date as a loan instalment does: 14/07 is the last day on schedule, so on a
    // reference day R the loan is R - 14/07 days behind.
    PayWellAhead();
    book.AddInstalmentFee(loan, "Council Rates", Day(2023, 5, 15), 12, 100);
    EXPECT_EQ(OnlyMessageOn(Day(2023, 7, 15)), "none");
    EXPECT_EQ(OnlyMessageOn(Day(2023, 7, 16)), "ARREARS notice for LOAN now due"); // 1 day
    EXPECT_EQ(OnlyMessageOn(Day(2023, 7, 24)), "ARREARS notice for LOAN now due"); // 9
    EXPECT_EQ(OnlyMessageOn(Day(2023, 7, 25)), "DEFAULT notice for LOAN now due"); // 10
}

TEST_F(AlertRules, ALoanBehindAtTheEndOfItsTermEscalatesPastIt) {
    // Eleven instalments paid on their days; the twelfth, due at the end of the term on
    // 15/05/2024, is not. The loan runs on past its term and so does its reference day: 14/05 is
    // its last day on schedule, and on a reference day R it is R - 14/05 days behind.
    for (int month = 6; month <= 16; ++month)
        book.AddPayment(loan, Day(2023 + (month - 1) / 12, (month - 1) % 12 + 1, 15),
                        Cents(866651));
    EXPECT_EQ(OnlyMessageOn(Day(2024, 5, 15)), "none");
    EXPECT_EQ(OnlyMessageOn(Day(2024, 5, 24)), "ARREARS notice for LOAN now due"); // 9 days
    EXPECT_EQ(OnlyMessageOn(Day(2024, 5, 25)), "DEFAULT notice for LOAN now due"); // 10
    EXPECT_EQ(OnlyMessageOn(Day(2024, 7, 14)), "VACATE notice for LOAN now due");  // 60
}

class FeeAlerts : public AlertRules {
protected:
    FeeAlerts() {
        PayWellAhead();
        book.AddFeeType("Valuation", 14);
    }

    // Fee 1 of 500, charged on Monday 19/06/2023, falls due after 14 days on Monday 03/07.
    TMorvaneFeeTransaction& AddValuation() {
        return book.AddFullFee(loan, 1, Day(2023, 6, 19), "Valuation", Cents(50000));
    }
};

TEST_F(FeeAlerts, FeeFallsIntoArrearsOnceItsNoticePeriodHasPassed) {
    AddValuation();
    EXPECT_EQ(OnlyMessageOn(Day(2023, 7, 3)), "none"); // reference day 02/07
    const std::vector<TMorvaneAlert*> alerts = AlertsOn(Day(2023, 7, 4));
    ASSERT_EQ(alerts.size(), 1u);
    const TMorvaneAlert& alert = *alerts[0];
    EXPECT_EQ(alert.AlertMessage, "ARREARS notice for FEE \"1\" now due");
    EXPECT_EQ(alert.AlertType, atFeeArrears);
    EXPECT_EQ(alert.MortgageStatus, msInArrears);
    EXPECT_EQ(alert.FeeNumber, 1);
    EXPECT_EQ(alert.FeeTransactionDate, Day(2023, 6, 19));
    EXPECT_EQ(alert.AlertDay, TDateTime(EncodeDate(2023, 7, 3)));
}

TEST_F(FeeAlerts, FeeArrearsEscalateFromTheDayTheFeeFellDue) {
    AddValuation();
    EXPECT_EQ(OnlyMessageOn(Day(2023, 7, 13)), "ARREARS notice for FEE \"1\" now due");    // 9
    EXPECT_EQ(OnlyMessageOn(Day(2023, 7, 14)), "DEFAULT notice for FEE \"1\" now due");    // 10
    EXPECT_EQ(OnlyMessageOn(Day(2023, 8, 2)), "DEFAULT notice for FEE \"1\" now due");     // 29
    EXPECT_EQ(OnlyMessageOn(Day(2023, 8, 3)), "TERMINATION notice for FEE \"1\" now due"); // 30
    EXPECT_EQ(OnlyMessageOn(Day(2023, 9, 1)), "TERMINATION notice for FEE \"1\" now due"); // 59
    EXPECT_EQ(OnlyMessageOn(Day(2023, 9, 2)), "VACATE notice for FEE \"1\" now due");      // 60
}

TEST_F(FeeAlerts, FeePaidInFullBeforeTheReferenceDayRaisesNothing) {
    TMorvaneFeeTransaction& fee = AddValuation();
    book.AddFeePayment(fee, At(Day(2023, 7, 5), 10, 0), Cents(50000));
    EXPECT_EQ(OnlyMessageOn(Day(2023, 7, 10)), "none");
}

TEST_F(FeeAlerts, PartPaymentLeavesTheFeeInArrears) {
    TMorvaneFeeTransaction& fee = AddValuation();
    book.AddFeePayment(fee, At(Day(2023, 7, 5), 10, 0), Cents(49999));
    EXPECT_EQ(OnlyMessageOn(Day(2023, 7, 10)), "ARREARS notice for FEE \"1\" now due");
}

TEST_F(FeeAlerts, FeePaymentCountsFromItsOwnDayWhateverTheHour) {
    TMorvaneFeeTransaction& fee = AddValuation();
    book.AddFeePayment(fee, At(Day(2023, 7, 13), 15, 30), Cents(50000));
    EXPECT_EQ(fee.BalanceAt(Day(2023, 7, 12)), Cents(50000));
    EXPECT_EQ(fee.BalanceAt(Day(2023, 7, 13)), Currency());
    // Dated today: not yet counted. The next day it was made in the afternoon of the
    // reference day: counted.
    EXPECT_EQ(OnlyMessageOn(Day(2023, 7, 13)), "ARREARS notice for FEE \"1\" now due");
    EXPECT_EQ(OnlyMessageOn(Day(2023, 7, 14)), "none");
}

TEST_F(FeeAlerts, FeeChargedAfterTheReferenceDayIsNotYetLookedAt) {
    book.AddFullFee(loan, 2, Day(2023, 7, 20), "Other", Cents(50000));
    EXPECT_EQ(OnlyMessageOn(Day(2023, 7, 20)), "none");
    // Not in the fee list: due on its own date.
    EXPECT_EQ(OnlyMessageOn(Day(2023, 7, 21)), "ARREARS notice for FEE \"2\" now due");
}

TEST_F(AlertRules, StatementFallsDueWhenItsDateHasPassed) {
    // Quarterly from Monday 01/01/2024: 01/04 and 01/07 are on or before the reference day
    // 15/07; the user has printed statement 1.
    TMorvaneMortgage& quarterly =
        book.AddLoan("0000002", Day(2024, 1, 1), Cents(10000000), 7.3, "Monthly", 5);
    quarterly.LastStatementNumber = 1;
    clock.Set(EncodeDate(2024, 7, 16));
    quarterly.Recalculate();
    std::vector<TMorvaneAlert*> statements;
    for (TMorvaneAlert* alert : CurrentAlerts()) {
        if (alert->AlertType == atStatementDue) {
            statements.push_back(alert);
        }
    }
    ASSERT_EQ(statements.size(), 1u);
    EXPECT_EQ(statements[0]->AlertMessage, "Statement \"2\" now due");
    EXPECT_EQ(statements[0]->StatementNumber, 2);
    EXPECT_EQ(statements[0]->AlertDay, TDateTime(EncodeDate(2024, 10, 1)));
    EXPECT_EQ(statements[0]->MortgageStatus, msAhead);

    quarterly.LastStatementNumber = 2;
    quarterly.Recalculate();
    for (TMorvaneAlert* alert : CurrentAlerts()) {
        EXPECT_NE(alert->AlertType, atStatementDue);
    }
}

TEST_F(AlertRules, InstalmentFeeEndingOnTheReferenceDayHoldsBackThePayout) {
    // The fee of one payment runs from the first payment date, Thursday 15/06/2023.
    book.AddInstalmentFee(loan, "Insurance", Day(2023, 5, 15), 1, 50);
    book.AddPayment(loan, Day(2023, 5, 20), Cents(20000000)); // pays the loan out
    const std::vector<TMorvaneAlert*> alerts = AlertsOn(Day(2023, 6, 16));
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->AlertMessage, "PAYMENT CHANGE notice now due");
    EXPECT_EQ(alerts[0]->AlertType, atPaymentChange);
    EXPECT_EQ(alerts[0]->AlertDay, TDateTime(EncodeDate(2023, 6, 15)));
}

TEST_F(AlertRules, PaidOutLoanRaisesThePayoutNoticeOnItsLastDay) {
    book.AddPayment(loan, Day(2023, 5, 20), Cents(20000000));
    // The term ends on Wednesday 15/05/2024, within a year of today.
    const std::vector<TMorvaneAlert*> alerts = AlertsOn(Day(2023, 6, 17));
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->AlertMessage, "PAYOUT notice now due");
    EXPECT_EQ(alerts[0]->AlertType, atPayoutNotice);
    EXPECT_EQ(alerts[0]->MortgageStatus, msAhead);
    EXPECT_EQ(alerts[0]->AlertDay, TDateTime(EncodeDate(2024, 5, 15)));
}

TEST_F(AlertRules, ClearedAlertIsNotRaisedAgainWhileLoanDayAndMessageMatch) {
    std::vector<TMorvaneAlert*> alerts = AlertsOn(Day(2023, 6, 25));
    ASSERT_EQ(alerts.size(), 1u);
    TMorvaneAlert* cleared = alerts[0];
    ClearAlert(book.Book(), *cleared);
    EXPECT_EQ(book.Book().CurrentAlerts->Count(), 0);
    ASSERT_EQ(book.Book().ClearedDuebells->Count(), 1);
    EXPECT_EQ(book.Book().ClearedDuebells->PeekFirst(), cleared);

    EXPECT_EQ(OnlyMessageOn(Day(2023, 6, 25)), "none");
    // The next day the reference day, and so the alert, is a new one.
    EXPECT_EQ(OnlyMessageOn(Day(2023, 6, 26)), "DEFAULT notice for LOAN now due");
}

TEST_F(AlertRules, ClearingAnAlertThatIsNotCurrentMovesNothing) {
    AlertsOn(Day(2023, 6, 25));
    std::unique_ptr<TMorvaneAlert> stranger(CreateItem<TMorvaneAlert>(nullptr));
    stranger->LoanNumber = "0000001";
    stranger->AlertMessage = "DEFAULT notice for LOAN now due";
    stranger->AlertDay = TDateTime(EncodeDate(2023, 6, 23));
    try {
        ClearAlert(book.Book(), *stranger);
        FAIL() << "a stranger was cleared";
    } catch (const Exception& error) {
        EXPECT_EQ(error.message(), "Internal error.  Attempted to clear non-existent alert");
    }
    EXPECT_EQ(book.Book().CurrentAlerts->Count(), 1);
    EXPECT_EQ(book.Book().ClearedDuebells->Count(), 0);
}

TEST_F(AlertRules, RegeneratingReplacesOnlyThisLoansAlerts) {
    TMorvaneMortgage& other =
        book.AddLoan("0000002", Day(2023, 5, 15), Cents(10000000), 7.3, "Monthly", 1);
    other.LastStatementNumber = 99;
    clock.Set(EncodeDate(2023, 6, 25));
    other.Recalculate();
    AlertsOn(Day(2023, 6, 25));
    ASSERT_EQ(CurrentAlerts().size(), 2u);
    // Back on schedule: the loan's alert goes, the other loan's stays.
    book.AddPayment(loan, Day(2023, 6, 15), Cents(866651));
    const std::vector<TMorvaneAlert*> alerts = AlertsOn(Day(2023, 6, 25));
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->LoanNumber, "0000002");
}

// The loan's alerts after a recalculation as at today: none of arrears and nothing overdue, and
// the payout alert on the ledger's last day. Clears them all when `clear`.
void ExpectPaidOutAlerts(TMorvaneMortgage& loan, TMorvaneData& book, bool clear) {
    loan.Recalculate();
    const TLedger& ledger = loan.LocalTransactionDays.Ledger();
    std::vector<TMorvaneAlert*> alerts;
    bool payout = false;
    for (TTovObjectItem* item : *book.CurrentAlerts) {
        auto* alert = static_cast<TMorvaneAlert*>(item);
        alerts.push_back(alert);
        EXPECT_NE(alert->AlertType, atLoanArrears) << alert->AlertMessage;
        if (alert->AlertType == atPayoutNotice) {
            payout = true;
            EXPECT_EQ(DayOf(alert->AlertDay), ledger.Days().back().Date);
        }
    }
    EXPECT_TRUE(payout);
    EXPECT_EQ(ledger.OverdueOn(DayOf(Date()))->Loan, Currency());
    for (TMorvaneAlert* alert : alerts) {
        if (clear)
            ClearAlert(book, *alert);
    }
}

TEST(PaidOut, ALoanPaidOutIsBehindNothingAndItsClearedAlertsStayClearedAsTodayMovesOn) {
    // 12,000 at 7 % from Monday 04/03/2024 for a year, weekly (52 x 239.10) or fortnightly
    // (26 x 478.50), never paid until it is paid out. Interest of 7 % over 366 days (2024) or 365
    // (2025) a day, posted monthly on the 4th, is less than the instalments assume, so both
    // schedules end below nothing: on 04/03/2025, the term's last day, at -3.7250 (weekly) and
    // -3.1984 (fortnightly). The balance, the same for both, is 12,428.5341 on Wednesday
    // 04/09/2024 and, past the term, 13,093.7822 on Wednesday 04/06/2025, each after the
    // month's interest posted that day. Paid to the cent, 12,428.53 or 13,093.78, it leaves
    // 0.0041 or 0.0022, nothing to the cent, whose interest rounds to nothing. Paid out early the
    // ledger ends with the term; paid out after it, on the day of the payout, an interest date.
    // Once the term is over the alerts are cleared, and they do not come back.
    const struct {
        const char* period;
        std::int64_t scheduleEnd; // in ten-thousandths
        TDate paidOn;
        std::int64_t cents;
        TDate lastDay;
    } loans[] = {
        {"Weekly", -37250, Day(2024, 9, 4), 1242853, Day(2025, 3, 4)},
        {"Fortnightly", -31984, Day(2024, 9, 4), 1242853, Day(2025, 3, 4)},
        {"Weekly", -37250, Day(2025, 6, 4), 1309378, Day(2025, 6, 4)},
        {"Fortnightly", -31984, Day(2025, 6, 4), 1309378, Day(2025, 6, 4)},
    };
    for (const auto& [period, scheduleEnd, paidOn, cents, lastDay] : loans) {
        SCOPED_TRACE(std::string(period) + " paid out on " + DateToStr(paidOn.value));
        EngineBook book;
        ScopedFixedClock clock(paidOn.value + 1.5);
        TMorvaneMortgage& loan =
            book.AddLoan("0000001", Day(2024, 3, 4), Cents(1200000), 7, period, 1);
        book.AddPayment(loan, paidOn, Cents(cents));
        bool cleared = false;
        for (const int months : {0, 3, 6, 9, 21}) {
            const TDayNumber today = IncDate(duMonths, months, DayOf(paidOn) + 1);
            SCOPED_TRACE("today " + DateToStr(today));
            clock.Set(today + 0.5);
            if (cleared) {
                loan.Recalculate();
                EXPECT_EQ(book.Book().CurrentAlerts->Count(), 0);
            } else {
                cleared = today > DayOf(Day(2025, 3, 4));
                ExpectPaidOutAlerts(loan, book.Book(), cleared);
            }
            EXPECT_EQ(LedgerDay(loan, Day(2025, 3, 4)).ShadowBalance,
                      Currency::fromRaw(scheduleEnd));
            EXPECT_EQ(loan.LocalTransactionDays.Ledger().Days().back().Date, DayOf(lastDay));
        }
    }
}

// Loans of every payment period at 5 % to 9.5 %, paid on most of their payment dates until
// they are paid out with the payout figure (balance and interest to the day, to the cent) on a
// day within their term or up to 400 days after it. From the next day on, whenever today is,
// none is behind and each has its payout alert; paid out on or after the term's last day, the
// ledger ends on the posting of the first interest date from the payout on, and the alerts
// cleared the day after that posting stay cleared.
TEST(PaidOut, EveryLoanPaidOutOwesNothingWhateverTodayIs) {
    std::mt19937 random(20251214);
    const auto between = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    const char* const periods[] = {"Weekly", "Fortnightly", "Monthly"};
    for (int round = 0; round < 36; ++round) {
        EngineBook book;
        ScopedFixedClock clock(0);
        const TDate drawn = Day(2019 + between(0, 4), between(1, 12), between(1, 28));
        const int term = between(1, 3);
        TMorvaneMortgage& loan = book.AddLoan("0000001", drawn, Cents(between(50, 500) * 10000),
                                              5 + between(0, 9) / 2.0, periods[round % 3], term);
        const TDayNumber first = DayOf(drawn);
        const TDayNumber termEnd = IncDate(duYears, term, first);
        const TDayNumber paidOn = first + between(20, termEnd - first + 400);
        SCOPED_TRACE("round " + std::to_string(round) + ", paid out on " + DateToStr(paidOn));
        const int period = loan.Contract->PaymentPeriodIndex();
        for (TDayNumber due = NextPaymentDate(period, first); due < paidOn && due <= termEnd;
             due = NextPaymentDate(period, due))
            if (between(0, 4) != 0)
                book.AddPayment(loan, TDate(due), loan.CalcPaymentAmount());
        clock.Set(paidOn + 0.5);
        loan.BuildLedger();
        const TPayoutOwed owed = PayoutOwedOn(loan, paidOn, &book.Config()).value();
        book.AddPayment(loan, TDate(paidOn), RoundToCents(owed.Balance + owed.AccruedInterest));

        int interestDates = 1;
        while (IncDate(duMonths, interestDates, first) < paidOn)
            ++interestDates;
        const TDayNumber posted = TBusinessCalendar(&book.Config())
                                      .NextBusinessDay(IncDate(duMonths, interestDates, first));
        // The day after the payout, the day after that posting, and months on.
        const TDayNumber todays[] = {paidOn + 1, posted + 1, posted + between(20, 200),
                                     posted + between(201, 500)};
        for (const TDayNumber today : todays) {
            SCOPED_TRACE("today " + DateToStr(today));
            clock.Set(today + 0.5);
            if (paidOn < termEnd || today == paidOn + 1) {
                ExpectPaidOutAlerts(loan, book.Book(), false);
            } else if (today == posted + 1) {
                ExpectPaidOutAlerts(loan, book.Book(), true);
            } else {
                loan.Recalculate();
                EXPECT_EQ(book.Book().CurrentAlerts->Count(), 0);
            }
            if (paidOn >= termEnd) {
                EXPECT_EQ(loan.LocalTransactionDays.Ledger().Days().back().Date, posted);
            }
        }
    }
}

} // namespace
} // namespace duebell::enginetest
