/*
 * Builds the body of the Notice of Payment Change. It first gathers the dates from which the
 * repayment changes: today, the effective dates of rate changes recorded today, and the start, end
 * or stop dates of instalment fees. It also sets the flags for what changed. For each kept date it
 * picks the reference rate and the ledger day whose PMTAmount is the loan instalment at that rate.
 * It then draws three parts in a fixed order, passing the running `y` down by reference. The
 * breakdown step fills each column's total as it draws.
 */
#include "reports/paymentchangebody.h"

#include "domain/computedrecords.h"
#include "domain/configuration.h"
#include "domain/instalmentfeecharges.h"
#include "domain/money.h"
#include "domain/mortgage.h"
#include "domain/prompt.h"
#include "objectlist/clock.h"
#include "objectlist/datetime.h"
#include "objectlist/numberformat.h"
#include "reports/printedform.h"
#include "reports/reportconfiguration.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace duebell {

namespace {

// The `y` at which the change indicator's opening text is drawn; each drawing step moves `y` on
// from here.
constexpr double BodyTop = 115;
// Dates after the fifth earliest are dropped; `columnX` spaces columns 25 apart from left + 60, so
// the fifth stands at left + 160.
constexpr std::size_t MaxColumns = 5;
// At least one and at most two decimal places, followed by the percent sign.
constexpr const char* RatePattern = "0.0#%";

// The effective day is a whole day (through `Day`), so it compares exactly with `today` and with
// column dates.
struct RateChange {
    double effectiveFrom;
    double rate; // the new reference rate, per cent
};

// What today's changes are about, for the "Change Indicator" table.
struct ChangeFlags {
    // Set when a rate change of this loan was recorded today.
    bool rate = false;
    // Set when the configuration's penalty table has an entry keyed on today.
    bool adminFee = false;
    // Set when an active instalment fee starts, ends yesterday or stops today.
    bool fee = false;
};

// One column of the "Repayment Breakdown": a date from which the repayment is what it shows.
struct Column {
    // A whole day, compared with `today` and `today - 1` to choose the column heading.
    double date = 0;
    // Without the contract's spread; the annual rate is this plus the spread.
    double referenceRate = 0;
    const TMorvaneLocalTransactionDay* paymentDay = nullptr; // its rate's first ledger day
    // Set from `paymentDay->PMTAmount` in the breakdown, then each fee amount of the column is
    // added; it stays unprinted when `paymentDay` is null.
    Currency total;
};

// Dates may carry a time of day; the notice reasons in whole days.
double Day(double dateTime) {
    // For example, 45000.75 becomes 45000, so any time on the same day equals `today`.
    return std::floor(dateTime);
}

bool Active(const TMorvaneInstallmentFee& fee) {
    // A priority of -1 keeps a fee out of change detection and out of the breakdown rows.
    return fee.Priority != -1;
}

std::vector<const TMorvaneInstallmentFee*> ActiveFees(const TMorvaneMortgage& mortgage) {
    // Pointers into the mortgage's own list, in list order; they hold only while that list is
    // unchanged.
    std::vector<const TMorvaneInstallmentFee*> fees;
    for (TTovObjectItem* item : *mortgage.InstallmentFees) {
        const auto* fee = static_cast<const TMorvaneInstallmentFee*>(item);
        if (Active(*fee))
            fees.push_back(fee);
    }
    return fees;
}

// The loan's rate changes in date order; those recorded today add their effective dates.
std::vector<RateChange> CollectRateChanges(const TMorvaneConfiguration& configuration,
                                           const TMorvaneMortgage& mortgage, double today,
                                           std::vector<double>& dates, ChangeFlags& flags) {
    std::vector<RateChange> changes;
    // A loan with no rate history yields no changes: every column then uses today's ledger rate,
    // and `flags.rate` stays false.
    const auto* history = static_cast<const TMorvaneMortgageRate*>(
        configuration.MortgageRates->LocateNoMove(Variant(mortgage.LoanNumber)));
    if (history == nullptr)
        return changes;
    for (TTovObjectItem* item : *history->RateChanges) {
        const auto* change = static_cast<const TMorvaneRateChange*>(item);
        // All changes are kept, whenever they were recorded, so `ApplyingChange` can pick an
        // earlier-recorded future change for a later column.
        changes.push_back({Day(change->EffectiveFrom().value), change->Rate.value.toDouble()});
        // Only changes recorded today add a column date and set the rate flag.
        if (Day(change->TransactionDate.value) == today) {
            dates.push_back(changes.back().effectiveFrom);
            flags.rate = true;
        }
    }
    return changes;
}

// Which instalments a fee carries, as the ledger charges them.
TInstalmentFeeCharges ChargesOf(const TMorvaneInstallmentFee& fee,
                                const TMorvaneMortgage& mortgage) {
    // The charges are worked out against the configuration currently loaded.
    const TMorvaneConfiguration& configuration = LoadedConfiguration();
    return TInstalmentFeeCharges(fee, mortgage, &configuration);
}

// The date from which each instalment fee started, ended or stopped today changes the
// repayment. A fee yet to start changes it from its first payment date, whenever it was
// recorded: the borrower is told the new repayment until the fee runs. A fee stopped today
// changes it from the first instalment it no longer carries.
void CollectFeeChanges(const TMorvaneMortgage& mortgage, double today, std::vector<double>& dates,
                       ChangeFlags& flags) {
    // The first matching case wins. With today 100: a fee recorded today or first paying on 120
    // gives 120, a last payment on 99 gives 99 (headed "Previous"), and a stop recorded today
    // gives its first date after the stop. Any other fee adds nothing.
    for (const TMorvaneInstallmentFee* fee : ActiveFees(mortgage)) {
        const double firstPayment = Day(fee->FirstPaymentDate().value);
        const double lastPayment = Day(fee->LastPaymentDate().value);
        if (Day(fee->TransactionDate.value) == today || firstPayment > today)
            dates.push_back(firstPayment);
        else if (lastPayment == today - 1)
            dates.push_back(lastPayment);
        else if (Day(fee->StopTransactionDate.value) == today)
            dates.push_back(ChargesOf(*fee, mortgage).FirstPaymentDateAfterStop());
        else
            continue;
        // Reached only from the three branches that pushed a date, since `continue` skips the
        // rest.
        flags.fee = true;
    }
}

const TMorvaneLocalTransactionDay* LedgerDay(const TMorvaneMortgage& mortgage, double date) {
    // Keyed by date; null when the loan's ledger has no record for that day.
    return static_cast<const TMorvaneLocalTransactionDay*>(
        mortgage.LocalTransactionDays->LocateNoMove(Variant(TDate(date))));
}

// The rate change that sets a column's rate: the one taking effect last after today and no
// later than the column's date; none when the rate of today still holds then.
const RateChange* ApplyingChange(const std::vector<RateChange>& changes, double today,
                                 double date) {
    // Ties on the effective date go to the later one in the list (`>=`). With today 100 and
    // changes at 105 and 110: date 108 takes 105, date 112 takes 110, and date 100 takes none.
    const RateChange* applying = nullptr;
    for (const RateChange& change : changes)
        if (change.effectiveFrom > today && change.effectiveFrom <= date &&
            (applying == nullptr || change.effectiveFrom >= applying->effectiveFrom))
            applying = &change;
    return applying;
}

void SetFont(TPqCanvas& canvas, int size, TFontStyles style) {
    canvas.Font().SetSize(size);
    canvas.Font().SetStyle(style);
}

// A heading of the letter, 12 point bold underlined, centred between the margins `y` below
// the top margin; leaves the canvas at 10 point bold.
void DrawTableTitle(TfmCustomPrintedReport& form, const std::string& title, double y) {
    TPqCanvas& canvas = form.Canvas();
    SetFont(canvas, 12, fsBold | fsUnderline);
    // The previous coordinate mode is restored after centring, so the caller's coordinates keep
    // their frame.
    const TPqCoordsRelative base = canvas.CoordsRelativeTo();
    canvas.SetCoordsRelativeTo(pqFromUserMargins);
    form.TextOutCentred(title, y);
    canvas.SetCoordsRelativeTo(base);
    SetFont(canvas, 10, fsBold);
}

// Advances `y` by 75 in all: 30 to the table heading, then 45 past the closing note. The opening
// text is drawn at x 20, while the table is drawn from `BodyLeft`.
void DrawChangeIndicator(TfmCustomPrintedReport& form, double& y, const ChangeFlags& flags) {
    TPqCanvas& canvas = form.Canvas();
    const double left = form.BodyLeft();
    canvas.TextOut(20, y,
                   "This notice is to inform you that your payment and/or arrears administration "
                   "fee have changed. The change");
    canvas.TextOut(20, y + 5,
                   "indicator table indicates that the nature of the change, whereas the repayment "
                   "breakdown table below");
    canvas.TextOut(20, y + 10, "explains the effect of the change.");
    DrawTableTitle(form, "Change Indicator", y);
    // Back to regular weight after the title's bold underline.
    SetFont(canvas, 10, 0);
    y += 30;

    canvas.Font().SetStyle(fsBold);
    canvas.TextOut(left + 25, y, "Component");
    canvas.TextOut(left + 125, y, "Change");
    // The rows appear in this order, each followed by Yes or No from today's flags.
    const std::pair<const char*, bool> rows[] = {{"Annual Interest Rate", flags.rate},
                                                 {"Arrears Administration Fee", flags.adminFee},
                                                 {"Other Fees and Charges", flags.fee}};
    double row = y + 10;
    for (const auto& [component, changed] : rows) {
        canvas.Font().SetStyle(0);
        canvas.TextOut(left + 20, row, component);
        canvas.Font().SetStyle(fsBold);
        canvas.TextOut(left + 125, row, changed ? "Yes" : "No");
        row += 5;
    }
    canvas.Font().SetStyle(0);
    canvas.TextOut(20, y + 30,
                   "Note: An arrears administration fee will only apply if your loan is in "
                   "arrears and will only be applied once per");
    canvas.TextOut(20, y + 35, "arrears notice.");
    y += 45;
}

// Takes `columns` as non-const because it writes each column's total as it draws.
void DrawRepaymentBreakdown(TfmCustomPrintedReport& form, double& y,
                            const TMorvaneMortgage& mortgage, std::vector<Column>& columns,
                            double today) {
    TPqCanvas& canvas = form.Canvas();
    const double left = form.BodyLeft();
    // For example, column 0 is at left + 60 and column 2 at left + 110.
    const auto columnX = [left](std::size_t i) { return left + 60 + 25 * double(i); };

    // The title is placed 20 above `y`, measured from the user margins.
    DrawTableTitle(form, "Repayment Breakdown", y - 20);
    y += 5;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const double date = columns[i].date;
        // A fee ending yesterday gives a column dated today - 1. Other dates take two lines: "As
        // of" above the date.
        if (date == today) {
            canvas.TextOut(columnX(i), y + 10, "Current");
        } else if (date == today - 1) {
            canvas.TextOut(columnX(i), y + 10, "Previous");
        } else {
            canvas.TextOut(columnX(i), y + 5, "As of");
            canvas.TextOut(columnX(i), y + 10, DateToStr(date));
        }
    }

