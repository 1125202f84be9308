// Printing through QPrinter into PDF files read back with poppler: pages per sheet, per-page
// orientation, order, non-printable objects, aborted jobs, a job with nowhere to print, files
// that cannot be written, and the program's own files, which are never a target.
#include "objectlist/exceptions.h"
#include "objectlist/protectedtargets.h"
#include "pdforacle.h"
#include "print/messages.h"
#include "print/previewmodel.h"
#include "print/printdialog.h"
#include "print/printprogress.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <map>
#include <unistd.h>

namespace duebell {
namespace {

using test::FindWord;
using test::PageText;
using test::PdfWord;
using test::PointsPerMillimetre;

// Positions are written in millimetres but read back in points, so each position check allows half
// a millimetre of slack.
constexpr double Tolerance = 0.5 * PointsPerMillimetre;
// Qt's A4 sheet in points.
constexpr double SheetWidth = 595;
// Half of each gives the quadrant offsets at four pages a sheet (297.5 and 421 points). Swapped,
// they are the size of a sheet turned to landscape. Sizes read back are compared within 1 point.
constexpr double SheetHeight = 842;

// Any file left from an earlier run is removed first, so a check that reads the file back cannot
// pass on stale output.
QString OutputFile(const QString& name) {
    QString file = QDir(DUEBELL_TEST_OUTPUT_DIR).filePath(name);
    QFile::remove(file);
    return file;
}

// A document of 'pages' pages, page n saying "Pn" at 20 mm, 30 mm from the paper's corner.
void Fill(TPqPreviewModel& model, int pages) {
    // Set once before any text is drawn; the half-scale height check on P1 depends on this
    // 24-point size.
    model.Canvas().Font().SetSize(24);
    for (int n = 1; n <= pages; ++n) {
        // The model already holds a first page, so only the second and later pages are added.
        if (n > 1)
            model.NewPage();
        // Every label goes to the same spot, 20 mm across and 30 mm down, so each test knows where
        // to expect it at true size.
        model.Canvas().TextOut(20, 30, "P" + std::to_string(n));
    }
}

// Keeps each message passed to Information, in order, so tests can count them and match their
// text. Tests install it with SetPqMessageSink and put the previous sink back before their size
// assertion, so a failing assertion never leaves a destroyed local sink installed.
class RecordingSink : public TPqMessageSink {
public:
    void Information(const std::string& text) override { shown.push_back(text); }
    std::vector<std::string> shown;
};

class Printing : public ::testing::Test {
protected:
    // Clears the target, points the printer at it and prints, then reads back words and page info.
    // The result of Print is ignored here, so tests that check the result call Print themselves.
    void PrintTo(const QString& name) {
        file = OutputFile(name);
        model.Printer().OutputFileName = file;
        model.Print();
        words = test::ReadPdfWords(file);
        info = test::ReadPdfInfo(file);
    }
    // Returns the word on the given sheet. When it is absent, a failure is recorded and a static
    // default word is returned, so chained reads like Word(1, "P1").XMin never dereference null.
    const PdfWord& Word(int sheet, const QString& text) {
        const PdfWord* word = FindWord(words, sheet, text);
        static const PdfWord missing;
        EXPECT_NE(word, nullptr) << text.toStdString() << " on sheet " << sheet;
        return word ? *word : missing;
    }

