#include "domain/ledgerbuild.h"

#include "domain/configuration.h"
#include "domain/lastentryday.h"
#include "domain/ledgerinputs.h"
#include "domain/money.h"
#include "domain/mortgage.h"
#include "domain/periods.h"
#include "domain/processobjects.h"
#include "domain/schedule.h"
#include "objectlist/clock.h"
#include "objectlist/exceptions.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace duebell {

namespace {

const std::string InterestText = "Interest";
const std::string MovedInterestText = "Interest- Effective Date: ";
const std::string RateChangeText = "Interest Rate Change";
const std::string ClosingBalanceText = "Closing Balance";

// Room beyond a ledger's last day for the interest posting day made ahead of it.
constexpr TDayNumber PostingDaysAhead = 8;
// Interest dates are a calendar month apart.
constexpr TDayNumber LongestMonth = 31;

// Nearest whole number, ties to even, as the FPU rounds a Currency. Adding and taking away
// 1.5 x 2^52 leaves a double of this size no fraction to keep; larger values take the library.
double RoundHalfEven(double value) {
    constexpr double Shift = 6755399441055744.0;
    return std::fabs(value) < 1e15 ? (value + Shift) - Shift : std::nearbyint(value);
}

// A day's interest on an amount, to the nearest 0.0001, ties to even.
Currency DayInterest(double dailyRate, Currency amount) {
    return Currency::fromRawDouble(RoundHalfEven(dailyRate * static_cast<double>(amount.raw())));
}

using Entry = TLedgerInputs::Entry;

// Entries in date order, taken day by day as the build walks the calendar. Entries dated
// before the ledger's first day are passed over: no day of the ledger meets them.
class TDayQueue {
public:
    TDayQueue() = default;
    TDayQueue(const std::vector<Entry>& entries, TDayNumber firstDay) : entries_(&entries) {
        while (next_ < entries.size() && entries[next_].Date < firstDay) {
            ++next_;
        }
    }

    bool Due(TDayNumber d) const {
        return entries_ != nullptr && next_ < entries_->size() && (*entries_)[next_].Date == d;
    }
    std::size_t Left() const { return entries_ != nullptr ? entries_->size() - next_ : 0; }

    // The entries dated d, the days before having been taken.
    std::span<const Entry> Take(TDayNumber d) {
        const std::size_t from = next_;
        while (next_ < entries_->size() && (*entries_)[next_].Date == d) {
            ++next_;
        }
        return {entries_->data() + from, next_ - from};
    }

private:
    const std::vector<Entry>* entries_ = nullptr;
    std::size_t next_ = 0;
};

} // namespace

// The running values of one build and the steps of one day, in the order they happen.
class TLedgerBuilder {
public:
    TLedgerBuilder(TMorvaneMortgage& loan, const TCalculationContext& context,
                   const TMorvaneMortgageRate* rates, TLedger storage);
    TLedger Run();

private:
    struct OpenAdminFee {
        Currency Left;
        const Entry* Fee;
    };

    std::size_t RecordIndex(TDayNumber date);
    TLedgerDay& Current() { return ledger_.days_[current_]; }
    void MakeCurrent(TDayNumber date) { current_ = RecordIndex(date); }
    void WriteBalances();
    void AddMovement(TMorvaneLocalTransactionType type, const std::string& text, Currency amount,
                     double dateAdded, Currency rate = Currency());
    void SetRate(Currency rate);

