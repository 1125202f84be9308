// Alt with a letter is a shortcut: where no button or menu answers to it, it types nothing into
// any field. The fields of our own controls refuse it themselves; this filter, installed on the
// application, keeps it out of every other text field too.
#pragma once

#include <QObject>

namespace duebell {

class ShortcutTypingFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace duebell
