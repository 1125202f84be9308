// The calculation engine over two large generated loan books of 2,000 loans each (weekly,
// fortnightly and monthly in turn), with an instalment fee, full fees with payments, arrears
// administration fees, rate changes, and once-off and recurring public holidays:
// - the running book: 25-year terms drawn down over the last ten years, each paid on most of
//   its payment dates so far;
// - the past-term book: 1- to 5-year terms drawn down 2 to 20 years ago, all ended before
//   today, paid on most payment dates of the term; a third never paid in full, a third paid out
//   some time after the term, a third paid up with the term.
//
// Reports, per ledger day: the time of a full alert refresh (every ledger built, every loan's
// alerts raised), of the ledger builds alone, of making the day records a report reads for one
// loan, and of a refresh into fresh memory with the heap the built ledgers hold; the builds and
// the heap for both books.
#include "domain/calculationcontext.h"
#include "domain/computedrecords.h"
#include "domain/configuration.h"
#include "domain/ledgerbuild.h"
#include "domain/loanbook.h"
#include "domain/mortgage.h"
#include "domain/periods.h"
#include "domain/processobjects.h"
#include "domain/schedule.h"
#include "objectlist/clock.h"
#include "objectlist/numberformat.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <memory>
#include <random>

namespace duebell {
namespace {

constexpr int Loans = 2000;
const double Today = EncodeDate(2025, 7, 1);

struct Generator {
    std::mt19937 random{20250701};

    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
};

void AddHolidays(TMorvaneConfiguration& configuration, Generator& generate) {
    for (int year = 2015; year <= 2027; ++year) {
        for (int i = 0; i < 10; ++i) {
            auto holiday = MakeItem<TMorvanePublicHoliday>(&configuration);
            holiday->TransactionDate =
                TDate(EncodeDate(year, generate.Between(1, 12), generate.Between(1, 28)));
            if (configuration.PublicHolidayList->LocateNoMove(Variant(holiday->TransactionDate))) {
                continue;
            }
            configuration.PublicHolidayList->Add(std::move(holiday));
        }
    }
    for (auto [month, day] : {std::pair{1, 1}, {1, 26}, {4, 25}, {12, 25}, {12, 26}}) {
        auto holiday = MakeItem<TMorvaneRecurringPublicHoliday>(&configuration);
        holiday->Month = month;
        holiday->Day = day;
        configuration.RecurringPublicHolidayList->Add(std::move(holiday));
    }
    for (auto [description, notice] : {std::pair{"Valuation", 14}, {"Legal", 7}}) {
        auto type = MakeItem<TMorvaneFeeConfiguration>(&configuration);
        type->FeeDescription = description;
        type->NoticePeriod = notice;
        configuration.FeeList->Add(std::move(type));
    }
    configuration.SystemConfiguration->DefaultPeriod = 14;
    configuration.SystemConfiguration->ForeclosePeriod = 30;
    configuration.SystemConfiguration->EvictionPeriod = 60;
    configuration.SystemConfiguration->InstallmentFeePeriod = 14;
}

TDateTime Entered(double day, int& sequence) {
    return TDateTime(day + 0.375 + ++sequence / 86400.0);
}

// The contract of loan n, drawn down on the day for a term of years.
TMorvaneMortgage* AddContract(TMorvaneData& book, int n, double drawDown, int termYears,
                              Generator& generate) {
    auto made = MakeItem<TMorvaneMortgage>(&book);
    made->LoanNumber = FormatInt(n, 7);
    made->RateChangePeriod = 30;
    TMorvaneContract& contract = *made->Contract;
    contract.PossessionDate = TDate(drawDown);
    contract.ContractAmount = Currency::fromUnits(generate.Between(200, 600) * 1000);
    contract.Deposit = Currency::fromUnits(20000);
    contract.ContractTerm = termYears;
    contract.ReferenceRate = TPercentage{Currency::fromRaw(generate.Between(50000, 90000))};
    contract.RateSpread = TPercentage{Currency::fromRaw(generate.Between(0, 20000))};
    contract.PaymentPeriod = std::string(PaymentPeriodNames[n % 3]);
    contract.StatementPeriod = std::string(StatementPeriodNames[n % 4]);
    return book.Mortgages->Add(std::move(made));
}

void AddPayment(TMorvaneMortgage& loan, TDayNumber day, Currency amount, int& sequence) {
    auto payment = MakeItem<TMorvaneLoanTransaction>(&loan);
    payment->TransactionDate = AsDate(day);
    payment->DateAdded = Entered(day, sequence);
    payment->PaymentType = "Payment";
    payment->TransactionAmount = amount;
    loan.LoanTransactions->Add(std::move(payment));
}

// Payments on the loan's payment dates before the bound, now and then one missed and made up
// later unless `madeUp` is false.
void PayInstalments(TMorvaneMortgage& loan, TDayNumber bound, bool madeUp, int& sequence,
                    Generator& generate) {
    const int period = loan.Contract->PaymentPeriodIndex();
    const Currency instalment = loan.CalcPaymentAmount();
    int missed = 0;
    for (TDayNumber due = NextPaymentDate(period, DayOf(loan.Contract->PossessionDate));
         due < bound; due = NextPaymentDate(period, due)) {
        if (generate.Between(0, 19) == 0) {
            ++missed;
            continue;
        }
        AddPayment(loan, due, instalment * (1 + (madeUp && missed > 0 ? 1 : 0)), sequence);
        missed = std::max(0, missed - 1);
    }
}

// An instalment fee, full fees with payments and arrears administration fees dated between
// the draw-down date and the last day, and rate changes. Fee n has n - 1 payments of half its
// amount, or two when `paidUp`.
void AddFeesAndRates(TMorvaneMortgage& loan, TMorvaneConfiguration& configuration,
                     TDayNumber lastDay, bool paidUp, int& sequence, Generator& generate) {
    const double drawDown = loan.Contract->PossessionDate.value;
    auto insurance = MakeItem<TMorvaneInstallmentFee>(&loan);
    insurance->FeeDescription = "Insurance";
    insurance->TransactionDate = TDate(drawDown + 20);
    insurance->NumberOfPayments = 26;
    insurance->PaymentAmount = 12.5;
    loan.InstallmentFees->Add(std::move(insurance));

    for (int f = 1; f <= 3; ++f) {
        const double charged = drawDown + generate.Between(0, static_cast<int>(lastDay - drawDown));
        auto fee = MakeItem<TMorvaneFeeTransaction>(&loan);
        fee->FeeNumber = f;
        fee->TransactionDate = TDate(charged);
        fee->FeeDescription = f == 1 ? "Valuation" : f == 2 ? "Legal" : "Council Rates";
        fee->FeeAmount = Currency::fromUnits(generate.Between(100, 900));
        fee->DateAdded = Entered(charged, sequence);
        for (int p = 0; p < (paidUp ? 2 : f - 1); ++p) {
            auto payment = MakeItem<TMorvaneFeePayment>(fee.get());
            payment->TransactionDate = TDateTime(charged + 20 + 10 * p + 0.6);
            payment->FeePaymentAmount = fee->FeeAmount / 2;
            payment->DateAdded = Entered(charged + 20 + 10 * p, sequence);
            fee->FeePayments->Add(std::move(payment));
        }
        loan.FeeTransactions->Add(std::move(fee));
    }
    for (int a = 0; a < 2; ++a) {
        const double charged = drawDown + generate.Between(0, static_cast<int>(lastDay - drawDown));
        auto admin = MakeItem<TMorvaneAdminFeeTransaction>(&loan);
        admin->TransactionDate = TDateTime(charged + 0.6);
        admin->FeeDescription = "Arrears notice";
        admin->FeeAmount = Currency::fromUnits(55);
        admin->AmountLeft = admin->FeeAmount;
        admin->DateAdded = Entered(charged, sequence);
        loan.AdminFeeTransactions->Add(std::move(admin));
    }

    auto rates = MakeItem<TMorvaneMortgageRate>(&configuration);
    rates->LoanNumber = loan.LoanNumber;
    for (int c = 1; c <= 3; ++c) {
        auto change = MakeItem<TMorvaneRateChange>(rates.get());
        change->TransactionDate = TDate(drawDown + 400 * c + generate.Between(0, 200));
        change->Rate = TPercentage{Currency::fromRaw(generate.Between(50000, 90000))};
        change->DateAdded = Entered(change->TransactionDate.value, sequence);
        rates->RateChanges->Add(std::move(change));
    }
    configuration.MortgageRates->Add(std::move(rates));
}

// A 25-year loan drawn down within the last ten years.
void AddRunningLoan(TMorvaneData& book, TMorvaneConfiguration& configuration, int n,
                    Generator& generate) {
    const double drawDown = Today - generate.Between(30, 3650);
    TMorvaneMortgage* loan = AddContract(book, n, drawDown, 25, generate);
    int sequence = 0;
    PayInstalments(*loan, DayOf(Today), true, sequence, generate);
    AddFeesAndRates(*loan, configuration, DayOf(Today), false, sequence, generate);
}

// A loan drawn down 2 to 20 years ago whose term of 1 to 5 years ended before today: by n,
// never paid in full (what it missed and a fee or two stay owed), paid out some time after its
// term, or paid up with its last instalment; the fees of those two paid.
void AddPastTermLoan(TMorvaneData& book, TMorvaneConfiguration& configuration, int n,
                     Generator& generate) {
    const double drawDown = Today - generate.Between(730, 7300);
    const int term = generate.Between(1, std::min(5, static_cast<int>((Today - drawDown) / 366)));
    TMorvaneMortgage* loan = AddContract(book, n, drawDown, term, generate);
    const TDayNumber termEnd = IncDate(duYears, term, DayOf(drawDown));
    int sequence = 0;
    PayInstalments(*loan, termEnd + 1, false, sequence, generate);
    const Currency principal = loan->Contract->ContractAmount - loan->Contract->Deposit;
    switch (n % 3) {
    case 0:
        break;
    case 1: // a fifth of the principal, well over what was missed and its interest
        AddPayment(*loan, termEnd + generate.Between(1, static_cast<int>(DayOf(Today) - termEnd)),
                   principal / 5, sequence);
        break;
    default:
        AddPayment(*loan, termEnd, principal / 5, sequence);
        break;
    }
    AddFeesAndRates(*loan, configuration, termEnd, n % 3 != 0, sequence, generate);
}

enum class BookKind { Running, PastTerm };

// A book, made and installed as the program's own; installing another frees it.
struct Book {
    explicit Book(BookKind kind) : kind(kind), clock(Today + 0.5) {
        Generator generate;
        auto configuration =
            std::unique_ptr<TMorvaneConfiguration>(CreateItem<TMorvaneConfiguration>(nullptr));
        auto book = std::unique_ptr<TMorvaneData>(CreateItem<TMorvaneData>(nullptr));
        AddHolidays(*configuration, generate);
        for (int n = 1; n <= Loans; ++n) {
            if (kind == BookKind::Running)
                AddRunningLoan(*book, *configuration, n, generate);
            else
                AddPastTermLoan(*book, *configuration, n, generate);
        }
        SetConfiguration(std::move(configuration));
        SetData(std::move(book));
        Data()->RefreshAlerts();
        for (TTovObjectItem* item : *Data()->Mortgages) {
            const TLedger& ledger =
                static_cast<TMorvaneMortgage*>(item)->LocalTransactionDays.Ledger();
            days += static_cast<std::int64_t>(ledger.Days().size());
        }
    }