    // gtest builds a new fixture for each test, so every test starts from a fresh model.
    TPqPreviewModel model;
    QString file;
    std::vector<PdfWord> words;
    test::PdfInfo info;
};

// One plain job: pages at true size, page tokens, a hidden object and the events in order.
TEST_F(Printing, OnePagePerSheetAtTrueSizeWithTokensEventsAndNoHiddenObjects) {
    // The hidden word is drawn after Fill, so it lands on page 2, the page the canvas is on, which
    // is where its absence is checked.
    Fill(model, 2);
    model.Canvas().TextOut(20, 60, "Hidden");
    model.Canvas().LastObject()->SetPrintable(false);
    model.Footer().SetVisible(true);
    model.Footer().CaptionCenter().SetCaption("Page {PAGE} of {NUMPAGES}");
    std::vector<std::string> events;
    // Each handler appends a tag, so the expected sequence is before once, then a page and printed
    // pair for each page in order, then after once.
    model.BeforePrint = [&] { events.push_back("before"); };
    model.BeforePrintPage = [&](TPqPage& p, QPrinter&) {
        events.push_back("page " + std::to_string(p.PageNumber()));
    };
    model.AfterPrintPage = [&](TPqPage& p, QPrinter&) {
        events.push_back("printed " + std::to_string(p.PageNumber()));
    };
    model.AfterPrint = [&] { events.push_back("after"); };
    PrintTo("print_one.pdf");
    EXPECT_EQ(info.Pages, 2);
    EXPECT_NEAR(Word(1, "P1").XMin, 20 * PointsPerMillimetre, Tolerance);
    EXPECT_NEAR(Word(1, "P1").YMin, 30 * PointsPerMillimetre, Tolerance);
    EXPECT_NEAR(Word(2, "P2").XMin, 20 * PointsPerMillimetre, Tolerance);
    EXPECT_EQ(FindWord(words, 2, "Hidden"), nullptr);
    EXPECT_TRUE(PageText(words, 2).contains("Page 2 of 2"));
    EXPECT_EQ(events, (std::vector<std::string>{"before", "page 1", "printed 1", "page 2",
                                                "printed 2", "after"}));
}

TEST_F(Printing, FourPagesPerSheetLandInTheQuadrantsAtHalfScale) {
    // Five pages at four a sheet need two sheets. P1 to P4 fill the quadrants left to right, then
    // top to bottom, and P5 sits alone in the first quadrant of sheet 2.
    Fill(model, 5);
    model.SetPagesPerSheet(pqFourPage);
    PrintTo("print_four.pdf");
    ASSERT_EQ(info.Pages, 2);
    // Worked: P1 drawn at 20 mm, 30 mm lands at 10 mm, 15 mm. P2 adds half the sheet width, 297.5
    // points, and P3 adds half its height, 421 points.
    const double x = 10 * PointsPerMillimetre; // 20 mm at half scale
    const double y = 15 * PointsPerMillimetre;
    const double halfWidth = SheetWidth / 2;
    const double halfHeight = SheetHeight / 2;
    EXPECT_NEAR(Word(1, "P1").XMin, x, Tolerance);
    EXPECT_NEAR(Word(1, "P1").YMin, y, Tolerance);
    EXPECT_NEAR(Word(1, "P2").XMin, halfWidth + x, Tolerance);
    EXPECT_NEAR(Word(1, "P2").YMin, y, Tolerance);
    EXPECT_NEAR(Word(1, "P3").XMin, x, Tolerance);
    EXPECT_NEAR(Word(1, "P3").YMin, halfHeight + y, Tolerance);
    EXPECT_NEAR(Word(1, "P4").XMin, halfWidth + x, Tolerance);
    EXPECT_NEAR(Word(1, "P4").YMin, halfHeight + y, Tolerance);
    EXPECT_NEAR(Word(2, "P5").XMin, x, Tolerance);
    // Only P5 appears on sheet 2: the empty quadrants draw nothing and no footer is shown.
    EXPECT_EQ(PageText(words, 2), "P5");
    // A 24-point line at half scale is 12 points of type.
    const PdfWord& p1 = Word(1, "P1");
    // Worked: 24 x 2288 / 2048 = 26.8 points for a full line, halved to 13.4, allowed within 1.5
    // points.
    EXPECT_NEAR(p1.YMax - p1.YMin, 0.5 * (24 * (1854 + 434) / 2048.0), 1.5);
    // Four pages a sheet keeps every sheet portrait A4.
    for (const auto& size : info.Sizes) {
        EXPECT_NEAR(size.Width, SheetWidth, 1);
        EXPECT_NEAR(size.Height, SheetHeight, 1);
    }
}

TEST_F(Printing, TwoPagesPerSheetSitSideBySideOnATurnedSheet) {
    Fill(model, 2);
    model.SetPagesPerSheet(pqTwoPage);
    PrintTo("print_two.pdf");
    ASSERT_EQ(info.Pages, 1);
    // The single sheet is turned: its width is A4's height and its height is A4's width.
    EXPECT_NEAR(info.Sizes[0].Width, SheetHeight, 1);
    EXPECT_NEAR(info.Sizes[0].Height, SheetWidth, 1);
    // A portrait page 842 points tall must fit the turned sheet's 595-point height, so pages
    // shrink by 595 / 842, about 0.707. P1's 20 mm (56.7 points) becomes about 40.1 points, and P2
    // starts half the turned width, 421 points, further right.
    const double scale = SheetWidth / SheetHeight;
    EXPECT_NEAR(Word(1, "P1").XMin, 20 * PointsPerMillimetre * scale, Tolerance);
    EXPECT_NEAR(Word(1, "P2").XMin, SheetHeight / 2 + 20 * PointsPerMillimetre * scale, Tolerance);
    EXPECT_NEAR(Word(1, "P2").YMin, 30 * PointsPerMillimetre * scale, Tolerance);
    // The printer is turned back afterwards.
    EXPECT_EQ(model.Printer().Device().pageLayout().orientation(), QPageLayout::Portrait);
}

TEST_F(Printing, MixedOrientationsPrintOnePagePerSheetEachTurnedItsWay) {
    Fill(model, 3);
    model.GetPage(2).SetOrientation(pqLandscape);
    // Four a sheet is asked for, but with a landscape page among them each page gets its own
    // sheet. That gives three sheets, the second turned, with P2 at true size rather than halved.
    model.SetPagesPerSheet(pqFourPage);
    PrintTo("print_mixed.pdf");
    ASSERT_EQ(info.Pages, 3);
    EXPECT_NEAR(info.Sizes[0].Width, SheetWidth, 1);
    EXPECT_NEAR(info.Sizes[1].Width, SheetHeight, 1);
    EXPECT_NEAR(info.Sizes[1].Height, SheetWidth, 1);
    EXPECT_NEAR(info.Sizes[2].Width, SheetWidth, 1);
    EXPECT_NEAR(Word(2, "P2").XMin, 20 * PointsPerMillimetre, Tolerance); // true size
}

TEST_F(Printing, ReverseOrderPrintsFromTheLastPage) {
    Fill(model, 3);
    // Pages come out from P3 to P1, and the progress handler is given 3, 2, 1 in that order, each
    // time with a total of 3.
    model.SetReversePrintOrder(true);
    std::vector<int> progress;
    model.OnPrintProgress = [&](int printed, int total) {
        progress.push_back(printed);
        EXPECT_EQ(total, 3);
    };
    PrintTo("print_reverse.pdf");
    EXPECT_EQ(PageText(words, 1), "P3");
    EXPECT_EQ(PageText(words, 2), "P2");
    EXPECT_EQ(PageText(words, 3), "P1");
    EXPECT_EQ(progress, (std::vector<int>{3, 2, 1}));
}

TEST_F(Printing, PrintRangePrintsThePagesAsked) {
    Fill(model, 4);
    // PrintTo is not used because it calls Print, so the file is set up by hand for PrintRange.
    file = OutputFile("print_range.pdf");
    model.Printer().OutputFileName = file;
    // Asks for pages 2 to 3 of four, both ends included: two sheets, P2 then P3.
    model.PrintRange(2, 3);
    words = test::ReadPdfWords(file);
    EXPECT_EQ(PageText(words, 1), "P2");
    EXPECT_EQ(PageText(words, 2), "P3");
    EXPECT_EQ(test::ReadPdfInfo(file).Pages, 2);
}

TEST_F(Printing, AnAbortedJobEndsAndTheNextOnePrints) {
    Fill(model, 3);
    // Aborting from page 2's handler stops the job. Print reports Aborted, OnAbortPrint runs once
    // and AfterPrint never runs.
    model.BeforePrintPage = [&](TPqPage& page, QPrinter&) {
        if (page.PageNumber() == 2)
            model.Printer().Abort();
    };
    int aborts = 0;
    int afterPrints = 0;
    model.OnAbortPrint = [&] { ++aborts; };
    model.AfterPrint = [&] { ++afterPrints; };
    file = OutputFile("print_aborted.pdf");
    // A good file of the same name is left as it was, not cut short by the job.
    QFile good(file);
    ASSERT_TRUE(good.open(QIODevice::WriteOnly));
    good.write("%PDF-1.4 a good letter");
    good.close();
    model.Printer().OutputFileName = file;
    EXPECT_EQ(model.Print(), TPqPrintResult::Aborted);
    EXPECT_EQ(aborts, 1);
    EXPECT_EQ(afterPrints, 0);
    // The printer has left its printing state, which the second job below needs.
    EXPECT_FALSE(model.Printer().Printing());
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    EXPECT_EQ(good.readAll(), "%PDF-1.4 a good letter");
    good.close();

    // Without the aborting handler, the same model then prints all three pages, so an abort leaves
    // both model and printer reusable.
    model.BeforePrintPage = nullptr;
    PrintTo("print_after_abort.pdf");
    EXPECT_EQ(afterPrints, 1);
    EXPECT_EQ(info.Pages, 3);
}

TEST_F(Printing, WithNoPrinterAndNoFileTheJobFailsWithAMessage) {
    // The no-printer path can only be reached where the system lists no printers.
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "a printer is installed here; this case needs a machine without one";
    RecordingSink sink;
    // The previous sink is saved and put back before the size assertion, so the local sink is
    // never left installed after this test.
    TPqMessageSink* previous = SetPqMessageSink(&sink);
    int afterPrints = 0;
    model.AfterPrint = [&] { ++afterPrints; };
    // The print dialog is on by default here, and switched off for the second call. Either way, a
    // job with no file and no printer ends NoPrinter, gives one message and never reaches
    // AfterPrint.
    EXPECT_EQ(model.Print(), TPqPrintResult::NoPrinter);
    model.Printer().ShowPrintDialog = false;
    EXPECT_EQ(model.Print(), TPqPrintResult::NoPrinter);
    SetPqMessageSink(previous);
    EXPECT_FALSE(model.Printer().Printing());
    EXPECT_EQ(afterPrints, 0);
    ASSERT_EQ(sink.shown.size(), 2u);
    // rfind with a start of 0 can only match at position 0, so this checks that the message begins
    // with the printer error heading.
    EXPECT_EQ(sink.shown[0].rfind("TPqPrinter Error...\n\n", 0), 0u);
}

TEST_F(Printing, AFileThatCannotBeWrittenFailsTheJobNamingIt) {
    Fill(model, 2);
    int afterPrints = 0;
    model.AfterPrint = [&] { ++afterPrints; };
    // An empty plain file: a path below it fails, because a file cannot contain another file.
    const QString notAFolder = OutputFile("print_plain_file");
    QFile plain(notAFolder);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    // A full disk, a folder that is not there, a "folder" that is a file: each says why.
    const std::pair<QString, std::string> targets[] = {
        {"/dev/full", "No space left on device"},
        {OutputFile("print_missing/letter.pdf"), "No such file or directory"},
        {notAFolder + "/letter.pdf", "Not a directory"}};
    // Each target fails the same way. The result is Failed, and exactly one message starts with
    // the file error heading and the target as given, then ends with the system's reason for that
    // target.
    for (const auto& [target, cause] : targets) {
        SCOPED_TRACE(target.toStdString());
        RecordingSink sink;
        TPqMessageSink* previous = SetPqMessageSink(&sink);
        model.Printer().OutputFileName = target;
        // The dialog is switched off so the job goes straight to the named file.
        model.Printer().ShowPrintDialog = false;
        EXPECT_EQ(model.Print(), TPqPrintResult::Failed);
        SetPqMessageSink(previous);
        ASSERT_EQ(sink.shown.size(), 1u);
        EXPECT_EQ(sink.shown[0].rfind("TPqPdfFile Error...\n\nThe file \"" + target.toStdString() +
                                          "\" could not be written: ",
                                      0),
                  0u)
            << sink.shown[0];
        EXPECT_TRUE(sink.shown[0].ends_with(": " + cause + ".")) << sink.shown[0];
        EXPECT_FALSE(model.Printer().Printing());
    }
    EXPECT_EQ(afterPrints, 0);
    // /dev/full stays a device: the failing jobs never replace it with a regular file.
    EXPECT_FALSE(QFileInfo("/dev/full").isFile());
}

TEST_F(Printing, TheProgramsOwnFilesAreNeverATargetHoweverTheyAreSpelled) {
    Fill(model, 1);
    // Everything lives in a temporary folder that is removed when the test ends.
    QTemporaryDir root;
    const QDir place(root.path());
    ASSERT_TRUE(place.mkdir("data"));
    const QString data = place.filePath("data");
    // Four own files with known contents. After all the refusals they are read back unchanged, and
    // the folder still holds exactly these four.
    const std::map<QString, QByteArray> own = {
        {"MV_DATA.XML", "<MorvaneData/>"},
        {"MV_CONFIG.XML", "<MorvaneConfiguration/>"},
        {".duebell.lock", "4242"},
        {"MV_DATA.XML.before-import-20240131-154500", "old"}};
    for (const auto& [name, content] : own) {
        QFile file(QDir(data).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // These are a symbolic link to the folder, a symbolic link named letter.pdf pointing at the
    // configuration file, and, through POSIX link, a hard link copy.xml that is a second name for
    // the data file. QFile::link makes only symbolic links on Unix.
    ASSERT_TRUE(QFile::link(data, place.filePath("link")));
    ASSERT_TRUE(QFile::link(QDir(data).filePath("MV_CONFIG.XML"), place.filePath("letter.pdf")));
    ASSERT_EQ(::link(QDir(data).filePath("MV_DATA.XML").toLocal8Bit().constData(),
                     place.filePath("copy.xml").toLocal8Bit().constData()),
              0);
    // Installs the protected names for the data folder and clears them on destruction, so later
    // tests are not refused even if an assertion here returns early.
    struct Protection {
        explicit Protection(const QString& folder) {
            SetProtectedTargets(ProtectedTargets(
                folder.toStdString(), {"MV_DATA.XML", "MV_CONFIG.XML", ".duebell.lock",
                                       ".duebell.saving", "MV_DATA.XML.before-import-*"}));
        }
        ~Protection() { SetProtectedTargets({}); }
    } protection(data);

    // Each target and the own file it would replace; the save record and the temporaries are
    // refused before they exist.
    const std::pair<QString, std::string> refused[] = {
        {data + "/MV_DATA.XML", "MV_DATA.XML"},
        {data + "/MV_CONFIG.XML", "MV_CONFIG.XML"},
        {data + "/.duebell.lock", ".duebell.lock"},
        {data + "/.duebell.saving", ".duebell.saving"},
        {data + "/MV_DATA.XML.before-import-20240131-154500",
         "MV_DATA.XML.before-import-20240131-154500"},
        {data + "/MV_CONFIG.XML.Ab12Cd.tmp", "MV_CONFIG.XML.Ab12Cd.tmp"},
        {data + "/.duebell.saving.x1Y2z3.tmp", ".duebell.saving.x1Y2z3.tmp"},
        {data + "/MV_DATA.XML.before-import-20240131-154500.q9W8e7.tmp",
         "MV_DATA.XML.before-import-20240131-154500.q9W8e7.tmp"},
        // Through a link to the folder, with "." and "..", in another case.
        {place.filePath("link/MV_DATA.XML"), "MV_DATA.XML"},
        {data + "/../link/./mv_data.xml", "MV_DATA.XML"},
        // A link to an own file, and another name of the same file.
        {place.filePath("letter.pdf"), "MV_CONFIG.XML"},
        {place.filePath("copy.xml"), "MV_DATA.XML"}};
    // Each refusal gives ProtectedFile and one message. It names the target as spelled and the own
    // file by its stored name: the lower-case path through the link is reported as MV_DATA.XML.
    for (const auto& [target, name] : refused) {
        SCOPED_TRACE(target.toStdString());
        RecordingSink sink;
        TPqMessageSink* previous = SetPqMessageSink(&sink);
        model.Printer().OutputFileName = target;
        model.Printer().ShowPrintDialog = false;
        EXPECT_EQ(model.Print(), TPqPrintResult::ProtectedFile);
        SetPqMessageSink(previous);
        ASSERT_EQ(sink.shown.size(), 1u);
        EXPECT_EQ(sink.shown[0], "TPqPrinter Error...\n\nCannot print to \"" +
                                     target.toStdString() + "\": it is Duebell's own " + name +
                                     ", which printing never replaces.  Choose another file.");
    }
    for (const auto& [name, content] : own) {
        QFile file(QDir(data).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), content) << name.toStdString();
    }
    // QDir::Hidden is needed to count the dot-named lock file. A count of 4 shows that no refused
    // target was created, not even the save record or a temporary.
    EXPECT_EQ(QDir(data).entryList(QDir::Files | QDir::Hidden).size(), 4);

    // Names that only begin like an own file's are the lender's.
    for (const QString name : {"MV_DATA.XML.pdf", "MV_DATA.pdf", "letter.tmp"}) {
        // Names that only share a beginning with an own file, or end in .tmp without following
        // one, print normally and hold one page.
        model.Printer().OutputFileName = QDir(data).filePath(name);
        EXPECT_EQ(model.Print(), TPqPrintResult::Printed) << name.toStdString();
        EXPECT_EQ(test::ReadPdfInfo(QDir(data).filePath(name)).Pages, 1) << name.toStdString();
    }
}

TEST_F(Printing, ACancelledPrintDialogPrintsNothing) {
    Fill(model, 1);
    file = OutputFile("print_cancelled.pdf");
    model.Printer().OutputFileName = file;
    // The dialog hook answers false, as a user's Cancel would: the result is Cancelled and no file
    // is made.
    model.Printer().PrintDialog = [](QPrinter&) { return false; };
    EXPECT_EQ(model.Print(), TPqPrintResult::Cancelled);
    EXPECT_FALSE(QFile::exists(file));
    // With the dialog switched off the hook is not consulted, and the same model prints the file.
    model.Printer().ShowPrintDialog = false;
    EXPECT_EQ(model.Print(), TPqPrintResult::Printed);
    EXPECT_TRUE(QFile::exists(file));
}

TEST_F(Printing, TheProcessPrintDialogMayChooseAFileWhereNoPrinterIsNamed) {
    // As Qt's dialog does for "Print to File": the job then writes that PDF.
    Fill(model, 2);
    file = OutputFile("print_dialog_file.pdf");
    int asked = 0;
    // Replaces the process-wide dialog runner and keeps the previous one. It is restored right
    // after Print, so the replacement, which captures locals, does not outlive the test.
    PrintDialogRunner previous = SetPrintDialogRunner([&](QPrinter& printer) {
        ++asked;
        // The model names no output file, so the file set here on the QPrinter is the one the job
        // writes, with two pages.
        printer.setOutputFileName(file);
        return true;
    });
    TPqPrintResult result = model.Print();
    SetPrintDialogRunner(previous);
    EXPECT_EQ(result, TPqPrintResult::Printed);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(test::ReadPdfInfo(file).Pages, 2);
}

TEST_F(Printing, TheDialogOffersANewFileInTheFolderTheLastPdfWentTo) {
    // Each job names no file; the dialog's answer picks one, or takes the one offered. A file
    // that could not be written (a device that is full) moves nothing.
    Fill(model, 1);
    QTemporaryDir notices;
    QTemporaryDir fees;
    // For each job, what the dialog answers; an empty answer keeps the file the dialog offered.
    const QString answers[] = {notices.filePath("arrears.pdf"), "", "/dev/full",
                               fees.filePath("fee.pdf"), ""};
    const TPqPrintResult results[] = {TPqPrintResult::Printed, TPqPrintResult::Printed,
                                      TPqPrintResult::Failed, TPqPrintResult::Printed,
                                      TPqPrintResult::Printed};
    std::vector<std::string> offered;
    int job = 0;
    // The runner records the file offered to each job before answering. job is captured by
    // reference, so the runner answers the job the loop is on.
    PrintDialogRunner previous = SetPrintDialogRunner([&](QPrinter& printer) {
        offered.push_back(printer.outputFileName().toStdString());
        if (!answers[job].isEmpty())
            printer.setOutputFileName(answers[job]);
        return true;
    });
    RecordingSink sink;
    // The failure on /dev/full gives a message, which the sink keeps; both hooks are restored
    // after the loop.
    TPqMessageSink* previousSink = SetPqMessageSink(&sink);
    for (; job < 5; ++job)
        EXPECT_EQ(model.Print(), results[job]) << job;
    SetPqMessageSink(previousSink);
    SetPrintDialogRunner(previous);
    // Never a file that is there already: the one offered second was printed to by then.
    ASSERT_EQ(offered.size(), 5u);
    EXPECT_EQ(offered[1], notices.filePath("print.pdf").toStdString());
    EXPECT_EQ(offered[2], notices.filePath("print-2.pdf").toStdString());
    EXPECT_EQ(offered[3], notices.filePath("print-2.pdf").toStdString());
    EXPECT_EQ(offered[4], fees.filePath("print.pdf").toStdString());
    // Only files actually written remain: print-2.pdf was offered but never created.
    EXPECT_EQ(QDir(notices.path()).entryList(QDir::Files).join(' ').toStdString(),
              "arrears.pdf print.pdf");
    EXPECT_EQ(QDir(fees.path()).entryList(QDir::Files).join(' ').toStdString(),
              "fee.pdf print.pdf");
    EXPECT_EQ(test::ReadPdfInfo(notices.filePath("print.pdf")).Pages, 1);
}

TEST_F(Printing, WithoutAProgramDialogQtsPrintDialogIsShown) {
    Fill(model, 1);
    file = OutputFile("print_qt_dialog.pdf");
    model.Printer().OutputFileName = file;
    // With no runner, Qt's own QPrintDialog is shown modally. The zero-delay timer fires from
    // inside that dialog's event loop, records the modal widget's class and rejects it, so the
    // test does not wait for a user.
    PrintDialogRunner previous = SetPrintDialogRunner(nullptr);
    QString shownClass;
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        shownClass = modal ? modal->metaObject()->className() : "none";
        // The cast skips reject when the modal widget is not a dialog.
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
    });
    TPqPrintResult result = model.Print();
    SetPrintDialogRunner(previous);
    EXPECT_EQ(shownClass, "QPrintDialog");
    // Rejecting Qt's dialog gives Cancelled and writes nothing.
    EXPECT_EQ(result, TPqPrintResult::Cancelled);
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(Printing, AOnePageFormPrintsItsLetterheadAndFooter) {
    // Handlers attached after the preview made its first page, and no page made since.
    model.OnDrawHeader = [&](TPqValueRect&, TPqCanvas& canvas) {
        canvas.TextOut(20, 10, "Letterhead");
    };
    model.OnDrawFooter = [&](TPqValueRect&, TPqCanvas& canvas) {
        canvas.TextOut(20, 280, "Footer");
    };
    // Only the body is drawn directly. Letterhead and footer come from the handlers at print time,
    // each at the position it passes to the canvas.
    model.Canvas().TextOut(20, 50, "Body");
    PrintTo("print_first_page_letterhead.pdf");
    EXPECT_NEAR(Word(1, "Letterhead").YMin, 10 * PointsPerMillimetre, Tolerance);
    EXPECT_NEAR(Word(1, "Footer").YMin, 280 * PointsPerMillimetre, Tolerance);
    EXPECT_NE(FindWord(words, 1, "Body"), nullptr);
}

TEST_F(Printing, APaperJobAfterAPdfJobNeverWritesThatPdf) {
    Fill(model, 1);
    PrintTo("print_then_paper.pdf");
    ASSERT_EQ(info.Pages, 1);
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray before = written.readAll();
    written.close();
    // The next job names no file: it is for the printer. Where one is installed its dialog is
    // cancelled; where none is, the job ends with the message.
    model.Printer().OutputFileName.clear();
    // The hook cancels, so a machine with a printer prints nothing. The result of Print differs by
    // machine and is not checked.
    model.Printer().PrintDialog = [](QPrinter&) { return false; };
    RecordingSink sink;
    TPqMessageSink* previous = SetPqMessageSink(&sink);
    model.Print();
    SetPqMessageSink(previous);
    // The device's output name is cleared, and the earlier PDF compares equal byte for byte, so
    // the paper job did not write into it.
    EXPECT_EQ(model.Printer().Device().outputFileName(), "");
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), before);
}

