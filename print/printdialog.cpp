#include "print/printdialog.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinterInfo>

namespace duebell {

namespace {

bool DefaultPrintDialog(QPrinter& printer) {
    // Without a widget application there is nobody to ask: the job goes where it is set.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        return true;
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    // The job prints the pages its caller asked for; the dialog offers no range of its own.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    return dialog.exec() == QDialog::Accepted;
}

PrintDialogRunner& runner() {
    static PrintDialogRunner r = DefaultPrintDialog;
    return r;
}

// The folder of the last PDF file chosen in a print dialog that a job wrote; empty until one
// is. Kept for the session only.
QString& lastPdfFolder() {
    static QString folder;
    return folder;
}

// The file chosen in the last print dialog, until a job writes it.
QString& chosenPdf() {
    static QString file;
    return file;
}

// The printer chosen in the last print dialog; empty when a file was chosen there, or none yet.
QString& chosenPrinter() {
    static QString name;
    return name;
}

// A file name in the folder that no file has yet: "print.pdf", else "print-2.pdf", ...
QString FreePdfIn(const QString& folder) {
    const QDir dir(folder);
    QString name = QStringLiteral("print.pdf");
    for (int number = 2; dir.exists(name); ++number)
        name = QStringLiteral("print-%1.pdf").arg(number);
    return dir.filePath(name);
}

} // namespace

PrintDialogRunner SetPrintDialogRunner(PrintDialogRunner r) {
    PrintDialogRunner previous = runner();
    runner() = r ? std::move(r) : PrintDialogRunner(DefaultPrintDialog);
    return previous;
}

bool RunPrintDialog(QPrinter& printer) {
    // A job that names no file of its own is offered a new one where the last PDF went, and the
    // printer chosen last: naming a file turns a QPrinter to PDF output, so the printer is
    // chosen again after it, which keeps the file offered in the dialog's file box.
    if (printer.outputFileName().isEmpty()) {
        if (!lastPdfFolder().isEmpty() && QFileInfo(lastPdfFolder()).isDir())
            printer.setOutputFileName(FreePdfIn(lastPdfFolder()));
        if (!chosenPrinter().isEmpty() &&
            QPrinterInfo::availablePrinterNames().contains(chosenPrinter()))
            printer.setPrinterName(chosenPrinter());
    }
    const QString offered = printer.outputFileName();
    chosenPdf().clear();
    if (!runner()(printer))
        return false;
    if (printer.outputFormat() == QPrinter::NativeFormat) {
        // A printer prints on paper: no file offered with it may take its pages.
        if (!printer.outputFileName().isEmpty())
            printer.setOutputFileName(QString());
        chosenPrinter() = printer.printerName();
        return true;
    }
    chosenPrinter().clear();
    // Only a file chosen in the dialog may move the folder: the one offered is in it already,
    // and a file the job named itself was not chosen there.
    const QString chosen = printer.outputFileName();
    if (!chosen.isEmpty() && chosen != offered)
        chosenPdf() = chosen;
    return true;
}

void PdfFileWritten(const QString& fileName) {
    // A device (a port, /dev/null) took the pages but is no folder to offer a file in.
    if (!chosenPdf().isEmpty() && fileName == chosenPdf() && QFileInfo(fileName).isFile())
        lastPdfFolder() = QFileInfo(fileName).absolutePath();
    chosenPdf().clear();
}

} // namespace duebell
