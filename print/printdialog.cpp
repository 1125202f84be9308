#include "print/printdialog.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>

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

// The folder of the last PDF file chosen in a print dialog; empty until one is. Kept for the
// session only.
QString& lastPdfFolder() {
    static QString folder;
    return folder;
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
    // A job that names no file of its own is offered a new one where the last PDF went; the
    // printer stays chosen until the user picks the file instead.
    if (printer.outputFileName().isEmpty() && !lastPdfFolder().isEmpty() &&
        QFileInfo(lastPdfFolder()).isDir())
        printer.setOutputFileName(FreePdfIn(lastPdfFolder()));
    const QString offered = printer.outputFileName();
    if (!runner()(printer))
        return false;
    // Only a file chosen in the dialog moves the folder: the one offered is in it already, and
    // a file the job named itself was not chosen there.
    const QString chosen = printer.outputFileName();
    if (printer.outputFormat() == QPrinter::PdfFormat && !chosen.isEmpty() && chosen != offered)
        lastPdfFolder() = QFileInfo(chosen).absolutePath();
    return true;
}

} // namespace duebell
