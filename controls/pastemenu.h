// The context menu of a field whose pasting checks what arrives: its Paste runs the field's own
// paste, never the line edit's, which would take any text.
#pragma once

#include <functional>

class QContextMenuEvent;
class QLineEdit;

namespace duebell {

void PopupMenuWithCheckedPaste(QLineEdit& field, const QContextMenuEvent& event,
                               std::function<void()> paste);

} // namespace duebell
