#include "domain/noticeperiod.h"

#include "objectlist/exceptions.h"
#include "objectlist/numberformat.h"

namespace duebell {

void CheckNoticePeriod(const std::string& period, std::int32_t days) {
    if (days < 0 || days > MaxNoticeDays)
        throw Exception("The " + period + " is " + IntToStr(days) +
                        " days; a notice period runs from 0 to " + IntToStr(MaxNoticeDays) +
                        " days.");
}

} // namespace duebell
