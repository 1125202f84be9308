// The printed form every letter is drawn on, built without a window and read back from its
// PDF with poppler (positions within 0.5 mm) and from the document's own text objects (fonts):
// the letterhead and footer on every page of a three-page letter, the client block on the
// first page only, Liberation Sans embedded, and the block of the bookkeeping reports.
#include "domain/clients.h"
#include "domain/loanbook.h"
#include "domain/mortgage.h"
#include "reportbook.h"
#include "reports/printedform.h"
#include "reports/reportbuild.h"
#include "reporttestsupport.h"

#include <cmath>
#include <gtest/gtest.h>

namespace duebell {
namespace {

using test::FindOne;
using test::FormKind;
using test::MillimetreTolerance;
using test::PdfTolerance;
using test::PdfWord;
using test::PointsPerMillimetre;

// This library's A4 page is 8.26 inches (209.804 mm) wide: the centre between the margins.
constexpr double CentreMm = 20 + (209.804 - 40) / 2;
constexpr double RightMarginMm = 209.804 - 20;
constexpr double BottomMarginMm = 296.926 - 20;

// Body callback for the letter: it writes one line at 20 mm by 115 mm on each page and calls
// NewPage twice, so the letter has three pages. The other tests check that every page carries the
// letterhead and footer and that only the first carries the client block.
void ThreePages(TfmCustomPrintedReport& form) {
    form.Canvas().TextOut(20, 115, "Body one");
    form.NewPage();
    form.Canvas().TextOut(20, 115, "Body two");
    form.NewPage();
    form.Canvas().TextOut(20, 115, "Body three");
}

// Fixture that builds the three-page letter, writes it to a PDF and reads the words back with
// their positions in points. Gtest builds a new fixture for each TEST_F, so every test gets its
// own document. The members are initialised in the order they are declared: loan refers into book,
// and report holds a pointer to loan. Moving book, loan or report out of that order would leave a
// reference to an object not yet built.
class ThreePageLetter : public ::testing::Test {
protected:
    void SetUp() override {
        BuildDocument(report, preview);
        pdf = test::TestOutputFile(".pdf");
        // Stopping here on a failed write keeps the later reads from running on a missing file.
        ASSERT_TRUE(WriteReportPdf(report, pdf));
        words = test::ReadPdfWords(pdf);
        ASSERT_FALSE(words.empty()) << "pdftotext read nothing from " << pdf.toStdString();
    }
    // Looks up the word on the page and records a failure if it is absent. In that case it returns
    // a shared default word, so the caller can still read its fields and the test goes on to
    // report its other checks.
    const PdfWord& Word(int page, const QString& text) {
        static const PdfWord missing;
        const PdfWord* word = test::FindWord(words, page, text);
        EXPECT_NE(word, nullptr) << text.toStdString() << " on page " << page;
        return word != nullptr ? *word : missing;
    }
    // Compares a word's top-left corner, converted from millimetres to points, with its position
    // in the PDF. For example, 30 mm at 72 points to the inch is about 85.0 pt.
    void ExpectAt(int page, const QString& text, double xMm, double yMm) {
        const PdfWord& word = Word(page, text);
        EXPECT_NEAR(word.XMin, xMm * PointsPerMillimetre, PdfTolerance)
            << text.toStdString() << " on page " << page;
        EXPECT_NEAR(word.YMin, yMm * PointsPerMillimetre, PdfTolerance)
            << text.toStdString() << " on page " << page;
    }
    // The middle of a line running from one word to another, and its top.
    void ExpectCentredAt(int page, const QString& first, const QString& last, double yMm) {
        const PdfWord& a = Word(page, first);
        const PdfWord& b = Word(page, last);
        // The line's horizontal middle is halfway from the first word's left edge to the last
        // word's right edge. CentreMm is 20 + (209.804 − 40) / 2 = 104.902 mm.
        EXPECT_NEAR((a.XMin + b.XMax) / 2, CentreMm * PointsPerMillimetre, PdfTolerance)
            << first.toStdString() << " on page " << page;
        EXPECT_NEAR(a.YMin, yMm * PointsPerMillimetre, PdfTolerance)
            << first.toStdString() << " on page " << page;
    }
    // Each match adds one through the bool-to-int conversion. Tests use a count of 1 to catch text
    // drawn twice on the same page.
    int Count(int page, const QString& text) const {
        int count = 0;
        for (const PdfWord& word : words)
            count += word.Page == page && word.Text == text;
        return count;
    }

