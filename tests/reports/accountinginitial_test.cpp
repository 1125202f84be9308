// The initial accounting report: its dialog edits the loan's purchase figures (Save only with a
// loan chosen; the fields show the chosen loan's figures; unsaved edits are never printed) and
// its one printed page, read back with poppler: the "For:" line, the purchase with a date of
// purchase never entered printed blank, and the sale from the contract.
#include "app/framework/windowregistry.h"
#include "controls/modalresult.h"
#include "controls/uihooks.h"
#include "domain/accountingreports.h"
#include "domain/mortgage.h"
#include "domain/processobjects.h"
#include "print/previewmodel.h"
#include "reportbook.h"
#include "reports/accountinginitial.h"
#include "reports/reportwindows.h"
#include "reporttestsupport.h"
#include "support/dialogdriver.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace duebell {
namespace {

// The fixture members are built in declaration order, so book exists before loan and other take
// references into it, and the dialog is created with no loan chosen. The constructor then fills
// only loan's figures; other keeps its empty ones.
class AccountingInitial : public ::testing::Test {
protected:
    // An amount field of the dialog, through its "Value" property.
    double Amount(const char* name) {
        // The name must match a QLineEdit child of the dialog, because the findChild result is
        // used unchecked. Reading "Value" compares numbers, not the field's formatted text.
        return dialog->findChild<QLineEdit*>(name)->property("Value").toDouble();
    }

    // The amounts with cents, 1850.5 and 99.95, show whether the dialog and the report keep the
    // fraction, for example $1,850.50.
    AccountingInitial() {
        TMorvaneInitialAccountingReport& figures = *loan.InitialAccountingReport;
        figures.NameOfPurchaser = "Hilltop Holdings Pty Ltd";
        figures.PurchasePriceLand = Currency::fromUnits(150000);
        figures.PurchasePriceBuilding = Currency::fromUnits(95000);
        figures.LegalFeeCost = Currency::fromDouble(1850.5);
        figures.InspectionReportCost = Currency::fromUnits(600);
        figures.GovernmentTaxCost = Currency::fromUnits(7200);
        figures.OtherCost = Currency::fromDouble(99.95);
    }

    // Samples page 1 at 20 heights, 80, 85, … 175, which is one per entry of the expected list. So
    // lines[i] is the line at 80 + 5i: lines[2] at 90, lines[5] at 105, lines[6] at 110.
    std::vector<std::string> PrintedLines() {
        EXPECT_TRUE(WriteReportPdf(*dialog, pdf));
        const auto words = test::ReadPdfWords(pdf);
        std::vector<std::string> lines;
        // Whole numbers add exactly in a double, so the loop reaches 175 and stops after it.
        for (double y = 80; y <= 175; y += 5)
            lines.push_back(test::WordsAt(words, 1, y).toStdString());
        return lines;
    }

