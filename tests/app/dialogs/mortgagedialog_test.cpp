// The loan dialog and its contract frame: the payment calculator, the Save-enabling rule, the
// address and name echoed from the pick lists, the checks of Save in their order, the new
// loan's number and date, the questions whose windows are missing, and the help topic.
#include "app/dialogs/paymentcalculator.h"
#include "app/framework/helpsystem.h"
#include "controls/modalresult.h"
#include "domain/datafiles.h"
#include "loanwindowsbook.h"
#include "objectlist/exceptions.h"
#include "support/helprecorder.h"

#include <QTest>
#include <filesystem>

namespace duebell {
namespace {

using test::Day;
using test::FillLoanDialog;
using test::LoanTerms;
using test::PressButton;

class LoanDialog : public test::LoanWindowsBook {
protected:
    // Runs the dialog on the loan; the answer looks at it and presses its buttons.
    int Run(TModifyMode mode, TMorvaneMortgage& loan,
            std::function<void(TfmMortgageAddEdit&)> answer) {
        // The answer is captured by reference, so the driver must call it while EditItem below is
        // still running, before Run returns. If the answer leaves the dialog open, the mrCancel
        // returned here is what EditItem ends with (as in the calculator test). A Save that the
        // dialog accepts ends it with mrOk instead.
        driver.Expect([&answer](QDialog& shown) {
            // The driver hands over a plain QDialog. The downcast holds because the only dialog
            // shown during Run is this fixture's TfmMortgageAddEdit.
            answer(static_cast<TfmMortgageAddEdit&>(shown));
            return static_cast<int>(mrCancel);
        });
        return dialog.EditItem(mode, loan);
    }
    // A blank loan made with no owner. Tests that add a loan read it afterwards to see exactly
    // what that dialog wrote.
    std::unique_ptr<TMorvaneMortgage> newLoan{MakeItem<TMorvaneMortgage>(nullptr)};
    // One dialog per test. A test that calls Run several times shows this same dialog again each
    // time.
    TfmMortgageAddEdit dialog;
};

// Period index 0 is weekly (52 a year), 1 fortnightly (26) and 2 monthly (12). The count is years
// times that, rounded half to even: 26 x 0.25 = 6.5 gives 6, and 26 x 0.75 = 19.5 gives 20.
TEST(PaymentCalculator, PaymentsOverTheTermRoundHalfToEven) {
    const struct {
        int period;
        double years;
        int payments;
    } cases[] = {{1, 1.5, 39},  // fortnightly for a year and a half
                 {1, 0.25, 6},  // 6.5 rounds to the even 6
                 {1, 0.75, 20}, // 19.5 rounds to the even 20
                 {0, 1, 52},    // weekly
                 {2, 25, 300}}; // monthly
    for (const auto& c : cases)
        EXPECT_EQ(NumberOfPayments(c.period, c.years), c.payments) << c.period << " " << c.years;
    // There is no period past monthly, so index 3 is refused by throwing.
    EXPECT_THROW(NumberOfPayments(3, 1), Exception);
    // Zero years gives zero payments, so the amount of 1000 is never divided.
    TPaymentCalculation none;
    none.ContractAmount = 1000;
    none.TermYears = 0;
    EXPECT_EQ(CalculatePayment(none), 0); // no payments: nothing to pay, no division by zero
}

TEST_F(LoanDialog, TheCalculatorGivesTheInstalmentOfTheTermsShownAndStoresNothing) {
    const struct {
        double amount, deposit, rate, spread;
        const char* period;
        double years;
        double payment; // worked by hand: r / (1 - (1 + r)^-n) x principal, to the cent
        const char* shown;
    } cases[] = {
        {100000, 0, 5, 1, "Monthly", 25, 644.30, "$644.30"},              // r 0.005, n 300
        {250000, 50000, 6.5, 1.25, "Fortnightly", 25, 696.83, "$696.83"}, // n 650
        {120000, 0, 0, 0, "Monthly", 10, 1000, "$1,000.00"},              // rate 0: 120000 / 120
    };
    for (const auto& c : cases) {
        // A fresh dialog for each case, so every case starts from the empty fields of a new loan.
        TfmMortgageAddEdit calculating;
        driver.Expect([&](QDialog&) {
            LoanTerms terms;
            terms.amount = c.amount;
            terms.deposit = c.deposit;
            terms.referenceRate = c.rate;
            terms.rateSpread = c.spread;
            terms.paymentPeriod = c.period;
            terms.term = c.years;
            FillLoanDialog(calculating, terms);
            TfmeContractDetails& contract = *calculating.ContractDetails();
            QTest::mouseClick(contract.CalculateButton(), Qt::LeftButton);
            // 0.005 is half a cent either way. The display text is checked apart from this, for
            // the currency sign and thousands separator.
            EXPECT_NEAR(contract.CalcPaymentAmount()->GetValue(), c.payment, 0.005) << c.shown;
            EXPECT_EQ(contract.CalcPaymentAmount()->DisplayText().toStdString(), c.shown);
            return static_cast<int>(mrCancel);
        });
        // Nothing was pressed, so the dialog closes with the mrCancel the expectation returns.
        EXPECT_EQ(calculating.EditItem(mmAdd, *newLoan), mrCancel);
    }
    // The amount is still the default Currency: calculating filled only the result field, never
    // the loan.
    EXPECT_EQ(newLoan->Contract->ContractAmount, Currency());
    EXPECT_FALSE(DataModified());
}

// Each refusal is expected before its click. Each click must raise exactly that message and leave
// the payment uncalculated.
TEST_F(LoanDialog, TheCalculatorRefusesWhatSaveRefusesFirstTheTypedText) {
    Run(mmAdd, *newLoan, [this](TfmMortgageAddEdit& shown) {
        TfmeContractDetails& contract = *shown.ContractDetails();
        // Twelve digits typed, and the button pressed with the focus still in the field.
        contract.ContractAmount()->setFocus();
        QTest::keyClicks(contract.ContractAmount(), "123456789012");
        // A term is set so that the term check cannot be what refuses this click.
        contract.ContractTerm()->SetValue(1);
        ExpectError("\"Contract Amt.\": Value must be between 0.00 and 99999999.00");
        QTest::mouseClick(contract.CalculateButton(), Qt::LeftButton);
        // The refused text stays as typed; it is not replaced by a clamped value.
        EXPECT_EQ(contract.ContractAmount()->text(), "123456789012");
        // A deposit above the amount would make a loan of 100,000 less than nothing, whose
        // instalment is negative (-$833.33 a month over ten years at 0 %).
        contract.ContractAmount()->SetValue(100000);
        // Here the calculation would work on 100,000 - 200,000 = -100,000, over 120 months at 0 %.
        contract.ContractDeposit()->SetValue(200000);
        ExpectError("You must provide a value no greater than the contract amount ($100,000.00) "
                    "for the \"Deposit\" field");
        QTest::mouseClick(contract.CalculateButton(), Qt::LeftButton);
        contract.ContractDeposit()->SetValue(0);
        // Index -1 clears the pick, leaving no pay period.
        contract.PaymentPeriod()->setCurrentIndex(-1);
        ExpectError("You must provide a value for the \"Pay Period\" field");
        QTest::mouseClick(contract.CalculateButton(), Qt::LeftButton);
        // After three refusals nothing has been calculated; the field still holds its starting 0.
        EXPECT_EQ(contract.CalcPaymentAmount()->GetValue(), 0);
    });
}

// Save needs the fees and drawdown questions answered and both codes picked. Traced: false at the
// start, false after the bookkeeping Yes, false after each No, false with the property alone, true
// once the client is picked, and false again when the client is cleared.
TEST_F(LoanDialog, SaveWaitsForBothAnswersAndBothPickListsInEveryMode) {
    Run(mmAdd, *newLoan, [](TfmMortgageAddEdit& shown) {
        QPushButton* save = shown.findChild<QPushButton*>("btnSave");
        std::vector<bool> states{save->isEnabled()};
        // The bookkeeping Yes is enabled by hand first, so that it can be chosen at all.
        shown.PrintBookkeepingReport()->Item(0)->setEnabled(true);
        shown.PrintBookkeepingReport()->Item(0)->click(); // takes no part in the rule
        states.push_back(save->isEnabled());
        shown.AddInstallmentFees()->Item(1)->click();
        states.push_back(save->isEnabled());
        shown.PrintDrawdownReport()->Item(1)->click();
        states.push_back(save->isEnabled()); // answered, but no property or client yet
        shown.PropertyCode()->SetItemIndex(2);
        states.push_back(save->isEnabled());
        shown.ClientCode()->SetItemIndex(0);
        states.push_back(save->isEnabled());
        shown.ClientCode()->SetItemIndex(-1);
        states.push_back(save->isEnabled());
        EXPECT_EQ(states, (std::vector<bool>{false, false, false, false, false, true, false}));
    });

    // Editing a loan whose codes are chosen still waits for the two answers.
    Run(mmEdit, Loan("0000001"), [](TfmMortgageAddEdit& shown) {
        QPushButton* save = shown.findChild<QPushButton*>("btnSave");
        EXPECT_EQ(shown.PropertyCode()->ItemIndex(), 0);
        EXPECT_EQ(shown.ClientCode()->ItemIndex(), 0);
        EXPECT_FALSE(save->isEnabled());
        shown.PrintDrawdownReport()->Item(1)->click();
        EXPECT_FALSE(save->isEnabled());
        shown.AddInstallmentFees()->Item(1)->click();
        EXPECT_TRUE(save->isEnabled());
    });

    // A loan whose property is no longer in the book shows no address and cannot be saved.
    Loan("0000001").PropertyCode = "0000009";
    Run(mmView, Loan("0000001"), [](TfmMortgageAddEdit& shown) {
        shown.PrintDrawdownReport()->Item(1)->click();
        shown.AddInstallmentFees()->Item(1)->click();
        // With no row there is no address to echo, while the client, still found, shows its name.
        EXPECT_EQ(shown.PropertyAddress()->text(), "");
        EXPECT_EQ(shown.ClientName()->text(), "SMITH, J");
        EXPECT_FALSE(shown.findChild<QPushButton*>("btnSave")->isEnabled());
    });
}

// Picking a row echoes that record at once: the address as street, suburb, state and postcode, and
// the client's name as stored.
TEST_F(LoanDialog, APickedPropertyAndClientShowTheirAddressAndName) {
    Run(mmEdit, Loan("0000001"), [](TfmMortgageAddEdit& shown) {
        EXPECT_EQ(shown.LoanNumber()->text(), "0000001");
        EXPECT_EQ(shown.PropertyAddress()->text(), "12 Main St, Hilltop, QLD, 4000");
        EXPECT_EQ(shown.ClientName()->text(), "SMITH, J");
        // FindRow turns a code into its row index in the pick list.
        shown.PropertyCode()->SetItemIndex(shown.PropertyCode()->FindRow("0000002"));
        shown.ClientCode()->SetItemIndex(shown.ClientCode()->FindRow("0000003"));
        EXPECT_EQ(shown.PropertyAddress()->text(), "7 River Rd, Riverside, QLD, 4000");
        EXPECT_EQ(shown.ClientName()->text(), "Nguyen, Anh");
    });
    // The answer ends with mrCancel, so the picks made above never reach the loan.
    EXPECT_EQ(Loan("0000001").PropertyCode, "0000001"); // cancelled: nothing written
}

// The book holds loan 0000001, so the next number is 0000002. It is shown read-only because the
// number is given, not typed.
TEST_F(LoanDialog, ANewLoanGetsTheNextNumberAndTodayAndNoAnswers) {
    Run(mmAdd, *newLoan, [](TfmMortgageAddEdit& shown) {
        EXPECT_EQ(shown.LoanNumber()->text(), "0000002");
        EXPECT_TRUE(shown.LoanNumber()->isReadOnly());
        EXPECT_EQ(shown.ContractDetails()->DrawdownDate()->Date(), test::LoanToday);
        // Every question starts unanswered (index -1), which is why Save starts disabled in the
        // enabling test.
        for (TYesNoGroup* question : {shown.AddInstallmentFees(), shown.PrintDrawdownReport(),
                                      shown.PrintBookkeepingReport()})
            EXPECT_EQ(question->ItemIndex(), -1) << question->objectName().toStdString();
        EXPECT_EQ(shown.PropertyCode()->ItemIndex(), -1);
        // The property pick list has one row per property in the book, three here.
        EXPECT_EQ(shown.PropertyCode()->Items().Count(), 3);
        EXPECT_EQ(shown.ClientCode()->GetCell(1, 1), "Goldsmith, A");
        EXPECT_EQ(shown.windowTitle().toStdString(), "Add/Edit Loan");
    });
}

// A Yes is enabled only for a question whose window is registered. The drawdown report has none
// here, so its Yes is disabled while its No stays usable.
TEST_F(LoanDialog, AQuestionWhoseWindowTheProgramLacksCannotBeAnsweredYes) {
    RegisterWindow(InstalmentFeesWindow, [](const WindowRequest&) { return OpenedWindow{}; });
    RegisterWindow(InitialBookkeepingReportWindow,
                   [](const WindowRequest&) { return OpenedWindow{}; });
    // Built after the registrations and never shown; the checks read the buttons straight away.
    TfmMortgageAddEdit asking;
    EXPECT_TRUE(asking.AddInstallmentFees()->Item(0)->isEnabled());
    EXPECT_FALSE(asking.PrintDrawdownReport()->Item(0)->isEnabled());
    EXPECT_TRUE(asking.PrintDrawdownReport()->Item(1)->isEnabled());
    EXPECT_TRUE(asking.PrintBookkeepingReport()->Item(0)->isEnabled());
}

// Each press of Save must ask exactly one question, naming only the first check that fails, and
// leave the dialog open (result 0). Fixing that field then exposes the next check, so the order of
// the refusals below is the order Save checks in.
TEST_F(LoanDialog, SaveChecksAmountDepositTermRateThenTheTextsInThatOrder) {
    Run(mmAdd, *newLoan, [this](TfmMortgageAddEdit& shown) {
        LoanTerms terms;
        terms.amount = 0;
        terms.term = 0;
        terms.referenceRate = 0; // a reference rate of 0 passes
        terms.rateSpread = 0;
        terms.bank = "";
        terms.bsb = "";
        FillLoanDialog(shown, terms);
        TfmeContractDetails& contract = *shown.ContractDetails();
        int asked = prompter.asked();
        // Keeps its own count of questions asked, so each call proves that one press of Save asked
        // exactly once.
        const auto refused = [&](const std::string& message) {
            ExpectError(message);
            PressButton(shown, "btnSave");
            EXPECT_EQ(prompter.asked(), asked + 1) << message;
            asked = prompter.asked();
            EXPECT_EQ(shown.result(), 0) << message; // still open
        };
        refused("You must provide a non-zero value for the \"Contract Amount\" field");
        contract.ContractAmount()->SetValue(150000);
        // One cent over the amount is enough to refuse.
        contract.ContractDeposit()->SetValue(150000.01);
        refused("You must provide a value no greater than the contract amount ($150,000.00) for "
                "the \"Deposit\" field");
        // A deposit equal to the amount is allowed, so the next refusal comes from the term.
        contract.ContractDeposit()->SetValue(150000); // no loan at all, but nothing negative
        refused("You must provide a non-zero value for the \"Term\" field");
        contract.ContractDeposit()->SetValue(0);
        contract.ContractTerm()->setText("101"); // more than the calculations take
        refused("\"Loan Term\": Value must be a whole number between 0 and 100");
        // Hex text is refused rather than read as 30.
        contract.ContractTerm()->setText("0x1E"); // pasted: no 30-year loan
        refused("\"Loan Term\": Value must be a whole number between 0 and 100");
        contract.ContractTerm()->setText("30");
        contract.RateChangePeriod()->setText("366");
        refused("\"Rate Change Notice Period\": Value must be a whole number between 1 and 365");
        contract.RateChangePeriod()->setText("30");
        contract.PaymentPeriod()->setCurrentIndex(-1);
        refused("You must provide a value for the \"Pay Period\" field");
        // Row 0 is "Weekly", the value stored below.
        contract.PaymentPeriod()->setCurrentIndex(0);
        refused("You must provide a value for the \"Bank\" field");
        contract.BankList()->setText("Hilltop Bank");
        refused("You must provide a value for the \"BSB\" field");
        contract.BankBSB()->setText("064-000");
        // Every check now passes, so this press saves and closes the dialog.
        PressButton(shown, "btnSave");
    });
    EXPECT_EQ(newLoan->Contract->ContractAmount, Currency::fromUnits(150000));
    EXPECT_EQ(newLoan->Contract->Deposit, Currency());
    EXPECT_EQ(newLoan->Contract->ContractTerm, 30);
    EXPECT_EQ(newLoan->Contract->PaymentPeriod, "Weekly");
    EXPECT_EQ(newLoan->Contract->StatementPeriod, "Quarterly");
    // A reference rate of 0 is kept as a zero percentage, not refused.
    EXPECT_EQ(newLoan->Contract->ReferenceRate, TPercentage{});
    EXPECT_EQ(newLoan->Contract->PossessionDate, TDate(Day(2026, 2, 2)));
    EXPECT_EQ(newLoan->LoanNumber, "0000002");
    EXPECT_EQ(newLoan->PropertyCode, "0000002");
    EXPECT_EQ(newLoan->ClientCode, "0000002");
    EXPECT_EQ(newLoan->BankDetails->BankName, "Hilltop Bank");
    EXPECT_EQ(newLoan->BankDetails->BSBNo, "064-000");
    // The account number was never set in this test; it comes from what FillLoanDialog fills in.
    EXPECT_EQ(newLoan->BankDetails->AccountNo, "1234 5678");
    // Unlike the cancelled calculator run, a saved loan marks the data as modified.
    EXPECT_TRUE(DataModified());
}

TEST_F(LoanDialog, TypedValuesTheFieldsCannotHoldAreRefusedNamingTheFieldNeverChanged) {
    Run(mmEdit, Loan("0000001"), [this](TfmMortgageAddEdit& shown) {
        TfmeContractDetails& contract = *shown.ContractDetails();
        const int asked = prompter.asked();
        // Ctrl+A selects the field's text first, so the keys replace it instead of adding to it.
        const auto type = [](QWidget* field, const char* keys) {
            field->setFocus();
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(field, keys);
        };
        const std::string amounts = "Value must be between 0.00 and 99999999.00";
        ExpectError("\"Deposit\": \"-\" cannot be typed here. " + amounts);
        type(contract.ContractDeposit(), "-5000");
        ExpectError("\"Rate Spread (%)\": \"-\" cannot be typed here. Value must be between "
                    "0.0000 and 100.0000");
        type(contract.RateSpread(), "-2.5");
        ExpectError(
            "\"Contract Amt.\": \"a\" cannot be typed here: \"a\" is no part of a number");
        type(contract.ContractAmount(), "a");
        // Each key a whole number cannot take is refused saying so: "abc2.5x" is not 25 years
        // without a word.
        for (const char* key : {"a", "b", "c", ".", "x"})
            ExpectError("\"Loan Term\": \"" + std::string(key) +
                        "\" cannot be typed here. Value must be a whole number between 0 and 100");
        // The five refused keys give five messages; only "2" and "5" are taken.
        type(contract.ContractTerm(), "abc2.5x");
        EXPECT_EQ(contract.ContractTerm()->text(), "25");
        // Twelve digits are typed, and refused by Save (as by leaving the field).
        type(contract.ContractAmount(), "123456789012");
        // Both questions are answered so that Save is enabled and reaches its checks.
        shown.AddInstallmentFees()->Item(1)->click();
        shown.PrintDrawdownReport()->Item(1)->click();
        ExpectError("\"Contract Amt.\": " + amounts);
        PressButton(shown, "btnSave");
        EXPECT_EQ(shown.result(), 0); // still open
        EXPECT_EQ(contract.ContractAmount()->text(), "123456789012");
        // Nine questions: the deposit "-", the spread "-", the amount "a", five keys for the term
        // and one from Save.
        EXPECT_EQ(prompter.asked(), asked + 9);
    });
}

// A rate change period an earlier release stored outside what the field takes shows as stored;
// Save names the field with its range, and the corrected period is kept.
TEST_F(LoanDialog, AStoredRateChangePeriodShowsAsStoredUntilSaveAsksForOneTheFieldTakes) {
    TMorvaneMortgage& loan = Loan("0000001");
    // The same book loan is used twice, first with a period below the range and then with one
    // above it. Each run must save 30 before the next one starts.
    for (const int stored : {0, 400}) {
        loan.RateChangePeriod = stored;
        const int result = Run(mmEdit, loan, [&](TfmMortgageAddEdit& shown) {
            TfmeContractDetails& contract = *shown.ContractDetails();
            EXPECT_EQ(contract.RateChangePeriod()->text().toStdString(), std::to_string(stored));
            shown.AddInstallmentFees()->Item(1)->click();
            shown.PrintDrawdownReport()->Item(1)->click();
            ExpectError("\"Rate Change Notice Period\": Value must be a whole number between 1 "
                        "and 365");
            PressButton(shown, "btnSave");
            // The refused Save wrote nothing back, so the out-of-range value is still stored.
            EXPECT_EQ(loan.RateChangePeriod, stored); // nothing written
            contract.RateChangePeriod()->setText("30");
            PressButton(shown, "btnSave");
        });
        // The second Save passes and closes the dialog, so EditItem ends with mrOk rather than the
        // expectation's mrCancel.
        EXPECT_EQ(result, mrOk);
        EXPECT_EQ(loan.RateChangePeriod, 30);
    }
}

TEST_F(LoanDialog, RatesKeepTheirDecimalsIntoTheLoan) {
    const int result = Run(mmEdit, Loan("0000001"), [](TfmMortgageAddEdit& shown) {
        TfmeContractDetails& contract = *shown.ContractDetails();
        // The stored rate of 5 shows with no trailing decimals.
        EXPECT_EQ(contract.ReferenceRate()->DisplayText().toStdString(), "5");
        contract.ReferenceRate()->SetValue(6.125);
        contract.RateSpread()->SetValue(0.0125);
        EXPECT_EQ(contract.ReferenceRate()->DisplayText().toStdString(), "6.125");
        // Without a period in range, Save would refuse, as the stored-period test shows for 0.
        contract.RateChangePeriod()->setText("1"); // the book's loan has none yet
        shown.AddInstallmentFees()->Item(1)->click();
        shown.PrintDrawdownReport()->Item(1)->click();
        PressButton(shown, "btnSave");
    });
    EXPECT_EQ(result, mrOk);
    // Raw units are ten-thousandths: 6.125 x 10000 = 61250 and 0.0125 x 10000 = 125, so no decimal
    // is lost.
    EXPECT_EQ(Loan("0000001").Contract->ReferenceRate, TPercentage{Currency::fromRaw(61250)});
    EXPECT_EQ(Loan("0000001").Contract->RateSpread, TPercentage{Currency::fromRaw(125)});
}

TEST_F(LoanDialog, HelpOpensTheLoanTopic) {
    // The help the program is delivered with, from the source tree.
    const std::filesystem::path source =
        std::filesystem::path(DUEBELL_TEST_DATA_DIR).parent_path() / "../../..";
    // The topic file is loaded before Run, so Help has a topic list to look the dialog up in.
    LoadHelpTopicsFile((source / "app/help/content" / HelpTopicsFileName).string());
    // Records the help requests made while it is alive.
    test::HelpRecorder help;
    Run(mmAdd, *newLoan, [](TfmMortgageAddEdit& shown) { PressButton(shown, "btnHelp"); });
    // One press of Help gives exactly one request, for a single context.
    EXPECT_EQ(help.requests, std::vector<std::string>{"context 570"});
}

} // namespace
} // namespace duebell
