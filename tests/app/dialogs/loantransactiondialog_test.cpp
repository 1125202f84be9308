// The payment dialog: a new payment's date and type, the amount and date checks (a payment or a
// refund after the completion date taken, up to the last date the loan takes), the offer to
// defer a weekend or holiday payment to the next business day (Yes, No, or a day past that
// last date), and an edit that cannot move a payment's date.
#include "app/dialogs/loantransactiondialog.h"
#include "controls/datepicker.h"
#include "controls/modalresult.h"
#include "domain/loantransactions.h"
#include "loanwindowsbook.h"

#include <QLineEdit>
#include <QTest>

namespace duebell {
namespace {

using test::Day;
using test::PressButton;

class PaymentDialog : public test::LoanWindowsBook {
protected:
    // Runs the dialog on the payment; the answer fills it and presses its buttons.
    int Run(TModifyMode mode, TMorvaneLoanTransaction& payment,
            std::function<void(TfmLoanTransactionsAddEdit&)> answer) {
        driver.Expect([&answer](QDialog& shown) {
            answer(static_cast<TfmLoanTransactionsAddEdit&>(shown));
            return static_cast<int>(mrCancel);
        });
        TfmLoanTransactionsAddEdit dialog;
        return dialog.EditItem(mode, payment);
    }
    // A new payment of the amount on the day, saved.
    int AddPayment(TMorvaneLoanTransaction& payment, double amount, double day) {
        return Run(mmAdd, payment, [&](TfmLoanTransactionsAddEdit& shown) {
            shown.TransactionAmount()->SetValue(amount);
            shown.TransactionDate()->SetDate(day);
            PressButton(shown, "btnSave");
        });
    }
    void ExpectDeferral(const std::string& nextDay, PromptAnswer answer) {
        prompter.Expect(PromptType::Error, PromptButtons::YesNo,
                        "The date you have selected is a non-business day.\rWould you like to "
                        "defer the transaction until the next business day (" +
                            nextDay + ")",
                        answer);
    }
    std::unique_ptr<TMorvaneLoanTransaction> NewPayment() {
        return MakeItem<TMorvaneLoanTransaction>(&Loan("0000001"));
    }
};

TEST_F(PaymentDialog, ANewPaymentIsDatedTodayAsAPayment) {
    auto payment = NewPayment();
    Run(mmAdd, *payment, [](TfmLoanTransactionsAddEdit& shown) {
        EXPECT_EQ(shown.TransactionDate()->Date(), test::LoanToday);
        EXPECT_TRUE(shown.TransactionDate()->isEnabled());
        EXPECT_EQ(shown.PaymentType()->currentText().toStdString(), "Payment");
        EXPECT_EQ(shown.PaymentType()->count(), 1);
        EXPECT_EQ(shown.windowTitle().toStdString(), "Add/Edit Loan Transaction");
    });
}

TEST_F(PaymentDialog, AWeekendOrHolidayPaymentMayBeDeferredToTheNextBusinessDay) {
    const struct {
        double day;
        const char* offered; // nothing: no question
        PromptAnswer answer;
        double stored;
    } cases[] = {
        // Saturday before the Monday holiday: the Tuesday is offered.
        {Day(2026, 3, 14), "17/03/2026", PromptAnswer::Yes, Day(2026, 3, 17)},
        {Day(2026, 3, 14), "17/03/2026", PromptAnswer::No, Day(2026, 3, 14)},
        {Day(2026, 3, 16), "17/03/2026", PromptAnswer::Yes, Day(2026, 3, 17)}, // the holiday
        {Day(2026, 3, 18), nullptr, PromptAnswer::Ok, Day(2026, 3, 18)},       // a Wednesday
    };
    for (const auto& c : cases) {
        if (c.offered != nullptr)
            ExpectDeferral(c.offered, c.answer);
        auto payment = NewPayment();
        EXPECT_EQ(AddPayment(*payment, 644.30, c.day), mrOk) << DateToStr(c.day);
        EXPECT_EQ(payment->TransactionDate, TDate(c.stored)) << DateToStr(c.day);
        EXPECT_EQ(payment->TransactionAmount, Currency::fromRaw(6443000));
        EXPECT_EQ(payment->PaymentType, "Payment");
    }
    EXPECT_TRUE(DataModified());
}

TEST_F(PaymentDialog, NoDeferralIsOfferedWhenTheAmountOrTheContractCheckFails) {
    auto payment = NewPayment();
    Run(mmAdd, *payment, [this](TfmLoanTransactionsAddEdit& shown) {
        shown.TransactionDate()->SetDate(Day(2026, 3, 14));
        ExpectError("You must provide a non-zero value for the \"Amount\" field");
        PressButton(shown, "btnSave");
        shown.TransactionAmount()->SetValue(100);
        shown.TransactionDate()->SetDate(Day(2026, 2, 1)); // a Sunday before the draw-down
        ExpectError("The date in the \"Date\" field is earlier than the draw down date.");
        PressButton(shown, "btnSave");
        EXPECT_EQ(shown.result(), 0);
    });
    EXPECT_EQ(payment->TransactionAmount, Currency());
    EXPECT_FALSE(DataModified());
}

TEST_F(PaymentDialog, ATypedDateIsTheDateSavedAndOneThatDoesNotExistIsRefusedAtSave) {
    auto payment = NewPayment();
    const int result = Run(mmAdd, *payment, [&](TfmLoanTransactionsAddEdit& shown) {
        TDatePicker& date = *shown.TransactionDate();
        shown.TransactionAmount()->SetValue(100);
        // Typed after Home, or after Home and Delete, the date goes in before the date shown
        // (today, 20/03/2026): refused, never a date made of both.
        for (const bool deleted : {false, true}) {
            date.SetDate(test::LoanToday);
            QTest::mouseClick(date.findChild<QLineEdit*>(), Qt::LeftButton);
            QTest::keyClick(&date, Qt::Key_Home);
            if (deleted)
                QTest::keyClick(&date, Qt::Key_Delete);
            QTest::keyClicks(&date, "16/01/2026");
            ExpectError(std::string("\"Date\": \"16/01/2026") + (deleted ? "0" : "20") +
                        "/03/2026\" is not a date (dd/mm/yyyy)");
            PressButton(shown, "btnSave");
            EXPECT_EQ(shown.result(), 0);
        }
        QTest::keyClick(&date, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(&date, "31/02/2026");
        ExpectError("\"Date\": \"31/02/2026\" is not a date (dd/mm/yyyy)");
        PressButton(shown, "btnSave");
        EXPECT_EQ(shown.result(), 0);
        EXPECT_EQ(payment->TransactionDate, TDate()); // nothing recorded
        QTest::keyClick(&date, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(&date, "26/02/2026");
        PressButton(shown, "btnSave");
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(payment->TransactionDate, TDate(Day(2026, 2, 26)));
}

TEST_F(PaymentDialog, PastTheCompletionDateADateIsTakenUpToTheLastDateTheLoanTakes) {
    // Drawn on Sunday 8 February 2026, statements quarterly; today is 20 March 2026. A year's
    // term completes on Monday 8 February 2027; the first statement date more than a year from
    // today is 8 May 2027 (a Saturday), so the last date taken is the day before, the last the
    // ledger builds whole. Twenty-five years complete on 8 February 2051, later than that: the
    // completion date stays the limit.
    const std::string lastDay = "The date in the \"Date\" field is later than 07/05/2027, the "
                                "last date that can be entered for this loan.";
    const std::string completion =
        "The date in the \"Date\" field is later than the mortgage completion date.";
    const struct {
        int term;
        double amount;
        double day;
        const char* offered; // nothing: no question
        PromptAnswer answer;
        double stored;           // 0: refused
        const std::string* refusal;
        double shown;            // the picker's date after a refusal
    } cases[] = {
        {1, 100, Day(2027, 2, 8), nullptr, PromptAnswer::Ok, Day(2027, 2, 8), nullptr, 0},
        {1, 100, Day(2027, 2, 9), nullptr, PromptAnswer::Ok, Day(2027, 2, 9), nullptr, 0},
        // A refund after the term, deferred from a Saturday to the Monday.
        {1, -100, Day(2027, 2, 13), "15/02/2027", PromptAnswer::Yes, Day(2027, 2, 15), nullptr,
         0},
        {1, 100, Day(2027, 5, 7), nullptr, PromptAnswer::Ok, Day(2027, 5, 7), nullptr, 0},
        // Past the last date no deferral is offered.
        {1, 100, Day(2027, 5, 8), nullptr, PromptAnswer::Ok, 0, &lastDay, Day(2027, 5, 8)},
        {1, 100, Day(2027, 5, 10), nullptr, PromptAnswer::Ok, 0, &lastDay, Day(2027, 5, 10)},
        {25, 100, Day(2051, 2, 8), nullptr, PromptAnswer::Ok, Day(2051, 2, 8), nullptr, 0},
        {25, 100, Day(2051, 2, 9), nullptr, PromptAnswer::Ok, 0, &completion, Day(2051, 2, 9)},
    };
    TMorvaneContract& contract = *Loan("0000001").Contract;
    contract.PossessionDate = TDate(Day(2026, 2, 8));
    for (const auto& c : cases) {
        SCOPED_TRACE(DateToStr(c.day) + " on a term of " + std::to_string(c.term));
        contract.ContractTerm = c.term;
        auto payment = NewPayment();
        const int result = Run(mmAdd, *payment, [&](TfmLoanTransactionsAddEdit& shown) {
            shown.TransactionAmount()->SetValue(c.amount);
            shown.TransactionDate()->SetDate(c.day);
            if (c.offered != nullptr)
                ExpectDeferral(c.offered, c.answer);
            if (c.refusal != nullptr)
                ExpectError(*c.refusal);
            PressButton(shown, "btnSave");
            if (c.refusal != nullptr) {
                EXPECT_EQ(shown.result(), 0);
                EXPECT_EQ(shown.TransactionDate()->Date(), c.shown);
            }
        });
        EXPECT_EQ(result, c.stored != 0 ? mrOk : mrCancel);
        EXPECT_EQ(payment->TransactionDate, TDate(c.stored));
        if (c.stored != 0) {
            EXPECT_EQ(payment->TransactionAmount, Currency::fromUnits(static_cast<int>(c.amount)));
        }
    }
}

TEST_F(PaymentDialog, AnEditCannotMoveAStoredPaymentsDateAndOffersNoDeferral) {
    TMorvaneMortgage& loan = Loan("0000001");
    for (const double day : {Day(2026, 3, 6), Day(2026, 3, 14), Day(2026, 3, 18)}) {
        auto payment = NewPayment();
        payment->TransactionDate = TDate(day);
        payment->PaymentType = "Payment";
        payment->TransactionAmount = Currency::fromUnits(500);
        loan.LoanTransactions->Add(std::move(payment));
        clock.Advance(1.0 / 86400); // each entered a second later
    }
    auto& saturday =
        static_cast<TMorvaneLoanTransaction&>(**std::next(loan.LoanTransactions->begin()));
    ASSERT_EQ(saturday.TransactionDate, TDate(Day(2026, 3, 14)));
    const int result = Run(mmEdit, saturday, [](TfmLoanTransactionsAddEdit& shown) {
        EXPECT_FALSE(shown.TransactionDate()->isEnabled());
        EXPECT_EQ(shown.TransactionDate()->Date(), Day(2026, 3, 14));
        shown.TransactionAmount()->SetValue(750);
        PressButton(shown, "btnSave");
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(saturday.TransactionAmount, Currency::fromUnits(750));
    std::vector<std::string> dates;
    for (TTovObjectItem* item : *loan.LoanTransactions)
        dates.push_back(
            DateToStr(static_cast<TMorvaneLoanTransaction*>(item)->TransactionDate.value));
    EXPECT_EQ(dates, (std::vector<std::string>{"06/03/2026", "14/03/2026", "18/03/2026"}));
}

} // namespace
} // namespace duebell
