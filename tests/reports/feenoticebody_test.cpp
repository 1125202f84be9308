// The bodies of the Notice of Fee Charge and the four fee notices, built without a window:
// the fee's due date, and the dates and day counts reckoned from today (1 March 2026) and the
// notice periods (the fee type's 14 days, default 7, foreclosure 7, eviction 30), the
// "Fee Details" table with the fee's number, description and what is owed, the closing; read
// back as PDF with poppler.
#include "domain/configuration.h"
#include "domain/mortgage.h"
#include "reportbook.h"
#include "reportfees.h"
#include "reports/feenoticebody.h"
#include "reporttestsupport.h"

#include <gtest/gtest.h>

namespace duebell {
namespace {

using test::FormKind;
using test::PlacedText;

// The fixture gives every test the same loan with one fee: number 12, charged on 20/02/2026 for
// $150.00, with $50.00 paid on 25/02/2026. The charge notice shows the full $150.00, while the fee
// notices show the $100.00 still owed.
class FeeNoticeBody : public ::testing::Test {
protected:
    FeeNoticeBody() {
        // This default period of 7 days is added on top of the fee's 14 days. The arrears
        // extension is 1 March + 14 + 7 = 22/03/2026, and the default letter counts 14 + 7 = 21
        // days.
        book.Config().SystemConfiguration->DefaultPeriod = 7;
        // No fee type named "Legal Fee" is added here. The charge-notice test adds one itself, and
        // NoticeBody passes the 14-day period directly.
        fee = &test::AddFee(loan, 12, EncodeDate(2026, 2, 20), "Legal Fee", 150);
        test::AddFeePayment(*fee, EncodeDate(2026, 2, 25), 50);
    }

    using Body = test::TestReport::Body;
    test::TestReport Report(const std::string& title, Body body) {
        return test::TestReport(FormKind<TfmCustomClientReport>(), title, &loan, std::move(body));
    }
    // The lambda captures `this`, so `fee` is dereferenced when the body is drawn, not when it is
    // made. The 14 stands in the fee type's notice period. `feeApplied` adds the administration
    // fee paragraph before the signature.
    Body NoticeBody(TFeeNoticeStage stage, bool feeApplied = false) {
        return [this, stage, feeApplied](TfmCustomPrintedReport& form) {
            DrawFeeNoticeBody(form, stage, loan, *fee, 14, feeApplied);
        };
    }
    // The build is laid out into the shared `preview`. The test fails unless the build gives
    // exactly one page, and it returns the texts placed on that page.
    std::vector<PlacedText> Build(const std::string& title, Body body) {
        test::TestReport report = Report(title, std::move(body));
        BuildDocument(report, preview);
        EXPECT_EQ(preview.PageCount(), 1);
        return test::TextsOn(preview.GetPage(1));
    }
    // The text at 20 mm from the left and `y` from the top.
    static std::string LineAt(const std::vector<PlacedText>& texts, double y) {
        // The first text within 0.01 mm of the left margin at `y` wins. On a miss, the returned
        // marker names the `y`, so a failing EXPECT_EQ shows which line was absent.
        for (const PlacedText& text : texts)
            if (std::abs(text.X - 20) < 0.01 && std::abs(text.Y - y) < 0.01)
                return text.Text;
        return "<none at " + std::to_string(y) + ">";
    }
    static void ExpectAt(const std::vector<PlacedText>& texts, const std::string& text, double x,
                         double y, TFontStyles style) {
        // Besides the position, every table cell is expected to be in 10-point type with the given
        // style.
        const PlacedText placed = test::FindOne(texts, text);
        EXPECT_NEAR(placed.X, x, 0.01) << text;
        EXPECT_NEAR(placed.Y, y, 0.01) << text;
        EXPECT_EQ(placed.Size, 10) << text;
        EXPECT_EQ(placed.Style, style) << text;
    }
    // The same body is written to a real PDF. The PDF's page count and document title are checked
    // against the report title before its words are returned.
    std::vector<test::PdfWord> Pdf(const std::string& title, Body body) {
        test::TestReport report = Report(title, std::move(body));
        const QString file = test::TestOutputFile(".pdf");
        EXPECT_TRUE(WriteReportPdf(report, file));
        EXPECT_EQ(test::ReadPdfInfo(file).Pages, 1);
        EXPECT_EQ(test::ReadPdfInfo(file).Title, QString::fromStdString(title));
        return test::ReadPdfWords(file);
    }

