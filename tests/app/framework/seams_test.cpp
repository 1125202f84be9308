// The window registry, the modal runner (and the width it gives a dialog for its title), the
// help system and long work.
#include "app/framework/helpsystem.h"
#include "app/framework/longwork.h"
#include "app/framework/modalrunner.h"
#include "app/framework/windowregistry.h"
#include "objectlist/exceptions.h"
#include "support/dialogdriver.h"
#include "support/helprecorder.h"
#include "support/qtapp.h"

#include <QApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPointer>
#include <QProgressDialog>
#include <gtest/gtest.h>

namespace duebell {
namespace {

TEST(WindowRegistry, OpensTheFactoryOfTheNameWithTheRequestAndKeepsNamesApartFromOtherTests) {
    // The scoped registry gives this test its own names, and the one before it comes back when it
    // ends, as the inner scope further down shows.
    ScopedWindowRegistry registry;
    WindowRequest seen;
    RegisterWindow("TfmReportStatement", [&seen](const WindowRequest& request) {
        seen = request;
        OpenedWindow opened;
        // 200 only marks that this factory's result came back through OpenWindow.
        opened.modalResult = 200;
        return opened;
    });
    RegisterWindow("TfmeClients", [](const WindowRequest&) { return OpenedWindow{}; });

    EXPECT_TRUE(IsWindowRegistered("TfmReportStatement"));
    EXPECT_FALSE(IsWindowRegistered("tfmreportstatement")); // class names are exact
    EXPECT_EQ(RegisteredWindowNames(),
              (std::vector<std::string>{"TfmReportStatement", "TfmeClients"}));

    WindowRequest request;
    request.loanNumber = "0000042";
    request.statementNumber = 3;
    request.feeNumber = 7;
    request.mode = mmView;
    request.printWithoutPreview = true;
    EXPECT_EQ(OpenWindow("TfmReportStatement", request).modalResult, 200);
    EXPECT_EQ(seen.loanNumber, "0000042");
    EXPECT_EQ(seen.statementNumber, 3);
    EXPECT_EQ(seen.feeNumber, 7);
    EXPECT_EQ(seen.mode, mmView);
    EXPECT_TRUE(seen.printWithoutPreview);

    // A second registration replaces the first.
    RegisterWindow("TfmReportStatement", [](const WindowRequest&) {
        OpenedWindow opened;
        opened.modalResult = 2;
        return opened;
    });
    // Opening with no request reaches the new factory, which replaced the first one.
    EXPECT_EQ(OpenWindow("TfmReportStatement").modalResult, 2);

    try {
        OpenWindow("TfmReportPayoutNotice");
        FAIL() << "an unregistered window opened";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(),
                     "Internal error.  No window \"TfmReportPayoutNotice\" is registered.");
    }
    {
        ScopedWindowRegistry inner;
        // A fresh scope starts with no names registered; after it closes, the outer names are
        // back.
        EXPECT_TRUE(RegisteredWindowNames().empty());
    }
    EXPECT_TRUE(IsWindowRegistered("TfmeClients"));
}

TEST(WindowRegistry, ModalDialogFactoryRunsTheDialogMadeForTheRequestAndFreesIt) {
    ScopedWindowRegistry registry;
    test::DialogDriver driver;
    // The QPointer turns null once the dialog is deleted, so the test can see that the factory
    // freed it.
    QPointer<QDialog> made;
    RegisterWindow("TfmAbout", ModalDialogFactory([&made](const WindowRequest& request) {
                       auto dialog = std::make_unique<QDialog>();
                       dialog->setWindowTitle(QString::fromStdString(request.loanNumber));
                       made = dialog.get();
                       return dialog;
                   }));
    driver.Expect([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "0000007");
        // The script closes the dialog with 201, and that is the result OpenWindow reports.
        dialog.done(201);
        return 0;
    });
    WindowRequest request;
    request.loanNumber = "0000007";
    const OpenedWindow opened = OpenWindow("TfmAbout", request);
    EXPECT_EQ(opened.modalResult, 201);
    // A modal dialog leaves no widget behind to hand back.
    EXPECT_EQ(opened.widget, nullptr);
    EXPECT_TRUE(made.isNull());
}

