// The client address labels window: its recipients and styles, the labels laid out for the
// chosen recipients (read back from the printed PDF with poppler), the label count that is
// never below one and a run too long to lay out, and a look at the window.
#include "app/framework/modalrunner.h"
#include "app/framework/windowregistry.h"
#include "controls/exspinedit.h"
#include "domain/clients.h"
#include "domain/configuration.h"
#include "domain/loanbook.h"
#include "domain/processobjects.h"
#include "pdforacle.h"
#include "print/labeltemplates.h"
#include "print/page.h"
#include "print/pdfoutput.h"
#include "print/previewwidget.h"
#include "print/printdialog.h"
#include "print/textobject.h"
#include "printtestsupport.h"
#include "reports/reportlabelsclient.h"
#include "reports/reportwindows.h"
#include "scriptedprompter.h"
#include "support/qtapp.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <cmath>
#include <gtest/gtest.h>

namespace duebell {
namespace {

using test::PdfWord;
using test::PointsPerMillimetre;

// Half a millimetre in PDF points. A word counts as on a line when its top is this close to the
// expected top, and its left edge may start this far left of the expected left edge.
constexpr double Tolerance = 0.5 * PointsPerMillimetre;

// Where the first line of label n of an L7159 sheet stands, millimetres: the sheet's first
// label at 6.35 mm by 13.72 mm, pitches of 66.80 mm across and 33.78 mm down, 5 mm in.
std::pair<double, double> L7159FirstLine(int n) {
    // Labels run across three columns and then down. Rows wrap every eight, so 24 labels fill a
    // sheet and label 25 lands in label 1's place on the next page. For example, n = 5 gives
    // column 1 and row 1, so (6.35 + 66.80 + 5, 13.72 + 33.78 + 5) = (78.15, 52.50).
    const int column = (n - 1) % 3;
    const int row = (n - 1) / 3 % 8;
    return {6.35 + column * 66.80 + 5, 13.72 + row * 33.78 + 5};
}

// The words of a page whose top-left corner is at (x, y) millimetres, in order across.
std::vector<QString> WordsAt(const std::vector<PdfWord>& words, int page, double yMm, double xMm,
                             double widthMm = 60) {
    // A word is kept when it is on the given page, its top is within Tolerance of yMm, and its
    // left edge falls between just left of xMm and widthMm to the right. Words keep the order in
    // which the PDF reader returned them.
    std::vector<QString> found;
    for (const PdfWord& word : words)
        if (word.Page == page && std::abs(word.YMin - yMm * PointsPerMillimetre) < Tolerance &&
            word.XMin > xMm * PointsPerMillimetre - Tolerance &&
            word.XMin < (xMm + widthMm) * PointsPerMillimetre)
            found.push_back(word.Text);
    return found;
}

// The fixture sets up the lender's configuration and a book of 25 clients, then builds the window
// last so that its recipient list reads both.
class LabelsWindow : public ::testing::Test {
protected:
    LabelsWindow() {
        std::unique_ptr<TMorvaneConfiguration> configuration =
            MakeItem<TMorvaneConfiguration>(nullptr);
        configuration->Company = "Acme Lending";
        TMorvaneAddress& address = *configuration->Address;
        address.UnstructuredAddress = "Lodge";
        address.StreetNo = "1";
        address.StreetName = "Main St";
        address.Suburb = "Hilltop";
        address.State = "QLD";
        address.PostCode = "4000";
        SetConfiguration(std::move(configuration));
        std::unique_ptr<TMorvaneData> book = MakeItem<TMorvaneData>(nullptr);
        // Client codes are padded to seven digits, so 7 becomes "0000007". Select and WordsAt rely
        // on row n showing the client of code n, even though the clients are added from 25 down to
        // 1.
        for (int i = 25; i >= 1; --i) {
            auto client = MakeItem<TMorvaneClient>(book.get());
            client->ClientCode = QString("%1").arg(i, 7, 10, QChar('0')).toStdString();
            client->Surname = QString("Client%1").arg(i).toStdString();
            client->GivenNames = "Pat";
            client->PostalAddress->StreetNo = QString::number(i).toStdString();
            client->PostalAddress->StreetName = "Gum Rd";
            client->PostalAddress->Suburb = "Woodridge";
            book->Clients->Add(std::move(client));
        }
        // Filling Surname2 and GivenNames2 gives this client a second applicant. The first test
        // expects that second applicant in the middle column of row 1 (Client1).
        auto& second = *static_cast<TMorvaneClient*>(book->Clients->PeekFirst());
        second.Surname2 = "Partner";
        second.GivenNames2 = "Sam";
        SetData(std::move(book));
        // The window is built only after SetData and SetConfiguration, so it sees the book and the
        // lender's details.
        window = std::make_unique<TfmReportLabelsClient>();
    }
    // The window is dropped before the book and configuration are cleared, so it never outlives
    // the data it shows.
    ~LabelsWindow() override {
        window.reset();
        SetData(nullptr);
        SetConfiguration(nullptr);
    }

