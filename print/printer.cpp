/*
 * Drives a QPrinter (device_) for a print job and mirrors its settings in public fields:
 * ReadSettings copies them from the device and WriteSettings copies them back. A job runs BeginDoc
 * first, which shows the dialog through RunDialog, lays out the pages per sheet and opens painter_
 * on Paper(). Each page is then painted with PrintPage, with NewPage called between pages, and
 * EndDoc finishes the job. When the output is a PDF file, painting goes to a TPqPdfFile whose
 * layout copies the printer's, and the file is saved in EndDoc. scale_, sheetOrigin_ and
 * sheetPageCounter_ place several pages on one sheet, and orientationSwapped_ records a turn that
 * EndDoc undoes.
 */
#include "print/printer.h"

#include "objectlist/protectedtargets.h"
#include "print/messages.h"
#include "print/pagerender.h"
#include "print/printdialog.h"

#include <QPageLayout>
#include <QPageSize>

namespace duebell {

namespace {

// C5 maps to Qt's C5E, and Custom maps to QPageSize::Custom.
QPageSize::PageSizeId PageSizeId(TPqPaperSize paper) {
    switch (paper) {
    case TPqPaperSize::A3:
        return QPageSize::A3;
    case TPqPaperSize::A4:
        return QPageSize::A4;
    case TPqPaperSize::A5:
        return QPageSize::A5;
    case TPqPaperSize::A6:
        return QPageSize::A6;
    case TPqPaperSize::B5:
        return QPageSize::B5;
    case TPqPaperSize::C5:
        return QPageSize::C5E;
    case TPqPaperSize::Legal:
        return QPageSize::Legal;
    case TPqPaperSize::Letter:
        return QPageSize::Letter;
    case TPqPaperSize::Custom:
        break;
    }
    return QPageSize::Custom;
}

// The reverse of PageSizeId. Any id outside the eight sizes, including Custom, gives Custom.
TPqPaperSize PaperOf(QPageSize::PageSizeId id) {
    for (auto paper :
         {TPqPaperSize::A3, TPqPaperSize::A4, TPqPaperSize::A5, TPqPaperSize::A6, TPqPaperSize::B5,
          TPqPaperSize::C5, TPqPaperSize::Legal, TPqPaperSize::Letter})
        if (PageSizeId(paper) == id)
            return paper;
    return TPqPaperSize::Custom;
}

QPageLayout::Orientation ToQt(TPqOrientation orientation) {
    return orientation == pqLandscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

} // namespace

// The settings are read at once, so the fields start from the device's own.
TPqPrinter::TPqPrinter() : device_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    // Pages are drawn from the paper's corner, as they are laid out.
    device_->setFullPage(true);
    ReadSettings();
}

void TPqPrinter::SetPrintCopies(int copies) {
    // A count below 1 is ignored and the previous count is kept.
    if (copies >= 1)
        copies_ = copies;
}

void TPqPrinter::ReadSettings() {
    Collate = device_->collateCopies();
    // Long side maps to pqVertDuplex and short side to pqHorzDuplex. Any other mode, including
    // automatic, becomes simplex.
    switch (device_->duplex()) {
    case QPrinter::DuplexLongSide:
        Duplex = pqVertDuplex;
        break;
    case QPrinter::DuplexShortSide:
        Duplex = pqHorzDuplex;
        break;
    default:
        Duplex = pqSimplex;
        break;
    }
    Orientation =
        device_->pageLayout().orientation() == QPageLayout::Landscape ? pqLandscape : pqPortrait;
    PaperSize = PaperOf(device_->pageLayout().pageSize().id());
    // Any mode other than Color reads as monochrome.
    PrintColor = device_->colorMode() == QPrinter::Color ? pqColor : pqMonochrome;
    SetPrintCopies(device_->copyCount());
    PaperBin = device_->paperSource();
}

void TPqPrinter::WriteSettings() {
    device_->setCollateCopies(Collate);
    device_->setDuplex(Duplex == pqVertDuplex   ? QPrinter::DuplexLongSide
                       : Duplex == pqHorzDuplex ? QPrinter::DuplexShortSide
                                                : QPrinter::DuplexNone);
    device_->setPageOrientation(ToQt(Orientation));
    // Custom leaves the device's page size as it is.
    if (PaperSize != TPqPaperSize::Custom)
        device_->setPageSize(QPageSize(PageSizeId(PaperSize)));
    device_->setColorMode(PrintColor == pqColor ? QPrinter::Color : QPrinter::GrayScale);
    device_->setCopyCount(copies_);
    // PaperBin is cast straight to Qt's paper source, so it holds that enumeration's values.
    device_->setPaperSource(static_cast<QPrinter::PaperSource>(PaperBin));
    if (!OutputFileName.isEmpty()) {
        device_->setOutputFormat(QPrinter::PdfFormat);
        device_->setOutputFileName(OutputFileName);
    } else {
        // No file named: back to the printer, so paper never lands in the last job's PDF.
        device_->setOutputFileName(QString());
        device_->setOutputFormat(QPrinter::NativeFormat);
    }
}

// A named output file counts as a printer. Otherwise the device needs native output, a valid
// printer and a printer name.
bool TPqPrinter::HasPrinter() const {
    if (!device_->outputFileName().isEmpty())
        return true;
    return device_->outputFormat() == QPrinter::NativeFormat && device_->isValid() &&
           !device_->printerName().isEmpty();
}

QPageLayout::Orientation TPqPrinter::DeviceOrientation() const {
    return device_->pageLayout().orientation();
}

// The PDF writer is turned with the device so that sizes read from device_ match the sheet being
// painted. Orientation follows, so WriteSettings keeps the turn.
void TPqPrinter::TurnDevice(QPageLayout::Orientation orientation) {
    device_->setPageOrientation(orientation);
    if (pdf_)
        pdf_->Device().setPageOrientation(orientation);
    Orientation = orientation == QPageLayout::Landscape ? pqLandscape : pqPortrait;
}

// Sheet sizes, and the origins and halves derived from them, are in device pixels.
QSizeF TPqPrinter::SheetPixels() const {
    return device_->paperRect(QPrinter::DevicePixel).size();
}

QPagedPaintDevice& TPqPrinter::Paper() {
    if (pdf_)
        return pdf_->Device();
    return *device_;
}

std::string TPqPrinter::Destination() const {
    if (pdf_)
        return "the file \"" + pdf_->FileName().toStdString() + "\"";
    return "the printer \"" + device_->printerName().toStdString() + "\"";
}

// WriteSettings comes first so that the dialog starts from the fields. A PrintDialog set by the
// caller replaces RunPrintDialog.
TPqPrintResult TPqPrinter::RunDialog() {
    WriteSettings();
    // The dialog comes first: there the user may pick a printer, or a file where none exists.
    if (ShowPrintDialog && !(PrintDialog ? PrintDialog(*device_) : RunPrintDialog(*device_)))
        return TPqPrintResult::Cancelled;
    if (!HasPrinter()) {
        ShowPqError("TPqPrinter", "There is no printer to print on: no printer is installed "
                                  "and no output file was chosen.");
        return TPqPrintResult::NoPrinter;
    }
    // The file is checked only for PDF output; native output checks an empty name.
    const QString file =
        device_->outputFormat() == QPrinter::PdfFormat ? device_->outputFileName() : QString();
    if (const std::optional<std::string> own =
            CurrentProtectedTargets().Replaced(file.toStdString())) {
        ShowPqError("TPqPrinter", "Cannot print to \"" + file.toStdString() +
                                      "\": it is Duebell's own " + *own +
                                      ", which printing never replaces.  Choose another file.");
        return TPqPrintResult::ProtectedFile;
    }
    return TPqPrintResult::Printed;
}

bool TPqPrinter::ChooseDevice() {
    if (RunDialog() != TPqPrintResult::Printed)
        return false;
    // The job's WriteSettings must give the device back what the user chose.
    ReadSettings();
    OutputFileName =
        device_->outputFormat() == QPrinter::PdfFormat ? device_->outputFileName() : QString();
    // The next BeginDoc then skips the dialog but still checks for a printer and a protected file.
    ShowPrintDialog = false;
    return true;
}

TPqPrintResult TPqPrinter::BeginDoc() {
    // printing_ is set before the dialog and cleared again if the job does not start.
    printing_ = true;
    aborted_ = false;
    if (TPqPrintResult ready = RunDialog(); ready != TPqPrintResult::Printed) {
        printing_ = false;
        return ready;
    }
    // The layout is copied at the start, so changing PagesPerSheet during a job does not affect
    // it.
    jobPagesPerSheet_ = PagesPerSheet;
    QSizeF sheet = SheetPixels();
    switch (jobPagesPerSheet_) {
    case pqOnePage:
        scale_ = 1;
        break;
    case pqTwoPage:
        // Two pages share a turned sheet, each scaled by the short side over the long side; on A4
        // that is 210 / 297 ≈ 0.707. The ratio is the same before and after the turn, which EndDoc
        // undoes.
        scale_ = std::min(sheet.width() / sheet.height(), sheet.height() / sheet.width());
        TurnDevice(DeviceOrientation() == QPageLayout::Portrait ? QPageLayout::Landscape
                                                                : QPageLayout::Portrait);
        orientationSwapped_ = true;
        break;
    case pqFourPage:
        scale_ = 0.5;
        break;
    }
    // The first page goes at the sheet's corner, with the counter at zero.
    sheetPageCounter_ = 0;
    sheetOrigin_ = QPointF(0, 0);
    device_->setDocName(QString::fromStdString(Title));
    if (device_->outputFormat() == QPrinter::PdfFormat && !device_->outputFileName().isEmpty()) {
        // Qt's own PDF output does not tell when its file could not be written: the job's
        // file is made on the sheets the printer would give and written once complete.
        pdf_ =
            std::make_unique<TPqPdfFile>(device_->outputFileName(), QString::fromStdString(Title));
        // The PDF gets the printer's layout in full-page mode and its resolution, so pixel sizes
        // taken from device_ fit the PDF's pages.
        QPageLayout sheet = device_->pageLayout();
        sheet.setMode(QPageLayout::FullPageMode);
        pdf_->Device().setPageLayout(sheet);
        pdf_->Device().setResolution(device_->resolution());
    }
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(&Paper())) {
        // The destination is captured before EndDoc resets pdf_, which it reads. The painter is
        // dropped first, so EndDoc neither ends it nor saves a file.
        const std::string destination = Destination();
        painter_.reset();
        EndDoc();
        ShowPqError("TPqPrinter", "Printing to " + destination + " could not start.");
        return TPqPrintResult::Failed;
    }
    return TPqPrintResult::Printed;
}

