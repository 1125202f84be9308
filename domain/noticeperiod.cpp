/*
 * Refuses a stored notice period outside 0 to MaxStoredNoticeDays, with a message naming the
 * period and both limits.
 */
#include "domain/noticeperiod.h"

#include "objectlist/exceptions.h"
#include "objectlist/numberformat.h"

namespace duebell {

void CheckNoticePeriod(const std::string& title, std::int32_t days) {
    // 0 passes as a period not yet set; 36525 passes and 40000 is refused.
    if (days < 0 || days > MaxStoredNoticeDays)
        throw Exception(title + " is " + IntToStr(days) +
                        " days; a stored notice period runs from 0 to " +
                        IntToStr(MaxStoredNoticeDays) + " days (" + IntToStr(MaxStoredNoticeYears) +
                        " years).");
}

} // namespace duebell
