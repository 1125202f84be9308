#include "app/dialogs/noticedaysfield.h"

#include "controls/exspinedit.h"
#include "domain/noticeperiod.h"

#include <QSignalBlocker>

namespace duebell {

void TakeNoticeDays(TExSpinEdit& field) {
    field.SetMinValue(MinNoticeDays);
    field.SetMaxValue(MaxNoticeDays);
}

void ShowStoredDays(TExSpinEdit& field, std::int32_t days) {
    // Written as text: the field's Value would be brought into its range.
    const QSignalBlocker quiet(field);
    field.SetText(QString::number(days));
}

} // namespace duebell
