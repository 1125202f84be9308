// The "Arrears Details" table, drawn from the ledger of the report book's loan (270,000 at 7 %
// over 25 years from 02/03/2025, monthly instalments of 1,908.30: 270,000 x r / (1 - (1 + r)^-300)
// with r = 0.07 / 12), paid as each test says up to 02/02/2026: its rows and places, arrears
// never below zero, the fees still owed and the instalment-fee arrears each in a row of their
// own and in the total, nothing at all for a day the ledger does not have, and the canvas it
// leaves.
#include "domain/computedrecords.h"
#include "domain/loantransactions.h"
#include "domain/mortgage.h"
#include "reportbook.h"
#include "reports/arrearstable.h"
#include "reporttestsupport.h"

#include <gtest/gtest.h>

namespace duebell {
namespace {

using test::FormKind;
using test::PlacedText;
using test::ReportToday;

Currency Dollars(double amount) {
    return Currency::fromDouble(amount);
}

class ArrearsTable : public ::testing::Test {
protected:
    // Pays `each` on every payment date from 02/04/2025 to 02/01/2026 and `last` on 02/02/2026,
    // then builds the ledger. Balance and schedule earn the same interest while they are equal,
    // and February's interest is not posted before 02/03/2026, the day after today, so on
    // today what the loan is behind is the instalment less `last`, to the cent.
    void PayMonthly(Currency each, Currency last) {
        for (int month = 4; month <= 13; ++month)
            test::AddPayment(loan, EncodeDate(2025 + month / 13, (month - 1) % 12 + 1, 2), each);
        test::AddPayment(loan, EncodeDate(2026, 2, 2), last);
        loan.BuildLedger();
    }
    const Currency instalment = Dollars(1908.30);
    // An arrears administration fee, in the ledger once it is built again.
    void ChargeFee(double date, double amount) {
        auto fee = MakeItem<TMorvaneAdminFeeTransaction>(&loan);
        fee->TransactionDate = TDateTime(date);
        fee->DateAdded = TDateTime(date + amount / 86400);
        fee->FeeAmount = Dollars(amount);
        loan.AdminFeeTransactions->Add(std::move(fee));
    }
    // Draws the table for `date` with its running position at 165 mm.
    std::vector<PlacedText> Draw(double date) {
        test::TestReport report(FormKind<TfmCustomClientReport>(), "Notice", &loan,
                                [&](TfmCustomPrintedReport& form) {
                                    before = form.Canvas().Page()->ObjectCount();
                                    DrawArrearsTable(loan, form, 165, date);
                                });
        BuildDocument(report, preview);
        std::vector<PlacedText> texts = test::TextsOn(preview.GetPage(1));
        texts.erase(texts.begin(), texts.begin() + before); // the frame's
        return texts;
    }
    void ExpectRow(const std::vector<PlacedText>& texts, const std::string& label,
                   const std::string& amount, double y, TFontStyles style) {
        const PlacedText left = test::FindOne(texts, label);
        const PlacedText right = test::FindOne(texts, amount);
        EXPECT_NEAR(left.X, 40, 0.01) << label;
        EXPECT_NEAR(right.X, 155, 0.01) << label;
        EXPECT_NEAR(left.Y, y, 0.01) << label;
        EXPECT_NEAR(right.Y, y, 0.01) << label;
        EXPECT_EQ(left.Style, style) << label;
        EXPECT_EQ(right.Style, style) << label;
        EXPECT_EQ(left.Size, 10) << label;
    }