    test::ReportBook book;
    TMorvaneMortgage& loan = book.AddLoan("0000042", "SMITH", "John", "Hilltop");
    // This stays null until the constructor sets it to the added fee.
    TMorvaneFeeTransaction* fee = nullptr;
    TPqPreviewModel preview;
};

TEST_F(FeeNoticeBody, Titles) {
    EXPECT_EQ(FeeNoticeTitle(TFeeNoticeStage::Arrears), "Notice of Fee in Arrears");
    EXPECT_EQ(FeeNoticeTitle(TFeeNoticeStage::Default), "Notice of Default due to Fee Arrears");
    EXPECT_EQ(FeeNoticeTitle(TFeeNoticeStage::Termination), "Notice of Termination");
    EXPECT_EQ(FeeNoticeTitle(TFeeNoticeStage::Vacate), "Notice to Vacate Property");
}

TEST_F(FeeNoticeBody, FeeChargeIsDueAfterTheFeeTypesNoticePeriod) {
    // Adding the type's 14 days to the fee date of 20 February gives a due date of 06/03/2026. The
    // notice uses this and not today's date.
    test::AddFeeType(book.Config(), "Legal Fee", 14);
    const Body body = [this](TfmCustomPrintedReport& form) { DrawFeeChargeBody(form, *fee); };
    const auto texts = Build("Notice of Fee Charge", body);
    EXPECT_EQ(LineAt(texts, 115), "This notice is to inform you a fee charge is now due. As a "
                                  "valued customer we ask that you make the");
    // The fee's due date, not today's: 20 February plus 14 days, Friday 6 March, the pattern's
    // blank beside each part's own.
    EXPECT_EQ(LineAt(texts, 120), "payment in full by the  06/03/2026  to avoid any unnecessary "
                                  "arrears administration fees being charged to your");
    EXPECT_EQ(LineAt(texts, 145), "This fee charge is in addition to your regular periodic loan "
                                  "repayment commitments. If you have any ");
    EXPECT_NEAR(test::FindOne(texts, "Fee Details").Y, 190, 0.01);
    EXPECT_EQ(test::FindOne(texts, "Fee Details").Style, fsBold | fsUnderline);
    ExpectAt(texts, "Fee Number", 40, 200, fsBold);
    ExpectAt(texts, "Description", 70, 200, fsBold);
    ExpectAt(texts, "Amount", 155, 200, fsBold);
    ExpectAt(texts, "0000012", 40, 210, 0);
    ExpectAt(texts, "Legal Fee", 70, 210, 0);
    ExpectAt(texts, "$150.00", 155, 210, 0); // the amount charged, payments aside
    EXPECT_EQ(LineAt(texts, 230), "Regards");
    EXPECT_EQ(LineAt(texts, 235), "Jane Citizen");
    EXPECT_EQ(LineAt(texts, 240), "Bellwether Finance");

    const auto words = Pdf("Notice of Fee Charge", body);
    const QString text = test::PageText(words, 1);
    // Poppler's text joins words with single spaces, so the doubled blanks around the date are not
    // part of this check.
    EXPECT_TRUE(text.contains("payment in full by the 06/03/2026 to avoid")) << text.toStdString();
    const test::PdfWord* number = test::FindWord(words, 1, "0000012");
    ASSERT_NE(number, nullptr);
    // PDF positions are in points, so the layout's millimetres are scaled by PointsPerMillimetre
    // before comparing.
    EXPECT_NEAR(number->XMin, 40 * test::PointsPerMillimetre, test::PdfTolerance);
    EXPECT_NEAR(number->YMin, 210 * test::PointsPerMillimetre, test::PdfTolerance);
    EXPECT_EQ(test::WordsAt(words, 1, 210), "0000012 Legal Fee $150.00");
}

TEST_F(FeeNoticeBody, ArrearsLetterExtendsByTheFeeAndDefaultPeriods) {
    const auto texts = Build("Notice of Fee in Arrears", NoticeBody(TFeeNoticeStage::Arrears));
    EXPECT_EQ(LineAt(texts, 115), "As part of our service, we like to keep you informed of the "
                                  "status of your account, a review today");
    EXPECT_EQ(LineAt(texts, 120), "indicates the fee detailed below is now due for the amount "
                                  "listed under 'Arrears'.");
    // 1 March plus 14 and 7 days.
    EXPECT_EQ(LineAt(texts, 135), "prevented its payment. Therefore, an extension has been "
                                  "granted until 22/03/2026  to allow you to settle the");
    EXPECT_EQ(LineAt(texts, 155), "arrangement.");

    const auto words = Pdf("Notice of Fee in Arrears", NoticeBody(TFeeNoticeStage::Arrears));
    // In the PDF's words the date ends with one space before "to", where the laid-out line has
    // two.
    EXPECT_EQ(test::WordsAt(words, 1, 135),
              "prevented its payment. Therefore, an extension has been granted until 22/03/2026 "
              "to allow you to settle the");
}

TEST_F(FeeNoticeBody, DefaultLetterCountsTheFeesNoticePeriodToo) {
    const auto texts =
        Build("Notice of Default due to Fee Arrears", NoticeBody(TFeeNoticeStage::Default));
    // 21 is the fee's 14 days plus the default period's 7.
    EXPECT_EQ(
        LineAt(texts, 145),
        "payments, and in particular within 21  days of the dates they fell due for payment.");
    // 29/03/2026 is 1 March + 28 days, that is 14 + 7 + 7 with the foreclosure period's 7. The
    // same date is given again on the next line.
    EXPECT_EQ(LineAt(texts, 165), "(where applicable) by the  29/03/2026 , by payment of the sum "
                                  "detailed below in full, together with instalment");
    EXPECT_EQ(LineAt(texts, 170), "payments and contributions which fall due up to the  "
                                  "29/03/2026 , then your continuing default will entitle us to");
    // The closing capitalised warning sits at 183 mm, just above the "Fee Details" heading at 190.
    EXPECT_NEAR(test::FindOne(texts, "CONSEQUENCES. IF YOU ARE IN ANY DOUBT YOU SHOULD OBTAIN "
                                     "LEGAL ADVICE.")
                    .Y,
                183, 0.01);

    const auto words =
        Pdf("Notice of Default due to Fee Arrears", NoticeBody(TFeeNoticeStage::Default));
    const QString text = test::PageText(words, 1);
    EXPECT_TRUE(text.contains("in particular within 21 days of the dates")) << text.toStdString();
    EXPECT_TRUE(text.contains("by the 29/03/2026 , by payment")) << text.toStdString();
    EXPECT_TRUE(text.contains("up to the 29/03/2026 , then")) << text.toStdString();
}

TEST_F(FeeNoticeBody, TerminationAndVacateLettersReadAsTheLoanNotices) {
    // The fee's own period plays no part in them.
    auto texts = Build("Notice of Termination", NoticeBody(TFeeNoticeStage::Termination));
    // 22/02/2026 lies 7 days before today, and the 31/03/2026 below lies 30 days after. Neither
    // date involves the fee's 14 days.
    EXPECT_EQ(LineAt(texts, 120), "comply with a Notice of Default dated 22/02/2026  which has "
                                  "been served upon you and which required you ");
    EXPECT_EQ(LineAt(texts, 160), "To allow you to vacate the property in an orderly manner, we "
                                  "give you until the  31/03/2026  before any legal");
    // The vacate letter is built into a separate model, not into the fixture's `preview`.
    TPqPreviewModel second;
    test::TestReport vacate =
        Report("Notice to Vacate Property", NoticeBody(TFeeNoticeStage::Vacate));
    BuildDocument(vacate, second);
    texts = test::TextsOn(second.GetPage(1));
    // 30/01/2026 lies 30 days before today.
    EXPECT_EQ(LineAt(texts, 115), "A Notice of Termination of Contract was served upon you on the "
                                  "30/01/2026 . You have failed to comply with");
    EXPECT_EQ(LineAt(texts, 140), "over the key.");
    // The table heading stays at 190 mm in every letter.
    EXPECT_NEAR(test::FindOne(texts, "Fee Details").Y, 190, 0.01);
}

TEST_F(FeeNoticeBody, TheTableShowsWhatIsStillOwedOnTheFee) {
    const auto texts = Build("Notice of Fee in Arrears", NoticeBody(TFeeNoticeStage::Arrears));
    EXPECT_NEAR(test::FindOne(texts, "Fee Details").Y, 190, 0.01);
    // In the fee notices the amount column is headed "Arrears", not "Amount" as on the charge
    // notice.
    ExpectAt(texts, "Arrears", 155, 200, fsBold);
    ExpectAt(texts, "0000012", 40, 210, 0);
    ExpectAt(texts, "$100.00", 155, 210, 0); // 150.00 less the payment of 50.00
    EXPECT_EQ(LineAt(texts, 230), "Regards");
    EXPECT_EQ(test::FindOne(texts, "Regards").Style, 0);
    // The table keeps the "Fee Details" heading even though its column says "Arrears".
    EXPECT_TRUE(test::Find(texts, "Arrears Details").empty());

    const auto words = Pdf("Notice of Fee in Arrears", NoticeBody(TFeeNoticeStage::Arrears));
    // Read back from the PDF, the heading row and the fee row keep the same column order as the
    // layout.
    EXPECT_EQ(test::WordsAt(words, 1, 200), "Fee Number Description Arrears");
    EXPECT_EQ(test::WordsAt(words, 1, 210), "0000012 Legal Fee $100.00");
    const test::PdfWord* owed = test::FindWord(words, 1, "$100.00");
    ASSERT_NE(owed, nullptr);
    EXPECT_NEAR(owed->XMin, 155 * test::PointsPerMillimetre, test::PdfTolerance);
}

TEST_F(FeeNoticeBody, AChargedFeeAddsItsParagraphBeforeTheSignature) {
    // With `feeApplied` set, the paragraph takes 230–235 mm. This pushes "Regards" from 230 to 245
    // and the company name from 240 to 255.
    const auto texts =
        Build("Notice of Termination", NoticeBody(TFeeNoticeStage::Termination, true));
    EXPECT_EQ(LineAt(texts, 230), "We regret to inform you that as a result of arrears due to "
                                  "insufficient funds an arrears administrative fee");
    // The fee amount is set off by doubled blanks, like the dates in the other paragraphs.
    EXPECT_EQ(LineAt(texts, 235), "of  $50.00  has been debited from your account.");
    EXPECT_EQ(LineAt(texts, 245), "Regards");
    EXPECT_EQ(LineAt(texts, 255), "Bellwether Finance");
}

} // namespace
} // namespace duebell
