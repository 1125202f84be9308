// The main window: its caption, tabs and menus, loading and saving, the help list, the set-up
// guidance at start-up, the daily refresh and the questions before closing.
#include "app/framework/helpsystem.h"
#include "app/framework/modalrunner.h"
#include "app/framework/windowregistry.h"
#include "app/main/dataarchive.h"
#include "app/main/mainmenu.h"
#include "app/main/mainwindow.h"
#include "app/main/startup.h"
#include "controls/modalresult.h"
#include "domain/clients.h"
#include "domain/configuration.h"
#include "domain/datafiles.h"
#include "domain/loanbook.h"
#include "domain/mortgage.h"
#include "domain/processobjects.h"
#include "menupath.h"
#include "objectlist/atomicfile.h"
#include "objectlist/clock.h"
#include "objectlist/exceptions.h"
#include "objectlist/xmlfiler.h"
#include "reports/reportwindows.h"
#include "scriptedprompter.h"
#include "support/helprecorder.h"
#include "support/manualtimer.h"
#include "support/qtapp.h"
#include "support/smallbook.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace duebell {
namespace {

namespace fs = std::filesystem;

// Counts the refresh signals (record added, no record) a list sends.
struct RefreshCounter : ITovListListener {
    // Counts only the change notices whose kind is ckItemAdded and whose item is null; a real
    // record being added does not count.
    int refreshes = 0;
    void ListChanged(TTovObjectList*, TTovObjectItem* item, TTovChangeKind kind) override {
        // For example, a refresh notice (ckItemAdded, nullptr) adds 1, while adding a client
        // (ckItemAdded, that client) adds 0.
        refreshes += kind == ckItemAdded && item == nullptr ? 1 : 0;
    }
};

// Reads the file in binary, so byte-for-byte comparisons see line endings unchanged; a file that
// cannot be opened gives an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream input(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(input), {});
}

// The members are built in the order they are declared and destroyed in reverse, so the window
// goes before the clock, hooks, prompter, help recorder, registry and timers it was made with.
class MainWindowTest : public ::testing::Test {
protected:
    // The fixed clock stands half a unit past test::BookToday, so it lies inside that day and not
    // on its boundary; clock.Advance(1) in the daily-refresh test moves it on by one day.
    MainWindowTest() : clock(test::BookToday + 0.5) {}
    // The window is destroyed first, while the book and configuration it may refer to still exist;
    // then the globals are cleared so the next test does not inherit this test's book, settings or
    // change flag.
    void TearDown() override {
        window.reset();
        SetData(nullptr);
        SetConfiguration(nullptr);
        SetDataModified(false);
    }

    // The data folder is the per-test temporary folder, so every file a test writes disappears
    // with it; help content comes from the build's folder.
    MainWindowFolders Folders() const {
        return {folder.path().toStdString(), DUEBELL_HELP_CONTENT_DIR};
    }
    fs::path DataFile(const char* name) const { return fs::path(Folders().dataFolder) / name; }
    // Builds the window directly, without the start-up sequence, so there are no tabs until
    // AddTabs is called and no set-up guidance is shown.
    TfmMain& Make() {
        window = std::make_unique<TfmMain>(Folders());
        return *window;
    }
    // Starts on the data folder, or on the path given for it.
    TfmMain& Start(const std::string& dataFolder = "") {
        StartUpOptions options;
        options.folders = Folders();
        // An empty argument keeps the temporary folder; the link tests pass a symbolic link to
        // that same folder instead.
        if (!dataFolder.empty())
            options.folders.dataFolder = dataFolder;
        // Turns off the splash wait so the start-up does not pause before showing the window.
        options.splashWait = false;
        window = StartDuebell(options);
        return *window;
    }
    // Loads the small book with alerts as the program's own.
    void InstallBook() {
        // Installs the configuration before the book, so the book's loans find the settings they
        // use.
        SetConfiguration(test::SetUpConfiguration());
        SetData(test::BookWithAlerts());
    }
    // Follows a '/'-separated path of menu captions, ampersands included, from the window's menu
    // bar to one action.
    QAction* Action(const QString& path) { return test::MenuPath(*window, path); }
    QTabWidget& Pages() { return *window->findChild<QTabWidget*>("pgMain"); }

    // Each member below swaps a global service for the length of one test: the clock, the error
    // hooks (hooks.errors), the scripted answers to prompts, the recorded help requests, the
    // window registry and the timers.
    ScopedFixedClock clock;
    test::RecordingHooks hooks;
    testing::ScriptedPrompter prompter;
    test::HelpRecorder help;
    ScopedWindowRegistry registry;
    test::ManualTimers timers;
    QTemporaryDir folder;
    // Declared last, so it is destroyed first if TearDown did not already reset it.
    std::unique_ptr<TfmMain> window;
};

// The menus as "caption" lines, submenus indented, hidden entries marked.
void ListMenu(const QList<QAction*>& actions, const std::string& indent,
              std::vector<std::string>& lines) {
    // Walks depth first, so each submenu's entries follow their parent's line, indented two more
    // spaces at each level.
    for (QAction* action : actions) {
        std::string line = indent + action->text().toStdString();
        if (!action->isVisible())
            line += " (hidden)";
        // Only entries that have a shortcut get the bracketed text; in the expected list that is
        // Save alone.
        if (!action->shortcut().isEmpty())
            line += " [" + action->shortcut().toString().toStdString() + "]";
        lines.push_back(line);
        if (action->menu() != nullptr)
            ListMenu(action->menu()->actions(), indent + "  ", lines);
    }
}

