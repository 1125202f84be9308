// How long a notice period may be. A lender gives days to weeks of notice; a year at most keeps
// every date worked out from the periods (a notice's remedy date, a fee's effective date, the
// sum of the arrears stages) well within the calendar.
#pragma once

#include <cstdint>
#include <string>

namespace duebell {

inline constexpr std::int32_t MaxNoticeDays = 365;

// Refuses, naming the period, a stored notice period outside 0 to MaxNoticeDays days (0 is a
// period not yet set): "The Default notice period (DefaultPeriod) is 400 days; a notice period
// runs from 0 to 365 days."
void CheckNoticePeriod(const std::string& period, std::int32_t days);

} // namespace duebell
