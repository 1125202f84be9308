/*
 * Collects the document in memory through a writer bound to a byte buffer, then Save writes all
 * the bytes to the target in one step. A missing file or a plain path goes through QSaveFile,
 * which replaces the old file only on commit. An existing target that is neither a file nor a
 * directory is opened and written in place. Failures come back as Qt's error string, which Save
 * shows through ShowPqError before returning false.
 */
#include "print/pdffile.h"

#include "print/messages.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace duebell {

namespace {

// Empty when every byte reached 'file', else why not.
template <class File> QString WriteAll(File& file, const QByteArray& bytes) {
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // A short write counts as a failure, as a failed flush does.
    if (file.write(bytes) != bytes.size() || !file.flush())
        return file.errorString();
    return QString();
}

QString WritePlainFile(const QString& fileName, const QByteArray& bytes) {
    QSaveFile file(fileName);
    QString failure = WriteAll(file, bytes);
    // Commit only once every byte is written; a QSaveFile left uncommitted is discarded, and the
    // old file stays as it was.
    if (failure.isEmpty() && !file.commit())
        failure = file.errorString();
    return failure;
}

QString WriteDevice(const QString& fileName, const QByteArray& bytes) {
    QFile device(fileName);
    const QString failure = WriteAll(device, bytes);
    device.close();
    return failure;
}

} // namespace

TPqPdfFile::TPqPdfFile(QString fileName, const QString& title)
    : fileName_(std::move(fileName)), writer_(&bytes_) {
    bytes_.open(QIODevice::WriteOnly);
    writer_.setTitle(title);
    writer_.setCreator(QStringLiteral("Duebell"));
}

bool TPqPdfFile::Save() {
    bytes_.close();
    // Only a plain file may be put in place by renaming: renaming over a device would replace
    // the device itself.
    const QFileInfo target(fileName_);
    const bool plainFile = !target.exists() || target.isFile() || target.isDir();
    const QString failure = plainFile ? WritePlainFile(fileName_, bytes_.data())
                                      : WriteDevice(fileName_, bytes_.data());
    if (failure.isEmpty())
        return true;
    ShowPqError("TPqPdfFile", "The file \"" + fileName_.toStdString() +
                                  "\" could not be written: " + failure.toStdString() + ".");
    return false;
}

} // namespace duebell