// Outside a job this does nothing.
void TPqPrinter::NewPage(TPqOrientation orientation) {
    if (!printing_)
        return;
    // The counter holds how many pages are already on paper. A new sheet comes after every page at
    // one per sheet, every second at two, and every fourth at four.
    ++sheetPageCounter_;
    const int counter = sheetPageCounter_;
    bool newSheet = jobPagesPerSheet_ == pqOnePage ||
                    (jobPagesPerSheet_ == pqTwoPage && counter % 2 == 0) ||
                    (jobPagesPerSheet_ == pqFourPage && counter % 4 == 0);
    if (newSheet) {
        // Several pages share a sheet only when all are turned alike; the sheet keeps its way.
        if (jobPagesPerSheet_ == pqOnePage && ToQt(orientation) != DeviceOrientation())
            TurnDevice(ToQt(orientation));
        Paper().newPage();
    }
    QSizeF sheet = SheetPixels();
    // The halves are truncated to whole pixels.
    double halfWidth = static_cast<int>(sheet.width() / 2);
    double halfHeight = static_cast<int>(sheet.height() / 2);
    switch (jobPagesPerSheet_) {
    case pqOnePage:
        sheetOrigin_ = QPointF(0, 0);
        break;
    case pqTwoPage:
        // An even counter starts a new sheet at its corner. An odd one takes the second slot: the
        // lower half when the sheet is portrait, the right half when it is landscape.
        if (counter % 2 == 0)
            sheetOrigin_ = QPointF(0, 0);
        else if (DeviceOrientation() == QPageLayout::Portrait)
            sheetOrigin_ = QPointF(0, halfHeight);
        else
            sheetOrigin_ = QPointF(halfWidth, 0);
        break;
    case pqFourPage:
        // An odd counter gives the right column, and a remainder of 2 or 3 modulo 4 gives the
        // bottom row. Counters 1, 2 and 3 give the top right, bottom left and bottom right; 4
        // starts a new sheet at the corner.
        sheetOrigin_ = QPointF(counter % 2 ? halfWidth : 0, counter % 4 >= 2 ? halfHeight : 0);
        break;
    }
}