    test::ReportBook book;
    TMorvaneMortgage& loan = book.AddLoan("0000042", "SMITH", "John", "Hilltop");
    // A client letter titled "Trial Letter" on the loan above, with ThreePages as its body.
    test::TestReport report{FormKind<TfmCustomClientReport>(), "Trial Letter", &loan, ThreePages};
    TPqPreviewModel preview;
    QString pdf;
    std::vector<PdfWord> words;
};

// 595.3 by 841.9 points is A4 (210 by 297 mm). Building the document leaves the preview on page 1.
TEST_F(ThreePageLetter, HasThreeA4PagesNamedAfterItsTitle) {
    const test::PdfInfo info = test::ReadPdfInfo(pdf);
    EXPECT_EQ(info.Pages, 3);
    EXPECT_EQ(info.Title, "Trial Letter");
    ASSERT_EQ(info.Sizes.size(), 3u);
    for (const test::PdfPageSize& size : info.Sizes) {
        EXPECT_NEAR(size.Width, 595.3, 0.5);
        EXPECT_NEAR(size.Height, 841.9, 0.5);
    }
    EXPECT_EQ(preview.CurrentPage(), 1);
}

// The letterhead lines are placed by their tops at 5, 15, 20, 25 and 30 mm, the title at 45 mm and
// the date at 60 mm. These positions must match on every page, not only the first.
TEST_F(ThreePageLetter, EveryPageCarriesTheLetterheadOnce) {
    for (int page = 1; page <= 3; ++page) {
        EXPECT_EQ(Count(page, "Bellwether"), 1) << "page " << page;
        ExpectCentredAt(page, "Bellwether", "Finance", 5);
        ExpectCentredAt(page, "ACN", "789", 15);
        ExpectCentredAt(page, "PO", "4000", 20);
        ExpectCentredAt(page, "Ph:", "1112", 25);
        ExpectCentredAt(page, "Email:", "www.bellwether.example", 30);
        ExpectCentredAt(page, "Trial", "Letter", 45);
        ExpectAt(page, "01", 30, 60);
        // 18 and 14 point beside the 10 point date.
        const double line = Word(page, "01").YMax - Word(page, "01").YMin;
        EXPECT_NEAR((Word(page, "Bellwether").YMax - Word(page, "Bellwether").YMin) / line, 1.8,
                    0.05);
        EXPECT_NEAR((Word(page, "Trial").YMax - Word(page, "Trial").YMin) / line, 1.4, 0.05);
        // WordsBetween joins the words from the first one given through the last one given, so
        // these checks cover the whole line, including the parts no test places.
        EXPECT_EQ(test::WordsBetween(words, page, "01", "2026"), "01 March 2026");
        EXPECT_EQ(test::WordsBetween(words, page, "Ph:", "1112"),
                  "Ph: 07 3000 1111 Mob: 0400 111 222 Fax: 07 3000 1112");
        EXPECT_EQ(test::WordsBetween(words, page, "Email:", "www.bellwether.example"),
                  "Email: loans@bellwether.example Web: www.bellwether.example");
    }
}

// The footer is found through the date, which the letterhead does not contain in this slash form.
// Its line is then all the words whose tops lie within 0.1 pt of the date's top.
TEST_F(ThreePageLetter, EveryPageHasTheFooterTitleDateAndPageCount) {
    for (int page = 1; page <= 3; ++page) {
        // The title's second appearance on the page is the footer's.
        const PdfWord* title = nullptr;
        // The loop keeps the last "Trial" it meets on the page, and with this word order that is
        // the footer's, not the letterhead's.
        for (const PdfWord& word : words)
            if (word.Page == page && word.Text == "Trial")
                title = &word;
        ASSERT_NE(title, nullptr);
        EXPECT_NEAR(title->XMin, 20 * PointsPerMillimetre, PdfTolerance);
        const PdfWord& date = Word(page, "01/03/2026");
        EXPECT_NEAR((date.XMin + date.XMax) / 2, CentreMm * PointsPerMillimetre, PdfTolerance);
        // The footer's line: the words level with the date, the rightmost ending at the margin.
        QStringList line;
        const PdfWord* last = nullptr;
        for (const PdfWord& word : words)
            if (word.Page == page && std::abs(word.YMin - date.YMin) < 0.1) {
                line << word.Text;
                // The word with the largest right edge is the page count's final "3". It must end
                // at the right margin, 209.804 − 20 = 189.804 mm.
                if (last == nullptr || word.XMax > last->XMax)
                    last = &word;
            }
        EXPECT_EQ(line.join(' '), QString("Trial Letter 01/03/2026 Page %1 of 3").arg(page));
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->Text, "3");
        EXPECT_NEAR(last->XMax, RightMarginMm * PointsPerMillimetre, PdfTolerance);
        EXPECT_NEAR(title->YMin, date.YMin, 0.1);
        // 8 point beside the body's 10.
        const PdfWord& body = Word(page, "Body");
        // 8 / 10 = 0.8: the footer's height ratio against a body word of the same line height.
        EXPECT_NEAR((date.YMax - date.YMin) / (body.YMax - body.YMin), 0.8, 0.03);
        // The date must lie in a 6 mm band that ends at the bottom margin, whose top is 276.926 mm
        // from the top edge.
        EXPECT_LE(date.YMax, (BottomMarginMm + MillimetreTolerance) * PointsPerMillimetre);
        EXPECT_GT(date.YMin, (BottomMarginMm - 6) * PointsPerMillimetre);
    }
}

// The first page's client block sits at 95 to 107 mm. The bank captions start at 110 mm, and the
// window address sits at 30 mm by 70 mm.
TEST_F(ThreePageLetter, OnlyTheFirstPageHasTheClientBlock) {
    ExpectAt(1, "Reference", 25, 95);
    ExpectAt(1, "0000042", 55, 95);
    ExpectAt(1, "BSB", 110, 95);
    ExpectAt(1, "064-000", 145, 95);
    ExpectAt(1, "Branch:", 110, 103);
    ExpectAt(1, "Postal", 25, 107);
    EXPECT_EQ(test::WordsBetween(words, 1, "064-000", "12340042"), "064-000 / 12340042");
    // The window address: both applicants and the property.
    EXPECT_EQ(test::WordsBetween(words, 1, "SMITH,", "4000"),
              "SMITH, John SMITH, Mary 12 Main St, Hilltop, QLD, 4000");
    ExpectAt(1, "SMITH,", 30, 70);
    for (int page = 2; page <= 3; ++page) {
        EXPECT_EQ(Count(page, "Reference"), 0);
        EXPECT_EQ(Count(page, "0000042"), 0);
        EXPECT_EQ(Count(page, "SMITH,"), 0);
    }
    // Page 2 has no client block, yet its body still starts at 20 mm by 115 mm, the same place as
    // on page 1.
    ExpectAt(2, "Body", 20, 115);
}

// At least two fonts must be present, and at least one must be bold. Every font must be Liberation
// Sans and embedded, even though the footer captions are set to Arial in the preview model checked
// below.
TEST_F(ThreePageLetter, UsesOnlyLiberationSansEmbedded) {
    const std::vector<test::PdfFont> fonts = test::ReadPdfFonts(pdf);
    ASSERT_GE(fonts.size(), 2u); // regular and bold
    bool bold = false;
    for (const test::PdfFont& font : fonts) {
        EXPECT_TRUE(font.Name.contains("LiberationSans")) << font.Name.toStdString();
        EXPECT_TRUE(font.Embedded) << font.Name.toStdString();
        bold = bold || font.Name.contains("Bold");
    }
    EXPECT_TRUE(bold);
}

// Reads the preview model's text objects directly rather than the PDF, so positions are in
// millimetres and sizes and styles are exact.
TEST_F(ThreePageLetter, FontsOfTheFrame) {
    struct Expected {
        const char* text;
        double x, y;
        int size;
        TFontStyles style;
    };
    // An x of -1 marks centred lines, whose left edge depends on the text width and so is not
    // compared.
    const Expected frame[] = {
        {"Bellwether Finance", -1, 5, 18, fsBold},
        {"ACN 123 456 789", -1, 15, 10, 0},
        {"Trial Letter", -1, 45, 14, fsBold},
        {"01 March 2026", 30, 60, 10, 0},
        {".", 10, 105, 10, 0},
        {"Reference No:", 25, 95, 10, fsBold},
        {"Applicant 2:", 25, 103, 10, fsBold},
        {"0000042", 55, 95, 10, 0},
        {"SMITH, Mary", 55, 103, 10, 0},
    };
    const auto texts = test::TextsOn(preview.GetPage(1));
    for (const Expected& e : frame) {
        // For "." the first match is the left fold mark at 10 mm, and the last match is the right
        // one at 200 mm.
        const test::PlacedText placed = test::Find(texts, e.text).front();
        if (e.x >= 0) {
            EXPECT_NEAR(placed.X, e.x, 0.01) << e.text;
        }
        EXPECT_NEAR(placed.Y, e.y, 0.01) << e.text;
        EXPECT_EQ(placed.Size, e.size) << e.text;
        EXPECT_EQ(placed.Style, e.style) << e.text;
    }
    // The second fold mark, 10 mm inside the right edge.
    EXPECT_NEAR(test::Find(texts, ".").back().X, 200, 0.01);
    // Later pages: the letterhead again, the client block not.
    const auto second = test::TextsOn(preview.GetPage(2));
    EXPECT_EQ(FindOne(second, "Bellwether Finance").Size, 18);
    EXPECT_TRUE(test::Find(second, "Reference No:").empty());

    // The PDF footer's "Page 1 of 3" comes from the placeholders in the right caption. The centre
    // caption holds only the date.
    const TPqFooter& footer = preview.Footer();
    EXPECT_TRUE(footer.Visible());
    EXPECT_FALSE(footer.ShowLine());
    EXPECT_EQ(footer.GetCaption(pqCaptionLeft).Caption(), "Trial Letter");
    EXPECT_EQ(footer.GetCaption(pqCaptionCenter).Caption(), "01/03/2026"); // no time
    EXPECT_EQ(footer.GetCaption(pqCaptionRight).Caption(), "Page {PAGE} of {NUMPAGES}");
    for (TPqCaptionIndex index : {pqCaptionLeft, pqCaptionCenter, pqCaptionRight}) {
        EXPECT_EQ(footer.GetCaption(index).Font().Size(), 8);
        EXPECT_EQ(footer.GetCaption(index).Font().Name(), "Arial");
    }
    // The header height is kept in inches: 45 mm is about 1.772 inches.
    EXPECT_NEAR(preview.Header().HeightInches() * 25.4, 45, 0.001);
}

// The body callback records the canvas state at the moment the body begins. The starting values
// differ from the expected ones, so the checks also prove that the callback ran.
TEST(PrintedForm, TheBodyStartsAt10PointRegularFromThePaperCorner) {
    test::ReportBook book;
    TMorvaneMortgage& loan = book.AddLoan("0000001", "Lee", "Sam", "Ipswich");
    int size = 0;
    TFontStyles style = 1;
    TPqCoordsRelative base = pqFromUserMargins;
    test::TestReport report(FormKind<TfmCustomClientReport>(), "Trial", &loan,
                            [&](TfmCustomPrintedReport& form) {
                                size = form.Canvas().Font().Size();
                                style = form.Canvas().Font().Style();
                                base = form.Canvas().CoordsRelativeTo();
                            });
    TPqPreviewModel preview;
    BuildDocument(report, preview);
    EXPECT_EQ(size, 10);
    EXPECT_EQ(style, 0);
    EXPECT_EQ(base, pqFromPage);
    // One page, because the callback never calls NewPage.
    EXPECT_EQ(preview.PageCount(), 1);
    // The preview as every printed form has it.
    EXPECT_EQ(preview.Margins().Values().Left(), 20);
    EXPECT_EQ(preview.Margins().Values().Bottom(), 20);
    EXPECT_EQ(preview.Zoom(), 100);
    EXPECT_EQ(preview.MinZoom(), 10);
    EXPECT_EQ(preview.MaxZoom(), 200);
    EXPECT_EQ(preview.Gutter(), 30);
    EXPECT_EQ(preview.Margins().Pen().Style(), psDot);
    EXPECT_EQ(preview.Printer().Title, "Trial");
}

// With all three numbers cleared, the contact line's text is only spaces. It is still drawn in the
// 25 mm row and still centred.
TEST(PrintedForm, EmptyContactNumbersLeaveACentredLineOfBlanks) {
    test::ReportBook book;
    TMorvaneContactDetails& contact = *book.Config().ContactDetails;
    contact.PhoneNo.clear();
    contact.MobileNo.clear();
    contact.FaxNo.clear();
    TMorvaneMortgage& loan = book.AddLoan("0000001", "Lee", "Sam", "Ipswich");
    // A null body callback is accepted: the form is built with its frame alone.
    test::TestReport report(FormKind<TfmCustomClientReport>(), "Trial", &loan, nullptr);
    TPqPreviewModel preview;
    BuildDocument(report, preview);
    const test::PlacedText blanks = FindOne(test::TextsOn(preview.GetPage(1)), "    ");
    EXPECT_NEAR(blanks.Y, 25, 0.01);
    // A centred text's left edge lies left of the centre by half its width. An edge more than 0.5
    // mm left of the centre shows the line was not placed from the middle.
    EXPECT_LT(blanks.X, CentreMm - 0.5); // centred: it starts left of the middle
}

// An accounting report puts a 12 point bold "For:" line with the property address at 10 mm by 68
// mm, and has no client block.
TEST(PrintedForm, AnAccountingReportNamesThePropertyUnderTheLetterhead) {
    test::ReportBook book;
    TMorvaneMortgage& loan = book.AddLoan("0000001", "Lee", "Sam", "Ipswich");
    test::TestReport report(FormKind<TfmCustomAccountingReport>(), "Initial Report", &loan,
                            nullptr);
    TPqPreviewModel preview;
    BuildDocument(report, preview);
    const auto texts = test::TextsOn(preview.GetPage(1));
    const test::PlacedText line = FindOne(texts, "For: 12 Main St, Ipswich, QLD, 4000");
    EXPECT_NEAR(line.X, 10, 0.01);
    EXPECT_NEAR(line.Y, 68, 0.01);
    EXPECT_EQ(line.Size, 12);
    EXPECT_EQ(line.Style, fsBold);
    EXPECT_TRUE(test::Find(texts, "Reference No:").empty());
}

// The longest names the client dialog takes, Latin and Chinese (every character as wide as the
// font is high), for both applicants or the second alone (in words, and in the widest letter),
// and the longest address: every text of the window address and the client block in 6 point or
// more, none over another, each inside its place (the window 20 to 110 mm from the left edge;
// the applicants left of the bank captions at 110 mm; the postal address within the right
// margin), the block ending 1 mm above the body's first line at 115 mm, every caption on its
// value's first line in its size, and every name and the address said whole.
TEST(PrintedForm, TheLongestNamesFillTheClientBlockLegiblyAndClearOfTheBody) {
    // Each name set holds surname 1, given names 1, surname 2 and given names 2, each 24
    // characters long.
    const std::string latin[] = {"MONTGOMERY WOLFESCHLEGEL", "Maximiliana Bartholomews",
                                 "WOLFESCHLEGELSTEINHAUSEN", "Hubert Blaine Wolfeschle"};
    std::string chinese[4];
    for (int i = 0; i < 4; ++i)
        chinese[i] = QString(24, QChar(0x6B27 + i)).toStdString();
    const std::string secondInWords[] = {"NGUYEN", "Anh Thi", "WOLFESCHLEGELSTEINHAUSEN",
                                         "Alexandra Catherine Jane"};
    const std::string secondInWs[] = {"NGUYEN", "Anh Thi", std::string(24, 'W'),
                                      std::string(24, 'W')};
    const std::string* const nameSets[] = {latin, chinese, secondInWords, secondInWs};
    for (const std::string* names : nameSets) {
        // Failures are labelled with the second surname so that each name set can be told apart.
        SCOPED_TRACE(names[2]);
        test::ReportBook book;
        TMorvaneMortgage& loan = book.AddLoan("0000001", names[0], names[1], "Ipswich");
        TMorvaneClient& client = *book.Book().FindClient(loan.ClientCode);
        client.Surname2 = names[2];
        client.GivenNames2 = names[3];
        TMorvaneAddress& address = *loan.FindProperty()->Address;
        // The longest address the test uses, filling street number, street, suburb, state and
        // postcode.
        address.StreetNo = "Lot 123456";
        address.StreetName = "Escarpment Mountainview Panorama Heights";
        address.Suburb = "Wolfeschlegelsteinhausenbergerdorffvoral";
        address.State = "TERRITORY1";
        address.PostCode = "2780278027";
        test::TestReport report(FormKind<TfmCustomClientReport>(), "Trial", &loan, nullptr);
        TPqPreviewModel preview;
        BuildDocument(report, preview);
        const TPqPage& page = preview.GetPage(1);
        const std::vector<test::PlacedText> texts = test::TextsOn(page);
        const double postalRow = FindOne(texts, "Postal Address:").Y;
        std::vector<InchRect> boxes;
        QString drawn;
        for (int i = 0; i < page.ObjectCount(); ++i) {
            const auto* text = dynamic_cast<const TPqTextObject*>(&page.Objects(i));
            const InchRect box = text != nullptr ? text->GetBounds() : InchRect{};
            // Only non-empty text objects whose tops are at 65 mm or lower are checked. This
            // leaves out the letterhead, the title and the date at 60 mm.
            if (text == nullptr || text->Text().empty() || box.Top * 25.4 < 65)
                continue;
            SCOPED_TRACE(text->Text());
            EXPECT_GE(text->FontRef()->Size(), 6);
            EXPECT_LE(box.Bottom * 25.4, 114 + 1e-6);
            // A text is sorted by where it sits. The window address has its top above 95 mm. The
            // left column is what lies below that and starts left of the bank captions at 110 mm.
            // The postal part of the left column runs from the postal caption's row downward.
            const bool window = box.Top * 25.4 < 95;
            const bool leftColumn = !window && box.Left * 25.4 < 110;
            const bool postal = leftColumn && box.Top * 25.4 >= postalRow - 1e-6;
            const bool foldMark = text->Text() == "."; // in the side margins
            EXPECT_LE(box.Right * 25.4,
                      foldMark ? 210 : window ? 110 : leftColumn && !postal ? 108 : 190);
            // Two boxes overlap only when their shared width and shared height are both positive,
            // so boxes that merely touch pass.
            for (const InchRect& other : boxes)
                EXPECT_FALSE(
                    std::min(box.Right, other.Right) - std::max(box.Left, other.Left) > 1e-6 &&
                    std::min(box.Bottom, other.Bottom) - std::max(box.Top, other.Top) > 1e-6);
            boxes.push_back(box);
            // Spaces are removed so that a name wrapped over several lines still matches as one
            // string.
            drawn += QString::fromStdString(text->Text()).remove(' ');
        }
        // Each applicant's name and the property address appear twice on the page, once in the
        // window address and once in the client block.
        for (const std::string& whole :
             {loan.ClientName(), loan.ClientName2(), loan.PropertyAddress()})
            EXPECT_EQ(drawn.count(QString::fromStdString(whole).remove(' ')), 2) << whole;
        // Each caption must be bold and have exactly one regular text at 55 mm on its own row, at
        // the caption's size. When a value is shrunk or wrapped, its first line stays level with
        // its caption and at the same size.
        for (const char* caption : {"Applicant 1:", "Applicant 2:", "Postal Address:"}) {
            const test::PlacedText placed = FindOne(texts, caption);
            int values = 0;
            for (const test::PlacedText& value : texts)
                values += std::abs(value.X - 55) < 1e-6 && std::abs(value.Y - placed.Y) < 1e-6 &&
                          value.Size == placed.Size && value.Style == 0;
            EXPECT_EQ(values, 1) << caption;
            EXPECT_EQ(placed.Style, fsBold) << caption;
        }
    }
}

// Building a client letter with no loan throws an Exception instead of producing a page.
TEST(PrintedForm, ALetterWithoutItsLoanIsRefused) {
    test::ReportBook book;
    test::TestReport report(FormKind<TfmCustomClientReport>(), "Trial", nullptr, nullptr);
    TPqPreviewModel preview;
    EXPECT_THROW(BuildDocument(report, preview), Exception);
}

} // namespace
} // namespace duebell