TEST_F(Printing, WhileAJobPrintsPrintDeleteAndClearAreRefused) {
    Fill(model, 3);
    std::vector<TPqPrintResult> nested;
    // On page 2 the nested Print is refused and the three changes are ignored. The page count
    // stays 3, P3 still prints on sheet 3, and the job ends Printed.
    model.BeforePrintPage = [&](TPqPage& page, QPrinter&) {
        if (page.PageNumber() != 2)
            return;
        nested.push_back(model.Print());
        model.DeletePage(3);
        model.DeleteCurrentPage();
        model.Clear();
        // Printing is true inside a page handler and false once the job returns.
        EXPECT_TRUE(model.Printing());
    };
    file = OutputFile("print_nested.pdf");
    model.Printer().OutputFileName = file;
    EXPECT_EQ(model.Print(), TPqPrintResult::Printed);
    EXPECT_EQ(nested, std::vector<TPqPrintResult>{TPqPrintResult::Refused});
    EXPECT_EQ(model.PageCount(), 3);
    words = test::ReadPdfWords(file);
    EXPECT_EQ(PageText(words, 3), "P3");
    EXPECT_FALSE(model.Printing());
}

TEST_F(Printing, AHandlerThatRaisesEndsTheJobAndTheNextPrintsTurnedRight) {
    Fill(model, 3);
    model.SetPagesPerSheet(pqTwoPage);
    // The exception from page 2's handler leaves Print. Afterwards, model and printer are out of
    // their printing state and the device is portrait again, so the next job starts clean.
    model.BeforePrintPage = [&](TPqPage& page, QPrinter&) {
        if (page.PageNumber() == 2)
            throw Exception("No letterhead configured");
    };
    file = OutputFile("print_raised.pdf");
    model.Printer().OutputFileName = file;
    EXPECT_THROW(model.Print(), Exception);
    EXPECT_FALSE(model.Printer().Printing());
    EXPECT_FALSE(model.Printing());
    EXPECT_EQ(model.Printer().Device().pageLayout().orientation(), QPageLayout::Portrait);

    model.BeforePrintPage = nullptr;
    file = OutputFile("print_after_raise.pdf");
    model.Printer().OutputFileName = file;
    EXPECT_EQ(model.Print(), TPqPrintResult::Printed);
    info = test::ReadPdfInfo(file);
    ASSERT_EQ(info.Pages, 2); // two pages a sheet, on sheets turned to landscape
    // The turned sheet's width is A4's height.
    EXPECT_NEAR(info.Sizes[0].Width, SheetHeight, 1);
    EXPECT_EQ(model.Printer().Device().pageLayout().orientation(), QPageLayout::Portrait);
}

