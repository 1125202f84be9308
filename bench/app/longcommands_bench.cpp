// How the main window keeps being painted while File > Save, File > Export and File > Import
// run on the 2,000-loan book (benchbook.h), each through its menu command's own code, its file
// chooser and message answered: the busy cursor shows, and the window must still be painted at
// least every 200 ms, so that a window dragged across it leaves no hole.
//
// Counter: longest_unpainted_ms, the longest time between two paints of the main window while
// the command ran (a timer asks every millisecond for a pixel of it to be painted, so it is
// painted whenever the command lets the event loop run, at little cost), the highest over the
// iterations.
#include "app/framework/modalrunner.h"
#include "app/main/datatransfer.h"
#include "app/main/startup.h"
#include "benchbook.h"
#include "domain/prompt.h"
#include "objectlist/clock.h"

#include <QDialog>
#include <QEvent>
#include <QFileDialog>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <functional>

namespace duebell {
namespace {

using namespace benchbook;

constexpr int Loans = 2000;

// Every question answered with its first choice: Ok, or Yes.
class AnsweringPrompter : public Prompter {
public:
    PromptAnswer Ask(PromptType, PromptButtons buttons, const std::string&) override {
        return buttons == PromptButtons::Ok ? PromptAnswer::Ok : PromptAnswer::Yes;
    }
    PromptAnswer AskDefaultNo(PromptType type, PromptButtons buttons,
                              const std::string& text) override {
        return Ask(type, buttons, text);
    }
};

std::string Place(const char* name) {
    return (fs::temp_directory_path() / "duebell_bench_longcommands" / name).string();
}

// The program, started once per process on a copy of the 2,000-loan book and kept until the
// process ends.
TfmMain& Program() {
    static TfmMain* window = nullptr;
    if (window == nullptr) {
        EnsureApplication();
        RegisterBenchWindows();
        static AnsweringPrompter prompter;
        SetPrompter(&prompter);
        static const ScopedFixedClock clock(Today + 0.5);
        const std::string book = BookFolder(Loans);
        fs::remove_all(Place(""));
        fs::create_directories(Place("data"));
        for (const char* name : {DataFileName, ConfigurationFileName})
            fs::copy_file(fs::path(book) / name, fs::path(Place("data")) / name);
        StartUpOptions options;
        options.folders = {Place("data"), ""};
        options.splashWait = false;
        window = StartDuebell(options).release();
        QApplication::processEvents();
    }
    return *window;
}

// Records the longest time between two paints of the window while it lives.
class PaintGaps : public QObject {
public:
    explicit PaintGaps(QWidget& window) : window_(window) {
        window_.installEventFilter(this);
        QObject::connect(&ask_, &QTimer::timeout, &window_, [this] { window_.update(0, 0, 1, 1); });
        ask_.start(1);
        clock_.start();
    }
    ~PaintGaps() override { window_.removeEventFilter(this); }
    PaintGaps(const PaintGaps&) = delete;
    PaintGaps& operator=(const PaintGaps&) = delete;

    double Longest() {
        Painted();
        return longest_;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Paint)
            Painted();
        return false;
    }

private:
    void Painted() {
        const double now = static_cast<double>(clock_.nsecsElapsed()) / 1e6;
        longest_ = std::max(longest_, now - last_);
        last_ = now;
    }

    QWidget& window_;
    QTimer ask_;
    QElapsedTimer clock_;
    double last_ = 0;
    double longest_ = 0;
};

// Runs the command as the benchmark's timed work; the longest unpainted time goes to the
// counter.
void Measure(benchmark::State& state, const std::function<void()>& command) {
    TfmMain& window = Program();
    double longest = 0;
    for (auto _ : state) {
        QApplication::processEvents();
        PaintGaps gaps(window);
        command();
        longest = std::max(longest, gaps.Longest());
    }
    state.counters["longest_unpainted_ms"] = longest;
}

// The file chooser answered with the file.
ScopedModalRunner Choosing(const std::string& file) {
    return ScopedModalRunner([file](QDialog& dialog) {
        dynamic_cast<QFileDialog&>(dialog).selectFile(QString::fromStdString(file));
        return static_cast<int>(QDialog::Accepted);
    });
}

void BM_Save(benchmark::State& state) {
    Measure(state, [] {
        SetDataModified(true);
        Program().SaveData("");
    });
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Export(benchmark::State& state) {
    const ScopedModalRunner chooser = Choosing(Place("book.mvd"));
    Measure(state, [] {
        Program();
        RunDataExport(Place("data"));
    });
}
BENCHMARK(BM_Export)->Unit(benchmark::kMillisecond)->Iterations(3);

// Into a data folder of its own, which its iterations fill with the copies an import keeps.
void BM_Import(benchmark::State& state) {
    Program();
    const std::string archive = Place("import.mvd");
    {
        const ScopedModalRunner chooser = Choosing(archive);
        RunDataExport(Place("data"));
    }
    fs::create_directories(Place("import"));
    const ScopedModalRunner chooser = Choosing(archive);
    Measure(state, [] { RunDataImport(Place("import")); });
    fs::remove_all(Place("import"));
}
BENCHMARK(BM_Import)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace duebell
