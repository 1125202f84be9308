// How late an entry of a loan may be dated: a payment or a refund, a full fee, a payment on a
// full fee. Within its term any day of the contract; past it, as far as the ledger of a loan
// still running reaches, so that what is received or charged after the term can be recorded.
#pragma once

#include "domain/daynumber.h"

namespace duebell {

class TMorvaneContract;

// The later of the contract's completion date and the first statement date (counted from the
// draw-down date by the statement period, a period not known counting as a month) more than a
// year after today.
TDayNumber LastEntryDay(const TMorvaneContract& contract, TDayNumber today);

} // namespace duebell
