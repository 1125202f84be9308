#include "app/dialogs/namelengths.h"

#include <QLineEdit>
#include <algorithm>

namespace duebell {

void LimitTypedLengths(std::initializer_list<std::pair<QLineEdit*, int>> edits) {
    for (const auto& [edit, length] : edits) {
        edit->setMaxLength(std::max(length, static_cast<int>(edit->text().size())));
        // A longer name pasted is cut at the length, maybe between two words: the blank left
        // at its end is no part of the name.
        QObject::connect(edit, &QLineEdit::textEdited, edit, [edit = edit](const QString& text) {
            if (text.size() < edit->maxLength() || !text.back().isSpace())
                return;
            QString kept = text;
            while (!kept.isEmpty() && kept.back().isSpace())
                kept.chop(1);
            const int cursor = std::min(edit->cursorPosition(), static_cast<int>(kept.size()));
            edit->setText(kept);
            edit->setCursorPosition(cursor);
        });
    }
}

} // namespace duebell
