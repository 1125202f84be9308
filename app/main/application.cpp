/*
 * Sets up the Qt application with the program's name, interface font and Alt-shortcut filter, and
 * hands any exception escaping an event handler to HandleException.
 */
#include "app/main/application.h"

#include "app/framework/shortcuttyping.h"
#include "controls/fontmap.h"
#include "controls/uihooks.h"

namespace duebell {

TDuebellApplication::TDuebellApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName("Duebell");
    setFont(InterfaceFont());
    installEventFilter(new ShortcutTypingFilter(this));
}

bool TDuebellApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        HandleException(std::current_exception());
        // The event counts as unhandled and the event loop keeps running.
        return false;
    }
}

} // namespace duebell
