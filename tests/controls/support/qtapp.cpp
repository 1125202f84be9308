/*
 * Sets up what every controls test needs. A gtest global environment creates the one QApplication,
 * with the program's interface font, before the first test runs. RecordingHooks swaps in beep,
 * clipboard and exception hooks that record into its fields, and puts the previous ones back when
 * it goes out of scope. PasteFromContextMenu drives a real right-click menu, and SaveScreenshot
 * writes images to the test output folder.
 */
#include "qtapp.h"

#include "controls/fontmap.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

namespace duebell::test {

namespace {

// QApplication keeps references to argc and argv, so they live as statics for the whole program.
int argc = 1;
char appName[] = "controls_test";
char* argv[] = {appName, nullptr};

} // namespace

void EnsureApplication();

namespace {

// Every test program of the controls gets its application before the first fixture is built.
class ApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override { EnsureApplication(); }
};

// gtest takes ownership of the environment and calls its SetUp before any test.
[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

} // namespace

void EnsureApplication() {
    // A later call finds the existing instance and does nothing, so the font is set only once.
    if (QApplication::instance() == nullptr) {
        static QApplication* app = new QApplication(argc, argv);
        (void)app;
        // The program's own font, as the program sets it.
        QApplication::setFont(InterfaceFont());
    }
}

bool PasteFromContextMenu(QWidget& field) {
    // Right-clicks at the left middle of the field. The menu it opens is found as the active popup
    // widget.
    const QPoint at(5, field.height() / 2);
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, field.mapToGlobal(at));
    QApplication::sendEvent(&field, &click);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr)
        return false;
    QAction* paste = nullptr;
    for (QAction* action : menu->actions())
        if (action->text().startsWith("&Paste"))
            paste = action;
    // A Paste that is present but disabled counts as not chosen. The menu is still closed, and
    // events are processed so the pasted text has arrived before the function returns.
    const bool chosen = paste != nullptr && paste->isEnabled();
    if (chosen)
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(paste).center());
    if (menu->isVisible())
        menu->close();
    QCoreApplication::processEvents();
    return chosen;
}

// Each setter returns the hook it replaces, and that hook is kept for the destructor. The
// exception handler rethrows to read the message, and records ? for anything that is not a
// std::exception.
RecordingHooks::RecordingHooks() {
    oldBeep_ = SetBeepHook([this] { ++beeps; });
    oldClipboard_ = SetClipboardHook(
        {[this] { return clipboard; }, [this](const std::string& text) { clipboard = text; }});
    oldHandler_ = SetExceptionHandler([this](std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            errors.emplace_back(e.what());
        } catch (...) {
            errors.emplace_back("?");
        }
    });
}

RecordingHooks::~RecordingHooks() {
    SetBeepHook(oldBeep_);
    SetClipboardHook(oldClipboard_);
    SetExceptionHandler(oldHandler_);
}

std::string SaveScreenshot(const QImage& image, const std::string& name) {
    const std::string path = std::string(DUEBELL_TEST_OUTPUT_DIR) + "/" + name + ".png";
    // A failed save is reported as a non-fatal expectation, and the path is returned even then.
    EXPECT_TRUE(image.save(QString::fromStdString(path))) << path;
    return path;
}

} // namespace duebell::test