    // The annual rate is reference plus spread; for example, 4.5 with a spread of 1.25 prints
    // 5.75.
    const double spread = mortgage.Contract->RateSpread.value.toDouble();
    const std::pair<const char*, double> rows[] = {
        {"Reference Rate", y + 20}, {"Annual Interest Rate", y + 25}, {"Payments", y + 30}};
    // These labels are still bold, as `DrawTableTitle` left the canvas; the figures below are
    // regular.
    for (const auto& [label, rowY] : rows)
        canvas.TextOut(left + 20, rowY, label);
    canvas.Font().SetStyle(0);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        Column& column = columns[i];
        canvas.TextOut(columnX(i), y + 20, FormatFloat(RatePattern, column.referenceRate));
        canvas.TextOut(columnX(i), y + 25, FormatFloat(RatePattern, column.referenceRate + spread));
        if (column.paymentDay != nullptr) {
            // Assigned, not added, so each draw starts the total afresh from the loan instalment
            // before the fee amounts are added.
            column.total = column.paymentDay->PMTAmount;
            canvas.TextOut(columnX(i), y + 30, FormatMoney(column.total));
        }
    }

    y += 35;
    for (const TMorvaneInstallmentFee* fee : ActiveFees(mortgage)) {
        canvas.Font().SetStyle(fsBold);
        canvas.TextOut(left + 20, y, fee->FeeDescription);
        canvas.Font().SetStyle(0);
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const TInstalmentFeeCharges charges = ChargesOf(*fee, mortgage);
            // A fee adds its instalment only when it charges on that column's day; otherwise 0 is
            // printed and added.
            const Currency amount =
                charges.ChargesFor(DayOf(columns[i].date)) ? charges.Instalment() : Currency();
            canvas.TextOut(columnX(i), y, FormatMoney(amount));
            columns[i].total += amount;
        }
        // The break comes after the row is drawn; the next row continues at 80 on the new page.
        if (y > 255) {
            form.NewPage();
            y = 80;
        }
        y += 5;
    }

    y += 5;
    canvas.Font().SetStyle(fsBold | fsUnderline);
    canvas.TextOut(left + 20, y, "TOTAL Repayment");
    for (std::size_t i = 0; i < columns.size(); ++i)
        // A column whose ledger day is missing has no repayment to add up.
        if (columns[i].paymentDay != nullptr)
            canvas.TextOut(columnX(i), y, FormatMoney(columns[i].total));
    canvas.Font().SetStyle(0);
}