    void OpenDay(TDayNumber d);
    void ChargeInstalmentFees(TDayNumber d);
    void ChargeAdminFees(TDayNumber d);
    void ApplyPayment(const Entry& payment);
    Currency FeeNotYetDue(std::size_t fee, TDayNumber d) const;
    void TakeForFee(std::size_t fee, Currency& left, Currency most);
    // The unpaid fee instalments change only when a payment pays a fee, or on the payment date
    // of instalments charged and the day after.
    bool FeeArrearsMayChange(TDayNumber d) const {
        return feesPaidToday_ || d == feesDueOn_ || d == feesDueOn_ + 1 || d == feesDueBefore_ + 1;
    }
    void NoteFeeArrears(TDayNumber d);
    // A contract payment date of the term: its instalment falls due today.
    bool PaymentDateToday(TDayNumber d) const { return d <= last_ && d >= nextPaymentDate_; }
    void PassPaymentDate();
    void PostInterest(TDayNumber d);
    void AccrueInterest(TDayNumber d);
    bool RateChangeDue(TDayNumber d) const {
        return nextRateChange_ < inputs_.RateChanges.size() &&
               inputs_.RateChanges[nextRateChange_].EffectiveFrom == d;
    }
    void ChangeRate(TDayNumber d);
    void ChargeFullFees(TDayNumber d);
    void ApplyFullFeePayments(TDayNumber d);
    void CloseDay(TDayNumber d);
    bool StillOwes() const;
    bool EndsOn(TDayNumber d);
    void ReserveThrough(TDayNumber from, TDayNumber through);

    const TCalculationContext& context_;
    TLedgerInputs inputs_;
    TLedger ledger_;
    std::size_t current_ = 0;

    int paymentPeriod_;
    int statementPeriod_;
    int perYear_;
    int paymentCount_;       // over the whole term
    int instalmentPayments_; // the payments instalment_ repays principal_ in
    TDayNumber first_;
    TDayNumber last_; // of the term
    TDayNumber todayPlusYear_;
    TDayNumber horizon_;   // the first statement date after todayPlusYear_
    TDayNumber lastEntry_; // of the latest payment, fee, administration fee or fee payment
    TDayNumber interestOn_ = TLedgerDay::NoDay; // the last interest date passed

    Currency principal_;
    Currency balance_;
    Currency shadowBalance_;
    Currency feeBalance_;
    Currency rateSpread_;
    Currency rate_;
    Currency instalment_; // of principal_ at rate_
    TDayNumber periodStart_;
    TDayNumber nextPaymentDate_;
    int interestCount_ = 1;
    TDayNumber nextInterestDate_;
    TDayNumber nextStatementDate_;
    int statementsPassed_ = 0;
    int paymentsPassed_ = -1;
    Currency accruedInterest_;
    Currency accruedShadowInterest_;

    TDayNumber nextYearStart_ = TLedgerDay::NoDay; // the year of the daily rate ends here
    int daysInYear_ = 365;
    double dailyRate_ = 0.0;

    std::vector<OpenAdminFee> openAdminFees_;
    std::vector<Currency> feeArrears_;      // outstanding instalments, like inputs_.InstalmentFees
    Currency feeArrearsTotal_;              // their sum
    std::vector<TDayNumber> feeChargedFor_; // the payment date of each fee's latest instalment
    std::vector<Currency> feeTaken_;        // what the payment at hand pays each fee
    // The payment date of the latest instalments charged and of those before: the fee arrears
    // change on a payment date and the day after, and when a payment pays a fee.
    TDayNumber feesDueOn_ = TLedgerDay::NoDay;
    TDayNumber feesDueBefore_ = TLedgerDay::NoDay;
    bool feesPaidToday_ = false;
    TDayNumber instalmentTakenOn_ = TLedgerDay::NoDay; // the last payment date passed
    // Today is an interest date that is no business day: its interest was posted on this
    // later day, NoDay otherwise.
    TDayNumber postedAheadTo_ = TLedgerDay::NoDay;
    TDayQueue payments_;
    TDayQueue adminFees_;
    TDayQueue fullFees_;
    TDayQueue fullFeePayments_;
    std::size_t nextRateChange_ = 0;
};

