// The "Arrears Details" table of the loan notices: what the borrower has let fall due on a day
// and not paid, by the loan book's one rule (TLedger::OverdueOn) that the alerts read too: the
// arrears administration fees still owed, the instalment-fee instalments whose payment date
// has passed, the loan's arrears and the total of the three, every amount in it with its row.
// An instalment due that day is not yet in arrears.
#pragma once

#include "objectlist/currency.h"

#include <optional>

namespace duebell {

class TMorvaneMortgage;
class TfmCustomPrintedReport;

// The figures of the table for a day, each to the cent as it prints.
struct TArrearsDetails {
    Currency AdminFees;      // charged up to the day and not yet paid; no row when nothing
    Currency InstalmentFees; // instalments of instalment fees overdue; no row when nothing
    Currency Arrears;        // how far the loan is behind its schedule, never below zero
    Currency Total;          // the sum of the three
};

// The table's figures; nothing when the loan's ledger has no day on or before it.
std::optional<TArrearsDetails> ArrearsDetailsOn(const TMorvaneMortgage& mortgage, double date);

// Whether the loan is not in arrears on the day: no ledger day by then, or nothing but arrears
// administration fees overdue, as the alert rules see it (TOverdue::InArrears). What it then
// owes (instalments charged ahead of their payment date, or due that very day) is no arrears
// to send a notice about.
bool NoArrearsOn(const TMorvaneMortgage& mortgage, double date);

// Whether the day's table shows arrears administration fees and the loan was charged one that
// day: its letters then say that the fee was debited, whichever print charged it.
bool ShowsAdminFeeChargedOn(const TMorvaneMortgage& mortgage, double date);

// Draws the table on the form's current page, its title 25 mm below `y` (paper coordinates,
// millimetres) and its total 60 mm below; nothing when the ledger has no day by then. Afterwards
// the canvas is at 10 point, not bold, not underlined, in the coordinate base it had.
void DrawArrearsTable(const TMorvaneMortgage& mortgage, TfmCustomPrintedReport& form, double y,
                      double date);

} // namespace duebell