bool TPqPrinter::EndDoc() {
    // A job with no painter reports delivered.
    bool delivered = true;
    if (painter_) {
        // Only printer output is aborted on the device. An aborted PDF is simply not saved.
        if (aborted_ && !pdf_)
            device_->abort();
        const bool ended = painter_->end();
        painter_.reset();
        // An aborted job's file is never written; Save says why a file could not be.
        if (!aborted_ && pdf_ && ended) {
            // The folder is remembered for the next dialog only once the file has been saved.
            delivered = pdf_->Save();
            if (delivered)
                PdfFileWritten(pdf_->FileName());
        } else if (!aborted_ && (!ended || device_->printerState() == QPrinter::Error)) {
            delivered = false;
            ShowPqError("TPqPrinter", "The pages did not reach " + Destination() + ".");
        }
    }
    // The PDF is dropped on every path, so the next job starts without one.
    pdf_.reset();
    // Undoes BeginDoc's two-page turn; TurnDevice also restores Orientation.
    if (orientationSwapped_) {
        TurnDevice(DeviceOrientation() == QPageLayout::Portrait ? QPageLayout::Landscape
                                                                : QPageLayout::Portrait);
        orientationSwapped_ = false;
    }
    printing_ = false;
    return delivered;
}

void TPqPrinter::PrintPage(const TPqPage& page, double now) {
    // Nothing is painted outside a job or without a painter.
    if (!printing_ || !painter_)
        return;
    TPqRenderTarget target;
    // The scale shrinks the page: at 600 dpi and scale 0.5 it is drawn at 300 pixels per inch,
    // starting from the slot's origin.
    target.PixelsPerInchX = device_->resolution() * scale_;
    target.PixelsPerInchY = device_->resolution() * scale_;
    target.Origin = sheetOrigin_;
    target.Purpose = TPqRenderPurpose::Paper;
    target.Timestamp = now;
    RenderPage(*painter_, page, target);
}

InchRect TPqPrinter::PrinterMargins() const {
    // Each side's own unprintable strip, from the printer's page layout.
    QPageLayout layout = device_->pageLayout();
    // Points are 1/72 in, so 18 pt of margin gives 0.25 in.
    layout.setUnits(QPageLayout::Point);
    QMarginsF margins = layout.minimumMargins();
    return {margins.left() / 72, margins.top() / 72, margins.right() / 72, margins.bottom() / 72};
}

} // namespace duebell