TLedgerBuilder::TLedgerBuilder(TMorvaneMortgage& loan, const TCalculationContext& context,
                               const TMorvaneMortgageRate* rates, TLedger storage)
    : context_(context), ledger_(std::move(storage)) {
    ledger_.days_.clear();
    ledger_.movements_.clear();
    ledger_.feeEntries_.clear();
    ledger_.feeArrears_.clear();
    ledger_.settled_ = false;
    for (TTovObjectItem* item : *loan.InstallmentFees) {
        auto* fee = static_cast<TMorvaneInstallmentFee*>(item);
        fee->PaymentsCharged = 0;
        fee->AmountPaid = 0.0;
    }
    loan.CheckContract();
    const TMorvaneContract& contract = *loan.Contract;
    paymentPeriod_ = contract.PaymentPeriodIndex();
    if (paymentPeriod_ < 0) {
        throw InternalError("Unknown frequency");
    }
    statementPeriod_ = StatementPeriodIndex(contract.StatementPeriod);
    perYear_ = PeriodsPerYear[paymentPeriod_];
    paymentCount_ = contract.ContractTerm * perYear_;
    instalmentPayments_ = paymentCount_;
    first_ = DayOf(contract.PossessionDate);
    last_ = IncDate(duYears, contract.ContractTerm, first_);
    todayPlusYear_ = IncDate(duYears, 1, context.Today);

    principal_ = contract.ContractAmount - contract.Deposit;
    balance_ = principal_;
    shadowBalance_ = principal_;
    rateSpread_ = contract.RateSpread.value;
    SetRate(contract.ReferenceRate.value + rateSpread_);
    periodStart_ = first_;
    nextPaymentDate_ = NextPaymentDate(paymentPeriod_, first_);
    nextInterestDate_ = IncDate(duMonths, interestCount_, first_);
    nextStatementDate_ = NthStatementDate(statementPeriod_, 1, first_);
    horizon_ = LedgerHorizon(statementPeriod_, first_, context.Today);

    inputs_ = GatherLedgerInputs(loan, context.Configuration, rates);
    payments_ = TDayQueue(inputs_.Payments, first_);
    adminFees_ = TDayQueue(inputs_.AdminFees, first_);
    fullFees_ = TDayQueue(inputs_.FullFees, first_);
    fullFeePayments_ = TDayQueue(inputs_.FullFeePayments, first_);
    while (nextRateChange_ < inputs_.RateChanges.size() &&
           inputs_.RateChanges[nextRateChange_].EffectiveFrom < first_) {
        ++nextRateChange_; // effective before the draw-down date: never met
    }
    feeArrears_.resize(inputs_.InstalmentFees.size());
    feeChargedFor_.resize(inputs_.InstalmentFees.size(), TLedgerDay::NoDay);
    feeTaken_.resize(inputs_.InstalmentFees.size());
    lastEntry_ = TLedgerDay::NoDay;
    for (const auto* entries :
         {&inputs_.Payments, &inputs_.AdminFees, &inputs_.FullFees, &inputs_.FullFeePayments}) {
        if (!entries->empty())
            lastEntry_ = std::max(lastEntry_, entries->back().Date);
    }
    ReserveThrough(first_, last_);
}

TLedger TLedgerBuilder::Run() {
    TDayNumber d = first_;
    for (;; ++d) {
        OpenDay(d);
        if (d == periodStart_ + 1 && d <= last_) {
            ChargeInstalmentFees(d);
        }
        if (adminFees_.Due(d)) {
            ChargeAdminFees(d);
        }
        for (const Entry& payment : payments_.Take(d)) {
            ApplyPayment(payment);
        }
        if (FeeArrearsMayChange(d)) {
            NoteFeeArrears(d);
        }
        if (PaymentDateToday(d)) {
            PassPaymentDate();
        }
        if (d >= nextInterestDate_) {
            PostInterest(d);
        }
        if (d == nextStatementDate_ - 1) {
            AddMovement(ltClosingBalance, ClosingBalanceText, Currency(), 0.0);
        }
        if (d == nextStatementDate_) {
            // Counted from the draw-down, as the statements print, so month ends do not drift.
            nextStatementDate_ =
                NthStatementDate(statementPeriod_, ++statementsPassed_ + 1, first_);
            if (d > todayPlusYear_) {
                break; // the rest of this day is not built
            }
        }
        AccrueInterest(d);
        if (RateChangeDue(d)) {
            ChangeRate(d);
        }
        if (fullFees_.Due(d)) {
            ChargeFullFees(d);
        }
        if (fullFeePayments_.Due(d)) {
            ApplyFullFeePayments(d);
        }
        CloseDay(d);
        if (d >= last_ && EndsOn(d)) {
            break;
        }
        if (d == last_) {
            // Past its term the schedule expects nothing: all the loan owes is behind.
            shadowBalance_ = Currency();
            accruedShadowInterest_ = Currency();
        }
    }
    if (ledger_.days_.back().Date > d) {
        // The interest of the last day was posted on a later business day, made ahead: the fee
        // instalments due before that day are overdue on it.
        NoteFeeArrears(ledger_.days_.back().Date);
    }
    // Days past the last one built that no interest posting made.
    std::erase_if(ledger_.days_,
                  [](const TLedgerDay& day) { return day.Date == TLedgerDay::NoDay; });
    return std::move(ledger_);
}

