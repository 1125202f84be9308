/*
 * Keeps a paged document (document_, built on printer_) and reports its changes three ways:
 * through optional callbacks, through SendPreviewMessage to registered listeners, and through
 * view_->PaperChanged. BeginUpdate and EndUpdate nest through a counter. While it is above zero,
 * unforced messages and repaints are held, and the outermost EndUpdate shows the page once.
 * AnnounceNewPage hooks the current page's orientation handler and runs the page, header and
 * footer callbacks. firstPagePending_ holds back page 1's announcement until one of those
 * callbacks exists. PrintPages drives printer_ through BeginDoc, then PrintPage and NewPage for
 * each page, then EndDoc.
 */
#include "print/previewmodel.h"

#include "objectlist/clock.h"
#include "print/documentstream.h"
#include "print/printprogress.h"

#include <algorithm>

namespace duebell {

// Canvas and margin changes reach their callbacks at once, but repaint the view only outside an
// update.
TPqPreviewModel::TPqPreviewModel() : document_(&printer_) {
    Canvas().OnChange = [this] {
        if (OnCanvasChange)
            OnCanvasChange();
        if (!Updating() && view_)
            view_->PaperChanged();
    };
    Margins().OnChange = [this] {
        if (OnChangeMargins)
            OnChangeMargins();
        if (!Updating() && view_)
            view_->PaperChanged();
    };
    Pages().OnDeletePage = [this] {
        if (OnDeletePage)
            OnDeletePage();
    };
    Pages().OnClear = [this] {
        if (OnClear)
            OnClear();
    };
    // Page 1 is hooked here because it exists before any announcement.
    HookPage(GetPage(1));
}

void TPqPreviewModel::RegisterListener(TPqPreviewListener* listener) {
    // Null and duplicate listeners are ignored, so each registered listener is told once per
    // message.
    if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void TPqPreviewModel::UnregisterListener(TPqPreviewListener* listener) {
    // Removing a listener that is not registered does nothing.
    std::erase(listeners_, listener);
}

// Passing force lets a message through during an update; BeginUpdate, EndUpdate and SetPaperSize
// use it.
void TPqPreviewModel::SendPreviewMessage(TPqPreviewMessage message, int wParam, bool force) {
    if (Updating() && !force)
        return;
    // A listener may unregister while it is told; tell the ones registered now.
    std::vector<TPqPreviewListener*> listeners = listeners_;
    // The check against the live list skips a listener that an earlier one unregistered during
    // this round. A listener registered during the round is first told at the next message.
    for (TPqPreviewListener* listener : listeners)
        if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end())
            listener->PreviewMessage(message, wParam);
}

// The result is 0 for every message except pqmGetOrientation.
int TPqPreviewModel::HandleMessage(TPqPreviewMessage message, int wParam) {
    switch (message) {
    case pqmSetZoom:
        SetZoom(wParam);
        break;
    case pqmSetOrientation:
        // Any value other than pqLandscape becomes portrait.
        SetOrientation(wParam == pqLandscape ? pqLandscape : pqPortrait);
        break;
    case pqmSetPaperSize:
        // Out-of-range values are ignored. Custom passes this check, but SetPaperSize drops it.
        if (wParam >= 0 && wParam <= static_cast<int>(TPqPaperSize::Custom))
            SetPaperSize(static_cast<TPqPaperSize>(wParam));
        break;
    case pqmReposition:
        ShowCurrentPage();
        break;
    case pqmGetOrientation:
        return Pages().PagesOrientation();
    default:
        break;
    }
    return 0;
}

// The handler is assigned, not added, so hooking a page again leaves it with one handler.
void TPqPreviewModel::HookPage(TPqPage& page) {
    page.OnOrientationChange = [this](TPqPage&, int pageNumber, TPqOrientation orientation) {
        if (OnChangePageOrientation)
            OnChangePageOrientation(pageNumber, orientation);
        SendPreviewMessage(pqmLayoutChanged);
        if (!Updating() && view_)
            view_->PaperChanged();
    };
}

void TPqPreviewModel::Loaded() {
    AnnounceFirstPage();
}

// Page 1 is announced only while it is still pending and only once a page, header or footer
// callback exists to receive it.
void TPqPreviewModel::AnnounceFirstPage() {
    if (firstPagePending_ && (OnNewPage || OnDrawHeader || OnDrawFooter))
        AnnounceNewPage();
}

// A pending page 1 is announced before the document moves on, so it gets its header and footer
// first.
void TPqPreviewModel::NewPage() {
    AnnounceFirstPage();
    document_.NewPage();
    AnnounceNewPage();
}

void TPqPreviewModel::AnnounceNewPage() {
    firstPagePending_ = false;
    // The current page is hooked again on every announcement, including after Clear or DeletePage.
    TPqPage& page = GetPage(CurrentPage());
    HookPage(page);
    if (OnNewPage)
        OnNewPage();
    // One band serves both: HeaderRect and FooterRect each set the whole rectangle.
    TPqValueRect band;
    if (OnDrawHeader) {
        HeaderRect(band);
        OnDrawHeader(band, Canvas());
    }
    if (OnDrawFooter) {
        FooterRect(band);
        OnDrawFooter(band, Canvas());
    }
    SendPreviewMessage(pqmPageCountChanged, PageCount());
    SendPreviewMessage(pqmCurrentPageChanged);
    ShowCurrentPage();
    if (OnPageChange)
        OnPageChange(CurrentPage());
}

// During an update nothing is shown; the outermost EndUpdate calls this again once the counter is
// zero.
void TPqPreviewModel::ShowCurrentPage() {
    if (Updating())
        return;
    if (view_)
        view_->PaperChanged();
    SendPreviewMessage(pqmPaperImageChanged, CurrentPage());
}

void TPqPreviewModel::DeletePage(int pageNumber) {
    // While printing, no page is removed. An out-of-range number is ignored.
    if (printing_ || pageNumber < 1 || pageNumber > PageCount())
        return;
    // Kept so that OnPageChanging gets the page that was current before the deletion moved it.
    int before = CurrentPage();
    // When document_.DeletePage returns true, the current page is announced as a new one,
    // rerunning the header and footer callbacks. Otherwise only the count and the current page are
    // reported.
    if (document_.DeletePage(pageNumber)) {
        AnnounceNewPage();
        return;
    }
    SendPreviewMessage(pqmPageCountChanged, PageCount());
    if (OnPageChanging)
        OnPageChanging(before);
    ShowCurrentPage();
    if (OnPageChange)
        OnPageChange(CurrentPage());
    SendPreviewMessage(pqmCurrentPageChanged);
}

void TPqPreviewModel::Clear() {
    if (printing_)
        return;
    // Clearing inside an update holds back the unforced messages from AnnounceNewPage, although
    // its callbacks still run. EndUpdate then shows the page once.
    BeginUpdate();
    document_.Clear();
    AnnounceNewPage();
    EndUpdate();
}

void TPqPreviewModel::SetCurrentPage(int pageNumber) {
    // The same page, or a number outside 1..PageCount, changes nothing and calls no callback.
    if (pageNumber == CurrentPage() || pageNumber < 1 || pageNumber > PageCount())
        return;
    if (OnPageChanging)
        OnPageChanging(CurrentPage());
    document_.SetCurrentPage(pageNumber);
    ShowCurrentPage();
    if (OnPageChange)
        OnPageChange(pageNumber);
    SendPreviewMessage(pqmCurrentPageChanged);
}

void TPqPreviewModel::BeginUpdate() {
    // The page count is recorded only when the outermost update begins.
    if (!Updating())
        pageCountAtUpdate_ = PageCount();
    ++updateCount_;
    SendPreviewMessage(pqmBeginUpdate, 0, true);
}

void TPqPreviewModel::EndUpdate() {
    // The counter stops at zero, so an extra EndUpdate does no harm. ShowCurrentPage repaints only
    // once the counter has reached zero.
    if (updateCount_ > 0)
        --updateCount_;
    ShowCurrentPage();
    SendPreviewMessage(pqmEndUpdate, 0, true);
}

void TPqPreviewModel::SetOrientation(TPqOrientation orientation) {
    // OnChangeOrientation is called before the pages turn.
    if (OnChangeOrientation)
        OnChangeOrientation();
    BeginUpdate();
    Pages().SetOrientation(orientation);
    EndUpdate();
    // Sent after EndUpdate so that, outside an outer update, listeners hear of the new layout.
    SendPreviewMessage(pqmLayoutChanged);
}

void TPqPreviewModel::SetPaperSize(TPqPaperSize paper) {
    // Custom paper is never set from here.
    if (paper == TPqPaperSize::Custom)
        return;
    Pages().SetPaperSize(paper);
    ShowCurrentPage();
    // Forced, so listeners hear of a new paper size even inside an update.
    SendPreviewMessage(pqmLayoutChanged, 0, true);
}

void TPqPreviewModel::SetPagesPerSheet(TPqPagesPerSheet pagesPerSheet) {
    // An unchanged value sends no message.
    if (pagesPerSheet_ == pagesPerSheet)
        return;
    pagesPerSheet_ = pagesPerSheet;
    SendPreviewMessage(pqmPagesPerSheetChanged);
}

double TPqPreviewModel::AvailablePageWidth() const {
    auto units = [](double inches) { return TPqValue(pqInches, inches).GetAsUnits(); };
    InchRect m = Pages().Margins().Inches();
    // The page width and each margin are rounded to whole units separately before subtracting, so
    // the width returned is a whole number of units, given back in inches.
    std::int64_t available = units(PageWidth()) - units(m.Left) - units(m.Right);
    return ConvertValue(pqUnits, pqInches, double(available));
}

// The header band runs from the top margin down by the header's height, between the left margin
// and the page width less the right margin. For example, on 8.5 in paper with 1 in margins it
// spans x from 1 to 7.5 in.
void TPqPreviewModel::HeaderRect(TPqValueRect& rect) const {
    auto units = [](double inches) { return TPqValue(pqInches, inches).GetAsUnits(); };
    InchRect m = Pages().Margins().Inches();
    std::int64_t top = units(m.Top);
    rect.SetAsUnitsRect({units(m.Left), top, units(PageWidth() - m.Right),
                         top + units(Pages().Header().HeightInches())});
}

// The footer band ends at the page height less the bottom margin and rises by the footer's height.
void TPqPreviewModel::FooterRect(TPqValueRect& rect) const {
    auto units = [](double inches) { return TPqValue(pqInches, inches).GetAsUnits(); };
    InchRect m = Pages().Margins().Inches();
    std::int64_t bottom = units(PageHeight() - m.Bottom);
    rect.SetAsUnitsRect({units(m.Left), bottom - units(Pages().Footer().HeightInches()),
                         units(PageWidth() - m.Right), bottom});
}

// The gutter is used by FitWidth, FitHeight and FitWholePage.
void TPqPreviewModel::SetGutter(int gutter) {
    if (gutter_ == gutter)
        return;
    gutter_ = gutter;
    ShowCurrentPage();
}

void TPqPreviewModel::SetZoom(int zoom) {
    // A negative zoom is refused outright. Any other value is clamped into [minZoom_,
    // max(minZoom_, maxZoom_)], so the upper bound never falls below the lower one. For example,
    // with bounds 10 and 400, 500 becomes 400.
    if (zoom < 0)
        return;
    zoom = std::clamp(zoom, minZoom_, std::max(minZoom_, maxZoom_));
    if (zoom == zoom_)
        return;
    zoom_ = zoom;
    ShowCurrentPage();
    SendPreviewMessage(pqmZoomChanged);
}

void TPqPreviewModel::SetMaxZoom(int zoom) {
    maxZoom_ = zoom;
    // Goes through SetZoom, which clamps to the new bounds and reports the change.
    if (zoom_ > maxZoom_)
        HandleMessage(pqmSetZoom, maxZoom_);
}

void TPqPreviewModel::SetMinZoom(int zoom) {
    minZoom_ = zoom;
    if (zoom_ < minZoom_)
        HandleMessage(pqmSetZoom, minZoom_);
}

void TPqPreviewModel::ZoomIn() {
    // Fixed zoom moves by ZoomIncrement, and SetZoom clamps the result.
    if (ZoomStyle == pqFixedZoom) {
        SetZoom(zoom_ + ZoomIncrement);
        return;
    }
    // Otherwise the first entry of ZoomSteps above the current zoom is taken. If none is above it,
    // nothing changes.
    for (int step : ZoomSteps)
        if (step > zoom_) {
            SetZoom(step);
            return;
        }
}

void TPqPreviewModel::ZoomOut() {
    if (ZoomStyle == pqFixedZoom) {
        SetZoom(zoom_ - ZoomIncrement);
        return;
    }
    // Scans from the end for the first step below the current zoom.
    for (auto step = std::rbegin(ZoomSteps); step != std::rend(ZoomSteps); ++step)
        if (*step < zoom_) {
            SetZoom(*step);
            return;
        }
}

namespace {

// The page's size on screen at 100 %, pixels.
int ScreenPixels(double inches) {
    // 96 pixels per inch at 100 %. For example, 8.5 in gives 816 pixels.
    return static_cast<int>(RoundHalfEven(inches * 96));
}

// The gutter on both sides and 20 further pixels are taken from the control; the ratio is what
// remains over the page's pixels. For example, a 900 px control with gutter 10 and 8.5 in paper
// gives 860 / 816 ≈ 1.054, which becomes zoom 105. A zero-size page gives 0, which SetZoom clamps
// to minZoom_.
double FitRatio(int controlSize, int gutter, double pageInches) {
    int page = ScreenPixels(pageInches);
    return page > 0 ? double(controlSize - 2 * gutter - 20) / page : 0;
}

} // namespace

void TPqPreviewModel::FitWidth(int controlWidth) {
    SetZoom(static_cast<int>(100 * FitRatio(controlWidth, gutter_, PageWidth())));
}

void TPqPreviewModel::FitHeight(int controlHeight) {
    SetZoom(static_cast<int>(100 * FitRatio(controlHeight, gutter_, PageHeight())));
}

void TPqPreviewModel::FitWholePage(int controlWidth, int controlHeight) {
    // The smaller ratio makes the page fit both ways.
    double ratio = std::min(FitRatio(controlWidth, gutter_, PageWidth()),
                            FitRatio(controlHeight, gutter_, PageHeight()));
    SetZoom(static_cast<int>(ratio * 100));
}

void TPqPreviewModel::SetReversePrintOrder(bool reverse) {
    // Stored in both places: PrintRange swaps the ends by its own copy, and the printer gets the
    // flag too.
    reversePrintOrder_ = reverse;
    printer_.ReversePrintOrder = reverse;
}

void TPqPreviewModel::PrinterChanged() {
    SendPreviewMessage(pqmPrinterChanged);
    if (OnChangePrinter)
        OnChangePrinter();
}

TPqPrintResult TPqPreviewModel::PrintRange(int from, int to) {
    // Both ends are clamped to 1..PageCount. Reversed order swaps them, so PrintPages walks
    // downwards; for example, 2..5 becomes 5..2.
    from = std::clamp(from, 1, PageCount());
    to = std::clamp(to, 1, PageCount());
    if (reversePrintOrder_)
        std::swap(from, to);
    return PrintPages(from, to);
}

namespace {

// Holds a flag for the length of a scope, however the scope ends.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
};

// Ends an open job on every way out of the print loop; a job left by an exception is aborted,
// so its document is closed and the printer's orientation turned back for the next job.
class OpenJob {
public:
    explicit OpenJob(TPqPrinter& printer) : printer_(printer) {}
    // Only a job still printing is aborted and ended here, so a job that EndDoc has already ended
    // is left alone.
    ~OpenJob() {
        if (printer_.Printing()) {
            printer_.Abort();
            printer_.EndDoc();
        }
    }
    OpenJob(const OpenJob&) = delete;
    OpenJob& operator=(const OpenJob&) = delete;

private:
    TPqPrinter& printer_;
};

} // namespace

