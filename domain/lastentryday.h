// How far a loan's ledger reaches, and so how late an entry of the loan may be dated: a payment
// or a refund, a full fee, a payment on a full fee. Within its term any day of the contract;
// past it, as far as the ledger of a loan still running reaches, so that what is received or
// charged after the term can be recorded and counts.
#pragma once

#include "domain/daynumber.h"

namespace duebell {

class TMorvaneContract;

// The first statement date (counted from the draw-down date by the statement period) more than
// a year after today, where a running loan's ledger ends: that day is built only up to its
// statement, every day before it whole. A statement period not known, which has no statement
// dates, ends the ledger half a year after today plus one year.
TDayNumber LedgerHorizon(int statementPeriod, TDayNumber drawDown, TDayNumber today);

// The later of the contract's completion date and the last day the ledger of a running loan
// builds whole, the day before its horizon.
TDayNumber LastEntryDay(const TMorvaneContract& contract, TDayNumber today);

} // namespace duebell
