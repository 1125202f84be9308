#include "app/main/fontwarmup.h"

#include "objectlist/threadorhere.h"

#include <QFontDatabase>
#include <QStringList>

namespace duebell {

FontListWarmUp::FontListWarmUp() {
    const auto list = [] {
        try {
            QFontDatabase::families();
        } catch (...) {
            // The first tab lists the fonts again.
        }
    };
    // The font database guards itself, so the window thread may ask for fonts meanwhile.
    thread_ = StartThreadOrRunHere(list, list);
}

void FontListWarmUp::wait() {
    if (thread_.joinable())
        thread_.join();
}

} // namespace duebell