// A progress whose user presses Cancel once 'cancelAfter' pages are printed.
class ScriptedProgress : public TPqPrintProgress {
public:
    // The steps vector is held by reference and must outlive the progress; here it is the test's
    // local.
    ScriptedProgress(std::vector<std::pair<int, int>>& steps, int cancelAfter)
        : steps_(steps), cancelAfter_(cancelAfter) {}
    // Records each call and asks to go on while fewer than cancelAfter pages are printed. Worked,
    // with 2: (0, 3) and (1, 3) go on, and (2, 3) answers false.
    bool Step(int printed, int total) override {
        steps_.emplace_back(printed, total);
        return printed < cancelAfter_;
    }

private:
    std::vector<std::pair<int, int>>& steps_;
    int cancelAfter_;
};

TEST_F(Printing, CancelInTheProgressAbortsBetweenPages) {
    Fill(model, 3);
    std::vector<std::pair<int, int>> steps;
    // The factory is given a title and an int, both unused here; it is restored right after Print.
    PrintProgressFactory previous = SetPrintProgressFactory(
        [&](const std::string&, int) { return std::make_unique<ScriptedProgress>(steps, 2); });
    int printedPages = 0;
    int aborts = 0;
    model.AfterPrintPage = [&](TPqPage&, QPrinter&) { ++printedPages; };
    model.OnAbortPrint = [&] { ++aborts; };
    file = OutputFile("print_cancel_progress.pdf");
    model.Printer().OutputFileName = file;
    TPqPrintResult result = model.Print();
    SetPrintProgressFactory(previous);
    EXPECT_EQ(result, TPqPrintResult::Aborted);
    // Step is given the count printed so far: 0, 1, then 2. At 2 the false answer aborts before
    // page 3, so two pages print, OnAbortPrint runs once and Print reports Aborted.
    EXPECT_EQ(steps, (std::vector<std::pair<int, int>>{{0, 3}, {1, 3}, {2, 3}}));
    EXPECT_EQ(printedPages, 2);
    EXPECT_EQ(aborts, 1);
}

