/*
 * Holds one process-wide runner, made on first use with ExecDialog as its default; ExecModal
 * widens each dialog for its title and shows it through that runner, and SetModalRunner swaps the
 * runner.
 */
#include "app/framework/modalrunner.h"

#include "app/framework/titlewidth.h"
#include "objectlist/exceptions.h"

#include <QDialog>
#include <QGuiApplication>

namespace duebell {

namespace {

int ExecDialog(QDialog& dialog) {
    // Under the offscreen platform exec would wait for an answer no one can give, so the dialog is
    // refused, naming its title.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        throw InternalError("The dialog \"" + dialog.windowTitle().toStdString() +
                            "\" was shown where no one can answer it.");
    return dialog.exec();
}

ModalRunner& Runner() {
    static ModalRunner runner = ExecDialog;
    return runner;
}

} // namespace

int ExecModal(QDialog& dialog) {
    WidenForTitle(dialog);
    // A copy: the runner may install another one while the dialog runs.
    const ModalRunner runner = Runner();
    return runner(dialog);
}

ModalRunner SetModalRunner(ModalRunner runner) {
    ModalRunner previous = Runner();
    // An empty runner is never stored, so ExecModal always has one to call.
    Runner() = runner ? std::move(runner) : ModalRunner(ExecDialog);
    return previous;
}

} // namespace duebell