    BookKind kind;
    ScopedFixedClock clock;
    std::int64_t days = 0;
};

Book& TheBook(BookKind kind = BookKind::Running) {
    static std::unique_ptr<Book> book;
    if (book == nullptr || book->kind != kind) {
        book.reset();
        book = std::make_unique<Book>(kind);
    }
    return *book;
}

void PerDay(benchmark::State& state, std::int64_t daysPerIteration) {
    state.counters["days"] = static_cast<double>(daysPerIteration);
    state.counters["time_per_day"] = benchmark::Counter(
        static_cast<double>(daysPerIteration),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_RefreshAlerts(benchmark::State& state) {
    Book& book = TheBook();
    for (auto _ : state) {
        Data()->RefreshAlerts();
    }
    PerDay(state, book.days);
    state.counters["alerts"] = Data()->CurrentAlerts->Count();
}
BENCHMARK(BM_RefreshAlerts)->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_BuildLedgers(benchmark::State& state, BookKind kind) {
    Book& book = TheBook(kind);
    const TCalculationContext context(Configuration(), Date());
    for (auto _ : state) {
        for (TTovObjectItem* item : *Data()->Mortgages) {
            RebuildLedger(*static_cast<TMorvaneMortgage*>(item), context);
        }
    }
    PerDay(state, book.days);
}
BENCHMARK_CAPTURE(BM_BuildLedgers, running, BookKind::Running)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3);

// What a statement or notice pays the first time it reads one loan's ledger.
void BM_MakeDayRecordsOfOneLoan(benchmark::State& state) {
    TheBook();
    auto& loan = *static_cast<TMorvaneMortgage*>(Data()->Mortgages->PeekFirst());
    const TLedger& ledger = loan.LocalTransactionDays.Ledger();
    for (auto _ : state) {
        TTovOwnedObjectList days =
            MakeOwnedObjectList<TMorvaneLocalTransactionDay>("TransactionDate");
        MakeLedgerRecords(ledger, *days, &loan);
        benchmark::DoNotOptimize(days->Count());
    }
    PerDay(state, static_cast<std::int64_t>(ledger.Days().size()));
}
BENCHMARK(BM_MakeDayRecordsOfOneLoan)->Unit(benchmark::kMillisecond);

// A refresh whose ledgers go into memory the process has not used before, as at start-up, and
// the heap bytes the built ledgers of the whole book then hold, per ledger day. Part of the
// time is the operating system's: each new page is faulted in on first use.
void BM_RefreshIntoFreshMemory(benchmark::State& state, BookKind kind) {
    Book& book = TheBook(kind);
    double bytesPerDay = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (TTovObjectItem* item : *Data()->Mortgages) {
            auto* loan = static_cast<TMorvaneMortgage*>(item);
            loan->LocalTransactionDays.Assign(TLedger(), loan);
        }
        malloc_trim(0);
        const std::size_t before = mallinfo2().uordblks;
        state.ResumeTiming();
        Data()->RefreshAlerts();
        state.PauseTiming();
        bytesPerDay =
            static_cast<double>(mallinfo2().uordblks - before) / static_cast<double>(book.days);
        state.ResumeTiming();
    }
    PerDay(state, book.days);
    state.counters["bytes_per_day"] = bytesPerDay;
}
BENCHMARK_CAPTURE(BM_RefreshIntoFreshMemory, running, BookKind::Running)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// The same two on the book of loans past their term, after those of the running book.
BENCHMARK_CAPTURE(BM_BuildLedgers, past_term, BookKind::PastTerm)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3);
BENCHMARK_CAPTURE(BM_RefreshIntoFreshMemory, past_term, BookKind::PastTerm)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace duebell