    test::ReportBook book;
    TMorvaneMortgage& loan = book.AddLoan("0000042", "SMITH", "John", "Hilltop");
    TMorvaneMortgage& other = book.AddLoan("0000043", "Lee", "Sam", "Ipswich");
    // The dialog starts with no mortgage, which is the state the first test checks before it
    // selects one.
    std::unique_ptr<TfmReportAccountingInitial> dialog = CreateReport<TfmReportAccountingInitial>();
    QString pdf = test::TestOutputFile(".pdf");
};

TEST_F(AccountingInitial, TheFiguresAreEditedOnlyWithALoanChosen) {
    EXPECT_EQ(dialog->windowTitle(), "Accounting Report Initial");
    EXPECT_FALSE(dialog->btnSave->isEnabled());
    EXPECT_FALSE(dialog->gbxInitialAccountingData->isEnabled());
    EXPECT_EQ(dialog->gbxInitialAccountingData->title(), " Initial Accounting Report Data ");
    EXPECT_TRUE(dialog->edtNameOfPurchaser->text().isEmpty());

    dialog->SelectMortgage(&loan);
    EXPECT_TRUE(dialog->btnSave->isEnabled());
    EXPECT_TRUE(dialog->gbxInitialAccountingData->isEnabled());
    EXPECT_EQ(dialog->edtNameOfPurchaser->text(), "Hilltop Holdings Pty Ltd");
    EXPECT_EQ(Amount("edtPurchasePriceLand"), 150000);
    EXPECT_EQ(Amount("edtCostLegalFees"), 1850.5);
    EXPECT_EQ(Amount("edtCostOther"), 99.95);

    // Another loan shows its own (empty) figures.
    dialog->SelectMortgage(&other);
    // Selecting a loan reloads every field from that loan, so nothing typed or shown for the
    // previous loan remains.
    EXPECT_TRUE(dialog->edtNameOfPurchaser->text().isEmpty());
    EXPECT_EQ(Amount("edtPurchasePriceLand"), 0);
}

// Leaving an amount typed beyond its range is refused, so a click that moved the focus to
// Close would never land: Close closes whatever the fields hold, says nothing, stores nothing.
TEST_F(AccountingInitial, CloseClosesWhateverTheFieldBeingTypedHolds) {
    std::vector<std::string> errors;
    // Any exception reaching the application's handler during the click is recorded here instead
    // of being reported. The previous handler is put back before the checks, so later tests keep
    // the usual handling.
    const ExceptionHandler previous = SetExceptionHandler([&](std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            errors.push_back(e.what());
        }
    });
    dialog->SelectMortgage(&loan);
    dialog->show();
    dialog->activateWindow();
    // The key clicks below reach the field only once the window holds focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    QLineEdit* land = dialog->findChild<QLineEdit*>("edtPurchasePriceLand");
    land->setFocus();
    land->selectAll();
    // Twelve digits are out of the field's range, so leaving the field is refused; the click on
    // Close still has to close the dialog.
    QTest::keyClicks(land, "123456789012");
    QTest::mouseClick(dialog->btnClose, Qt::LeftButton);
    SetExceptionHandler(previous);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(errors, std::vector<std::string>{});
    // The stored figure is still the fixture's 150,000, which shows Close wrote nothing to the
    // loan.
    EXPECT_EQ(loan.InitialAccountingReport->PurchasePriceLand, Currency::fromUnits(150000));
}