TEST(PrintProgress, TheProgramsProgressIsAnApplicationModalDialogWhoseCancelStopsTheJob) {
    std::unique_ptr<TPqPrintProgress> progress = CreatePrintProgress("Notice of Default", 3);
    QProgressDialog* dialog = nullptr;
    // The progress dialog is found among the top-level widgets; the last one met is kept.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QProgressDialog*>(w))
            dialog = d;
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(dialog->windowTitle(), "Notice of Default");
    // Step(1, 3) labels the next page, 2 of 3, and goes on. Once the dialog is cancelled, Step
    // answers false.
    EXPECT_TRUE(progress->Step(1, 3));
    EXPECT_EQ(dialog->labelText(), "Printing page 2 of 3");
    dialog->cancel();
    EXPECT_FALSE(progress->Step(2, 3));
}

TEST(PrinterSettings, CopiesBelowOneAreIgnoredAndSettingsReachTheDevice) {
    TPqPrinter printer;
    printer.SetPrintCopies(3);
    // A count of 0 is below one and leaves the earlier 3 in place.
    printer.SetPrintCopies(0);
    EXPECT_EQ(printer.PrintCopies(), 3);
    printer.Duplex = pqVertDuplex;
    printer.PrintColor = pqMonochrome;
    printer.Collate = true;
    printer.PaperSize = TPqPaperSize::Letter;
    printer.Orientation = pqLandscape;
    printer.DitherType = pqFine;
    printer.PrintQuality = pqHigh;
    // WriteSettings pushes the fields to the QPrinter: monochrome becomes GrayScale, and Letter
    // and landscape reach the page layout. ReadSettings below pulls copies and paper size the
    // other way.
    printer.WriteSettings();
    EXPECT_EQ(printer.Device().copyCount(), 3);
    EXPECT_EQ(printer.Device().colorMode(), QPrinter::GrayScale);
    EXPECT_EQ(printer.Device().pageLayout().pageSize().id(), QPageSize::Letter);
    EXPECT_EQ(printer.Device().pageLayout().orientation(), QPageLayout::Landscape);
    TPqPrinter other;
    other.Device().setCopyCount(2);
    other.Device().setPageSize(QPageSize(QPageSize::A5));
    other.ReadSettings();
    EXPECT_EQ(other.PrintCopies(), 2);
    EXPECT_EQ(other.PaperSize, TPqPaperSize::A5);
    // Kept as set, with nothing in Qt to apply them to.
    EXPECT_EQ(printer.DitherType, pqFine);
    EXPECT_EQ(printer.PrintQuality, pqHigh);
}

TEST(PrinterSettings, EachMarginIsItsOwnUnprintableStrip) {
    TPqPrinter printer;
    QPageLayout layout = printer.Device().pageLayout();
    layout.setUnits(QPageLayout::Point);
    // Each side gets a different minimum margin in points, so each side can be told apart in the
    // result.
    layout.setMinimumMargins(QMarginsF(18, 36, 9, 72));
    printer.Device().setPageLayout(layout);
    // Some devices discard minimum margins; then there is nothing to check.
    if (printer.Device().pageLayout().minimumMargins().isNull())
        GTEST_SKIP() << "this printer keeps no minimum margins";
    // Margins come back in inches, points over 72: 18 is 0.25, 36 is 0.5, 9 is 0.125 and 72 is 1.
    InchRect margins = printer.PrinterMargins();
    EXPECT_NEAR(margins.Left, 0.25, 1e-9);
    EXPECT_NEAR(margins.Top, 0.5, 1e-9);
    EXPECT_NEAR(margins.Right, 0.125, 1e-9);
    EXPECT_NEAR(margins.Bottom, 1, 1e-9);
}

} // namespace
} // namespace duebell