TEST(ModalRunner, WithNoOneToAnswerTheDefaultRunnerRefusesInsteadOfWaiting) {
    QDialog dialog;
    dialog.setWindowTitle("Confirm");
    try {
        // With no runner installed, ExecModal raises instead of blocking on a dialog nobody can
        // answer.
        ExecModal(dialog);
        FAIL() << "a modal dialog ran on the offscreen platform";
    } catch (const Exception& e) {
        EXPECT_STREQ(
            e.what(),
            "Internal error.  The dialog \"Confirm\" was shown where no one can answer it.");
    }
    {
        // While the runner is in scope it answers 6 without showing anything.
        ScopedModalRunner runner([](QDialog&) { return 6; });
        EXPECT_EQ(ExecModal(dialog), 6);
    }
    EXPECT_THROW(ExecModal(dialog), Exception); // the default is back
}

// A window manager cuts a title wider than its bar short ("Notice Per...nfiguration").
TEST(ModalRunner, ADialogShowsWideEnoughForItsWholeTitleInABoldTitleBar) {
    QFont bold = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const QString title = "Notice Period Configuration";
    // The title, and at least an icon and three buttons of a line and a quarter each.
    const int needed = metrics.horizontalAdvance(title) + 5 * metrics.lineSpacing();
    // The runner returns the width the dialog has when it is run, so ExecModal gives that width.
    ScopedModalRunner runner([](QDialog& dialog) { return dialog.width(); });
    QDialog narrow;
    narrow.setWindowTitle(title);
    narrow.resize(120, 80);
    EXPECT_GE(ExecModal(narrow), needed);
    EXPECT_GE(narrow.minimumWidth(), needed);
    QDialog wide;
    wide.setWindowTitle(title);
    wide.resize(900, 80);
    EXPECT_EQ(ExecModal(wide), 900);
}

TEST(HelpSystem, RequestsReachTheInstalledSystemAndNothingHappensWithoutOne) {
    // With no help system installed, these calls do nothing and raise nothing.
    ShowHelpContext(510); // none installed: nothing, no error
    ShowHelpContents();
    // The recorder stands as the installed help system for its lifetime and keeps each request as
    // text.
    test::HelpRecorder help;
    ShowHelpContext(510);
    ShowHelpContents();
    ShowHelpTopic("setup.html");
    EXPECT_EQ(help.requests,
              (std::vector<std::string>{"context 510", "contents", "topic setup.html"}));
}

// The progress dialog on the screen, if there is one.
QProgressDialog* ShownProgress() {
    // Only a visible QProgressDialog among the top-level windows counts.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* progress = qobject_cast<QProgressDialog*>(window);
            progress && progress->isVisible())
            return progress;
    return nullptr;
}

TEST(LongWork, IsBusyAtOnceAndShowsItsProgressOnlyOnceItHasRunItsTime) {
    for (const bool past : {false, true}) {
        SCOPED_TRACE(past ? "past its time" : "within its time");
        {
            // A limit of 0 ms has passed by the first step, while one hour is never reached within
            // the test.
            LongWork work("Importing...",
                          past ? std::chrono::milliseconds(0) : std::chrono::hours(1));
            // The wait cursor is set as soon as the work is made, before any step.
            ASSERT_NE(QApplication::overrideCursor(), nullptr);
            EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
            // The first step is when the progress dialog may appear, and only if the time has run.
            work.Step(1, 4);
            QProgressDialog* shown = ShownProgress();
            ASSERT_EQ(shown != nullptr, past);
            if (past) {
                EXPECT_EQ(shown->labelText(), "Importing...");
                EXPECT_EQ(shown->value(), 250); // one step of four, in thousandths
            }
        }
        // Ending the work's scope hides its progress and restores the cursor.
        EXPECT_EQ(ShownProgress(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

} // namespace
} // namespace duebell
