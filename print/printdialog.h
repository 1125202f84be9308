// The print dialog a job shows before it starts, where the user chooses the printer (or
// "print to file", which gives a PDF), copies and range. It runs through one replaceable
// runner: the program keeps Qt's own dialog, tests install one that answers at once.
#pragma once

#include <QPrinter>
#include <functional>

namespace duebell {

// Runs a print dialog on 'printer'; true when the user chose to print.
using PrintDialogRunner = std::function<bool(QPrinter& printer)>;

// Installs a runner and returns the previous one; an empty runner restores the default, a
// modal QPrintDialog over the active window.
PrintDialogRunner SetPrintDialogRunner(PrintDialogRunner runner);
// Runs the runner. A printer that names no file is first offered one that does not exist yet
// ("print.pdf", "print-2.pdf", ...) in the folder of the last PDF file chosen in a print dialog
// this session that a job wrote, and the printer chosen in the last print dialog that chose
// one; choosing a printer there prints on paper on that printer, and choosing a file writes
// that file. Both choices are kept for the session only.
bool RunPrintDialog(QPrinter& printer);
// Told by a job that it wrote its PDF file: a plain file chosen in the last print dialog gives
// the folder the next dialog offers a file in. A file that could not be written, or a device,
// gives none.
void PdfFileWritten(const QString& fileName);

} // namespace duebell