void DrawClosing(TfmCustomPrintedReport& form, double& y, double today) {
    const TMorvaneConfiguration& configuration = LoadedConfiguration();
    TPqCanvas& canvas = form.Canvas();
    const double left = form.BodyLeft();
    // The closing block needs about 45 below `y`; from past 220 it moves to a new page at 80.
    if (y > 220) {
        form.NewPage();
        y = 80;
    }
    canvas.Font().SetStyle(fsBold);
    canvas.TextOut(left + 40, y + 10, "Arrears Administration Fee (per arrears notice)");
    // The fee amount in force today, read from the configuration.
    canvas.TextOut(left + 125, y + 10, FormatMoney(configuration.AdminFeeAmountAt(TDate(today))));
    canvas.Font().SetStyle(0);
    const TPqCoordsRelative base = canvas.CoordsRelativeTo();
    canvas.SetCoordsRelativeTo(pqFromUserMargins);
    // Centred from the user margins; the fee line and signature return to the caller's frame.
    form.TextOutCentred("Note: The repayment and loan term amount are only valid for the "
                        "interest rate specified above.",
                        y + 5);
    canvas.SetCoordsRelativeTo(base);
    canvas.TextOut(left + 10, y + 35, "Regards");
    canvas.TextOut(left + 10, y + 40, configuration.UserName);
    canvas.TextOut(left + 10, y + 45, configuration.Company);
}

} // namespace