TEST_F(AccountingInitial, TheReportPrintsWhatTheLoanHoldsAndSaveStoresTheEdits) {
    dialog->SelectMortgage(&loan);
    ASSERT_TRUE(WriteReportPdf(*dialog, pdf));
    const test::PdfInfo info = test::ReadPdfInfo(pdf);
    EXPECT_EQ(info.Pages, 1);
    EXPECT_EQ(info.Title, "Accounting Report Initial");
    const auto words = test::ReadPdfWords(pdf);
    EXPECT_EQ(test::WordsAt(words, 1, 45), "Accounting Report Initial");
    // The address comes from the property the report book gave loan 0000042, not from the dialog.
    EXPECT_EQ(test::WordsAt(words, 1, 68), "For: 12 Main St, Hilltop, QLD, 4000");
    EXPECT_EQ(test::FindWord(words, 1, "Reference"), nullptr); // no client block
    const test::PdfWord* heading = test::FindWord(words, 1, "Contract");
    ASSERT_NE(heading, nullptr);
    // Word positions are in points, so the 5 mm left edge is converted before comparing.
    EXPECT_NEAR(heading->XMin, 5 * test::PointsPerMillimetre, test::PdfTolerance);
    const test::PdfWord* land = test::FindWord(words, 1, "$150,000.00");
    ASSERT_NE(land, nullptr);
    EXPECT_NEAR(land->XMin, 120 * test::PointsPerMillimetre, test::PdfTolerance);

    const std::vector<std::string> expected = {
        "Contract Details: Purchase",
        "",
        "Name of Purchaser (Person or Entity) Hilltop Holdings Pty Ltd",
        "Address of Property: 12 Main St",
        "Hilltop, QLD, 4000",
        ". Date of Purchase: .", // never entered: blank, not 30/12/1899 (the fold marks beside)
        "Purchase Price - Land: $150,000.00",
        "Purchase Price - Building: $95,000.00",
        "Cost of - Legal Fees: $1,850.50",
        "Cost of - Inspection Reports: $600.00",
        "Cost of - Government Taxes: $7,200.00",
        "Cost of - Other: $99.95",
        "",
        "Contract Details: Sale",
        "",
        "Name of Client: SMITH, John",
        "Date of Sale: 02/03/2025",
        "Initial Deposit: $30,000.00",
        "Loan Amount: $270,000.00",
        "Term of Finance: 25 years"};
    EXPECT_EQ(PrintedLines(), expected);

    // An edit prints only once saved; Save marks the loan book changed.
    loan.InitialAccountingReport->DateOfPurchase = TDateTime(EncodeDate(2025, 1, 15));
    dialog->findChild<QLineEdit*>("edtPurchasePriceLand")->setProperty("Value", 175000.0);
    dialog->edtNameOfPurchaser->setText("Hilltop Trust");
    std::vector<std::string> lines = PrintedLines();
    EXPECT_EQ(lines[5], ". Date of Purchase: 15/01/2025 .");
    EXPECT_EQ(lines[6], "Purchase Price - Land: $150,000.00");
    // Printing alone must not mark the book changed; only Save does, as the next check shows.
    EXPECT_FALSE(DataModified());
    dialog->btnSave->click();
    EXPECT_TRUE(DataModified());
    EXPECT_EQ(loan.InitialAccountingReport->PurchasePriceLand, Currency::fromUnits(175000));
    EXPECT_EQ(loan.InitialAccountingReport->NameOfPurchaser, "Hilltop Trust");
    // Save writes only to the chosen loan; other's land price stays a default Currency.
    EXPECT_EQ(other.InitialAccountingReport->PurchasePriceLand, Currency());
    lines = PrintedLines();
    EXPECT_EQ(lines[2], "Name of Purchaser (Person or Entity) Hilltop Trust");
    EXPECT_EQ(lines[6], "Purchase Price - Land: $175,000.00");
}

// The grabbed image is saved only so the layout can be looked at; the checks below compare widget
// positions.
TEST_F(AccountingInitial, TheDialogAsTheUserSeesIt) {
    dialog->SelectMortgage(&loan);
    dialog->show();
    QApplication::processEvents();
    EXPECT_TRUE(dialog->grab().toImage().save(test::TestOutputFile(".png")));
    // Save stands left of Print.
    EXPECT_LT(dialog->btnSave->x(), dialog->btnPrint->x());
    // The data group lies below the parameters group.
    EXPECT_GT(dialog->gbxInitialAccountingData->y(), dialog->grpParameters->y());
}

TEST_F(AccountingInitial, TheRegistryOpensItWithTheNewLoan) {
    // The registry lasts only for this test, and RegisterReportWindows fills it so OpenWindow can
    // find the window by its name.
    ScopedWindowRegistry registry;
    RegisterReportWindows();
    test::DialogDriver windows;
    // The driver hands the opened dialog to this callback; returning mrCancel ends its modal run.
    windows.Expect([this](QDialog& window) {
        auto& report = dynamic_cast<TfmReportAccountingInitial&>(window);
        EXPECT_EQ(report.Mortgage(), &other);
        EXPECT_TRUE(report.btnSave->isEnabled());
        return int(mrCancel);
    });
    WindowRequest request;
    // Asking for the second loan shows the window selects the requested loan rather than the first
    // in the book.
    request.loanNumber = other.LoanNumber;
    OpenWindow("TfmReportAccountingInitial", request);
}

} // namespace
} // namespace duebell
