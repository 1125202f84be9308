/*
 * Turns a computed ledger into records: one day record for each ledger day, holding one
 * transaction record for each movement of that date. TLedgerDayList keeps the ledger and makes its
 * records lazily, on the first Records call. Once the records have been read, each later Assign
 * makes them again at once. Release hands the ledger back and empties the records.
 * MakeLedgerRecords walks the date-sorted movements with a single cursor, moving it along beside
 * the ledger's days.
 */
#include "domain/ledgerdays.h"

#include "domain/computedrecords.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace duebell {

namespace {

// One second as a fraction of a day, the unit TDateTime values count in.
constexpr double OneSecond = 1.0 / 86400;

// The ledger's movements grouped by day, each day's in the order they were made.
std::vector<const TLedgerMovement*> MovementsByDay(const TLedger& ledger) {
    std::vector<const TLedgerMovement*> movements;
    movements.reserve(ledger.Movements().size());
    for (const TLedgerMovement& movement : ledger.Movements()) {
        movements.push_back(&movement);
    }
    // The stable sort keeps movements of the same date in the order the ledger made them, and that
    // order is the order their records are added to each day.
    std::stable_sort(movements.begin(), movements.end(),
                     [](const auto* a, const auto* b) { return a->Date < b->Date; });
    return movements;
}

void AddMovementRecord(const TLedgerMovement& movement, TMorvaneLocalTransactionDay& day) {
    auto record = MakeItem<TMorvaneLocalTransaction>(&day);
    record->PaymentType = movement.Text;
    record->LocalTransactionType = movement.Type;
    record->TransactionAmount = movement.Amount;
    record->Rate = TPercentage{movement.Rate};
    record->DateAdded = TDateTime(movement.DateAdded);
    // While the day's list already finds a record equal to this one, DateAdded moves on by a
    // second. Two otherwise alike movements entered at 10:00:00 go in at 10:00:00 and 10:00:01, so
    // neither is lost.
    while (day.LocalTransactions->Find(*record) != nullptr) {
        record->DateAdded = TDateTime(record->DateAdded.value + OneSecond);
    }
    day.LocalTransactions->Add(std::move(record));
}

} // namespace

TLedgerDayList::TLedgerDayList(TTovOwnedObjectList records) : records_(std::move(records)) {}

void TLedgerDayList::Assign(TLedger ledger, TTovObjectItem* owner) {
    // The old records are freed before the ledger they were made from is replaced.
    records_->FreeAll();
    ledger_ = std::move(ledger);
    owner_ = owner;
    recordsMade_ = false;
    // A list whose records were read before is rebuilt at once; one never read waits for its first
    // read.
    if (recordsRead_) {
        Records();
    }
}

TLedger TLedgerDayList::Release() {
    records_->FreeAll();
    // Marked as made so a later Records call gives the emptied list rather than building from the
    // blank ledger left behind.
    recordsMade_ = true;
    return std::exchange(ledger_, TLedger());
}

TTovObjectList& TLedgerDayList::Records() const {
    recordsRead_ = true;
    if (!recordsMade_) {
        // On failure recordsMade_ stays false, so the next read tries the whole build again.
        try {
            MakeLedgerRecords(ledger_, *records_, owner_);
        } catch (...) {
            records_->FreeAll(); // never half a ledger
            throw;
        }
        recordsMade_ = true;
    }
    return *records_;
}

void MakeLedgerRecords(const TLedger& ledger, TTovObjectList& days, TTovObjectItem* owner) {
    const std::vector<const TLedgerMovement*> movements = MovementsByDay(ledger);
    // One cursor runs through the sorted movements. Each day takes the run of movements of its
    // date found at the cursor, so the days must come in the same ascending date order.
    auto next = movements.begin();
    for (const TLedgerDay& source : ledger.Days()) {
        auto day = MakeItem<TMorvaneLocalTransactionDay>(owner);
        day->TransactionDate = AsDate(source.Date);
        day->Balance = source.Balance;
        day->ShadowBalance = source.ShadowBalance;
        day->FeeBalance = source.FeeBalance;
        day->PMTAmount = source.PMTAmount;
        day->ActualRate = source.ActualRate.toDouble();
        day->DailyInterest = source.DailyInterest;
        day->AccumulatedInterest = source.AccumulatedInterest;
        for (; next != movements.end() && (*next)->Date == source.Date; ++next) {
            AddMovementRecord(**next, *day);
        }
        days.Add(std::move(day));
    }
}

} // namespace duebell