// From the term's last day on, the build ends on an interest date (or that last day) once no
// entry is dated later and the loan owes nothing, or owes what is not yet due, its term not
// having ended before today; a loan that owes past its term runs on as a running loan does. At
// the horizon (the first statement date more than a year from today) it ends in any case.
bool TLedgerBuilder::EndsOn(TDayNumber d) {
    if (d >= horizon_) {
        return true;
    }
    if (d != last_ && d != interestOn_) {
        return false;
    }
    if (lastEntry_ > d) {
        // On to the entries to come, and the interest date after the last of them.
        ReserveThrough(d, lastEntry_ + LongestMonth);
        return false;
    }
    const bool owes = StillOwes();
    if (owes && last_ < context_.Today) {
        ReserveThrough(d, horizon_);
        return false;
    }
    ledger_.settled_ = !owes;
    return true;
}

// Room for the days up to `through` (no further than the horizon), an interest posting day made
// ahead of the last, and their movements: one per entry still to come, and an interest posting
// and a closing marker up to once a month. Grown one copy at a time, the days and movements
// would take fresh memory twice over.
void TLedgerBuilder::ReserveThrough(TDayNumber from, TDayNumber through) {
    through = std::max(std::min(through, horizon_), first_);
    const auto days = static_cast<std::size_t>(through - first_ + 1 + PostingDaysAhead);
    if (days <= ledger_.days_.capacity()) {
        return;
    }
    const std::size_t entries = payments_.Left() + adminFees_.Left() + fullFees_.Left() +
                                fullFeePayments_.Left() +
                                (inputs_.RateChanges.size() - nextRateChange_);
    const auto span = static_cast<std::size_t>(std::max(through - from, TDayNumber{0}));
    ledger_.movements_.reserve(ledger_.movements_.size() + entries + 2 * (span / 28 + 1));
    ledger_.days_.reserve(days);
}

std::size_t TLedgerBuilder::RecordIndex(TDayNumber date) {
    auto& days = ledger_.days_;
    const auto index = static_cast<std::size_t>(date - first_);
    if (index == days.size()) {
        days.emplace_back();
    } else if (index > days.size()) {
        days.resize(index + 1); // an interest posting day made ahead
    }
    days[index].Date = date;
    return index;
}

void TLedgerBuilder::WriteBalances() {
    TLedgerDay& day = Current();
    day.Balance = balance_;
    // Past the term's last day the schedule expects nothing, also on an interest posting day
    // made ahead from it.
    day.ShadowBalance = day.Date > last_ ? Currency() : shadowBalance_;
    day.FeeBalance = feeBalance_;
    // Its scheduled balance has the day's instalment off only once it was passed; the day of an
    // interest date that is no business day keeps the balances from before it.
    day.InstalmentDue = day.Date == instalmentTakenOn_;
}

void TLedgerBuilder::AddMovement(TMorvaneLocalTransactionType type, const std::string& text,
                                 Currency amount, double dateAdded, Currency rate) {
    ledger_.movements_.push_back({Current().Date, type, text, amount, rate, dateAdded});
}

void TLedgerBuilder::SetRate(Currency rate) {
    rate_ = rate;
    instalment_ = Instalment(principal_, rate_.toDouble(), perYear_, instalmentPayments_);
    dailyRate_ = rate_.toDouble() / 100 / daysInYear_;
}