TPqPrintResult TPqPreviewModel::PrintPages(int from, int to) {
    // A second print started while one is running is refused. FlagScope clears printing_ on every
    // way out, including the early returns and exceptions.
    if (printing_)
        return TPqPrintResult::Refused;
    FlagScope printing(printing_);
    // A pending page 1 is announced before printing, so it is printed with its header and footer.
    AnnounceFirstPage();
    if (BeforePrint)
        BeforePrint();
    // Mixed orientations print one page per sheet.
    printer_.PagesPerSheet =
        Pages().PagesOrientation() == pqMixedOrientation ? pqOnePage : pagesPerSheet_;
    // The sheet starts turned like the first page printed, which is the highest page when the
    // order is reversed.
    printer_.Orientation = GetPage(from).Orientation();
    // Custom paper leaves the printer's paper size as it is.
    if (PaperSize() != TPqPaperSize::Custom)
        printer_.PaperSize = PaperSize();
    // Cancelled, refused or failed starts are returned as they are. OpenJob guards only a job that
    // has begun.
    if (TPqPrintResult started = printer_.BeginDoc(); started != TPqPrintResult::Printed)
        return started;
    OpenJob job(printer_);

    // For example, pages 5 down to 2 give step -1 and total 4: pages 5, 4, 3, 2.
    const int step = from <= to ? 1 : -1;
    const int total = std::abs(to - from) + 1;
    // One timestamp serves every page of the job.
    const double now = Now();
    std::unique_ptr<TPqPrintProgress> progress = CreatePrintProgress(printer_.Title, total);
    int printed = 0;
    // The loop ends only through its breaks: after page 'to' is printed, or on an abort.
    for (int n = from;; n += step) {
        TPqPage& page = GetPage(n);
        if (BeforePrintPage)
            BeforePrintPage(page, printer_.Device());
        if (OnPrintPage)
            OnPrintPage(page, printer_.Device());
        // Where the user may cancel between pages.
        if (!progress->Step(printed, total))
            printer_.Abort();
        if (printer_.Aborted())
            break;
        printer_.PrintPage(page, now);
        ++printed;
        if (AfterPrintPage)
            AfterPrintPage(page, printer_.Device());
        if (OnPrintProgress)
            OnPrintProgress(n, total);
        // Stopping at 'to' before NewPage leaves no blank sheet at the end.
        if (printer_.Aborted() || n == to)
            break;
        // The next page's orientation lets a one-page-per-sheet job turn the sheet for it.
        printer_.NewPage(GetPage(n + step).Orientation());
        if (printer_.Aborted())
            break;
    }
    progress.reset();

    // An abort outranks delivery: an aborted job returns Aborted whatever EndDoc reports.
    bool aborted = printer_.Aborted();
    // An aborted job is ended too, so the printer is free for the next one.
    const bool delivered = printer_.EndDoc();
    if (aborted) {
        if (OnAbortPrint)
            OnAbortPrint();
        return TPqPrintResult::Aborted;
    }
    if (!delivered)
        return TPqPrintResult::Failed;
    if (AfterPrint)
        AfterPrint();
    return TPqPrintResult::Printed;
}

