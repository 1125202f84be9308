#include "app/main/startup.h"

#include "app/main/fontwarmup.h"
#include "app/main/leftovers.h"
#include "app/main/splashscreen.h"
#include "controls/uihooks.h"
#include "domain/configuration.h"
#include "domain/datafiles.h"
#include "domain/loanbook.h"
#include "domain/processobjects.h"
#include "domain/prompt.h"
#include "objectlist/exceptions.h"

#include <QApplication>
#include <QElapsedTimer>
#include <exception>

namespace duebell {

namespace {

// Runs one step of the start-up; a failure is shown and the program goes on without it.
template <class Load> void LoadReporting(Load&& load) {
    try {
        load();
    } catch (...) {
        HandleException(std::current_exception());
    }
}

// Loads the loan book or the configuration from its file beside the splash: the loading thread
// is given the file's path, never the window. A file that cannot be read gives the main window
// the caption, and its report ends with the advice.
void LoadLendersFile(TfmMain& window, TfmSplashScreen& splash, void (*load)(const std::string&),
                     const std::string& path, const char* caption, const char* advice) {
    LoadReporting([&] {
        try {
            splash.RunWhilePainted([load, &path] { load(path); });
        } catch (const Exception& error) {
            window.setWindowTitle(caption);
            throw Exception(error.message() + "\r\r" + advice);
        }
    });
}

double Lap(QElapsedTimer& clock) {
    const double elapsed = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    clock.restart();
    return elapsed;
}

// The data folder as the last save left it: a pair of files that a save or an import was
// stopped putting in place is put in place, then the leftovers of stopped saves go. While that
// pair cannot be finished its new files stay for the next start. A stopped save is told once.
void TidyDataFolder(const std::string& dataFolder) {
    bool told = false;
    try {
        told = FinishStoppedPairSave(dataFolder);
    } catch (...) {
        HandleException(std::current_exception());
        return;
    }
    const std::optional<std::string> dropped =
        StoppedSaveMessage(RemoveLeftoverSaveFiles(dataFolder));
    if (dropped && !told)
        CurrentPrompter().Ask(PromptType::Information, PromptButtons::Ok, *dropped);
}

} // namespace

std::unique_ptr<TfmMain> StartDuebell(const StartUpOptions& options, StartUpTimes* times) {
    TidyDataFolder(options.folders.dataFolder);
    StartUpTimes spent;
    QElapsedTimer clock;
    clock.start();
    auto window = std::make_unique<TfmMain>(options.folders);
    spent.window += Lap(clock);
    FontListWarmUp fonts;

    {
        TfmSplashScreen splash;
        splash.ShowPainted();
        if (options.splashWait)
            splash.Pause(1000);
        clock.restart();

        LoadLendersFile(*window, splash, &LoadConfigurationFile,
                        window->DataFilePath(ConfigurationFileName), UnreadConfigurationCaption,
                        UnreadConfigurationAdvice);
        if (Configuration() == nullptr)
            SetConfiguration(
                std::unique_ptr<TMorvaneConfiguration>(CreateItem<TMorvaneConfiguration>(nullptr)));
        LoadLendersFile(*window, splash, &LoadDataFile, window->DataFilePath(DataFileName),
                        UnreadLoanBookCaption, UnreadLoanBookAdvice);
        if (Data() == nullptr)
            SetData(std::unique_ptr<TMorvaneData>(CreateItem<TMorvaneData>(nullptr)));
        LoadReporting([&] { window->LoadHelp(""); }); // small, and it fills the help list
        spent.load = Lap(clock);

        LoadReporting([&] { splash.RunWhilePainted([] { Data()->RefreshAlerts(); }); });
        spent.refresh = Lap(clock);
        splash.hide();
        QCoreApplication::processEvents();
    }

    clock.restart();
    fonts.wait();
    window->AddTabs();
    window->show();
    LoadReporting([&] { window->RunSetupGuidance(); });
    window->AnnounceLoanBook();
    spent.window += Lap(clock);
    if (times != nullptr)
        *times = spent;
    return window;
}

} // namespace duebell