// Step 1: the day's record, with the running figures so far.
void TLedgerBuilder::OpenDay(TDayNumber d) {
    MakeCurrent(d);
    WriteBalances();
    Current().ActualRate = rate_;
    Current().PMTAmount = instalment_;
}

// Step 2, the day after a contract payment date: every running instalment fee charges its
// instalment for the coming payment date.
void TLedgerBuilder::ChargeInstalmentFees(TDayNumber d) {
    ++paymentsPassed_;
    for (std::size_t i = 0; i < inputs_.InstalmentFees.size(); ++i) {
        const TLedgerInputs::InstalmentFee& fee = inputs_.InstalmentFees[i];
        if (!fee.Charges.ChargesFor(nextPaymentDate_)) {
            continue;
        }
        const Currency amount = fee.Charges.Instalment();
        feeArrears_[i] += amount;
        feeArrearsTotal_ += amount;
        feeChargedFor_[i] = nextPaymentDate_;
        if (feesDueOn_ != nextPaymentDate_) {
            feesDueBefore_ = feesDueOn_;
            feesDueOn_ = nextPaymentDate_;
        }
        if (d <= context_.Today) {
            ++fee.Fee->PaymentsCharged;
        }
        ledger_.feeEntries_.push_back({d, amount});
        AddMovement(ltInstallmentFee, fee.Fee->FeeDescription, amount, 0.0);
    }
}

// Step 3: arrears administration fees charged today are owed from now on.
void TLedgerBuilder::ChargeAdminFees(TDayNumber d) {
    for (const Entry& fee : adminFees_.Take(d)) {
        openAdminFees_.push_back({fee.Amount, &fee});
        AddMovement(ltAdminFee, fee.Text, fee.Amount, fee.DateAdded);
    }
}

// Step 4: a payment settles open administration fees (oldest first); then the fee instalments
// whose payment date has come (lowest priority first); then the loan, up to what it is behind
// its schedule with an instalment due today; then the fee instalments not yet due; what is
// left goes to the loan. So a late payment pays what has fallen due before what has not, and
// one paid on time or early pays the fees first as ever. The walks take only positive amounts,
// whatever the sign of the payment.
void TLedgerBuilder::ApplyPayment(const Entry& payment) {
    const TDayNumber d = payment.Date;
    Currency left = payment.Amount;
    for (OpenAdminFee& fee : openAdminFees_) {
        if (left.isZero()) {
            break;
        }
        const Currency take = std::min(left, fee.Left);
        if (take > Currency()) {
            left -= take;
            fee.Left -= take;
            AddMovement(ltAdminFeePayment, fee.Fee->Text, take, fee.Fee->DateAdded);
        }
    }
    std::erase_if(openAdminFees_, [](const OpenAdminFee& fee) { return fee.Left.isZero(); });

    std::fill(feeTaken_.begin(), feeTaken_.end(), Currency());
    for (std::size_t i = 0; i < feeArrears_.size(); ++i) {
        TakeForFee(i, left, feeArrears_[i] - FeeNotYetDue(i, d));
    }
    // A schedule below nothing (its instalments assume more interest than the days earn)
    // expects nothing.
    const Currency scheduled = std::max(
        shadowBalance_ - (PaymentDateToday(d) ? Current().PMTAmount : Currency()), Currency());
    Currency toLoan = std::max(std::min(left, balance_ - scheduled), Currency());
    left -= toLoan;
    for (std::size_t i = 0; i < feeArrears_.size(); ++i) {
        TakeForFee(i, left, feeArrears_[i]);
    }
    for (std::size_t i = 0; i < feeTaken_.size(); ++i) {
        if (feeTaken_[i] > Currency()) {
            TMorvaneInstallmentFee& fee = *inputs_.InstalmentFees[i].Fee;
            fee.AmountPaid += feeTaken_[i].toDouble();
            ledger_.feeEntries_.push_back({d, -feeTaken_[i]});
            feesPaidToday_ = true;
            AddMovement(ltInstallmentFeePayment, fee.FeeDescription, feeTaken_[i],
                        payment.DateAdded);
        }
    }
    toLoan += left;

    balance_ -= toLoan;
    WriteBalances();
    AddMovement(ltLoanPayment, payment.Text, toLoan, payment.DateAdded);
}