TEST_F(MainWindowTest, CaptionMenusAndTheirEntriesInOrder) {
    Make();
    EXPECT_EQ(window->windowTitle(), "Duebell v1.01");
    EXPECT_EQ(QApplication::applicationName(), "Duebell");
    std::vector<std::string> lines;
    ListMenu(window->menuBar()->actions(), "", lines);
    // The Bookkeeping Reports submenu is marked hidden, yet its three entries are still listed
    // because the walk does not stop at hidden menus.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "&File",
                         "  &Import...",
                         "  &Export...",
                         "  &Save [Ctrl+S]",
                         "  E&xit",
                         "&Configuration",
                         "  &User Details",
                         "  &Notice Periods",
                         "  &Interest Rates",
                         "  &Fees",
                         "    &Full Fees",
                         "    &Instalment Fees",
                         "    &Arrears Administration Fee",
                         "  &Public Holidays",
                         "    &Recurring",
                         "    &Once-Off",
                         "&Print",
                         "  Loan &Reports",
                         "    Payment &Change",
                         "    &Statement of Account",
                         "    &Payout",
                         "    &Draw Down",
                         "  Loan &Notices",
                         "    &Arrears",
                         "    &Default",
                         "    &Termination",
                         "    &Vacate Property",
                         "  &Fee Notices",
                         "    &Full Fee",
                         "    Full Fee &Arrears",
                         "    Full Fee &Default",
                         "    Full Fee Termination",
                         "    Full Fee Vacate Property",
                         "  &Bookkeeping Reports (hidden)",
                         "    &Initial Bookkeeping Report",
                         "    &Periodical Bookkeeping Report",
                         "    &Final Bookkeeping Report",
                         "  Address &Labels",
                         "&Help",
                         "  &Duebell Help",
                         "  &About...",
                     }));
}

TEST_F(MainWindowTest, EntriesOpenTheirWindowsThroughTheRegistryAndAreDisabledWithoutOne) {
    std::vector<std::string> opened;
    // Captured by reference, so changing it between triggers changes the result the options window
    // reports the next time it opens.
    int settingsResult = mrOk;
    // Builds a factory that records the window's name, with " edit" appended when it is asked for
    // in mmEdit mode, and returns the given modal result.
    const auto record = [&opened](const std::string& name, int result) {
        return [&opened, name, result](const WindowRequest& request) {
            opened.push_back(name + (request.mode == mmEdit ? " edit" : ""));
            OpenedWindow window;
            window.modalResult = result;
            return window;
        };
    };
    RegisterWindow("TfmReportStatement", record("statement", mrCancel));
    RegisterWindow("TfmReportAccountingInitial", record("initial", mrCancel));
    // Wraps record at call time, not registration time, so each opening reads the current
    // settingsResult.
    RegisterWindow("TfmOptions", [&](const WindowRequest& request) {
        return record("options", settingsResult)(request);
    });
    InstallBook();
    Make();

    // None of these three windows is registered here, so their entries are disabled.
    EXPECT_FALSE(Action("&Print/Loan &Reports/&Payout")->isEnabled());
    EXPECT_FALSE(Action("&File/&Import...")->isEnabled());
    EXPECT_FALSE(Action("&Help/&About...")->isEnabled());
    // Final Bookkeeping Report is enabled although nothing is registered for it, and triggering it
    // opens nothing (see the opened list below).
    EXPECT_TRUE(Action("&Print/&Bookkeeping Reports/&Final Bookkeeping Report")->isEnabled());
    EXPECT_TRUE(Action("&File/&Save")->isEnabled());
    EXPECT_TRUE(Action("&Help/&Duebell Help")->isEnabled());

    // The statement window was cancelled and leaves the book unmarked; the initial bookkeeping
    // report, also cancelled, marks the book as changed.
    Action("&Print/Loan &Reports/&Statement of Account")->trigger();
    EXPECT_FALSE(DataModified());
    Action("&Print/&Bookkeeping Reports/&Initial Bookkeeping Report")->trigger();
    EXPECT_TRUE(DataModified());
    // A settings dialog ended with OK writes the configuration; Cancel does not.
    settingsResult = mrCancel;
    Action("&Configuration/&Notice Periods")->trigger();
    EXPECT_FALSE(fs::exists(DataFile(ConfigurationFileName)));
    settingsResult = mrOk;
    Action("&Configuration/&Notice Periods")->trigger();
    EXPECT_TRUE(fs::exists(DataFile(ConfigurationFileName)));
    Action("&Print/&Bookkeeping Reports/&Final Bookkeeping Report")->trigger(); // does nothing
    Action("&Help/&Duebell Help")->trigger();
    // Four openings for five window triggers: the final bookkeeping entry added no line, and the
    // help entry went to the help recorder instead.
    EXPECT_EQ(opened, (std::vector<std::string>{"statement edit", "initial edit", "options edit",
                                                "options edit"}));
    EXPECT_EQ(help.requests, std::vector<std::string>{"contents"});
    EXPECT_TRUE(hooks.errors.empty());
}

// The menus' actions that open a window.
void WindowActions(const QList<QAction*>& actions, std::vector<QAction*>& found) {
    for (QAction* action : actions) {
        if (action->menu() != nullptr)
            WindowActions(action->menu()->actions(), found);
        else if (action->text() != "&Save" && action->text() != "E&xit" &&
                 action->text() != "&Duebell Help" && action->text() != "&Final Bookkeeping Report")
            found.push_back(action);
    }
}

TEST_F(MainWindowTest, WithEveryWindowRegisteredEveryEntryAndTabIsEnabled) {
    const auto nothing = [](const WindowRequest&) { return OpenedWindow{}; };
    // Registers every menu window and every tab frame with a factory that returns an empty
    // OpenedWindow.
    for (const std::string& name : MainMenuWindows())
        RegisterWindow(name, nothing);
    for (const MainTab& tab : MainTabs())
        RegisterWindow(tab.frameClass, nothing);
    InstallBook();
    Make().AddTabs();
    std::vector<QAction*> actions;
    WindowActions(window->menuBar()->actions(), actions);
    // One leaf per registered menu window: each window entry maps to a name in MainMenuWindows(),
    // with none missing and none extra.
    EXPECT_EQ(actions.size(), MainMenuWindows().size());
    for (QAction* action : actions)
        EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();
    for (int i = 0; i < Pages().count(); ++i)
        EXPECT_TRUE(Pages().isTabEnabled(i)) << i;
}

