// The statement periods of a loan: counted from the possession date, one after another without
// a gap (possession on 31 January included), as many as whole periods fit in the term and, for
// a ledger run past the term, up to the one holding its last day, and the text the statement
// list shows for each.
#include "domain/mortgage.h"
#include "objectlist/datetime.h"
#include "reports/statementperiods.h"

#include <gtest/gtest.h>
#include <memory>

namespace duebell {
namespace {

struct Terms {
    int Year, Month, Day;
    const char* StatementPeriod;
    int TermYears;
};

std::unique_ptr<TMorvaneContract> Contract(const Terms& terms) {
    auto contract = std::make_unique<TMorvaneContract>(nullptr);
    contract->PossessionDate = TDate(EncodeDate(terms.Year, terms.Month, terms.Day));
    contract->StatementPeriod = terms.StatementPeriod;
    contract->ContractTerm = terms.TermYears;
    return contract;
}

TEST(StatementPeriods, EachPeriodIsCountedFromThePossessionDate) {
    struct Case {
        Terms terms;
        int number;
        const char* text;
    };
    const Case cases[] = {
        {{2026, 3, 15, "Quarterly", 25}, 1, "15/03/2026 -> 14/06/2026"},
        {{2026, 3, 15, "Quarterly", 25}, 2, "15/06/2026 -> 14/09/2026"},
        {{2025, 1, 31, "Monthly", 1}, 1, "31/01/2025 -> 27/02/2025"},
        {{2025, 1, 31, "Monthly", 1}, 2, "28/02/2025 -> 30/03/2025"},
        {{2025, 1, 31, "Monthly", 1}, 3, "31/03/2025 -> 29/04/2025"},
        {{2025, 1, 31, "Monthly", 1}, 12, "31/12/2025 -> 30/01/2026"},
        {{2023, 8, 31, "Half-Yearly", 5}, 1, "31/08/2023 -> 28/02/2024"},
        {{2023, 8, 31, "Half-Yearly", 5}, 2, "29/02/2024 -> 30/08/2024"},
        {{2024, 10, 31, "Tri-Yearly", 2}, 1, "31/10/2024 -> 27/02/2025"},
        {{2024, 10, 31, "Tri-Yearly", 2}, 2, "28/02/2025 -> 29/06/2025"},
        // A period the loan dialog never offers counts as a month.
        {{2025, 5, 10, "Yearly", 1}, 2, "10/06/2025 -> 09/07/2025"},
    };
    for (const Case& c : cases) {
        const TStatementPeriod period = StatementPeriodOf(*Contract(c.terms), c.number);
        EXPECT_EQ(period.Number, c.number);
        EXPECT_EQ(StatementPeriodText(period), c.text)
            << c.terms.StatementPeriod << " " << c.number;
    }
}

TEST(StatementPeriods, TheTermAndTheLedgerPastItAreCoveredDayByDayWithoutAGap) {
    struct Case {
        Terms terms;
        double ledgerLastDay; // 0: no ledger
        std::size_t count;
        double lastEnd;
    };
    const double none = 0;
    const Case cases[] = {
        {{2025, 1, 31, "Monthly", 1}, none, 12, EncodeDate(2026, 1, 30)},
        {{2024, 2, 29, "Monthly", 3}, none, 36, EncodeDate(2027, 2, 27)},
        {{2026, 3, 15, "Quarterly", 25}, none, 100, EncodeDate(2051, 3, 14)},
        {{2023, 8, 31, "Tri-Yearly", 4}, none, 12, EncodeDate(2027, 8, 30)},
        {{2023, 8, 30, "Half-Yearly", 25}, none, 50, EncodeDate(2048, 8, 29)},
        {{2025, 5, 10, "Yearly", 2}, none, 24, EncodeDate(2027, 5, 9)},
        // A ledger that ends within the term lists the term's statements as ever.
        {{2026, 3, 15, "Quarterly", 25}, EncodeDate(2027, 6, 15), 100, EncodeDate(2051, 3, 14)},
        // Past the term, up to the statement that starts on the ledger's last day, 31/03/2027:
        // 31/01/2025 plus 26 months, statement 27, ending the day before 30/04/2027.
        {{2025, 1, 31, "Monthly", 1}, EncodeDate(2027, 3, 31), 27, EncodeDate(2027, 4, 29)},
        // Term to 31/08/2024; statement 5 starts 31/12/2024, before the ledger's last day;
        // statement 6 would start 30/04/2025, after it.
        {{2023, 8, 31, "Tri-Yearly", 1}, EncodeDate(2025, 1, 2), 5, EncodeDate(2025, 4, 29)},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<TMorvaneContract> contract = Contract(c.terms);
        const std::vector<TStatementPeriod> periods = StatementPeriods(*contract, c.ledgerLastDay);
        ASSERT_EQ(periods.size(), c.count) << c.terms.StatementPeriod;
        EXPECT_EQ(periods.front().Start, contract->PossessionDate.value);
        for (std::size_t i = 0; i < periods.size(); ++i) {
            EXPECT_EQ(periods[i].Number, static_cast<int>(i) + 1);
            EXPECT_LE(periods[i].Start, periods[i].End);
            if (i > 0) {
                EXPECT_EQ(periods[i].Start, periods[i - 1].End + 1)
                    << StatementPeriodText(periods[i - 1]) << " then "
                    << StatementPeriodText(periods[i]);
            }
        }
        EXPECT_EQ(DateToStr(periods.back().End), DateToStr(c.lastEnd)) << c.terms.StatementPeriod;
    }
}

TEST(StatementPeriods, ALoanWithoutATermHasNoStatements) {
    EXPECT_TRUE(StatementPeriods(*Contract({2025, 1, 1, "Monthly", 0}), 0).empty());
    EXPECT_TRUE(StatementPeriods(*Contract({2025, 1, 1, "Monthly", -3}), 0).empty());
    // Whole periods only.
    EXPECT_EQ(StatementPeriods(*Contract({2025, 1, 1, "Half-Yearly", 1}), 0).size(), 2u);
    EXPECT_EQ(StatementPeriods(*Contract({2025, 1, 1, "Tri-Yearly", 1}), 0).size(), 3u);
}

} // namespace
} // namespace duebell