void TPqPreviewModel::SaveToStream(TPqStream& stream) {
    if (BeforeWriteStream)
        BeforeWriteStream(stream);
    // BeforeWriteStream is given the stream before the document is written to it.
    WriteDocument(document_, stream);
}

void TPqPreviewModel::LoadFromStream(TPqStream& stream) {
    // The pages of a job being printed stay.
    if (printing_)
        return;
    if (BeforeReadStream)
        BeforeReadStream(stream);
    // BeforeReadStream sees the stream before the version is read from it.
    const double version = ReadDocumentVersion(stream);
    BeginUpdate();
    // If reading throws, EndUpdate still runs before the exception is rethrown, so the update
    // counter stays balanced.
    try {
        bool loadFile = true;
        // BeforeLoad gets the version and may clear loadFile to skip reading the document.
        if (BeforeLoad)
            BeforeLoad(version, loadFile);
        if (loadFile) {
            ReadDocument(document_, stream, version, OnNeedRichEdit);
            // Every loaded page is hooked so that its orientation changes reach the callbacks.
            for (int n = 1; n <= PageCount(); ++n)
                HookPage(GetPage(n));
            // Its pages come with their letterheads: nothing is announced for them again.
            firstPagePending_ = false;
        }
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
    // Sent after EndUpdate, so outside an outer update listeners are told of the new count and
    // page.
    SendPreviewMessage(pqmPageCountChanged, PageCount());
    SendPreviewMessage(pqmCurrentPageChanged);
}

// Copies through a full save and load, so the source's write hook and this model's read and load
// hooks all run. The stream is rewound in between. A model that is printing keeps its pages.
void TPqPreviewModel::Assign(TPqPreviewModel& source) {
    TPqStream stream;
    source.SaveToStream(stream);
    stream.Seek(0);
    LoadFromStream(stream);
}

} // namespace duebell