TEST_F(MainWindowTest, SixTabsInOrderEachWithItsRegisteredFrameAndList) {
    std::map<std::string, TTovObjectList*> given;
    // Only three frames are registered, so the other three tabs are expected to show as disabled.
    for (const char* frame : {"TfmeClients", "TfmeDuebells", "TfmeLoanTransactions"}) {
        RegisterWindow(frame, [&given, frame](const WindowRequest& request) {
            // Records the list each frame is handed, so it can be compared with the book's lists
            // below.
            given[frame] = request.list;
            OpenedWindow opened;
            // Gives the frame a widget that can be found in its tab.
            opened.widget = std::make_unique<QLabel>(frame);
            return opened;
        });
    }
    InstallBook();
    Make().AddTabs();
    QTabWidget& pages = Pages();
    std::vector<std::string> tabs;
    for (int i = 0; i < pages.count(); ++i)
        tabs.push_back(pages.tabText(i).toStdString() +
                       (pages.isTabEnabled(i) ? "" : " (disabled)"));
    // Tab order on screen; a tab whose frame class is not registered is disabled rather than left
    // out.
    EXPECT_EQ(tabs, (std::vector<std::string>{
                        "Loan Transactions", "Full Fee Transactions (disabled)", "Clients",
                        "Properties (disabled)", "Loans (disabled)", "Duebells"}));
    // Clients gets the book's own client list, Duebells gets the shared empty alert list, and Loan
    // Transactions gets no list at all.
    EXPECT_EQ(given["TfmeClients"], Data()->Clients.get());
    EXPECT_EQ(given["TfmeDuebells"], &EmptyAlertList());
    EXPECT_EQ(given["TfmeLoanTransactions"], nullptr);
    // Index 2 is the Clients tab; finding the label there shows that the frame's widget was placed
    // in its page.
    EXPECT_NE(pages.widget(2)->findChild<QLabel*>(), nullptr);
}

TEST_F(MainWindowTest, FirstStartInAnEmptyFolderOpensTheFirstSetUpStepAndWritesNothing) {
    RefreshCounter clients;
    RegisterWindow("TfmeClients", [&clients](const WindowRequest& request) {
        // The frame attaches the counter to the list it is given, so the start-up's refresh notice
        // can be counted.
        request.list->AddListener(&clients);
        return OpenedWindow{};
    });
    Start();
    EXPECT_TRUE(window->isVisible());
    // Starting in an empty folder gives a new, empty book with no clients, properties or loans.
    EXPECT_EQ(Data()->Clients->Count() + Data()->Properties->Count() + Data()->Mortgages->Count(),
              0);
    EXPECT_EQ(Pages().count(), 6);
    // The first set-up step is shown through a single context help request.
    EXPECT_EQ(help.requests, std::vector<std::string>{"context 510"});
    EXPECT_EQ(clients.refreshes, 1); // the start-up's refresh signal reached the frame
    // Detached here, before TearDown drops the book, so the list does not keep a pointer to this
    // stack object.
    Data()->Clients->RemoveListener(&clients);
    // The first start writes neither a loan book nor a configuration to the folder.
    EXPECT_TRUE(fs::is_empty(Folders().dataFolder));
    EXPECT_TRUE(hooks.errors.empty());
}

TEST_F(MainWindowTest, HelpThatFailsAtTheSetUpGuidanceIsReportedAndTheProgramStarts) {
    // Help that throws on every context request, the call the set-up guidance makes.
    struct FailingHelp final : HelpSystem {
        void ShowContext(int) override { throw Exception("The help could not be shown."); }
        void ShowContents() override {}
        void ShowTopic(const std::string&) override {}
    } failing;
    // The previous help system is put back right after Start, while the local object still exists.
    HelpSystem* const previous = SetHelpSystem(&failing);
    Start();
    SetHelpSystem(previous);
    EXPECT_TRUE(window->isVisible());
    // The exception's message is reported through the error hook word for word, and the start
    // carries on with all six tabs.
    EXPECT_EQ(hooks.errors, std::vector<std::string>{"The help could not be shown."});
    EXPECT_EQ(Pages().count(), 6);
}

TEST_F(MainWindowTest, AFileThatCannotBeReadIsReportedAndNeverSavedOver) {
    // Not well-formed XML: the Clients element is never closed.
    const std::string broken =
        "<?xml version=\"1.0\"?>\n<MorvaneData>\n  <Clients>\n</MorvaneData>\n";
    std::ofstream(DataFile(DataFileName), std::ios::binary) << broken;
    // A valid configuration is written and then the global is cleared, so Start has to read it
    // back from the file.
    SetConfiguration(test::SetUpConfiguration());
    SaveConfigurationFile(DataFile(ConfigurationFileName).string());
    SetConfiguration(nullptr);

    Start();
    ASSERT_EQ(hooks.errors.size(), 1u);
    // rfind with start 0 tests for a prefix: the column number of the read error is not fixed by
    // this test.
    EXPECT_EQ(hooks.errors[0].rfind("Cannot read \"" + DataFile(DataFileName).string() +
                                        "\".  Error at Line 4 Column ",
                                    0),
              0u)
        << hooks.errors[0];
    // The lender is told where they stand, and the caption keeps saying it.
    const std::string advice =
        "\r\rDuebell shows an empty loan book in its place.  Nothing entered now can be saved "
        "over the file that could not be read, nor exported.  To recover, close Duebell and put a "
        "good copy of the file back (each import keeps the book it replaced as "
        "MV_DATA.XML.before-import- followed by its date and time), or use File > Import with an "
        "export of the book.";
    EXPECT_TRUE(hooks.errors[0].ends_with(advice)) << hooks.errors[0];
    // The caption keeps the warning for as long as the window is open.
    EXPECT_EQ(window->windowTitle(),
              "Duebell v1.01 - the loan book could not be read: nothing is saved");
    ASSERT_NE(Data(), nullptr);
    // An empty book stands in for the one that could not be read.
    EXPECT_EQ(Data()->Clients->Count(), 0);
    EXPECT_TRUE(help.requests.empty()); // no set-up step over a book that cannot be saved

    // Even with the change flag set, Save is refused with a second error, and the broken file
    // keeps its exact bytes.
    SetDataModified(true);
    Action("&File/&Save")->trigger();
    ASSERT_EQ(hooks.errors.size(), 2u);
    EXPECT_NE(hooks.errors[1].find("could not be read"), std::string::npos);
    EXPECT_EQ(ReadFile(DataFile(DataFileName)), broken);
}

