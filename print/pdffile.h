// The one way this library writes a PDF file: the document is made in memory and the file is
// written only once it is complete, every write checked, so a job that cannot reach its file
// is never taken for one that did.
#pragma once

#include <QBuffer>
#include <QPdfWriter>
#include <QString>

namespace duebell {

class TPqPdfFile {
public:
    // A PDF for 'fileName', to be painted on Device(); nothing is written yet.
    TPqPdfFile(QString fileName, const QString& title);
    TPqPdfFile(const TPqPdfFile&) = delete;
    TPqPdfFile& operator=(const TPqPdfFile&) = delete;

    QPdfWriter& Device() { return writer_; }
    const QString& FileName() const { return fileName_; }

    // Writes the painted document (its painter ended) as the file. A plain file, or a new one,
    // is written beside itself and put in place only once whole, so a good old file is never
    // replaced by part of a PDF; a device or pipe of that name is written to. False, after the
    // library's error box has named the file and said why, when it could not be written.
    bool Save();

private:
    QString fileName_;
    QBuffer bytes_;
    QPdfWriter writer_;
};

} // namespace duebell
