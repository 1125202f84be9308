/*
 * Holds a loan's payout figures in three sorted, owned lists. `Recalculate` empties them and
 * rebuilds them from `PayoutOwedOn`: it updates or creates the interest break cost, puts the fixed
 * fee lines on the allocated side and puts each fee still to come on the outstanding side.
 * `Allocate` and `Unallocate` hand an item from one list's ownership to the other's. Each of these
 * steps refreshes the sums, which round every line to the cent before adding.
 */
#include "reports/payoutfigures.h"

#include "domain/computedrecords.h"
#include "domain/money.h"
#include "domain/payoutowed.h"
#include "domain/processobjects.h"

namespace duebell {

namespace {

TTovOwnedObjectList SortedList(TTovObjectItemClass itemClass, const char* sortFields) {
    // The list owns its items and keeps them ordered by `sortFields` as they are added.
    TTovOwnedObjectList list(new TTovObjectList(itemClass));
    list->SetSortFields(sortFields);
    list->SetSorted(true);
    return list;
}

// A line the payout always takes: the lender cannot move it out.
void AddFixedLine(TTovObjectList& allocated, const char* description, Currency amount) {
    auto line = MakeItem<TPayoutOutstandingFee>(nullptr);
    // Under the allocated list's key, -1 sorts fixed lines ahead of instalment fees (0), and
    // `Unallocate` refuses them.
    line->InternalFee = -1;
    line->FeeDescription = description;
    line->Amount = amount;
    allocated.Add(std::move(line));
}

} // namespace

void TPayoutOutstandingFee::DeclareProperties(TTovPropertyTable<TPayoutOutstandingFee>& table) {
    table.Property("InternalFee", &TPayoutOutstandingFee::InternalFee)
        .Property("FeeDescription", &TPayoutOutstandingFee::FeeDescription)
        .Property("Priority", &TPayoutOutstandingFee::Priority)
        .Property("Amount", &TPayoutOutstandingFee::Amount);
}

TPayoutFigures::TPayoutFigures()
    : breakCosts_(SortedList(&TPayoutBreakCost::ClassManager(), "Description")),
      outstandingFees_(
          SortedList(&TPayoutOutstandingFee::ClassManager(), "FeeDescription,Priority")),
      allocatedFees_(SortedList(&TPayoutOutstandingFee::ClassManager(),
                                "InternalFee,FeeDescription,Priority")) {}

bool TPayoutFigures::Recalculate(const TMorvaneMortgage& loan, double date, bool newLoan) {
    // The user's own break costs stay for the same loan; the interest line is found again by its
    // description.
    if (newLoan)
        breakCosts_->FreeAll();
    outstandingFees_->FreeAll();
    allocatedFees_->FreeAll();
    effectiveDate_ = date;

    const std::optional<TPayoutOwed> owed = PayoutOwedOn(loan, DayOf(date), Configuration());
    if (!owed) {
        // Figures of another day must not stand beside this date.
        Clear();
        return false;
    }

    auto* interest = static_cast<TPayoutBreakCost*>(
        breakCosts_->LocateNoMove(Variant(std::string(OutstandingInterestCost))));
    // On the first calculation, or after a new loan, the interest line is created; the list owns
    // it and `Add` returns it.
    if (interest == nullptr) {
        auto cost = MakeItem<TPayoutBreakCost>(nullptr);
        cost->Description = OutstandingInterestCost;
        interest = breakCosts_->Add(std::move(cost));
    }
    interest->Amount = owed->AccruedInterest;
    // Rounded like every other line, so the payout figure adds amounts as they are shown.
    loanBalance_ = RoundToCents(owed->Balance);

    // What has been charged and not paid is owed; the full-fee line stands even at nothing.
    AddFixedLine(*allocatedFees_, OutstandingFullFeesLine, owed->FullFees);
    // Zero arrears and instalment lines are left out; only the full-fee line stands at nothing.
    if (!owed->AdminFees.isZero())
        AddFixedLine(*allocatedFees_, OpenAdminFeesLine, owed->AdminFees);
    if (!owed->InstalmentFees.isZero())
        AddFixedLine(*allocatedFees_, UnpaidInstalmentFeesLine, owed->InstalmentFees);
    for (const TPayoutOwed::FeeToCome& fee : owed->InstalmentFeesToCome) {
        // Fees still to come start outstanding with `InternalFee` 0, so the user can move them
        // over and back.
        auto line = MakeItem<TPayoutOutstandingFee>(nullptr);
        line->FeeDescription = fee.FeeDescription;
        line->Priority = fee.Priority;
        line->Amount = fee.Amount;
        outstandingFees_->Add(std::move(line));
    }

    calculated_ = true;
    SumBreakCosts();
    SumAllocatedFees();
    return true;
}

void TPayoutFigures::Clear(bool newLoan) {
    if (newLoan)
        breakCosts_->FreeAll();
    outstandingFees_->FreeAll();
    allocatedFees_->FreeAll();
    // `Locate` makes the line current so that `Delete` takes it out of the list; the line itself
    // is then deleted here.
    if (TTovObjectItem* interest =
            breakCosts_->Locate(Variant(std::string(OutstandingInterestCost)))) {
        breakCosts_->Delete();
        delete interest;
    }
    calculated_ = false;
    loanBalance_ = Currency();
    SumBreakCosts();
    SumAllocatedFees();
}

bool TPayoutFigures::Move(TPayoutOutstandingFee& fee, TTovObjectList& from, TTovObjectList& to) {
    // `FindItem` must return this very object, not merely an equal key; otherwise nothing moves
    // and the result is false. On success the fee is current, so `Delete` detaches it and
    // ownership passes to `to`.
    if (from.FindItem(fee) != &fee)
        return false;
    from.Delete();
    to.Add(std::unique_ptr<TPayoutOutstandingFee>(&fee));
    return true;
}

bool TPayoutFigures::Allocate(TPayoutOutstandingFee& fee) {
    if (!Move(fee, *outstandingFees_, *allocatedFees_))
        return false;
    SumAllocatedFees();
    return true;
}

bool TPayoutFigures::Unallocate(TPayoutOutstandingFee& fee) {
    // Fixed lines (`InternalFee` -1) are refused before any lookup.
    if (fee.InternalFee == -1 || !Move(fee, *allocatedFees_, *outstandingFees_))
        return false;
    SumAllocatedFees();
    return true;
}

void TPayoutFigures::SumAllocatedFees() {
    Currency sum;
    for (const TTovObjectItem* item : *allocatedFees_)
        sum += RoundToCents(static_cast<const TPayoutOutstandingFee&>(*item).Amount);
    feesPenalties_ = sum;
}

void TPayoutFigures::SumBreakCosts() {
    Currency sum;
    for (const TTovObjectItem* item : *breakCosts_)
        sum += RoundToCents(static_cast<const TPayoutBreakCost&>(*item).Amount);
    breakCostTotal_ = sum;
}

} // namespace duebell