// A truncated configuration: the loan book is shown, but without the lender's notice periods
// every loan would read as long overdue. No alert is raised from it, and neither file is written.
TEST_F(MainWindowTest, AConfigurationThatCannotBeReadRaisesNoAlertAndNothingIsSaved) {
    // Both files are written from the small book, then the configuration is cut in half and a
    // marker is appended to the loan book.
    SetConfiguration(test::SetUpConfiguration());
    SetData(test::BookWithAlerts());
    SaveConfigurationFile(DataFile(ConfigurationFileName).string());
    SaveDataFile(DataFile(DataFileName).string());
    const std::string whole = ReadFile(DataFile(ConfigurationFileName));
    // Half the file ends part-way through its XML, so it cannot be read.
    const std::string truncated = whole.substr(0, whole.size() / 2);
    std::ofstream(DataFile(ConfigurationFileName), std::ios::binary | std::ios::trunc) << truncated;
    // The appended comment makes the file differ from anything the program writes, so a rewrite
    // would show in the byte comparison below.
    std::ofstream(DataFile(DataFileName), std::ios::app) << "<!-- never written by Duebell -->\n";
    const std::string book = ReadFile(DataFile(DataFileName));
    SetData(nullptr);
    SetConfiguration(nullptr);
    // A notice period typed and saved, and a fee type added, in windows whose Save is refused.
    RegisterWindow("TfmOptions", [](const WindowRequest&) {
        // Stands in for a settings window the user fills in: it changes a notice period, adds a
        // fee and reports OK.
        Configuration()->SystemConfiguration->DefaultPeriod = 14;
        auto fee = MakeItem<TMorvaneFeeConfiguration>(Configuration());
        fee->FeeDescription = "Legal Fee";
        Configuration()->FeeList->Add(std::move(fee));
        OpenedWindow saved;
        saved.modalResult = mrOk;
        return saved;
    });
    // The real report windows are registered, so Preview, Print and the labels window run their
    // own checks.
    RegisterReportWindows();

    Start();
    ASSERT_EQ(hooks.errors.size(), 1u);
    const std::string path = DataFile(ConfigurationFileName).string();
    EXPECT_EQ(hooks.errors[0].rfind("Cannot read \"" + path + "\".  Error at Line ", 0), 0u)
        << hooks.errors[0];
    EXPECT_TRUE(hooks.errors[0].ends_with(
        "\r\rDuebell shows the loan book without the settings of that file: no notice periods, "
        "interest rate changes, fees or public holidays, and so no alerts.  Nothing entered now "
        "can be saved, nor exported.  To recover, close Duebell and put a good copy of the file "
        "back (each import keeps the configuration it replaced as MV_CONFIG.XML.before-import- "
        "followed by its date and time), or use File > Import with an export of the book."))
        << hooks.errors[0];
    EXPECT_EQ(window->windowTitle(),
              "Duebell v1.01 - the configuration could not be read: nothing is saved");
    EXPECT_TRUE(help.requests.empty()); // no set-up step sends the lender to unsaved settings
    // The loan book itself was read: its one loan is there.
    EXPECT_EQ(Data()->Mortgages->Count(), 1);
    EXPECT_EQ(Data()->CurrentAlerts->Count(), 0); // the Duebells tab lists none, and is not red
    EXPECT_FALSE(Data()->HasAlerts);
    // Recalculating the loan, as an edit would, still raises no alert.
    static_cast<TMorvaneMortgage*>(Data()->Mortgages->PeekFirst())->Recalculate(); // a loan edited
    EXPECT_EQ(Data()->CurrentAlerts->Count(), 0);

    // A settings window's Save, the loan book's Save, Yes at exit and Export all refuse; so do
    // a notice's Preview and Print and the labels window, with Save's words. The refused
    // window's settings are not kept.
    const std::string cannotSave = "Cannot save or print: \"" + path + "\" could not be read";
    Action("&Configuration/&Notice Periods")->trigger();
    // After the refused save, the period and the fee list are back to their state before the
    // window opened, and the configuration is not marked as changed.
    EXPECT_EQ(Configuration()->SystemConfiguration->DefaultPeriod, 0);
    EXPECT_EQ(Configuration()->FeeList->Count(), 0);
    EXPECT_FALSE(ConfigurationModified());
    {
        // Replaces the dialog's modal run: it clicks Preview and Print, each refused with an
        // error, then closes with Rejected.
        ScopedModalRunner runner([](QDialog& dialog) {
            dialog.findChild<QPushButton*>("btnPreview")->click();
            dialog.findChild<QPushButton*>("btnPrint")->click();
            return int(QDialog::Rejected);
        });
        WindowRequest request;
        // The notice is opened for the book's first and only loan.
        request.loanNumber =
            static_cast<TMorvaneMortgage*>(Data()->Mortgages->PeekFirst())->LoanNumber;
        OpenWindow("TfmReportLoanArrears", request);
    }
    // The labels window is refused by a thrown Exception and not through the error hook, so after
    // it the count is four: the read error, the settings Save, Preview and Print.
    EXPECT_THROW(OpenWindow("TfmReportLabelsClient"), Exception);
    ASSERT_EQ(hooks.errors.size(), 4u);
    SetDataModified(true);
    Action("&File/&Save")->trigger();
    // Shown, so that closing goes through the save question.
    window->show();
    prompter.Expect(PromptType::Confirmation, PromptButtons::YesNoCancel,
                    "Do you wish to save the changes to the loan book before exiting?",
                    PromptAnswer::Yes);
    // Yes leads to a save that is refused, so the window does not close; that refusal and the one
    // from File > Save make six errors.
    EXPECT_FALSE(window->close());
    ASSERT_EQ(hooks.errors.size(), 6u);
    for (std::size_t i = 1; i < 6; ++i)
        EXPECT_EQ(hooks.errors[i].rfind(cannotSave, 0), 0u) << hooks.errors[i];
    // Export is refused outright, by a thrown Exception.
    EXPECT_THROW(ExportDataArchive(folder.filePath("book.mvd").toStdString(), Folders().dataFolder),
                 Exception);
    prompter.Expect(PromptType::Confirmation, PromptButtons::YesNoCancel,
                    "Do you wish to save the changes to the loan book before exiting?",
                    PromptAnswer::No);
    // No closes the window without trying to save.
    EXPECT_TRUE(window->close());
    // Neither file was touched by any of the refused attempts.
    EXPECT_TRUE(ReadFile(DataFile(ConfigurationFileName)) == truncated) << "configuration written";
    EXPECT_TRUE(ReadFile(DataFile(DataFileName)) == book) << "loan book written";

    // A good copy put back reads, and raises the loan's alerts again.
    std::ofstream(DataFile(ConfigurationFileName), std::ios::binary | std::ios::trunc) << whole;
    LoadConfigurationFile(path);
    Data()->RefreshAlerts();
    EXPECT_TRUE(Data()->HasAlerts);
}

