// How long a period in days may be: the notice periods of the arrears stages and of instalment
// fees, a full fee type's notice period and a loan's rate change notice period.
#pragma once

#include <cstdint>
#include <string>

namespace duebell {

// What a window takes when the lender saves a period: days to weeks of notice, a year at most.
inline constexpr std::int32_t MinNoticeDays = 1;
inline constexpr std::int32_t MaxNoticeDays = 365;

// What a stored period may be for its file to load: files of earlier releases hold periods the
// windows now refuse, and they load as they are while every date worked out from them stays
// well within the calendar: a date adds three periods at most (the arrears stages an alert
// counts, or a fee's own notice period and two stages in a letter), three hundred years after
// the last day of a contract of the longest term.
inline constexpr std::int32_t MaxStoredNoticeYears = 100;
inline constexpr std::int32_t MaxStoredNoticeDays = 36525; // 100 years of 365.25 days
static_assert(MaxStoredNoticeDays * 4 == MaxStoredNoticeYears * 1461);

// Refuses, naming the period as its record titles it (TTovObjectItem::PropertyTitle), a stored
// period outside 0 to MaxStoredNoticeDays days (0 is a period not yet set): "The Default notice
// period (DefaultPeriod) is 40000 days; a stored notice period runs from 0 to 36525 days (100
// years)."
void CheckNoticePeriod(const std::string& title, std::int32_t days);

} // namespace duebell