    // Selects the rows (0 is "Self Addressed", n the client of code n).
    void Select(std::initializer_list<int> rows) {
        // setSelected adds to the selection without clearing it, so calls accumulate. Labels are
        // laid out in list order, not in the order rows are chosen: Select({3, 0}) still puts the
        // lender first.
        for (int row : rows)
            window->lvwRecipientList->topLevelItem(row)->setSelected(true);
    }
    // The window's own preview model, where laid-out pages can be counted and inspected without
    // printing.
    TPqPreviewModel& Preview() { return window->PqPreview1->Model(); }
    // Prints through the window's button into a PDF; its words.
    std::vector<PdfWord> Print(const QString& name) {
        // The PDF goes to a named test output file. The name is kept in pdf so later checks can
        // read the page count or render the file.
        pdf = test::OutputFile(name);
        // The print dialog is replaced by one that sends the printer to the PDF file and accepts
        // at once. The previous runner is restored after the click so no other test prints to this
        // file.
        const PrintDialogRunner previous = SetPrintDialogRunner([this](QPrinter& printer) {
            printer.setOutputFileName(pdf);
            return true;
        });
        window->btnPrint->click();
        SetPrintDialogRunner(previous);
        return test::ReadPdfWords(pdf);
    }

    // RecordingHooks collects reported errors, which the label-count test expects to stay empty.
    // ScriptedPrompter answers only the prompts a test declares with Expect.
    test::RecordingHooks hooks;
    testing::ScriptedPrompter prompter;
    std::unique_ptr<TfmReportLabelsClient> window;
    QString pdf;
};

TEST_F(LabelsWindow, ListsTheLenderFirstThenEveryClientAndOffersTheNineteenStyles) {
    QTreeWidget& list = *window->lvwRecipientList;
    // There are 26 rows: the "Self Addressed" lender row plus one row for each of the 25 clients.
    ASSERT_EQ(list.topLevelItemCount(), 26);
    EXPECT_EQ(list.headerItem()->text(0), "Applicant 1");
    EXPECT_EQ(list.headerItem()->text(2), "Postal Address");
    const QStringList self{list.topLevelItem(0)->text(0), list.topLevelItem(0)->text(1),
                           list.topLevelItem(0)->text(2)};
    // The lender's row leaves out the unstructured "Lodge" part of the address, although the
    // printed label shows it after the street number.
    EXPECT_EQ(self, (QStringList{"Self Addressed", "", "1 Main St, Hilltop, QLD, 4000"}));
    const QStringList first{list.topLevelItem(1)->text(0), list.topLevelItem(1)->text(1),
                            list.topLevelItem(1)->text(2)};
    EXPECT_EQ(first, (QStringList{"Client1, Pat", "Partner, Sam", "1 Gum Rd, Woodridge"}));

    QComboBox& styles = *window->cmbLabelStyle;
    ASSERT_EQ(styles.count(), 19);
    EXPECT_EQ(styles.itemText(0), "L7159 Address");
    EXPECT_EQ(styles.itemText(16), "J8660 Diskette");
    EXPECT_EQ(styles.itemText(18), "Avery 8160 Address");
    EXPECT_EQ(styles.currentIndex(), 0);
    EXPECT_EQ(window->edtNoLabels->text(), "1");
    // Nothing is laid out until something is chosen, nor by a change of style alone.
    styles.setCurrentIndex(17);
    EXPECT_EQ(Preview().GetPage(1).ObjectCount(), 0);
    EXPECT_EQ(window->PqLabelPrinter1().Template(), TPqLabelTemplate::Avery_5160_Address);
    Select({1});
    // Only once a recipient is chosen does the layout take the Letter paper of that style.
    EXPECT_EQ(Preview().PaperSize(), TPqPaperSize::Letter);
}

TEST_F(LabelsWindow, TwoRecipientsTimesThreeCopiesFillOnePageTheLenderFirst) {
    // Three copies for each of two recipients make six labels on one L7159 sheet: labels 1–3 for
    // the lender and 4–6 for client 3.
    window->edtNoLabels->SetValue(3);
    Select({3, 0});
    const std::vector<PdfWord> words = Print("labels_window_2x3.pdf");
    EXPECT_EQ(test::ReadPdfInfo(pdf).Pages, 1);
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        const auto [x, y] = L7159FirstLine(n);
        const std::vector<QString> expected = n <= 3 ? std::vector<QString>{"Acme", "Lending"}
                                                     : std::vector<QString>{"Client3,", "Pat"};
        EXPECT_EQ(WordsAt(words, 1, y, x), expected);
    }
    // The lender's label: no second applicant; the unstructured address after the number.
    const auto [x, y] = L7159FirstLine(1);
    // Lines are 8 mm apart. The second-applicant line of the lender's label is left blank, and the
    // lines below keep their places.
    EXPECT_TRUE(WordsAt(words, 1, y + 8, x).empty());
    EXPECT_EQ(WordsAt(words, 1, y + 16, x), (std::vector<QString>{"1", "Lodge"}));
    EXPECT_EQ(WordsAt(words, 1, y + 24, x), (std::vector<QString>{"Hilltop,", "QLD,", "4000"}));
    // Label 7, the first label of the third row, stays empty.
    EXPECT_TRUE(WordsAt(words, 1, L7159FirstLine(7).second, L7159FirstLine(7).first).empty());
    // Six labels and nothing else: no outline reaches the paper.
    int printedWords = 0;
    for (const PdfWord& word : words)
        printedWords += word.Page == 1 ? 1 : 0;
    // A lender label prints 2 + 2 + 3 words ("Acme Lending", "1 Lodge", "Hilltop, QLD, 4000"). A
    // client label prints 2 + 3 + 1 words ("Client3, Pat", "3 Gum Rd", "Woodridge"). Three of each
    // give 39 words, so any drawn outline or extra text would change the count.
    EXPECT_EQ(printedWords, 3 * (2 + 2 + 3) + 3 * (2 + 3 + 1));
}

TEST_F(LabelsWindow, TwentyFiveRecipientsOfOneLabelFillTwoPages) {
    for (int row = 1; row <= 25; ++row)
        Select({row});
    // 25 labels at 24 a sheet need two pages, and client 25 is the only label on the second.
    EXPECT_EQ(Preview().PageCount(), 2);
    const std::vector<PdfWord> words = Print("labels_window_25.pdf");
    EXPECT_EQ(test::ReadPdfInfo(pdf).Pages, 2);
    EXPECT_EQ(WordsAt(words, 2, L7159FirstLine(1).second, L7159FirstLine(1).first),
              (std::vector<QString>{"Client25,", "Pat"}));
    // Unchosen again: an empty preview.
    window->lvwRecipientList->clearSelection();
    // With no recipients the preview keeps one page, and that page has no objects.
    EXPECT_EQ(Preview().PageCount(), 1);
    EXPECT_EQ(Preview().GetPage(1).ObjectCount(), 0);
}

TEST_F(LabelsWindow, TheLabelCountIsAtLeastOneAndARunTooLongIsRefused) {
    Select({1, 2});
    const struct {
        QString text;
        int labels;
    } counts[] = {{"0", 2}, {"-5", 2}, {"", 2}, {"4", 8}};
    for (const auto& [text, labels] : counts) {
        window->edtNoLabels->SetText(text);
        EXPECT_EQ(window->PqLabelPrinter1().LabelCount(), labels) << text.toStdString();
    }
    // 2147483647 labels each for two: counted in 64 bits, 4294967294 labels of 24 a page.
    prompter.Expect(PromptType::Error, PromptButtons::Ok,
                    "4294967294 labels would fill 178956971 pages.  No more than 1000 pages of "
                    "labels can be laid out at once: choose fewer labels or fewer recipients.",
                    PromptAnswer::Ok);
    // 4294967294 / 24 is 178956970.58, which rounds up to 178956971 pages. Once the prompt is
    // answered, nothing is laid out.
    window->edtNoLabels->SetText("2147483647");
    EXPECT_EQ(Preview().GetPage(1).ObjectCount(), 0);
    // 1001 pages is one too many; 1000 are laid out.
    prompter.Expect(PromptType::Error, PromptButtons::Ok,
                    "24024 labels would fill 1001 pages.  No more than 1000 pages of labels can "
                    "be laid out at once: choose fewer labels or fewer recipients.",
                    PromptAnswer::Ok);
    // 12012 labels for each of two recipients make 24024, which is 1001 pages of 24. That is
    // refused, leaving the single empty page.
    window->edtNoLabels->SetText("12012");
    EXPECT_EQ(Preview().PageCount(), 1);
    // 24000 labels is exactly 1000 pages, the largest run that is laid out.
    window->edtNoLabels->SetText("12000");
    EXPECT_EQ(Preview().PageCount(), 1000);
    // A refused run leaves the parameters panel usable and reports no error through the hooks.
    EXPECT_TRUE(window->pnlReportParameters->isEnabled());
    EXPECT_TRUE(hooks.errors.empty());
}

// Each key lays the labels out again and must leave the keys with the list.
TEST_F(LabelsWindow, AClickInTheRecipientListLeavesTheListTakingKeys) {
    QTreeWidget& list = *window->lvwRecipientList;
    window->show();
    window->activateWindow();
    // Keyboard focus needs a shown, active window; the test stops if the platform never activates
    // it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // Clicking client 1's row gives focus to the list and selects that row.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                      list.visualItemRect(list.topLevelItem(1)).center());
    ASSERT_EQ(QApplication::focusWidget(), &list);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(list.selectedItems(), QList<QTreeWidgetItem*>{list.topLevelItem(2)});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(list.selectedItems().size(), 24); // clients 2 to 25
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    // Ctrl+A also takes the "Self Addressed" row. At one label each, that makes 26 labels.
    EXPECT_EQ(list.selectedItems().size(), 26);
    EXPECT_EQ(window->PqLabelPrinter1().LabelCount(), 26);
    // Focus stays on the list after each new layout, so further keys still move the selection.
    EXPECT_EQ(QApplication::focusWidget(), &list);
}

TEST_F(LabelsWindow, TheMenuEntryOpensTheWindowByName) {
    // The scoped registry holds only the report windows registered here. The modal runner stands
    // in for the dialog's event loop, records the caption and row count, and rejects.
    ScopedWindowRegistry registry;
    RegisterReportWindows();
    QString caption;
    int rows = 0;
    ScopedModalRunner runner([&](QDialog& dialog) {
        caption = dialog.windowTitle();
        rows = dynamic_cast<TfmReportLabelsClient&>(dialog).lvwRecipientList->topLevelItemCount();
        return int(QDialog::Rejected);
    });
    // The window is opened through the registry by its class name, as a menu entry would open it.
    EXPECT_EQ(OpenWindow("TfmReportLabelsClient").modalResult, QDialog::Rejected);
    EXPECT_EQ(caption, "Print Address Labels");
    EXPECT_EQ(rows, 26);
}

// The longest names and addresses the client dialog takes, drawn on every style: each text the
// page draws lies inside a label, in 6 point or more, and together they say every line whole.
TEST_F(LabelsWindow, EveryLineOfTheLongestNamesLiesInsideItsLabelAtSixPointOrMoreOnEveryStyle) {
    TMorvaneClient& latin = *Data()->FindClient("0000001");
    latin.Surname = "MONTGOMERY WOLFESCHLEGEL"; // 24 characters each, the most the dialog takes
    latin.GivenNames = "Maximiliana Bartholomews";
    latin.Surname2 = "WOLFESCHLEGELSTEINHAUSEN"; // one word
    latin.GivenNames2 = "Hubert Blaine Wolfeschle";
    TMorvaneAddress& address = *latin.PostalAddress;
    address.StreetNo = "Lot 123456";
    address.StreetName = "Escarpment Mountainview Panorama Heights";
    address.Suburb = "Wolfeschlegelsteinhausenbergerdorffvoral";
    address.State = "TERRITORY1";
    address.PostCode = "2780278027";
    // Chinese names: every character as wide as the font is high, and no blank to break at.
    TMorvaneClient& chinese = *Data()->FindClient("0000002");
    // The same character is repeated 24 times with no blank, so a name can only be broken between
    // characters.
    chinese.Surname = QString(24, QChar(0x6B27)).toStdString();
    chinese.GivenNames = QString(24, QChar(0x9633)).toStdString();
    chinese.Surname2 = QString(24, QChar(0x53F8)).toStdString();
    chinese.GivenNames2 = QString(24, QChar(0x9A6C)).toStdString();
    // The second client gets the same long postal address as the first.
    chinese.PostalAddress->AssignProperties(address);
    std::vector<QString> lines;
    for (const TMorvaneClient* client : {&latin, &chinese})
        for (const std::string& line :
             {client->FullNameStr(), client->FullName2Str(), client->PostalAddress->FullStreetStr(),
              client->PostalAddress->FullSuburbStr()})
            lines.push_back(QString::fromStdString(line).remove(' '));
    Select({1, 2});

    const TPqLabelTemplateList sheets = TPqLabelTemplateList::BuiltIn();
    for (int style = 1; style <= 19; ++style) {
        const TPqLabelTemplateInfo& sheet = *sheets.FindTemplate(TPqLabelTemplate(style));
        SCOPED_TRACE(LabelStyleNames[style]);
        // Combo index style - 1 selects style number style; each change lays out the two chosen
        // labels again.
        window->cmbLabelStyle->setCurrentIndex(style - 1);
        QString drawn;
        for (int page = 1; page <= Preview().PageCount(); ++page) {
            const TPqPage& objects = Preview().GetPage(page);
            for (int i = 0; i < objects.ObjectCount(); ++i) {
                const auto* text = dynamic_cast<const TPqTextObject*>(&objects.Objects(i));
                if (text == nullptr || text->Text().empty())
                    continue;
                drawn += QString::fromStdString(text->Text()).remove(' ');
                EXPECT_GE(text->FontRef()->Size(), 6) << text->Text();
                // Inside one of the sheet's labels, millimetres from the paper's corner.
                const InchRect box = text->GetBounds();
                // Which column a box falls in comes from its left edge in millimetres: 25.4
                // converts inches, then the margin is subtracted and the result is divided by the
                // pitch. With a 6.35 mm margin and a 66.80 mm pitch, a box at 80 mm gives
                // floor(73.65 / 66.80) = 1.
                const double column =
                    std::floor((box.Left * 25.4 - sheet.LeftMargin.GetAsMillimeters()) /
                               sheet.ColumnPitch.GetAsMillimeters());
                const double row =
                    std::floor((box.Top * 25.4 - sheet.TopMargin.GetAsMillimeters()) /
                               sheet.RowPitch.GetAsMillimeters());
                const double left = sheet.LeftMargin.GetAsMillimeters() +
                                    column * sheet.ColumnPitch.GetAsMillimeters();
                const double top =
                    sheet.TopMargin.GetAsMillimeters() + row * sheet.RowPitch.GetAsMillimeters();
                // The cell must lie within the sheet's grid, and the whole box must fit inside
                // that cell's label width and height.
                EXPECT_TRUE(column >= 0 && column < sheet.Columns && row >= 0 && row < sheet.Rows &&
                            box.Left * 25.4 >= left &&
                            box.Right * 25.4 <= left + sheet.LabelWidth.GetAsMillimeters() &&
                            box.Top * 25.4 >= top &&
                            box.Bottom * 25.4 <= top + sheet.LabelHeight.GetAsMillimeters())
                    << text->Text() << " at " << box.Left * 25.4 << ", " << box.Top * 25.4 << " to "
                    << box.Right * 25.4 << ", " << box.Bottom * 25.4;
            }
        }
        // The texts from every page are joined, so each expected line only has to appear somewhere
        // in that joined text.
        for (const QString& line : lines)
            EXPECT_TRUE(drawn.contains(line)) << line.toStdString();
    }
}

TEST_F(LabelsWindow, NineLabelsPreviewedInTheWindow) {
    window->edtNoLabels->SetValue(3);
    Select({0, 1, 2});
    window->show();
    // The window is resized and events are processed before the grab, so the saved image shows the
    // laid-out preview.
    window->resize(1100, 700);
    QApplication::processEvents();
    EXPECT_TRUE(window->grab().toImage().save(test::OutputFile("labels_window_nine.png")));
    Print("labels_window_nine.pdf");
    // Rendering the printed file's first page must give a non-empty image.
    EXPECT_FALSE(test::RenderPdfPage(pdf, 1, 60).isNull());
}

} // namespace
} // namespace duebell