// Runs the work in a process of its own that is killed as it is about to take the step on the
// file of that name; true when it was killed there.
bool KilledAt(FileStep killed, const std::string& name, const std::function<void()>& work,
              const std::string& temporaryFolder) {
    // Fork, so that the kill ends only the child; the parent's files, globals and window stay as
    // they were.
    const pid_t child = ::fork();
    if (child == 0) {
        ::setenv("TMPDIR", temporaryFolder.c_str(), 1);
        // The fault hook ends the child with status 0 at the chosen step on the file of that name
        // and returns 0 for every other step.
        const ScopedFileStepFault kill([&](FileStep step, const std::string& file) {
            if (step == killed && fs::path(file).filename() == name)
                ::_exit(0);
            return 0;
        });
        // An exception from the work is swallowed; reaching the end without the kill exits with
        // status 1, so the result is false.
        try {
            work();
        } catch (...) {
        }
        ::_exit(1);
    }
    // _exit in the child skips destructors and atexit handlers, so its copies of the test's
    // objects are not torn down a second time.
    int status = 0;
    ::waitpid(child, &status, 0);
    // True only for a normal exit with status 0, that is, when the kill was reached.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A save of the loan book with the configuration, or an import, killed between putting the
// configuration and the loan book in place: the next start puts the loan book in place too,
// whatever path it reaches the folder by, says so, and shows the pair. Should the new loan book
// be gone, or the record of the save not be Duebell's, the start says so before the files are
// read, renames nothing and keeps the new files, naming them. A save killed before its record
// was written changed nothing: the start says that the book is as it was saved before.
TEST_F(MainWindowTest, APairKilledBetweenItsTwoRenamesIsWholeAfterTheNextStart) {
    // All three paths are taken through the real data folder; the tests that start through the
    // link expect the messages to name paths through the link.
    const std::string configurationFile = DataFile(ConfigurationFileName).string();
    const std::string dataFile = DataFile(DataFileName).string();
    const std::string record = DataFile(PairSaveRecordName).string();
    // The old pair on disk: the book and configuration as the last save left them.
    InstallBook();
    SaveConfigurationFile(configurationFile);
    SaveDataFile(dataFile);
    const std::string oldConfiguration = ReadFile(configurationFile);
    const std::string oldBook = ReadFile(dataFile);
    // Looks up the client by its key, "0000001", in whatever book is installed at the time.
    const auto client = [] {
        return static_cast<TMorvaneClient*>(
            Data()->Clients->Locate(Variant(std::string("0000001"))));
    };
    // The changes of the new pair, in the book and configuration the last start read.
    const auto change = [&] {
        Configuration()->Company = "Lakeside Loans";
        client()->Surname = "Tran";
    };
    // Applied once here so that the expected bytes of the new pair can be written to memory
    // streams before any save is killed.
    change();
    std::ostringstream newConfiguration;
    std::ostringstream newBook;
    SaveObjectToXMLStream(newConfiguration, *Configuration());
    SaveObjectToXMLStream(newBook, *Data());
    QTemporaryDir elsewhere;
    const std::string archive = elsewhere.filePath("book.mvd").toStdString();
    // The archive that the import cases bring back into the data folder.
    ExportDataArchive(archive, Folders().dataFolder);
    // The child's temporary files go to this second folder, outside the data folder.
    const std::string childTemporary = elsewhere.path().toStdString();
    // The data folder by way of a link to it.
    const std::string link = elsewhere.filePath("data-link").toStdString();
    fs::create_directory_symlink(Folders().dataFolder, link);

    // Reapplies the change to the book the last start read, puts the old pair back on disk, runs
    // the save or the import in a child killed at the given step, and then drops the window and
    // both globals so the next Start reads from disk.
    const auto killed = [&](const char* how, FileStep step, const std::string& name) {
        change();
        std::ofstream(configurationFile, std::ios::binary | std::ios::trunc) << oldConfiguration;
        std::ofstream(dataFile, std::ios::binary | std::ios::trunc) << oldBook;
        const bool stopped = KilledAt(
            step, name,
            [&] {
                if (std::string(how) == "import") {
                    ImportDataArchive(archive, Folders().dataFolder);
                    return;
                }
                // Both flags are set, so the save writes both files of the pair.
                SetDataModified(true);
                SetConfigurationModified(true);
                SaveLoanBookAndConfiguration(dataFile, configurationFile);
            },
            childTemporary);
        EXPECT_TRUE(stopped) << how;
        window.reset();
        SetData(nullptr);
        SetConfiguration(nullptr);
    };
    // Killed as the loan book is about to be renamed into place: the configuration is already the
    // new one, the loan book is still the old one, and the record of the save is still there.
    const auto killedBetween = [&](const char* how) {
        killed(how, FileStep::Rename, DataFileName);
        EXPECT_EQ(ReadFile(configurationFile), newConfiguration.str()) << how;
        EXPECT_EQ(ReadFile(dataFile), oldBook) << how;
        EXPECT_TRUE(fs::exists(record)) << how;
    };
    // The names of the files a save leaves or keeps beside the pair.
    const auto leftovers = [&](const std::string& kind) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(Folders().dataFolder)) {
            const std::string name = entry.path().filename().string();
            if (name == PairSaveRecordName || name.find(kind) != std::string::npos)
                names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    };

    for (const char* how : {"save", "import", "save, started through a link"}) {
        SCOPED_TRACE(how);
        // The link case is the same killed save; only the path Start takes to the folder differs.
        killedBetween(std::string(how) == "import" ? "import" : "save");
        prompter.Expect(PromptType::Information, PromptButtons::Ok, FinishedPairSaveMessage,
                        PromptAnswer::Ok);
        const int asked = prompter.asked();
        // The start finishes the interrupted rename and tells the user so with one information
        // prompt.
        Start(std::string(how).find("link") != std::string::npos ? link : "");
        EXPECT_EQ(prompter.asked(), asked + 1);
        EXPECT_EQ(ReadFile(configurationFile), newConfiguration.str());
        EXPECT_EQ(ReadFile(dataFile), newBook.str());
        // Nothing is left beside the pair: no temporary files and no record.
        EXPECT_EQ(leftovers(".tmp"), std::vector<std::string>{});
        EXPECT_EQ(Configuration()->Company, "Lakeside Loans");
        EXPECT_EQ(client()->Surname, "Tran");
        EXPECT_TRUE(hooks.errors.empty());
    }

    // The new loan book is deleted, but the record is kept, so the start finds a record whose loan
    // book is missing.
    killedBetween("save");
    for (const std::string& name : leftovers(".tmp"))
        if (name != PairSaveRecordName)
            fs::remove(DataFile(name.c_str()));
    prompter.Expect(PromptType::Warning, PromptButtons::Ok,
                    "Duebell was stopped while it put a new loan book and configuration in place, "
                    "by a save or an import, and one of the new files is gone.\r\r\"" +
                        configurationFile + "\" holds the new configuration.\r\"" + dataFile +
                        "\" holds the loan book as it was before; the new one is gone.\r\rThe "
                        "two may not match: check the changes made just before Duebell was "
                        "stopped and enter again what is missing, then use File, Save.",
                    PromptAnswer::Ok);
    const int asked = prompter.asked();
    // One warning, then the new configuration stays beside the old loan book, which is read as it
    // is.
    Start();
    EXPECT_EQ(prompter.asked(), asked + 1);
    EXPECT_EQ(ReadFile(configurationFile), newConfiguration.str());
    EXPECT_EQ(ReadFile(dataFile), oldBook);
    EXPECT_EQ(leftovers(".tmp"), std::vector<std::string>{});
    EXPECT_EQ(client()->Surname, "Nguyen");

    // A record refused, a file and a folder: the new loan book is kept, named, and not read.
    for (const bool folderInItsPlace : {false, true}) {
        SCOPED_TRACE(folderInItsPlace ? "a folder" : "a file");
        killedBetween("save");
        const std::vector<std::string> newFiles = leftovers(".tmp");
        ASSERT_EQ(newFiles.size(), 2u); // the record, then the new loan book
        // Named as the start reaches them, through the link.
        const std::string kept =
            link + "/" + DataFileName + UnfinishedSaveSuffix + newFiles[1].substr(12, 6);
        const std::string linkedRecord = link + "/" + PairSaveRecordName;
        // The new loan book stays on disk and only the record is replaced.
        fs::remove(record);
        if (folderInItsPlace)
            fs::create_directory(record);
        else
            std::ofstream(record, std::ios::binary | std::ios::trunc) << "../../etc/passwd\n";
        const std::string keptText =
            "\r\rThe new files it wrote are kept beside them, not in use:\r\"" + kept +
            "\" holds a new loan book.\rThe loan book and the configuration in use may not "
            "belong together, nor may the new ones: check the changes made just before Duebell "
            "was stopped.";
        prompter.Expect(
            PromptType::Warning, PromptButtons::Ok,
            folderInItsPlace
                ? "Duebell found \"" + linkedRecord +
                      "\", where it keeps the record of a save while it puts the loan book and "
                      "the configuration in place, but it is a folder.  Nothing was renamed, and "
                      "it stays: the loan book cannot be saved with the configuration, nor "
                      "imported, while it is there.  Close Duebell, move it out of the data "
                      "folder, and start Duebell again." +
                      keptText
                : "Duebell found \"" + linkedRecord +
                      "\", left by a save or an import stopped while it put the loan book and "
                      "the configuration in place, but it is not a record Duebell writes.  "
                      "Nothing was renamed and the record was removed: the files are read as "
                      "they are." +
                      keptText,
            PromptAnswer::Ok);
        const int asked = prompter.asked();
        // Started through the link, so every path in the warning names the link.
        Start(link);
        EXPECT_EQ(prompter.asked(), asked + 1);
        EXPECT_EQ(ReadFile(dataFile), oldBook);
        EXPECT_EQ(ReadFile(kept), newBook.str());
        // A record that is a folder is left where it is; a record that is a file is removed.
        EXPECT_EQ(leftovers(".tmp"), folderInItsPlace ? std::vector<std::string>{PairSaveRecordName}
                                                      : std::vector<std::string>{});
        // Removed so the next round starts with only the pair in the folder.
        fs::remove(kept);
        fs::remove_all(record);
    }

    // Killed before the record was written, and before the loan book alone went in place: the
    // new files go, and the start says the book is as it was saved before.
    const struct {
        const char* how;
        FileStep step;
        std::string name;
        std::string what;
    } before[] = {
        {"save", FileStep::Create, PairSaveRecordName,
         "the loan book and the configuration are as they were"},
        {"save", FileStep::Rename, PairSaveRecordName,
         "the loan book and the configuration are as they were"},
        {"save of the loan book alone", FileStep::Rename, DataFileName,
         "the loan book is as it was"},
    };
    for (const auto& stop : before) {
        SCOPED_TRACE(stop.how + (" " + stop.name));
        // The pair cases use the shared helper; the loan-book-alone case saves in a child of its
        // own with the surname changed.
        if (std::string(stop.how) == "save") {
            killed("save", stop.step, stop.name);
        } else {
            std::ofstream(dataFile, std::ios::binary | std::ios::trunc) << oldBook;
            InstallBook();
            client()->Surname = "Tran";
            EXPECT_TRUE(KilledAt(
                stop.step, stop.name, [&] { SaveDataFile(dataFile); }, childTemporary));
            SetData(nullptr);
            SetConfiguration(nullptr);
        }
        // No record, but temporary files remain, and the start must remove them and keep the old
        // files.
        EXPECT_FALSE(fs::exists(record));
        EXPECT_FALSE(leftovers(".tmp").empty());
        prompter.Expect(PromptType::Information, PromptButtons::Ok,
                        "The last save was stopped before it changed anything, so " + stop.what +
                            " saved before.  Enter again the changes made just before Duebell "
                            "was stopped.",
                        PromptAnswer::Ok);
        const int asked = prompter.asked();
        // In each case the old loan book is read and the change to the client is gone.
        Start(link);
        EXPECT_EQ(prompter.asked(), asked + 1);
        EXPECT_EQ(ReadFile(dataFile), oldBook);
        EXPECT_EQ(client()->Surname, "Nguyen");
        EXPECT_EQ(leftovers(".tmp"), std::vector<std::string>{});
    }
}