void DrawPaymentChangeBody(TfmCustomPrintedReport& form, const TMorvaneMortgage& mortgage) {
    const TMorvaneConfiguration& configuration = LoadedConfiguration();
    const double today = Date();

    // Today is always a column. Sorting then puts any yesterday date first: for example, {100,
    // 120, 99} becomes 99, 100, 120. `unique` drops a date that two changes share, and the cap
    // keeps the five earliest.
    std::vector<double> dates{today};
    ChangeFlags flags;
    const std::vector<RateChange> rateChanges =
        CollectRateChanges(configuration, mortgage, today, dates, flags);
    CollectFeeChanges(mortgage, today, dates, flags);
    std::sort(dates.begin(), dates.end());
    dates.erase(std::unique(dates.begin(), dates.end()), dates.end());
    if (dates.size() > MaxColumns)
        dates.resize(MaxColumns);
    // Set before the ledger check so that all flags are ready when drawing starts.
    flags.adminFee =
        configuration.InstallmentFeePenalties->LocateNoMove(Variant(TDate(today))) != nullptr;

    // Every column's figures come from today's day or a later one: a loan drawn down today
    // has its notice too.
    const TMorvaneLocalTransactionDay* todayInLedger = LedgerDay(mortgage, today);
    // With no ledger day for today, the error is shown and nothing is drawn.
    if (todayInLedger == nullptr) {
        CurrentPrompter().Ask(PromptType::Error, PromptButtons::Ok,
                              "Could not find internal records for the effective date specified.  "
                              "Please select another day.");
        return;
    }

    // Each column's rate, and the ledger day from which the loan instalment at that rate runs.
    const double todaysReferenceRate =
        todayInLedger->ActualRate - mortgage.Contract->RateSpread.value.toDouble();
    std::vector<Column> columns;
    bool databaseFault = false;
    for (const double date : dates) {
        Column column;
        column.date = date;
        const RateChange* applying = ApplyingChange(rateChanges, today, date);
        column.referenceRate = applying != nullptr ? applying->rate : todaysReferenceRate;
        column.paymentDay =
            LedgerDay(mortgage, applying != nullptr ? applying->effectiveFrom + 1 : today);
        // One message for all columns; columns without a ledger day still draw, but with their
        // payments left blank.
        databaseFault = databaseFault || column.paymentDay == nullptr;
        columns.push_back(column);
    }
    if (databaseFault)
        CurrentPrompter().Ask(PromptType::Error, PromptButtons::Ok,
                              "There is an error in the Database. Please notify the distributor ");

    // The drawing order matters: each part starts where the previous one left `y`.
    double y = BodyTop;
    DrawChangeIndicator(form, y, flags);
    DrawRepaymentBreakdown(form, y, mortgage, columns, today);
    DrawClosing(form, y, today);
}

} // namespace duebell
