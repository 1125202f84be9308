#include "controls/pastemenu.h"

#include "controls/uihooks.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>

namespace duebell {

void PopupMenuWithCheckedPaste(QLineEdit& field, const QContextMenuEvent& event,
                               std::function<void()> paste) {
    QMenu* menu = field.createStandardContextMenu();
    for (QAction* action : menu->actions())
        if (action->objectName() == "edit-paste") {
            action->disconnect();
            QObject::connect(action, &QAction::triggered, &field,
                             [paste] { GuardEvent([&paste] { paste(); }); });
        }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event.globalPos());
}

} // namespace duebell