TEST_F(MainWindowTest, SaveWritesTheBookAndClearsTheChangeFlagOnlyForItsOwnFile) {
    InstallBook();
    Make();
    SetDataModified(true);
    // Saving to another path leaves the change flag set: the book's own file has still not been
    // written.
    window->SaveData((fs::path(Folders().dataFolder) / "copy.xml").string());
    EXPECT_TRUE(DataModified());
    // The screen is painted once the save has begun: the cursor it then shows.
    Qt::CursorShape whileSaving = Qt::ArrowCursor;
    // A zero-delay timer runs only when the event loop turns, so it sees the wait cursor only if
    // the save lets the screen repaint while the cursor is overridden.
    QTimer::singleShot(0, window.get(), [&] {
        if (const QCursor* cursor = QApplication::overrideCursor())
            whileSaving = cursor->shape();
    });
    Action("&File/&Save")->trigger();
    EXPECT_EQ(whileSaving, Qt::WaitCursor);
    // The override cursor is gone after the save, and the flag is cleared.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(DataModified());
    SetData(nullptr);
    // Reading the file back shows that the book was written: its one loan is there.
    LoadDataFile(DataFile(DataFileName).string());
    EXPECT_EQ(Data()->Mortgages->Count(), 1);
}

TEST_F(MainWindowTest, ExitAndClosingAskTheirQuestions) {
    InstallBook();
    Make().show();
    // Exit asks first; No leaves the window open.
    prompter.Expect(PromptType::Confirmation, PromptButtons::YesNo,
                    "Are you sure you want to exit?", PromptAnswer::No);
    window->Exit();
    EXPECT_TRUE(window->isVisible());

    const std::string saveQuestion =
        "Do you wish to save the changes to the loan book before exiting?";
    // With a changed book, closing asks whether to save; Cancel keeps the window open.
    SetDataModified(true);
    prompter.Expect(PromptType::Confirmation, PromptButtons::YesNoCancel, saveQuestion,
                    PromptAnswer::Cancel);
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());

    // Yes with a save that fails: the error shows and the window stays open with the book.
    fs::create_directory(DataFile(DataFileName));
    prompter.Expect(PromptType::Confirmation, PromptButtons::YesNoCancel, saveQuestion,
                    PromptAnswer::Yes);
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(DataModified());
    ASSERT_EQ(hooks.errors.size(), 1u);
    EXPECT_EQ(hooks.errors[0].rfind("Cannot save \"" + DataFile(DataFileName).string() + "\"", 0),
              0u);
    // Removed so the next save can write the file.
    fs::remove(DataFile(DataFileName));

    // Exit asks its question and then the save question, in that order, and Yes to both saves and
    // closes.
    prompter.Expect(PromptType::Confirmation, PromptButtons::YesNo,
                    "Are you sure you want to exit?", PromptAnswer::Yes);
    prompter.Expect(PromptType::Confirmation, PromptButtons::YesNoCancel, saveQuestion,
                    PromptAnswer::Yes);
    Action("&File/E&xit")->trigger();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(fs::exists(DataFile(DataFileName)));
    EXPECT_FALSE(DataModified());

    // After a save, or when restarting, closing asks nothing.
    window->show();
    EXPECT_TRUE(window->close());
    window->show();
    SetDataModified(true);
    window->SetRestarting(true);
    EXPECT_TRUE(window->close());
    window->SetRestarting(false);
    window->show();
    // No closes the window but leaves the flag set.
    prompter.Expect(PromptType::Confirmation, PromptButtons::YesNoCancel, saveQuestion,
                    PromptAnswer::No);
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(DataModified()); // No closes without saving
}