    test::ReportBook book;
    TMorvaneMortgage& loan = book.AddLoan("0000042", "SMITH", "John", "Hilltop");
    TPqPreviewModel preview;
    int before = 0;
};

TEST_F(ArrearsTable, ShowsTheArrearsTheInstalmentFeeArrearsAndTheirTotal) {
    ASSERT_EQ(loan.CalcPaymentAmount(), instalment);
    // Rates of 25 a month from 02/04/2025, paid with each instalment until February's, the
    // whole of which is missed.
    auto rates = MakeItem<TMorvaneInstallmentFee>(&loan);
    rates->FeeDescription = "Council Rates";
    rates->TransactionDate = loan.Contract->PossessionDate;
    rates->NumberOfPayments = 300;
    rates->PaymentAmount = 25;
    loan.InstallmentFees->Add(std::move(rates));
    PayMonthly(instalment + Dollars(25), Currency());
    const auto texts = Draw(ReportToday);
    ASSERT_EQ(texts.size(), 9u);
    const PlacedText title = test::FindOne(texts, "Arrears Details");
    EXPECT_NEAR(title.Y, 190, 0.01);
    EXPECT_EQ(title.Size, 12);
    EXPECT_EQ(title.Style, fsBold | fsUnderline);
    EXPECT_LT(title.X, 104.9);
    ExpectRow(texts, "Component", "Amount", 200, fsBold);
    ExpectRow(texts, "Arrears", "$1,908.30", 215, 0);
    // Every amount of the total has its row: 1,908.30 + 25.00; the rates due tomorrow, charged
    // on 03/02, are not yet in arrears.
    ExpectRow(texts, "Instalment Fee Arrears", "$25.00", 220, 0);
    ExpectRow(texts, "TOTAL Arrears", "$1,933.30", 225, fsBold);
    // The instalment-fee arrears are a figure of their own, for a row of their own.
    EXPECT_EQ(ArrearsDetailsOn(loan, ReportToday)->InstalmentFees, Dollars(25));
    // The canvas as the notice goes on with it.
    TPqCanvas& canvas = preview.Canvas();
    EXPECT_EQ(canvas.Font().Size(), 10);
    EXPECT_EQ(canvas.Font().Style(), 0);
    EXPECT_EQ(canvas.CoordsRelativeTo(), pqFromPage);
}

TEST_F(ArrearsTable, ALoanAheadOfScheduleOwesNothing) {
    PayMonthly(instalment, instalment + Dollars(100));
    const auto texts = Draw(ReportToday);
    const auto zeros = test::Find(texts, "$0.00"); // the arrears and the total
    ASSERT_EQ(zeros.size(), 2u);
    EXPECT_NEAR(zeros[0].Y, 215, 0.01);
    EXPECT_NEAR(zeros[1].Y, 225, 0.01);
    EXPECT_TRUE(test::Find(texts, "-$100.00").empty());
}

TEST_F(ArrearsTable, TheFeesStillOwedHaveTheirRowAndCountInTheTotal) {
    // No payment came since: yesterday's fee is owed as well as today's two, 70 + 50 + 55.
    ChargeFee(ReportToday - 1, 70);
    ChargeFee(ReportToday, 50);
    ChargeFee(ReportToday, 55);
    ChargeFee(ReportToday + 1, 80); // tomorrow's: not yet
    PayMonthly(instalment, instalment - Dollars(234.56));
    const auto texts = Draw(ReportToday);
    ExpectRow(texts, "Arrears Administration Fee", "$175.00", 210, 0);
    ExpectRow(texts, "Arrears", "$234.56", 215, 0);
    ExpectRow(texts, "TOTAL Arrears", "$409.56", 225, fsBold);
}

TEST_F(ArrearsTable, ADayTheLedgerDoesNotHaveDrawsNothingAndKeepsTheFont) {
    int size = 0;
    TFontStyles style = 0;
    test::TestReport report(FormKind<TfmCustomClientReport>(), "Notice", &loan,
                            [&](TfmCustomPrintedReport& form) {
                                before = form.Canvas().Page()->ObjectCount();
                                form.Canvas().Font().SetSize(7);
                                form.Canvas().Font().SetStyle(fsBold);
                                // Before the draw-down: no ledger day.
                                DrawArrearsTable(loan, form, 165, EncodeDate(2025, 1, 1));
                                size = form.Canvas().Font().Size();
                                style = form.Canvas().Font().Style();
                            });
    BuildDocument(report, preview);
    EXPECT_EQ(preview.GetPage(1).ObjectCount(), before);
    EXPECT_EQ(size, 7);
    EXPECT_EQ(style, fsBold);
}

TEST_F(ArrearsTable, TheCoordinateBaseComesBackAsItWas) {
    PayMonthly(instalment, Currency());
    TPqCoordsRelative after = pqFromPage;
    test::TestReport report(FormKind<TfmCustomClientReport>(), "Notice", &loan,
                            [&](TfmCustomPrintedReport& form) {
                                form.Canvas().SetCoordsRelativeTo(pqFromPrinterMargins);
                                DrawArrearsTable(loan, form, 165, ReportToday);
                                after = form.Canvas().CoordsRelativeTo();
                            });
    BuildDocument(report, preview);
    EXPECT_EQ(after, pqFromPrinterMargins);
    // The rows still measure from the paper's corner.
    EXPECT_NEAR(test::FindOne(test::TextsOn(preview.GetPage(1)), "TOTAL Arrears").Y, 225, 0.01);
}

} // namespace
} // namespace duebell
