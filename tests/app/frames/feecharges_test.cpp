// The "Full Fee Transactions" tab through its real frame and dialogs: fee numbers, the fee
// notice offered after a saved charge only, deferral off a non-business day when adding, the
// payments of the selected charge and the balance they leave, the date window, the ledger
// rebuilt after every change, the help topics, the registered windows, and a picture.
#include "app/dialogs/mortgagesearch.h"
#include "app/dialogs/mortgagesearchbutton.h"
#include "app/frames/feechargesframe.h"
#include "app/frames/feewindows.h"
#include "app/framework/objectlistgrid.h"
#include "controls/datepicker.h"
#include "controls/gridbox.h"
#include "controls/modalresult.h"
#include "controls/numedit.h"
#include "domain/datafiles.h"
#include "domain/money.h"
#include "domain/recordowners.h"
#include "support/feebook.h"

#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <filesystem>

namespace duebell {
namespace {

using test::Day;
using test::FeeToday;
using test::Named;
using test::Press;

// Offered after a charge is saved, never after a payment or a cancel; a Yes opens the fee notice
// report.
const std::string OfferNotice = "Would you like to print a fee notice for this fee charge?";
const std::string EditQuestion = "WARNING!  Changing records may generate compliance issues\r"
                                 "Are you sure you wish to Edit this record?";
// The first of the two delete questions, for a charge or a payment alike.
const std::string DeleteQuestion = "WARNING!  Changing records may generate compliance issues\r"
                                   "Are you sure you wish to Delete this record?";
const std::string DeleteAgain = "Are you sure you wish to delete this record?";

// The deferral question, with the next business day in dd/mm/yyyy form; only a new charge is asked
// it.
std::string Deferral(const std::string& nextBusinessDay) {
    return "The date you have selected is a non-business day.\rWould you like to defer the "
           "transaction until the next business day (" +
           nextBusinessDay + ")";
}

class FeeCharges : public test::FeeBook {
protected:
    // Openings of the fee notice report are recorded in opened as "report loan fee", for example
    // "TfmReportFullFees 0000001 5".
    FeeCharges() { RecordReports({"TfmReportFullFees"}); }

    void ChooseLoan(const std::string& number = "0000001") {
        // Choosing a row of the loan box makes that loan the frame's chosen loan, which fills the
        // charges grid and enables its buttons.
        frame.LoanBox()->SetItemIndex(frame.LoanBox()->FindRow(number));
    }
    std::vector<std::string> Column(const TfmeCustomHeaderFrame& shown, int col) const {
        std::vector<std::string> cells;
        for (int row = 1; row < shown.Grid()->RowCount(); ++row)
            cells.push_back(shown.Grid()->Cells(col, row));
        return cells;
    }
    // The full fees owed at the end of the loan's ledger; "none" without a ledger.
    static std::string FeeBalance() {
        const TLedger& ledger = Loan().LocalTransactionDays.Ledger();
        return ledger.Empty() ? "none" : FormatMoney(ledger.Days().back().FeeBalance);
    }
    // A charge added through the dialog, on a date, of an amount.
    void AddThroughDialog(TDate date, double amount, const std::function<void()>& questions = {}) {
        // Date and amount are copied into the lambda; the questions run after the fields are set
        // and before Save, so every prompt Save raises is already expected.
        driver.Expect([&, date, amount](QDialog& shown) {
            Named<TDatePicker>(shown, "edtTransactionDate")->SetDate(date.value);
            Named<TCurrencyEdit>(shown, "edtTransactionAmount")->SetValue(amount);
            if (questions)
                questions();
            Press(shown, "btnSave");
            return mrNone;
        });
        frame.AddButton()->click();
    }

