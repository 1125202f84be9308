#include "domain/lastentryday.h"

#include "domain/mortgage.h"
#include "domain/periods.h"
#include "domain/schedule.h"

#include <algorithm>

namespace duebell {

namespace {

// Statements fall due at most six months apart.
constexpr TDayNumber LongestStatementPeriod = 186;

} // namespace

TDayNumber LedgerHorizon(int statementPeriod, TDayNumber drawDown, TDayNumber today) {
    const TDayNumber yearOn = IncDate(duYears, 1, today);
    if (statementPeriod < 0 || statementPeriod >= static_cast<int>(StatementPeriodMonths.size()))
        return yearOn + LongestStatementPeriod;
    int fromYear = 0;
    int fromMonth = 0;
    int fromDay = 0;
    int toYear = 0;
    int toMonth = 0;
    int toDay = 0;
    DecodeDate(drawDown, fromYear, fromMonth, fromDay);
    DecodeDate(yearOn, toYear, toMonth, toDay);
    // Statement n falls n periods after the draw-down's month. Taking n the whole periods
    // between that month and yearOn's, statement n - 1 falls before yearOn's month and
    // statement n in it or before: the first after yearOn is n or a later one.
    const int months = (toYear - fromYear) * 12 + toMonth - fromMonth;
    int n = std::max(1, months / StatementPeriodMonths[statementPeriod]);
    while (NthStatementDate(statementPeriod, n, drawDown) <= yearOn)
        ++n;
    return NthStatementDate(statementPeriod, n, drawDown);
}

TDayNumber LastEntryDay(const TMorvaneContract& contract, TDayNumber today) {
    const TDayNumber horizon = LedgerHorizon(StatementPeriodIndex(contract.StatementPeriod),
                                             DayOf(contract.PossessionDate), today);
    return std::max(DayOf(contract.CompletionDate()), horizon - 1);
}

} // namespace duebell
