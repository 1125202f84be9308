/*
 * Writes a page list to a PDF file by painting each page with RenderPage on the QPdfWriter of a
 * TPqPdfFile. Each page gets its own QPageLayout, built from the list's paper size and the page's
 * orientation, and that layout is set before the page is opened. The file itself is written only
 * by Save, after the painter has ended.
 */
#include "print/pdfoutput.h"

#include "print/pagerender.h"
#include "print/pdffile.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <algorithm>

namespace duebell {

namespace {

QPageSize PaperOf(const TPqPageList& pages, const TPqPage& page) {
    switch (pages.PaperSize()) {
    case TPqPaperSize::A3:
        return QPageSize(QPageSize::A3);
    case TPqPaperSize::A4:
        return QPageSize(QPageSize::A4);
    case TPqPaperSize::A5:
        return QPageSize(QPageSize::A5);
    case TPqPaperSize::A6:
        return QPageSize(QPageSize::A6);
    case TPqPaperSize::B5:
        return QPageSize(QPageSize::B5);
    case TPqPaperSize::C5:
        return QPageSize(QPageSize::C5E);
    case TPqPaperSize::Legal:
        return QPageSize(QPageSize::Legal);
    case TPqPaperSize::Letter:
        return QPageSize(QPageSize::Letter);
    case TPqPaperSize::Custom:
        break;
    }
    // Custom paper takes the page's own dimensions in inches, short side first, so the layout's
    // orientation alone turns it. For example, an 11 × 8.5 page gives 8.5 × 11 portrait paper,
    // which the Landscape layout turns back.
    QSizeF portrait(std::min(page.Width(), page.Height()), std::max(page.Width(), page.Height()));
    return QPageSize(portrait, QPageSize::Inch, QString(), QPageSize::ExactMatch);
}

QPageLayout LayoutOf(const TPqPageList& pages, const TPqPage& page) {
    // Zero margins place page coordinates at the paper's corner.
    return QPageLayout(PaperOf(pages, page),
                       page.Orientation() == pqLandscape ? QPageLayout::Landscape
                                                         : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

} // namespace

bool WritePdf(const TPqPageList& pages, const QString& fileName, const QString& title) {
    // An empty list is refused before any file is touched.
    if (pages.Count() == 0)
        return false;
    TPqPdfFile file(fileName, title);
    QPdfWriter& writer = file.Device();
    writer.setResolution(LogicalPixelsPerInch);
    // The first page is opened by begin, so its layout must be set first.
    writer.setPageLayout(LayoutOf(pages, pages.Pages(1)));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    painter.setRenderHint(QPainter::Antialiasing);
    TPqRenderTarget target;
    target.Purpose = TPqRenderPurpose::Paper;
    for (int n = 1; n <= pages.Count(); ++n) {
        if (n > 1) {
            // The layout is set before newPage so that the new page takes it.
            writer.setPageLayout(LayoutOf(pages, pages.Pages(n)));
            writer.newPage();
        }
        RenderPage(painter, pages.Pages(n), target);
    }
    // Save needs an ended painter. If end fails, the && skips Save, so no file is written.
    return painter.end() && file.Save();
}

} // namespace duebell