// The fee's instalment charged ahead of its payment date, while that date is after d.
Currency TLedgerBuilder::FeeNotYetDue(std::size_t fee, TDayNumber d) const {
    return feeChargedFor_[fee] > d ? inputs_.InstalmentFees[fee].Charges.Instalment() : Currency();
}

// A new step of the unpaid fee instalments, when they changed today. A payment pays a fee's
// oldest instalment first, so what is unpaid of one not yet due is its latest.
void TLedgerBuilder::NoteFeeArrears(TDayNumber d) {
    feesPaidToday_ = false;
    TInstalmentFeeArrearsStep step{d, Currency(), Currency()};
    for (std::size_t i = 0; i < feeArrears_.size(); ++i) {
        const TDayNumber due = feeChargedFor_[i];
        const Currency latest = inputs_.InstalmentFees[i].Charges.Instalment();
        step.Overdue += std::max(feeArrears_[i] - (due >= d ? latest : Currency()), Currency());
        step.Behind += std::max(feeArrears_[i] - (due > d ? latest : Currency()), Currency());
    }
    auto& steps = ledger_.feeArrears_;
    const TInstalmentFeeArrearsStep before =
        steps.empty() ? TInstalmentFeeArrearsStep() : steps.back();
    if (step.Overdue != before.Overdue || step.Behind != before.Behind) {
        steps.push_back(step);
    }
}

// Takes up to `most` of what the payment has left for the fee.
void TLedgerBuilder::TakeForFee(std::size_t fee, Currency& left, Currency most) {
    const Currency take = std::min(left, most);
    if (take > Currency()) {
        feeArrears_[fee] -= take;
        feeArrearsTotal_ -= take;
        feeTaken_[fee] += take;
        left -= take;
    }
}

// Step 5: a contract payment date takes the instalment off the scheduled balance.
void TLedgerBuilder::PassPaymentDate() {
    periodStart_ = nextPaymentDate_;
    nextPaymentDate_ = NextPaymentDate(paymentPeriod_, nextPaymentDate_);
    shadowBalance_ -= Current().PMTAmount;
    instalmentTakenOn_ = Current().Date;
}

// Step 6: a month's interest is added to both balances and posted on the next business day,
// whose record becomes current (made ahead when that day is yet to come).
void TLedgerBuilder::PostInterest(TDayNumber d) {
    balance_ += accruedInterest_;
    shadowBalance_ += accruedShadowInterest_;
    const TDayNumber postingDay = context_.Calendar.NextBusinessDay(d);
    if (postingDay != d) {
        postedAheadTo_ = postingDay;
    }
    MakeCurrent(postingDay);
    WriteBalances();
    AddMovement(ltLoanInterest, postingDay == d ? InterestText : MovedInterestText + DateToStr(d),
                accruedInterest_, 0.0);
    accruedInterest_ = Currency();
    accruedShadowInterest_ = Currency();
    interestOn_ = d;
    ++interestCount_;
    nextInterestDate_ = IncDate(duMonths, interestCount_, first_);
}

// Step 9: a day's interest at the rate over the days of the calendar year.
void TLedgerBuilder::AccrueInterest(TDayNumber d) {
    if (d >= nextYearStart_) {
        int year = 0;
        int month = 0;
        int day = 0;
        DecodeDate(d, year, month, day);
        nextYearStart_ = DayOf(EncodeDate(year + 1, 1, 1));
        daysInYear_ = IsLeapYear(year) ? 366 : 365;
        dailyRate_ = rate_.toDouble() / 100 / daysInYear_;
    }
    const Currency interest = DayInterest(dailyRate_, balance_);
    accruedInterest_ += interest;
    accruedShadowInterest_ += DayInterest(dailyRate_, shadowBalance_);
    Current().DailyInterest = interest;
    Current().AccumulatedInterest = accruedInterest_;
}