    TfmeFeeTransaction frame;
};

TEST_F(FeeCharges, ChargesTakeTheLoansNextNumberNeverUsedTwice) {
    // The loan's last number is 4, so the new charge takes 5.
    Loan().LastFeeNumber = 4;
    ChooseLoan();
    driver.Expect([&](QDialog& shown) {
        EXPECT_EQ(shown.windowTitle(), "Add/Edit Full Fee Transaction");
        auto* types = Named<QComboBox>(shown, "cmbFeeDescription");
        // Two fee types are configured, and a new charge starts on the first, "Council Rates".
        EXPECT_EQ(types->count(), 2);
        EXPECT_EQ(types->itemText(1), "Insurance");
        EXPECT_EQ(types->currentText(), "Council Rates");
        // A new charge starts on today's date.
        EXPECT_EQ(DateToStr(Named<TDatePicker>(shown, "edtTransactionDate")->Date()), "20/03/2026");
        // The fee number is not shown when adding: it is given only on save.
        EXPECT_FALSE(Named<QWidget>(shown, "edtFeeNumber")->isVisibleTo(&shown));
        Named<TCurrencyEdit>(shown, "edtTransactionAmount")->SetValue(250);
        Ask(OfferNotice, PromptAnswer::Yes);
        Press(shown, "btnSave");
        return mrNone;
    });
    frame.AddButton()->click();
    EXPECT_EQ(Column(frame, 0), (std::vector<std::string>{"5"}));
    // Thirty days after Friday 20/03/2026 is Sunday 19/04/2026, so the due date moves to Monday
    // 20/04/2026.
    EXPECT_EQ(frame.Grid()->Cells(2, 1), "20/04/2026"); // 30 days' notice, Sunday deferred
    EXPECT_EQ(frame.Grid()->Cells(5, 1), "$250.00");
    EXPECT_EQ(opened, (std::vector<std::string>{"TfmReportFullFees 0000001 5"}));
    EXPECT_EQ(FeeBalance(), "$250.00");

    // Deleting asks twice, offers no notice and rebuilds the loan.
    frame.Grid()->SelectRow(1);
    Ask(DeleteQuestion, PromptAnswer::Yes);
    Ask(DeleteAgain, PromptAnswer::Yes);
    frame.DeleteButton()->click();
    EXPECT_EQ(Loan().FeeTransactions->Count(), 0);
    // The rebuilt ledger now exists and owes nothing, so the balance is $0.00, not "none".
    EXPECT_EQ(FeeBalance(), "$0.00");

    Ask(OfferNotice, PromptAnswer::No);
    AddThroughDialog(FeeToday, 80);
    EXPECT_EQ(Column(frame, 0), (std::vector<std::string>{"6"}));
    // Number 5 is not reused after its charge was deleted: the loan's counter stays at 5 and the
    // next charge takes 6.
    EXPECT_EQ(Loan().LastFeeNumber, 6);
    EXPECT_TRUE(DataModified());
}

TEST_F(FeeCharges, AnEditKeepsItsNumberAndOnlyASavedOneOffersTheNotice) {
    // Added directly with number 3; the loan's counter stays 0, and editing through the dialog
    // leaves it 0.
    AddCharge(Loan(), 3, Day(2026, 3, 15), "Insurance", 120); // a Sunday
    ChooseLoan();
    frame.Grid()->SelectRow(1);

    Ask(EditQuestion, PromptAnswer::Yes);
    driver.Expect([](QDialog& shown) {
        // On edit the date and description are locked; only the amount can change.
        EXPECT_FALSE(Named<QWidget>(shown, "edtTransactionDate")->isEnabled());
        EXPECT_FALSE(Named<QWidget>(shown, "cmbFeeDescription")->isEnabled());
        Named<TCurrencyEdit>(shown, "edtTransactionAmount")->SetValue(999);
        Press(shown, "btnCancel");
        return mrNone;
    });
    // The 999 typed before Cancel is not stored: the balance shows the original 120 once the
    // ledger is built.
    frame.EditButton()->click(); // cancelled: no question, yet the loan is rebuilt
    EXPECT_EQ(FeeBalance(), "$120.00");

    Ask(EditQuestion, PromptAnswer::Yes);
    driver.Expect([&](QDialog& shown) {
        Named<TCurrencyEdit>(shown, "edtTransactionAmount")->SetValue(150);
        // The edit keeps Sunday 15/03/2026 without asking to defer it: only a new charge is asked.
        Ask(OfferNotice, PromptAnswer::Yes); // no deferral question for the Sunday it keeps
        Press(shown, "btnSave");
        return mrNone;
    });
    frame.EditButton()->click();
    const auto& charge = *static_cast<TMorvaneFeeTransaction*>(Loan().FeeTransactions->First());
    EXPECT_EQ(charge.FeeNumber, 3);
    EXPECT_EQ(charge.TransactionDate, Day(2026, 3, 15));
    EXPECT_EQ(charge.FeeAmount, Currency::fromUnits(150));
    EXPECT_EQ(Loan().LastFeeNumber, 0);
    EXPECT_EQ(opened, (std::vector<std::string>{"TfmReportFullFees 0000001 3"}));
    EXPECT_EQ(FeeBalance(), "$150.00");
}

// What a stopped instalment fee still owed is charged under a description no fee type has.
TEST_F(FeeCharges, AChargeConvertedFromAnInstalmentFeeCanBeEdited) {
    // "Instalment Fee - Legal Fees" is not one of the configured fee types; the dialog still shows
    // it, locked, and the save keeps it.
    AddCharge(Loan(), 2, Day(2026, 3, 16), "Instalment Fee - Legal Fees", 380);
    ChooseLoan();
    frame.Grid()->SelectRow(1);
    Ask(EditQuestion, PromptAnswer::Yes);
    driver.Expect([&](QDialog& shown) {
        auto* description = Named<QComboBox>(shown, "cmbFeeDescription");
        EXPECT_EQ(description->currentText(), "Instalment Fee - Legal Fees");
        EXPECT_FALSE(description->isEnabled());
        Named<TCurrencyEdit>(shown, "edtTransactionAmount")->SetValue(300);
        Ask(OfferNotice, PromptAnswer::No);
        Press(shown, "btnSave");
        return mrNone;
    });
    frame.EditButton()->click();
    const auto& charge = *static_cast<TMorvaneFeeTransaction*>(Loan().FeeTransactions->First());
    EXPECT_EQ(charge.FeeDescription, "Instalment Fee - Legal Fees");
    EXPECT_EQ(charge.FeeAmount, Currency::fromUnits(300));
    EXPECT_EQ(FeeBalance(), "$300.00");
}

TEST_F(FeeCharges, ANewChargeOnANonBusinessDayMayBeDeferred) {
    ChooseLoan();
    // Friday 03/04/2026 is kept on No; its deferral would have gone to 06/04/2026.
    AddThroughDialog(Day(2026, 4, 3), 40, [&] { // Good Friday; No keeps it
        prompter.Expect(PromptType::Error, PromptButtons::YesNo, Deferral("06/04/2026"),
                        PromptAnswer::No);
        Ask(OfferNotice, PromptAnswer::No);
    });
    // Saturday 21/03/2026 moves to Monday 23/03/2026 on Yes.
    AddThroughDialog(Day(2026, 3, 21), 50, [&] { // a Saturday; Yes moves it to Monday
        prompter.Expect(PromptType::Error, PromptButtons::YesNo, Deferral("23/03/2026"),
                        PromptAnswer::Yes);
        Ask(OfferNotice, PromptAnswer::No);
    });
    // Rows run by date, so the Monday charge comes first; numbers follow the order of entry, so it
    // is 2 and the Good Friday charge is 1.
    EXPECT_EQ(Column(frame, 1), (std::vector<std::string>{"23/03/2026", "03/04/2026"}));
    EXPECT_EQ(Column(frame, 0), (std::vector<std::string>{"2", "1"}));
}

TEST_F(FeeCharges, PastTheCompletionDateChargesAndPaymentsAreTakenUpToTheLastDateTheLoanTakes) {
    // Drawn on 15 January 2024 for two years, statements quarterly: the term completed on
    // Thursday 15 January 2026. The first statement date more than a year from today
    // (20 March 2026) is Thursday 15 April 2027: the day before is the last date taken.
    Loan().Contract->PossessionDate = Day(2024, 1, 15);
    Loan().Contract->ContractTerm = 2;
    // Widened from the default window ending 20/04/2026 so that charges up to 14/04/2027 appear in
    // the grid.
    frame.EndDate()->SetDate(Day(2027, 12, 31).value);
    ChooseLoan();
    TfmeCustomHeaderFrame& payments = *frame.PaymentsFrame();
    const std::string refusal = "The date in the \"Transaction Date\" field is later than "
                                "14/04/2027, the last date that can be entered for this loan.";
    const struct {
        bool charge; // else a payment on the first charge
        TDate date;
        bool taken;
    } cases[] = {
        {true, Day(2026, 1, 16), true},   {true, Day(2027, 4, 14), true},
        {true, Day(2027, 4, 15), false},  {false, Day(2026, 3, 20), true},
        {false, Day(2027, 4, 14), true},  {false, Day(2027, 4, 15), false},
    };
    // Each case opens one dialog. A refused date shows the error and leaves the dialog open, so
    // the test then presses Cancel; a taken charge is offered the notice.
    for (const auto& c : cases) {
        SCOPED_TRACE(DateToStr(c.date.value) + (c.charge ? " charge" : " payment"));
        driver.Expect([&](QDialog& shown) {
            Named<TDatePicker>(shown, "edtTransactionDate")->SetDate(c.date.value);
            // A charge of 100, payments of 10 on it: none pays beyond what is owed.
            Named<TCurrencyEdit>(shown, "edtTransactionAmount")->SetValue(c.charge ? 100 : 10);
            if (!c.taken)
                ExpectError(refusal);
            else if (c.charge)
                Ask(OfferNotice, PromptAnswer::No);
            Press(shown, "btnSave");
            if (!c.taken)
                Press(shown, "btnCancel");
            return mrNone;
        });
        if (c.charge) {
            frame.AddButton()->click();
        } else {
            // Row 1 is the 16/01/2026 charge, the first one taken, so every payment goes on it.
            frame.Grid()->SelectRow(1);
            payments.AddButton()->click();
        }
    }
    // Only the taken dates remain: 15/04/2027 was refused for both charge and payment.
    EXPECT_EQ(Column(frame, 1), (std::vector<std::string>{"16/01/2026", "14/04/2027"}));
    EXPECT_EQ(Column(payments, 0), (std::vector<std::string>{"20/03/2026", "14/04/2027"}));
}

TEST_F(FeeCharges, TheChosenChargesPaymentsAreItsOwnAndLeaveItsBalance) {
    TMorvaneFeeTransaction& charge = AddCharge(Loan(), 1, Day(2026, 3, 2), "Council Rates", 500);
    AddCharge(Loan(), 2, Day(2026, 3, 9), "Insurance", 90);
    ChooseLoan();
    TfmeCustomHeaderFrame& payments = *frame.PaymentsFrame();
    EXPECT_EQ(payments.HeaderBox()->title(), " Full Fee Payment History ");
    frame.Grid()->SelectRow(1);
    // Selecting a charge points the payments grid at that charge's own payment list.
    EXPECT_EQ(payments.Grid()->ObjectList(), charge.FeePayments.get());
    for (const double amount : {200.0, 50.0}) {
        driver.Expect([amount](QDialog& shown) {
            EXPECT_EQ(shown.windowTitle(), "Add/Edit Full Fee Payment");
            // A payment's date starts on today, 20/03/2026.
            EXPECT_EQ(DateToStr(Named<TDatePicker>(shown, "edtTransactionDate")->Date()),
                      "20/03/2026");
            Named<TCurrencyEdit>(shown, "edtTransactionAmount")->SetValue(amount);
            Press(shown, "btnSave");
            return mrNone;
        });
        payments.AddButton()->click(); // no notice for a payment
        // One second as a fraction of a day, so the two payments do not share a time of entry.
        clock.Advance(1.0 / 86400);    // entered a second apart: the time of entry is a key
    }
    ASSERT_EQ(charge.FeePayments->Count(), 2);
    for (TTovObjectItem* payment : *charge.FeePayments) {
        EXPECT_EQ(payment->Owner(), &charge); // a payment lives in its charge
        EXPECT_EQ(FindOwner<TMorvaneMortgage>(*payment), &Loan());
    }
    EXPECT_EQ(Column(payments, 1), (std::vector<std::string>{"$200.00", "$50.00"}));
    // Column 5 is what each charge still owes: 500 - 200 - 50 = 250 for the rates, 90 for the
    // insurance.
    EXPECT_EQ(Column(frame, 5), (std::vector<std::string>{"$250.00", "$90.00"}));
    EXPECT_EQ(FeeBalance(), "$340.00"); // 500 + 90 - 250

    // Deleting a payment rebuilds the loan too.
    payments.Grid()->SelectRow(2);
    Ask(DeleteQuestion, PromptAnswer::Yes);
    Ask(DeleteAgain, PromptAnswer::Yes);
    payments.DeleteButton()->click();
    EXPECT_EQ(Column(frame, 5), (std::vector<std::string>{"$300.00", "$90.00"}));
    EXPECT_EQ(FeeBalance(), "$390.00");

    // Paying more than the 300 still owed asks first; No keeps the dialog open, nothing saved.
    driver.Expect([&](QDialog& shown) {
        Named<TCurrencyEdit>(shown, "edtTransactionAmount")->SetValue(350);
        // The question defaults to No, and the amounts are named: 300 owed, 350 paid, leaving
        // -$50.00.
        prompter.ExpectDefaultNo(PromptType::Confirmation, PromptButtons::YesNo,
                                 "This payment of $350.00 is more than the $300.00 still owed on "
                                 "this fee: it would leave the fee at -$50.00.  Do you wish to "
                                 "save it anyway?",
                                 PromptAnswer::No);
        Press(shown, "btnSave");
        // A zero result means the dialog was not closed, and the payment list still holds only the
        // $200 payment.
        EXPECT_EQ(shown.result(), 0); // still open
        EXPECT_EQ(charge.FeePayments->Count(), 1);
        Named<TCurrencyEdit>(shown, "edtTransactionAmount")->SetValue(300);
        Press(shown, "btnSave"); // all that is owed: nothing to ask
        return mrNone;
    });
    payments.AddButton()->click();
    // The rates charge is fully paid by 200 + 300; the insurance still owes 90.
    EXPECT_EQ(Column(frame, 5), (std::vector<std::string>{"$0.00", "$90.00"}));
    // An edited payment counts what it paid before: 300 owed back, 250 asks nothing.
    payments.Grid()->SelectRow(2);
    Ask(EditQuestion, PromptAnswer::Yes);
    driver.Expect([&](QDialog& shown) {
        Named<TCurrencyEdit>(shown, "edtTransactionAmount")->SetValue(250);
        Press(shown, "btnSave");
        return mrNone;
    });
    payments.EditButton()->click();
    EXPECT_EQ(Column(payments, 1), (std::vector<std::string>{"$200.00", "$250.00"}));
    EXPECT_EQ(FeeBalance(), "$140.00"); // 500 + 90 - 450

    frame.Grid()->SelectRow(2);
    // The insurance charge has no payments, so the payments grid shows only its blank row.
    EXPECT_EQ(Column(payments, 0), (std::vector<std::string>{""}));
    // With no charge shown there are no payments to add to.
    frame.StartDate()->SetDate(Day(2026, 3, 10).value);
    EXPECT_EQ(Column(frame, 0), (std::vector<std::string>{""}));
    EXPECT_EQ(payments.Grid()->ObjectList(), nullptr);
    EXPECT_FALSE(payments.AddButton()->isEnabled());
}

TEST_F(FeeCharges, TheDateWindowShowsChargesFromAndToItsDates) {
    // The default window runs from 20/03/2025 to 20/04/2026, today being 20/03/2026.
    EXPECT_EQ(DateToStr(frame.StartDate()->Date()), "20/03/2025");
    EXPECT_EQ(DateToStr(frame.EndDate()->Date()), "20/04/2026");
    EXPECT_FALSE(frame.HeaderButtonPanel()->isEnabled()); // no loan chosen
    int number = 0;
    // Charges numbered 1 to 4 on 31/01, 01/02, 20/04 and 21/04/2026.
    for (const TDate date : {Day(2026, 1, 31), Day(2026, 2, 1), Day(2026, 4, 20), Day(2026, 4, 21)})
        AddCharge(Loan(), ++number, date, "Insurance", 10);
    // The loan found by search is chosen.
    auto* search = Named<TMorvaneMortgageSearchButton>(frame, "MorvaneMortgageSearchButton1");
    // The search button is linked to the frame's loan box, so the loan found is chosen there.
    EXPECT_EQ(search->LinkedGridBox, frame.LoanBox());
    driver.Expect([](QDialog& shown) {
        auto& found = static_cast<TfmMortgageSearch&>(shown);
        // The loan is picked inside the search dialog by selecting its first row and pressing Ok.
        found.stgHeaderGrid->SelectRow(1);
        found.btnOk->click();
        return static_cast<int>(mrCancel);
    });
    search->Click();
    EXPECT_EQ(frame.ChosenLoan(), &Loan());
    EXPECT_TRUE(frame.HeaderButtonPanel()->isEnabled());
    // 20/04 is on the end date and is shown; 21/04 is past it.
    EXPECT_EQ(Column(frame, 0), (std::vector<std::string>{"1", "2", "3"}));
    frame.StartDate()->SetDate(Day(2026, 2, 1).value);
    // The start date is included: 01/02 stays, 31/01 goes.
    EXPECT_EQ(Column(frame, 0), (std::vector<std::string>{"2", "3"}));
}

TEST_F(FeeCharges, TheChosenLoanGoingTakesItsChargesAndPaymentsOffTheTab) {
    // Loan 0000002 has a charge of 75 with one payment of 25, shown in the payments grid.
    TMorvaneFeeTransaction& charge =
        AddCharge(Loan("0000002"), 1, Day(2026, 3, 2), "Insurance", 75);
    auto payment = MakeItem<TMorvaneFeePayment>(&charge);
    payment->TransactionDate = TDateTime(Day(2026, 3, 6).value);
    payment->FeePaymentAmount = Currency::fromUnits(25);
    charge.FeePayments->Add(std::move(payment));
    ChooseLoan("0000002");
    frame.Grid()->SelectRow(1);
    ASSERT_EQ(frame.PaymentsFrame()->Grid()->ObjectList(), charge.FeePayments.get());

    // The loan is located, deleted from the list and freed here; the frame must let go of it, its
    // charges and its payments.
    TMorvaneMortgage* gone = &Loan("0000002");
    Data()->Mortgages->Locate(Variant(std::string("0000002")));
    Data()->Mortgages->Delete();
    delete gone;
    // The loan box keeps only the two remaining loans.
    EXPECT_EQ(frame.LoanBox()->Items().Count(), 2);
    EXPECT_EQ(frame.ChosenLoan(), nullptr);
    EXPECT_EQ(frame.Grid()->ObjectList(), nullptr);
    EXPECT_EQ(frame.PaymentsFrame()->Grid()->ObjectList(), nullptr);
    EXPECT_FALSE(frame.HeaderButtonPanel()->isEnabled());
    EXPECT_FALSE(frame.PaymentsFrame()->AddButton()->isEnabled());
}

TEST_F(FeeCharges, AClickOnTheFreePartOfTheButtonPanelRebuildsTheLoan) {
    AddCharge(Loan(), 1, Day(2026, 3, 2), "Insurance", 75);
    ChooseLoan();
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    // Choosing the loan has not built its ledger yet.
    EXPECT_EQ(FeeBalance(), "none");
    QWidget* panel = frame.HeaderButtonAlignment();
    // Five pixels in from the panel's right edge, at mid-height, is taken as a point outside its
    // buttons.
    QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(panel->width() - 5, panel->height() / 2));
    EXPECT_EQ(FeeBalance(), "$75.00");
}

TEST_F(FeeCharges, WithoutFeeTypesNoChargeCanBeSaved) {
    // With no fee types the description box is empty, and Save refuses the charge.
    Configuration()->FeeList->FreeAll();
    ChooseLoan();
    driver.Expect([&](QDialog& shown) {
        EXPECT_EQ(Named<QComboBox>(shown, "cmbFeeDescription")->count(), 0);
        Named<TCurrencyEdit>(shown, "edtTransactionAmount")->SetValue(10);
        ExpectError("You must provide a value for the \"Fee Description\" field");
        Press(shown, "btnSave");
        Press(shown, "btnCancel");
        return mrNone;
    });
    frame.AddButton()->click();
    EXPECT_EQ(Loan().FeeTransactions->Count(), 0);
    // A refused save uses no fee number.
    EXPECT_EQ(Loan().LastFeeNumber, 0);
}

TEST_F(FeeCharges, TheChargeAndPaymentDialogsOpenTheirHelpTopics) {
    // The help file is found relative to the parent folder of the test data folder.
    const std::filesystem::path tests = std::filesystem::path(DUEBELL_TEST_DATA_DIR).parent_path();
    LoadHelpTopicsFile((tests / "../../../app/help/content/MV_HELP.XML").string());
    AddCharge(Loan(), 1, Day(2026, 3, 2), "Insurance", 75);
    ChooseLoan();
    // A charge is selected so that the payments frame's Add button is enabled.
    frame.Grid()->SelectRow(1);
    for (QPushButton* add : {frame.AddButton(), frame.PaymentsFrame()->AddButton()}) {
        driver.Expect([](QDialog& shown) {
            Press(shown, "btnHelp");
            Press(shown, "btnCancel");
            return mrNone;
        });
        add->click();
    }
    // The charge dialog asks for topic 611 and the payment dialog for 612, in the order the Add
    // buttons were pressed.
    EXPECT_EQ(help.requests, (std::vector<std::string>{"context 611", "context 612"}));
}

TEST_F(FeeCharges, TheFeeWindowsAreRegisteredByTheirNames) {
    RegisterFeeWindows();
    EXPECT_TRUE(IsWindowRegistered("TfmFeesInstallmentConfig"));
    EXPECT_TRUE(IsWindowRegistered("TfmeFeeTransaction"));
    const OpenedWindow tab = OpenWindow("TfmeFeeTransaction");
    EXPECT_NE(dynamic_cast<TfmeFeeTransaction*>(tab.widget.get()), nullptr);

    // A new loan's instalment fees: the list opens on that loan.
    driver.Expect([](QDialog& shown) {
        EXPECT_EQ(shown.objectName(), "fmFeesInstallmentConfig");
        // The loan number in the request picks the loan the list opens on.
        EXPECT_EQ(Named<TGridBox>(shown, "cmbLoanNumber")->Text(), "0000002");
        const auto* grid = Named<TTovObjectListGrid>(shown, "stgHeaderGrid");
        EXPECT_EQ(grid->Cells(0, 1), "Arrears Administration Fee");
        Press(shown, "btnSave");
        return mrNone;
    });
    WindowRequest request;
    request.loanNumber = "0000002";
    // Save closes the list with mrOk; the loan's instalment fees stay empty.
    EXPECT_EQ(OpenWindow("TfmFeesInstallmentConfig", request).modalResult, mrOk);
    EXPECT_EQ(Loan("0000002").InstallmentFees->Count(), 0);
}

TEST_F(FeeCharges, APictureOfTheTabWithAChargeAndItsPayments) {
    TMorvaneFeeTransaction& rates = AddCharge(Loan(), 1, Day(2026, 3, 2), "Council Rates", 500);
    AddCharge(Loan(), 2, Day(2026, 3, 9), "Insurance", 90);
    for (const auto& [date, dollars] : {std::pair{Day(2026, 3, 6), 200}, {Day(2026, 3, 13), 50}}) {
        auto payment = MakeItem<TMorvaneFeePayment>(&rates);
        // Payments are added straight to the charge, bypassing the dialog, so the picture shows
        // them without any question.
        payment->TransactionDate = TDateTime(date.value);
        payment->FeePaymentAmount = Currency::fromUnits(dollars);
        rates.FeePayments->Add(std::move(payment));
    }
    ChooseLoan();
    frame.Grid()->SelectRow(1);
    frame.resize(720, 520);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    const QImage shot = frame.grab().toImage();
    const std::string path = std::string(DUEBELL_TEST_OUTPUT_DIR) + "/feecharges_tab.png";
    EXPECT_TRUE(shot.save(QString::fromStdString(path))) << path;
    // The rates charge owes 500 - 200 - 50 = 250.
    EXPECT_EQ(Column(frame, 5), (std::vector<std::string>{"$250.00", "$90.00"}));
    EXPECT_FALSE(frame.Grid()->horizontalScrollBar()->isVisible()); // every column fits
    EXPECT_EQ(Column(*frame.PaymentsFrame(), 0),
              (std::vector<std::string>{"06/03/2026", "13/03/2026"}));
    // The payments sit below the charges' buttons.
    EXPECT_GT(frame.PaymentsFrame()->mapTo(&frame, QPoint(0, 0)).y(),
              frame.AddButton()->mapTo(&frame, QPoint(0, 0)).y());
}

} // namespace
} // namespace duebell
