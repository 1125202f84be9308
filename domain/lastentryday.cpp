#include "domain/lastentryday.h"

#include "domain/mortgage.h"
#include "domain/periods.h"
#include "domain/schedule.h"

#include <algorithm>

namespace duebell {

TDayNumber LastEntryDay(const TMorvaneContract& contract, TDayNumber today) {
    const int statementPeriod = std::max(0, StatementPeriodIndex(contract.StatementPeriod));
    const TDayNumber horizon = CountStatementDates(statementPeriod, DayOf(contract.PossessionDate),
                                                   IncDate(duYears, 1, today))
                                   .Following;
    return std::max(DayOf(contract.CompletionDate()), horizon);
}

} // namespace duebell