TEST_F(MainWindowTest, TheDailyRefreshRunsOnceADayWhileTheMainWindowIsActive) {
    InstallBook();
    Make();
    QDialog dialog;
    QWidget* active = window.get();
    // The test chooses which window counts as active, so it can let a refresh run or hold it back.
    window->SetActiveWindowQuery([&active] { return active; });
    RefreshCounter loans;
    Data()->Mortgages->AddListener(&loans);
    // The last timer made, the one the window set up for the daily refresh.
    test::ManualTimer& timer = timers.Last();
    EXPECT_TRUE(timer.IsActive());
    EXPECT_EQ(timer.Interval(), AlertRefreshInterval);

    // Within the day the window was made, a tick refreshes nothing; the first tick on a new day
    // refreshes once, and more ticks that day do nothing.
    timer.Fire(); // the same day as the window was made
    EXPECT_EQ(loans.refreshes, 0);
    clock.Advance(1);
    timer.Fire();
    EXPECT_EQ(loans.refreshes, 1);
    EXPECT_TRUE(Data()->HasAlerts);
    timer.Fire();
    EXPECT_EQ(loans.refreshes, 1);

    clock.Advance(1);
    // With a dialog active the day's refresh waits; the next tick, with the main window active
    // again, runs it.
    active = &dialog; // a dialog is the active window: wait for the next tick
    timer.Fire();
    EXPECT_EQ(loans.refreshes, 1);
    active = window.get();
    timer.Fire();
    EXPECT_EQ(loans.refreshes, 2);

    // A refresh that fails still leaves the timer running for the next day.
    static_cast<TMorvaneMortgage*>(Data()->Mortgages->PeekFirst())->Contract->PaymentPeriod =
        "Daily";
    clock.Advance(1);
    EXPECT_THROW(timer.Fire(), Exception);
    // After the failing tick, the timer is still running at the same interval.
    EXPECT_TRUE(timer.IsActive());
    EXPECT_EQ(timer.Interval(), AlertRefreshInterval);
    Data()->Mortgages->RemoveListener(&loans);
}