// Step 10: a rate change taking effect today sets the rate from tomorrow's interest on and
// re-amortises the scheduled balance.
void TLedgerBuilder::ChangeRate(TDayNumber d) {
    TMorvaneRateChange& change = *inputs_.RateChanges[nextRateChange_++].Change;
    const Currency rate = change.Rate.value + rateSpread_;
    Current().ActualRate = rate;
    // The contract's term stays: the scheduled balance is repaid in the payments left, and the
    // schedule expects from now on the very payment the change announces.
    principal_ = shadowBalance_;
    instalmentPayments_ = paymentCount_ - paymentsPassed_;
    SetRate(rate);
    change.NewPaymentAmount = instalment_;
    MakeCurrent(d);
    WriteBalances();
    AddMovement(ltRateChange, RateChangeText, Currency(), change.DateAdded.value, rate);
}

// Step 11: full fees charged today.
void TLedgerBuilder::ChargeFullFees(TDayNumber d) {
    for (const Entry& fee : fullFees_.Take(d)) {
        feeBalance_ += fee.Amount;
        MakeCurrent(d);
        WriteBalances();
        AddMovement(ltFee, fee.Text, fee.Amount, fee.DateAdded);
    }
}

// Step 12: payments made today against full fees.
void TLedgerBuilder::ApplyFullFeePayments(TDayNumber d) {
    for (const Entry& payment : fullFeePayments_.Take(d)) {
        feeBalance_ -= payment.Amount;
        MakeCurrent(d);
        WriteBalances();
        AddMovement(ltFeePayment, payment.Text, payment.Amount, payment.DateAdded);
    }
}

// Step 13: the day's closing figures. An interest date that is no business day owes the
// interest posted ahead and its own day's interest, whatever else was recorded that day: its
// own record holds the balance from before the posting (or, once a rate change or full fee
// made it current again, the balance with the posting), and its accrued interest is what that
// balance still lacks.
void TLedgerBuilder::CloseDay(TDayNumber d) {
    WriteBalances();
    Current().ActualRate = rate_;
    if (postedAheadTo_ != TLedgerDay::NoDay) {
        const Currency dayInterest = ledger_.days_[RecordIndex(postedAheadTo_)].DailyInterest;
        TLedgerDay& day = ledger_.days_[RecordIndex(d)];
        day.DailyInterest = dayInterest;
        day.AccumulatedInterest = accruedInterest_ + (balance_ - day.Balance);
        postedAheadTo_ = TLedgerDay::NoDay;
    }
}

// Anything of the loan, its fees or its arrears administration fees left unpaid, to the cent.
bool TLedgerBuilder::StillOwes() const {
    const bool adminFeesOpen =
        std::any_of(openAdminFees_.begin(), openAdminFees_.end(),
                    [](const OpenAdminFee& fee) { return fee.Left > Currency(); });
    return RoundToCents(balance_) > Currency() || RoundToCents(feeBalance_) > Currency() ||
           RoundToCents(feeArrearsTotal_) > Currency() || adminFeesOpen;
}

TLedger BuildLoanLedger(TMorvaneMortgage& loan, const TCalculationContext& context,
                        TLedger storage) {
    return BuildLoanLedger(loan, context, FindMortgageRates(loan, context.Configuration),
                           std::move(storage));
}

TLedger BuildLoanLedger(TMorvaneMortgage& loan, const TCalculationContext& context,
                        const TMorvaneMortgageRate* rates, TLedger storage) {
    return TLedgerBuilder(loan, context, rates, std::move(storage)).Run();
}

void RebuildLedger(TMorvaneMortgage& loan, const TCalculationContext& context) {
    TLedger storage = loan.LocalTransactionDays.Release();
    loan.LocalTransactionDays.Assign(BuildLoanLedger(loan, context, std::move(storage)), &loan);
}

void TMorvaneMortgage::BuildLedger() {
    RebuildLedger(*this, TCalculationContext(Configuration(), Date()));
}

} // namespace duebell