TEST_F(MainWindowTest, ALoanBookReplacedUnderTheWindowIsLetGo) {
    InstallBook();
    Make().AddTabs();
    // The window starts watching the loan list of the book that is installed now.
    window->AnnounceLoanBook();
    // Replacing the book deletes that list; refreshing the new book and destroying the window must
    // report no errors.
    SetData(test::BookWithAlerts()); // the loan list the window watched goes away
    Data()->RefreshAlerts();
    window.reset(); // and the window does not reach for it
    EXPECT_TRUE(hooks.errors.empty());
}

TEST_F(MainWindowTest, TheDuebellsCaptionIsRedWhileTheBookHasAlerts) {
    RegisterWindow("TfmeDuebells", [](const WindowRequest&) { return OpenedWindow{}; });
    InstallBook();
    Make().AddTabs();
    window->resize(900, 600);
    window->show();
    // Grabs the last tab's rectangle, the Duebells tab, and counts pixels that are strongly red:
    // red above 150, with green and blue each below 90.
    const auto redPixels = [this] {
        QTabBar& bar = *Pages().tabBar();
        const QImage image = bar.grab(bar.tabRect(5)).toImage();
        int red = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                red += c.red() > 150 && c.green() < 90 && c.blue() < 90 ? 1 : 0;
            }
        return red;
    };
    // No red before the alerts are refreshed, clearly red once the book has alerts.
    EXPECT_EQ(redPixels(), 0);
    Data()->RefreshAlerts();
    ASSERT_TRUE(Data()->HasAlerts);
    EXPECT_GT(redPixels(), 10);
    // Keeps a picture of the window with its alerts.
    test::SaveScreenshot(window->grab().toImage(), "main_window_with_alerts");
}

TEST_F(MainWindowTest, TheHelpListHoldsTheTopicsInContextOrderAndOpensTheChosenOne) {
    Make();
    // Only an empty name is accepted; any named file is refused with this message.
    try {
        window->LoadHelp("MV_HELP.XML");
        FAIL() << "a named help file loaded";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Invalid option to Load Help");
    }
    // Filling the list selects no entry, so no help is opened.
    window->LoadHelp("");
    EXPECT_TRUE(help.requests.empty()); // filling the list opens nothing
    auto& list = *window->findChild<QComboBox*>("cmbHelpList");
    EXPECT_EQ(list.currentIndex(), -1);
    ASSERT_GE(list.count(), 9);
    // Each entry's context number is greater than the one before it, so the list is in context
    // order.
    int previous = 0;
    for (int i = 0; i < list.count(); ++i) {
        EXPECT_GT(list.itemData(i).toInt(), previous) << list.itemText(i).toStdString();
        previous = list.itemData(i).toInt();
    }
    EXPECT_EQ(list.itemText(1).toStdString(), "Entering your company details");
    window->show();
    // From no selection, two Down keys select entries 0 and 1, and each change opens that entry's
    // context help.
    QTest::keyClick(&list, Qt::Key_Down);
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(help.requests, (std::vector<std::string>{"context 500", "context 510"}));
}

} // namespace
} // namespace duebell
