// The three data files: hand-typed files read with every value in place, full trees that
// come back equal and byte for byte, and files that fail to read without costing anything.
#include "domain/clients.h"
#include "domain/computedrecords.h"
#include "domain/configuration.h"
#include "domain/datafiles.h"
#include "domain/helpfile.h"
#include "domain/loanbook.h"
#include "domain/processobjects.h"
#include "objectlist/atomicfile.h"
#include "objectlist/clock.h"
#include "objectlist/exceptions.h"
#include "objectlist/xmlfiler.h"
#include "scriptedprompter.h"
#include "testbooks.h"
#include "treecompare.h"
#include "watchinggrid.h"

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <set>
#include <sstream>

namespace duebell {
namespace {

namespace fs = std::filesystem;
using namespace duebell::testing;

// Builds the path of a checked-in sample file by joining the test data folder given at build time
// with the name.
std::string Fixture(const char* name) {
    return std::string(DUEBELL_TEST_DATA_DIR) + "/" + name;
}

// Reads the whole file into a string, unchanged, so saved files can be compared byte for byte. A
// file that cannot be opened gives an empty string.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Replaces the file with exactly these bytes. The tests use it to plant hand-made, truncated or
// edited files.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Steps the iterator index times from the start of the list and casts that element to T. There is
// no bounds check, so index must be below the list's count, and the element must really be a T.
// For index 0 it returns the first element.
template <class T> T& At(const TTovOwnedObjectList& list, int index) {
    auto it = list->begin();
    for (int i = 0; i < index; ++i) {
        ++it;
    }
    return *static_cast<T*>(*it);
}

// Each test gets its own empty folder for the files it writes. Between tests, the shared loan
// book, configuration and help topics are cleared.
class DataFilesTest : public ::testing::Test {
protected:
    // The folder is named after the running test and wiped first. Leftovers from an earlier run
    // would otherwise break the checks that a file is absent and that the folder holds exactly two
    // files.
    void SetUp() override {
        folder = fs::path(DUEBELL_TEST_OUTPUT_DIR) / "datafiles" /
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    // The loan book, configuration and help topics are globals reached through Data(),
    // Configuration() and HelpFile(). Clearing them keeps one test's loaded files from leaking
    // into the next. The help lists are emptied in place, not replaced.
    void TearDown() override {
        SetData(nullptr);
        SetConfiguration(nullptr);
        HelpFile().HelpMeWithTopics->FreeAll();
        HelpFile().FormHelpTopics->FreeAll();
    }
    // Gives a path inside this test's folder, as the string the load and save functions take.
    std::string File(const std::string& name) const { return (folder / name).string(); }

    fs::path folder;
};

// Every path under the record at base reads the hand-typed text.
void ExpectTexts(const TTovObjectItem& root, const std::string& base,
                 std::initializer_list<std::pair<const char*, const char*>> rows) {
    // Each row is a dotted path relative to base and the text expected there. SCOPED_TRACE names
    // the full path in any failure.
    for (const auto& [path, text] : rows) {
        // An empty base means the paths start at the root itself. For example, base
        // "Properties[0]" and path "Address.State" give "Properties[0].Address.State".
        const std::string full = base.empty() ? path : base + "." + path;
        SCOPED_TRACE(full);
        EXPECT_EQ(TextAt(root, full), text);
    }
}

TEST_F(DataFilesTest, HandTypedLoanBookReadsWithEveryValueInPlace) {
    // Loading sets the global loan book, which Data() then returns.
    LoadDataFile(Fixture("MV_DATA.XML"));
    TMorvaneData& data = *Data();
    // Lists come sorted by their keys, not in file order; computed texts are worked out again,
    // never read from the file's stale ones.
    ExpectTexts(
        data, "",
        {{"Properties", "2"}, {"Clients", "2"}, {"Mortgages", "2"}, {"ClearedDuebells", "2"}});
    // Current alerts are not stored in the file. After a load the list stays empty until alerts
    // are refreshed, as the grid test does.
    EXPECT_EQ(data.CurrentAlerts->Count(), 0);
    // Address.AddressStr joins the parts present with ", ", so it is worked out rather than read.
    ExpectTexts(data, "Properties[0]",
                {
                    {"PropertyCode", "0000001"},
                    {"Address.UnstructuredAddress", "Lot 7, Hilltop Estate"},
                    {"Address.StreetNo", "12"},
                    {"Address.StreetName", "Main St"},
                    {"Address.Suburb", "Hilltop"},
                    {"Address.State", "QLD"},
                    {"Address.PostCode", "4000"},
                    {"Address.AddressStr", "12 Main St, Hilltop, QLD, 4000"},
                });
    // The state is empty here, so AddressStr leaves that part out. Only four parts remain. The
    // apostrophe, ampersand and accented letter check that escaped and non-ASCII text reads back
    // exactly.
    ExpectTexts(data, "Properties[1].Address",
                {
                    {"StreetNo", "3/45"},
                    {"StreetName", "O'Connell & Sons Rd"},
                    {"Suburb", "Café Hill"},
                    {"State", ""},
                    {"AddressStr", "3/45 O'Connell & Sons Rd, Café Hill, 4001"},
                });
    // The name texts are built as "Surname, GivenNames". The postal address has only its
    // unstructured line and locality parts, and its AddressStr comes out as "Hilltop, QLD, 4000".
    ExpectTexts(data, "Clients[0]",
                {
                    {"ClientCode", "0000001"},
                    {"Surname", "Nguyen"},
                    {"GivenNames", "Anh Thi"},
                    {"Surname2", "Tran"},
                    {"GivenNames2", "Binh"},
                    {"FullNameStr", "Nguyen, Anh Thi"},
                    {"FullName2Str", "Tran, Binh"},
                    {"ContactDetails.PhoneNo", "07 3123 4567"},
                    {"ContactDetails.FaxNo", "07 3123 4568"},
                    {"ContactDetails.MobileNo", "0412 345 678"},
                    {"ContactDetails.EmailAddress", "anh@example.com"},
                    {"ContactDetails.WebAddress", "www.example.com"},
                    {"PostalAddress.UnstructuredAddress", "PO Box 12"},
                    {"PostalAddress.AddressStr", "Hilltop, QLD, 4000"},
                });
    // A client with no second surname or given names gets an empty FullName2Str, not a lone comma.
    ExpectTexts(data, "Clients[1]", {{"FullNameStr", "Smith, John"}, {"FullName2Str", ""}});

    // ClientName, ClientName2 and PropertyAddress are found by looking up the loan's client and
    // property codes. Dates print as day/month/year and money with no trailing zeros. For example,
    // 25000.50 shows as "25000.5".
    ExpectTexts(data, "Mortgages[0]",
                {
                    {"LoanNumber", "0000001"},
                    {"PropertyCode", "0000001"},
                    {"ClientCode", "0000001"},
                    {"LastFeeNumber", "2"},
                    {"LastStatementNumber", "3"},
                    {"RateChangePeriod", "30"},
                    {"ClientName", "Nguyen, Anh Thi"},
                    {"ClientName2", "Tran, Binh"},
                    {"PropertyAddress", "12 Main St, Hilltop, QLD, 4000"},
                    {"Contract.PossessionDate", "16/03/2020"},
                    {"Contract.ContractAmount", "250000"},
                    {"Contract.Deposit", "25000.5"},
                    {"Contract.ContractTerm", "25"},
                    {"Contract.ReferenceRate", "7.25"},
                    {"Contract.RateSpread", "1.5"},
                    {"Contract.PaymentPeriod", "Fortnightly"},
                    {"Contract.StatementPeriod", "Quarterly"},
                    {"BankDetails.BankName", "Bank of Hilltop"},
                    {"BankDetails.BranchName", "Main Street"},
                    {"BankDetails.AccountName", "A & B Nguyen"},
                    {"BankDetails.BSBNo", "064-000"},
                    {"BankDetails.AccountNo", "12345678"},
                    // Payments in key order: date, then type, then moment of entry; the
                    // "+10:00" of a moment is not applied.
                    {"LoanTransactions", "3"},
                    {"LoanTransactions[0].TransactionDate", "30/03/2020"},
                    {"LoanTransactions[0].DateAdded", "30/03/2020 09:00:00"},
                    {"LoanTransactions[0].TransactionAmount", "865.43"},
                    {"LoanTransactions[0].Rate", "0"},
                    {"LoanTransactions[1].DateAdded", "13/04/2020 08:30:00"},
                    {"LoanTransactions[1].TransactionAmount", "0.05"},
                    {"LoanTransactions[1].Rate", "8.75"},
                    {"LoanTransactions[2].TransactionDate", "13/04/2020"},
                    {"LoanTransactions[2].DateAdded", "13/04/2020 16:05:09"},
                    {"LoanTransactions[2].PaymentType", "Payment"},
                    {"LoanTransactions[2].ParentClientCode", "0000001"},
                    // Priority 0 first.
                    {"InstallmentFees", "2"},
                    {"InstallmentFees[0].Priority", "0"},
                    {"InstallmentFees[0].FeeDescription", "Legal Fees"},
                    {"InstallmentFees[0].UserPaymentAmount", "1200"},
                    {"InstallmentFees[0].UserNumberOfPayments", "12"},
                    {"InstallmentFees[0].UserPaymentPeriod", "Quarterly"},
                    {"InstallmentFees[0].NumberOfPayments", "78"},
                    {"InstallmentFees[0].PaymentAmount", "46.153846153846"},
                    {"InstallmentFees[0].StopTransactionDate", ""},
                    {"InstallmentFees[1].Priority", "1"},
                    {"InstallmentFees[1].UserPaymentAmount", "500"},
                    {"InstallmentFees[1].UserNumberOfPayments", "10"},
                    {"InstallmentFees[1].UserPaymentPeriod", "Monthly"},
                    {"InstallmentFees[1].TransactionDate", "01/05/2020"},
                    {"InstallmentFees[1].NumberOfPayments", "22"},
                    {"InstallmentFees[1].PaymentAmount", "227.2727"},
                    {"InstallmentFees[1].StopTransactionDate", "04/01/2021 10:20:30"},
                    {"InstallmentFees[1].StopLastPaymentDate", "11/01/2021"},
                    {"InstallmentFees[1].PaymentsRemaining", "0"}, // stopped; the file's 77
                    {"InstallmentFeeTransactions", "1"},
                    {"InstallmentFeeTransactions[0].FeeAmount", "3600"},
                    {"InstallmentFeeTransactions[0].DateAdded", "01/04/2020 11:11:11"},
                    {"AdminFeeTransactions", "1"},
                    {"AdminFeeTransactions[0].TransactionDate", "01/06/2021"},
                    {"AdminFeeTransactions[0].FeeDescription", "Loan Arrears"},
                    {"AdminFeeTransactions[0].FeeAmount", "30"},
                    {"AdminFeeTransactions[0].AmountLeft", "12.5"},
                    {"AdminFeeTransactions[0].DateAdded", "01/06/2021 14:45:00"},
                    // 15 June before 1 September.
                    {"FeeTransactions", "2"},
                    {"FeeTransactions[0].FeeNumber", "1"},
                    {"FeeTransactions[0].FeeDescription", "Council Rates"},
                    {"FeeTransactions[0].FeeAmount", "845.2"},
                    {"FeeTransactions[0].FeePayments", "2"},
                    {"FeeTransactions[0].FeePayments[0].TransactionDate", "01/07/2020"},
                    {"FeeTransactions[0].FeePayments[0].FeePaymentAmount", "300.1"},
                    {"FeeTransactions[0].FeePayments[0].DateAdded", "01/07/2020 09:30:00"},
                    {"FeeTransactions[0].Balance", "145.1"}, // 845.20 - 300.10 - 400
                    {"FeeTransactions[1].FeeNumber", "2"},
                    {"FeeTransactions[1].Balance", "1320.75"}, // its "Balance" is not read
                    {"FeeTransactions[1].FeePayments", "0"},
                    {"IssuedStatements", "3"},
                    {"IssuedStatements[0].StatementNumber", "1"},
                    {"IssuedStatements[2].StatementNumber", "3"},
                    {"InitialAccountingReport.NameOfPurchaser", "Anh Thi Nguyen"},
                    {"InitialAccountingReport.DateOfPurchase", "02/03/2020"},
                    {"InitialAccountingReport.PurchasePriceLand", "120000"},
                    {"InitialAccountingReport.PurchasePriceBuilding", "130000"},
                    {"InitialAccountingReport.LegalFeeCost", "1450.55"},
                    {"InitialAccountingReport.InspectionReportCost", "450"},
                    {"InitialAccountingReport.GovernmentTaxCost", "8750"},
                    {"InitialAccountingReport.OtherCost", "0"},
                });
    // PeekFirst gives Mortgages[0], the loan 0000001 checked above.
    auto& loan = *static_cast<TMorvaneMortgage*>(data.Mortgages->PeekFirst());
    // The PaymentPeriod text "Fortnightly" checked above corresponds to this index in the
    // contract.
    EXPECT_EQ(loan.Contract->PaymentPeriodIndex(), 1);
    EXPECT_NE(At<TMorvaneInstallmentFee>(loan.InstallmentFees, 1).FirstPaymentDate(),
              Day(1999, 1, 1)); // worked out, not read
    // The element of the list no loan holds is passed over.
    EXPECT_EQ(loan.InstallmentFeePenalties, nullptr);
    // The twenty final figures, typed in the file as 1.01, 2.02, ... 20.20.
    int n = 1;
    // The final report's properties are walked in the order the item manager declares them. This
    // order must match the order of the values typed in the file. Every one is read as money: the
    // first as Money(101), the second as Money(202), and so on.
    for (const TTovPropInfo* prop : loan.FinalAccountingReport->ItemManager().Properties()) {
        // Money counts hundredths, as Money(10000) for 100 shows below, so n * 101 is 1.01 for n =
        // 1.
        EXPECT_EQ(prop->GetCurrency(*loan.FinalAccountingReport), Money(n * 101)) << prop->Name();
        ++n;
    }

    // The second loan has a Half-Yearly statement period and no payments. Its client name comes
    // from client 0000002, Smith.
    ExpectTexts(data, "Mortgages[1]",
                {
                    {"LoanNumber", "0000002"},
                    {"Contract.PossessionDate", "31/01/2023"},
                    {"Contract.ContractAmount", "480000"},
                    {"Contract.ReferenceRate", "6.1"},
                    {"Contract.RateSpread", "0.25"},
                    {"Contract.StatementPeriod", "Half-Yearly"},
                    {"LoanTransactions", "0"},
                    {"ClientName", "Smith, John"},
                });

    // 20 July 2020 before 2021.
    ExpectTexts(data, "ClearedDuebells[0]",
                {
                    {"AlertMessage", "DEFAULT notice for FEE \"1\" now due"},
                    {"FeeNumber", "1"},
                    {"FeeTransactionDate", "15/06/2020"},
                    {"AlertDay", "20/07/2020"},
                });
    // The loan arrears alert carries the loan's number, address and client name. It sorts after
    // the fee alert by its later AlertDay.
    ExpectTexts(data, "ClearedDuebells[1]",
                {
                    {"LoanNumber", "0000001"},
                    {"PropertyAddress", "12 Main St, Hilltop, QLD, 4000"},
                    {"ClientName", "Nguyen, Anh Thi"},
                    {"AlertMessage", "ARREARS notice for LOAN now due"},
                    {"AlertDay", "14/07/2021"},
                });
    // Besides the texts, the alert type and mortgage status enums must be read into their own
    // fields.
    auto& arrears = *static_cast<TMorvaneAlert*>(data.ClearedDuebells->PeekFirst());
    EXPECT_EQ(arrears.AlertType, atFeeArrears);
    EXPECT_EQ(arrears.MortgageStatus, msDefaulted);
    // This is the second cleared alert, the loan arrears one dated 2021.
    auto& loanAlert = At<TMorvaneAlert>(data.ClearedDuebells, 1);
    EXPECT_EQ(loanAlert.AlertType, atLoanArrears);
    EXPECT_EQ(loanAlert.MortgageStatus, msInArrears);
}

// The configuration is read without any loan book loaded. The links from its rate histories and
// report lines to loans stay empty until one is.
TEST_F(DataFilesTest, HandTypedConfigurationReadsWithEveryValueInPlace) {
    // Loading sets the global configuration returned by Configuration().
    LoadConfigurationFile(Fixture("MV_CONFIG.XML"));
    TMorvaneConfiguration& config = *Configuration();
    ExpectTexts(
        config, "",
        {
            {"UserName", "Margaret Lee"},
            {"Company", "Lee Home Finance Pty Ltd"},
            {"OperatingNumber", "ACL 123456"},
            {"Address.AddressStr", "1 George St, Brisbane, QLD, 4000"},
            {"ContactDetails.EmailAddress", "office@example.com"},
            {"SystemConfiguration.DefaultPeriod", "10"},
            {"SystemConfiguration.ForeclosePeriod", "20"},
            {"SystemConfiguration.EvictionPeriod", "30"},
            {"SystemConfiguration.InstallmentFeePeriod", "14"},
            {"SystemConfiguration.FinancialYearDay", "1"},
            {"SystemConfiguration.FinancialYearMonth", "7"},
            {"SystemConfiguration.AccountingReportPeriod", "3"},
            {"SystemConfiguration.FirstAccountingYear", "2020"},
            {"FeeList", "2"},
            {"FeeList[0].FeeDescription", "Council Rates"},
            {"FeeList[0].NoticePeriod", "30"},
            {"FeeList[1].NoticePeriod", "14"},
            {"MortgageRates", "1"},
            {"MortgageRates[0].LoanNumber", "0000001"},
            {"MortgageRates[0].RateChanges", "1"},
            {"MortgageRates[0].RateChanges[0].TransactionDate", "01/02/2021"},
            {"MortgageRates[0].RateChanges[0].Rate", "6.85"},
            {"MortgageRates[0].RateChanges[0].NewPaymentAmount", "801.37"},
            {"MortgageRates[0].RateChanges[0].DateAdded", "01/02/2021 08:00:00"},
            {"PublicHolidayList", "1"},
            {"PublicHolidayList[0].TransactionDate", "25/04/2024"},
            {"PublicHolidayList[0].Description", "Anzac Day"},
            // The second holiday holds only its day and month texts; reading them set
            // the numbers, and the list ordered it by month and day.
            {"RecurringPublicHolidayList", "2"},
            {"RecurringPublicHolidayList[0].Month", "1"},
            {"RecurringPublicHolidayList[0].Day", "1"},
            {"RecurringPublicHolidayList[0].Description", "New Year's Day"},
            {"RecurringPublicHolidayList[0].MonthStr", "January"},
            {"RecurringPublicHolidayList[1].Month", "12"},
            {"RecurringPublicHolidayList[1].Day", "26"},
            {"RecurringPublicHolidayList[1].DayStr", "26th"},
            {"InstallmentFeePenalties", "2"},
            {"AccountingPeriodicalReports", "1"},
            {"AccountingPeriodicalReports[0].AccountingReportNo", "1"},
            {"AccountingPeriodicalReports[0].StartDate", "01/07/2020"},
            {"AccountingPeriodicalReports[0].EndDate", "30/09/2020"},
            {"AccountingPeriodicalReports[0].ReportStatus", "Final"},
            {"AccountingPeriodicalReports[0].Mortgages", "1"},
            {"AccountingPeriodicalReports[0].Mortgages[0].LoanNumber", "0000001"},
            {"AccountingPeriodicalReports[0].Mortgages[0].OtherAmount", "5"},
            {"AccountingPeriodicalReports[0].Mortgages[0].FinanceDetailsRepayments", "2596.29"},
            {"AccountingPeriodicalReports[0].Mortgages[0].ClientName", ""},
        });
    // PhoneText adds the "Ph: " label in front of the stored number.
    EXPECT_EQ(config.ContactDetails->PhoneText(), "Ph: 07 3000 0000");
    // The admin fee amount depends on the day asked about, so two days give two amounts: 25.50 and
    // 35.00 in hundredths.
    EXPECT_EQ(config.AdminFeeAmountAt(Day(2021, 1, 1)), Money(2550));
    EXPECT_EQ(config.AdminFeeAmountAt(Day(2022, 7, 1)), Money(3500));
    auto& rates = At<TMorvaneMortgageRate>(config.MortgageRates, 0);
    // Mortgage() looks up the loan number in the current loan book, and there is none yet.
    EXPECT_EQ(rates.Mortgage(), nullptr); // no loan book loaded

    // With the loan book loaded, the rate history and the report line find their loan.
    LoadDataFile(Fixture("MV_DATA.XML"));
    // The same rate record now resolves to the very mortgage object FindMortgage gives. The lookup
    // is made at call time, not fixed at load.
    EXPECT_EQ(rates.Mortgage(), Data()->FindMortgage("0000001"));
    // The report line's client name and address were empty before the loan book was loaded. They
    // are now found through loan 0000001.
    ExpectTexts(config, "AccountingPeriodicalReports[0].Mortgages[0]",
                {
                    {"ClientName", "Nguyen, Anh Thi"},
                    {"PropertyAddress", "12 Main St, Hilltop, QLD, 4000"},
                });
}

// Help topics are kept in two lists on the global help file: topics by help context, and topics by
// form class name.
TEST_F(DataFilesTest, HandTypedHelpTopicsRead) {
    LoadHelpTopicsFile(Fixture("MV_HELP.XML"));
    // ASSERT here stops the test before At could walk past the end of a shorter list.
    ASSERT_EQ(HelpFile().HelpMeWithTopics->Count(), 2);
    auto& setUp = At<TMorvaneHelpMeWithTopic>(HelpFile().HelpMeWithTopics, 0);
    EXPECT_EQ(setUp.HelpContext, 10);
    EXPECT_EQ(setUp.Description, "Setting up your company details");
    ASSERT_EQ(HelpFile().FormHelpTopics->Count(), 2);
    auto& form = At<TMorvaneFormHelpTopic>(HelpFile().FormHelpTopics, 0);
    EXPECT_EQ(form.FormClassName, "fmClientAddEdit");
    EXPECT_EQ(form.HelpContext, 110);
    // A missing file leaves the topics as they are.
    LoadHelpTopicsFile(File("absent.xml"));
    EXPECT_EQ(HelpFile().HelpMeWithTopics->Count(), 2);
}

TEST_F(DataFilesTest, FullLoanBookComesBackEqualAndByteForByte) {
    // A loan book that no owner holds. The unique_ptr deletes it at the end of the test.
    std::unique_ptr<TMorvaneData> original(CreateItem<TMorvaneData>(nullptr));
    // Fills in every list and field of the book with values from the test helpers.
    BuildFullLoanBook(*original);
    // Saved directly from the object, without going through the global loan book.
    SaveObjectToXMLFile(File("first.xml"), *original);

    // Reading through LoadDataFile puts the result into the global book. The two trees must then
    // match field by field, which an empty list of differences shows.
    LoadDataFile(File("first.xml"));
    EXPECT_EQ(TreeDifferences(*original, *Data()), std::vector<std::string>());
    // The read book, saved again through the normal path, must give the same bytes. This means
    // nothing is lost, reordered or reformatted in a round trip.
    SaveDataFile(File("second.xml"));
    const std::string firstBytes = ReadBytes(folder / "first.xml");
    EXPECT_EQ(firstBytes, ReadBytes(folder / "second.xml"));

    // The file holds what the documented form says, computed texts included.
    EXPECT_EQ(firstBytes.find("<MorvaneData>"), firstBytes.find('<', firstBytes.find("?>")));
    EXPECT_NE(firstBytes.find("<ClientName>Nguyen, Anh Thi</ClientName>"), std::string::npos);
    // The fee balance is written out even though it is worked out from the fee and its payments.
    EXPECT_NE(firstBytes.find("<Balance>545.1</Balance>"), std::string::npos); // 845.2 - 300.1
    // These names must not appear anywhere in the file. They are not stored with the loan book.
    EXPECT_EQ(firstBytes.find("InstallmentFeePenalties"), std::string::npos);
    EXPECT_EQ(firstBytes.find("CurrentAlerts"), std::string::npos);
    EXPECT_EQ(firstBytes.find("LocalTransactionDays"), std::string::npos);
}

TEST_F(DataFilesTest, FullConfigurationComesBackEqualAndByteForByte) {
    // The same round trip as for the loan book, run on a configuration built with every field set.
    std::unique_ptr<TMorvaneConfiguration> original(CreateItem<TMorvaneConfiguration>(nullptr));
    BuildFullConfiguration(*original);
    SaveObjectToXMLFile(File("first.xml"), *original);

    LoadConfigurationFile(File("first.xml"));
    EXPECT_EQ(TreeDifferences(*original, *Configuration()), std::vector<std::string>());
    SaveConfigurationFile(File("second.xml"));
    const std::string firstBytes = ReadBytes(folder / "first.xml");
    EXPECT_EQ(firstBytes, ReadBytes(folder / "second.xml"));
    // The recurring holiday's day and month texts are stored next to its numbers.
    EXPECT_NE(firstBytes.find("<DayStr>25th</DayStr>"), std::string::npos);
    EXPECT_NE(firstBytes.find("<MonthStr>December</MonthStr>"), std::string::npos);
    EXPECT_NE(firstBytes.find("<Rate>6.85</Rate>"), std::string::npos);
}

TEST_F(DataFilesTest, HandTypedFilesSurviveASaveAndAReload) {
    // Each entry pairs a sample file with whether it is the loan book (true) or the configuration
    // (false).
    const std::pair<const char*, bool> files[] = {{"MV_DATA.XML", true}, {"MV_CONFIG.XML", false}};
    for (const auto& [name, isData] : files) {
        SCOPED_TRACE(name);
        // The lambdas pick the load, save and root for the current file, so one body serves both
        // files.
        auto load = [&](const std::string& file) {
            isData ? LoadDataFile(file) : LoadConfigurationFile(file);
        };
        auto save = [&](const std::string& file) {
            isData ? SaveDataFile(file) : SaveConfigurationFile(file);
        };
        auto root = [&]() -> TTovObjectItem& {
            // The cast gives both branches of the conditional the same base type.
            return isData ? static_cast<TTovObjectItem&>(*Data()) : *Configuration();
        };
        // Load, save, load and save again. The two saves must be identical, so a rewrite of a
        // rewrite changes nothing.
        load(Fixture(name));
        save(File("once.xml"));
        load(File("once.xml"));
        save(File("twice.xml"));
        EXPECT_EQ(ReadBytes(folder / "once.xml"), ReadBytes(folder / "twice.xml"));
        // The hand-typed file and our rewrite of it hold the same values.
        load(Fixture(name));
        std::unique_ptr<TTovObjectItem> reread(root().ItemManager().Create(nullptr));
        LoadObjectFromXMLFile(File("once.xml"), *reread);
        EXPECT_EQ(TreeDifferences(root(), *reread), std::vector<std::string>());
    }
}

TEST_F(DataFilesTest, AnElementMissingFromTheFileKeepsTheConstructorsValue) {
    // A fixed moment, 5 March 2024 at 14:30, held as a day number plus a fraction of a day.
    const double readingTime = EncodeDate(2024, 3, 5) + EncodeTime(14, 30, 0, 0);
    // While this object lives, the program's clock reads readingTime.
    ScopedFixedClock clock(readingTime);
    // The payment has no DateAdded element, so its value can only come from the constructor.
    WriteBytes(folder / "MV_DATA.XML",
               "<MorvaneData><Mortgages><MorvaneMortgage><LoanNumber>0000001</LoanNumber>"
               "<LoanTransactions><MorvaneLoanTransaction>"
               "<TransactionDate>2024-03-01</TransactionDate>"
               "<TransactionAmount>100</TransactionAmount>"
               "</MorvaneLoanTransaction></LoanTransactions>"
               "</MorvaneMortgage></Mortgages></MorvaneData>");
    LoadDataFile(File("MV_DATA.XML"));
    auto& loan = At<TMorvaneMortgage>(Data()->Mortgages, 0);
    auto& payment = At<TMorvaneLoanTransaction>(loan.LoanTransactions, 0);
    // The constructor stamped DateAdded with the clock's current time, the fixed readingTime.
    EXPECT_EQ(payment.DateAdded.value, readingTime);
    // The text "100" is held in hundredths.
    EXPECT_EQ(payment.TransactionAmount, Money(10000));
    // Reading links each created record to the list owner it was read into. The payment is owned
    // by the loan, and the loan by the global book.
    EXPECT_EQ(payment.Owner(), &loan);
    EXPECT_EQ(loan.Owner(), Data());
}

TEST_F(DataFilesTest, ElementsForListsNoRecordCreatesArePassedOver) {
    // A ledger day holds a published instalment-fee arrears list that is never created; an
    // element for it is skipped with its contents and the elements after it are still read.
    std::unique_ptr<TMorvaneLocalTransactionDay> day(
        CreateItem<TMorvaneLocalTransactionDay>(nullptr));
    // The InstallmentFeeArrears element holds a full nested record. The LocalTransactions after it
    // must still be read.
    std::istringstream text(
        "<MorvaneLocalTransactionDay><TransactionDate>2024-03-05</TransactionDate>"
        "<InstallmentFeeArrears><MorvanePaymentDate><PaymentDate>2024-03-01</PaymentDate>"
        "</MorvanePaymentDate></InstallmentFeeArrears>"
        "<LocalTransactions><MorvaneLocalTransaction><PaymentType>Interest</PaymentType>"
        "<LocalTransactionType>2</LocalTransactionType><TransactionAmount>12.34"
        "</TransactionAmount></MorvaneLocalTransaction></LocalTransactions>"
        "</MorvaneLocalTransactionDay>");
    // The text is read into the existing day object.
    LoadObjectFromXMLStream(text, *day);
    // The skipped element did not create the list, which stays null.
    EXPECT_EQ(day->InstallmentFeeArrears, nullptr);
    EXPECT_EQ(day->TransactionDate, Day(2024, 3, 5));
    ASSERT_EQ(day->LocalTransactions->Count(), 1);
    auto& movement = At<TMorvaneLocalTransaction>(day->LocalTransactions, 0);
    EXPECT_EQ(movement.LocalTransactionType, ltLoanInterest);
    // "12.34" reads as 1234 hundredths.
    EXPECT_EQ(movement.TransactionAmount, Money(1234));
}

TEST_F(DataFilesTest, AMissingFileGivesAnEmptyLoanBookThatCanBeSaved) {
    // A missing file is not an error. A book with empty lists is created, and it can then be saved
    // to that path.
    LoadDataFile(File("MV_DATA.XML"));
    ASSERT_NE(Data(), nullptr);
    EXPECT_EQ(Data()->Mortgages->Count(), 0);
    SaveDataFile(File("MV_DATA.XML"));
    EXPECT_TRUE(fs::exists(folder / "MV_DATA.XML"));
}

TEST_F(DataFilesTest, AGridOnTheLoansFollowsEveryReloadOfTheLoanBook) {
    // The other book is built in full, with its second loan renumbered. Its keys then differ from
    // the sample's, 0000001 and 0000002.
    std::unique_ptr<TMorvaneData> other(CreateItem<TMorvaneData>(nullptr));
    BuildFullLoanBook(*other);
    At<TMorvaneMortgage>(other->Mortgages, 1).LoanNumber = "0000009";
    SaveObjectToXMLFile(File("other.xml"), *other);
    LoadDataFile(Fixture("MV_DATA.XML"));
    // Refreshing creates current alerts. The later check then shows the reload drops them rather
    // than keeping alerts of loans that are gone.
    Data()->RefreshAlerts();
    ASSERT_GT(Data()->CurrentAlerts->Count(), 0);
    // The book's address is kept to show that later loads refill this same object rather than
    // replacing it.
    TMorvaneData* book = Data();

    // The grid watches the loan list and shows each loan's LoanNumber. It must keep working across
    // reloads.
    WatchingGrid grid(*Data()->Mortgages, "LoanNumber");
    // Row 0 is loan 0000001, which both files hold.
    grid.Select(0);
    // Reloading from the other file refills the existing book and list. The grid therefore still
    // watches the same list.
    LoadDataFile(File("other.xml"));
    // The same book and list, holding the file's loans; the grid kept its selected loan.
    EXPECT_EQ(Data(), book);
    EXPECT_TRUE(grid.Watching());
    EXPECT_EQ(grid.Keys(), (std::vector<std::string>{"0000001", "0000009"}));
    // The selection follows the key 0000001, not the row position.
    EXPECT_EQ(grid.SelectedKey(), "0000001");
    EXPECT_EQ(At<TMorvaneMortgage>(Data()->Mortgages, 0).Owner(), book);
    // Nothing of the book before stays behind: its alerts went with its loans.
    EXPECT_EQ(Data()->CurrentAlerts->Count(), 0);
    EXPECT_FALSE(Data()->HasAlerts);
    // The cleared alerts now come from the other file, not the sample.
    EXPECT_EQ(Data()->ClearedDuebells->Count(), 2);

    // A file that is not there gives an empty book, in the same objects again.
    LoadDataFile(File("absent.xml"));
    EXPECT_EQ(Data(), book);
    EXPECT_TRUE(grid.Keys().empty());
    EXPECT_EQ(Data()->ClearedDuebells->Count(), 0);
}

TEST_F(DataFilesTest, AFileThatFailsToReadIsNamedAndChangesNothing) {
    LoadDataFile(Fixture("MV_DATA.XML"));
    TMorvaneData* before = Data();
    const std::string good = ReadBytes(Fixture("MV_DATA.XML"));
    // Keeps the file up to 40 characters past the start of <ClearedDuebells>, which cuts it
    // partway through.
    const std::string broken = good.substr(0, good.find("<ClearedDuebells>") + 40);
    WriteBytes(folder / "MV_DATA.XML", broken);

    // The load must throw. Reaching ADD_FAILURE means the truncated file was accepted.
    try {
        LoadDataFile(File("MV_DATA.XML"));
        ADD_FAILURE() << "the truncated file loaded";
    } catch (const Exception& e) {
        // The message must name the file and give the line and column where reading stopped.
        EXPECT_NE(e.message().find(File("MV_DATA.XML")), std::string::npos) << e.message();
        EXPECT_NE(e.message().find("Line "), std::string::npos) << e.message();
        EXPECT_NE(e.message().find("Column "), std::string::npos) << e.message();
    }
    // The loan book in memory is the one read before, untouched.
    EXPECT_EQ(Data(), before);
    EXPECT_EQ(Data()->Mortgages->Count(), 2);
    EXPECT_EQ(Data()->ClearedDuebells->Count(), 2);

    // The unread file is never saved over.
    EXPECT_THROW(SaveDataFile(File("MV_DATA.XML")), Exception);
    EXPECT_EQ(ReadBytes(folder / "MV_DATA.XML"), broken);
    // Other files still save.
    SaveDataFile(File("copy.xml"));

    // Once the file reads again, saving over it is allowed.
    WriteBytes(folder / "MV_DATA.XML", good);
    // A successful read of the path lifts the refusal, so the save that follows must not throw.
    LoadDataFile(File("MV_DATA.XML"));
    SaveDataFile(File("MV_DATA.XML"));
}

// No file of the program declares a document type: a loan book or configuration that does
// came from elsewhere, and is refused by name before its declarations are read.
TEST_F(DataFilesTest, ADocumentTypeDeclarationRefusesEitherFileByName) {
    // Both files are written with the same content under their own names. Each must be refused the
    // same way, whatever root it declares.
    for (const char* name : {DataFileName, ConfigurationFileName}) {
        // The declaration defines an entity and an attribute default that would fill in a surname.
        // Refusing the file before these are read means neither takes effect.
        WriteBytes(folder / name, "<?xml version=\"1.0\"?>\n<!DOCTYPE MorvaneData [\n"
                                  "<!ENTITY a \"Nguyen\">\n"
                                  "<!ATTLIST MorvaneClient Surname CDATA \"&a;\">]>\n"
                                  "<MorvaneData><Clients><MorvaneClient ClientCode=\"1\"/>"
                                  "</Clients></MorvaneData>\n");
        try {
            name == DataFileName ? LoadDataFile(File(name)) : LoadConfigurationFile(File(name));
            ADD_FAILURE() << name << " loaded";
        } catch (const Exception& e) {
            // The message is checked in full: the file's path in quotes, the position reached, and
            // the reason.
            EXPECT_EQ(e.message(), "Cannot read \"" + File(name) +
                                       "\".  Error at Line 2 Column 23: document type "
                                       "declaration not accepted");
        }
    }
}

// Save of the loan book with the configuration, a fault at each step it takes on disk, and the
// two files after it: until both new files and the record of the save are on disk neither
// changes, and the record goes once both are in place; a loan book that cannot go in place takes
// the configuration back with it; should the configuration not go back, both failures are told
// with what each file holds, and both are marked unsaved until a Save writes the pair.
TEST_F(DataFilesTest, ThePairedSaveFaultedAtEachStepLeavesAPairOrSaysWhatEachFileHolds) {
    // Both files sit in the test folder, under the names the program uses, next to the record of a
    // paired save.
    const std::string data = File(DataFileName);
    const std::string configuration = File(ConfigurationFileName);
    // The samples are loaded and saved into the folder. This gives the old pair, the bytes both
    // files hold before each faulted save.
    LoadConfigurationFile(Fixture(ConfigurationFileName));
    LoadDataFile(Fixture(DataFileName));
    SaveConfigurationFile(configuration);
    SaveDataFile(data);
    const std::string oldPair = ReadBytes(configuration) + ReadBytes(data);
    // Both are then reloaded from the folder copies, so the save works on files in this folder.
    LoadConfigurationFile(configuration);
    LoadDataFile(data);
    // One change to each file, so that the old and new bytes of each differ.
    Configuration()->Company = "Lakeside Loans";
    At<TMorvaneClient>(Data()->Clients, 0).Surname = "Tran";
    // The expected bytes of a whole save, written to memory with the same writer.
    std::ostringstream newConfiguration;
    std::ostringstream newData;
    SaveObjectToXMLStream(newConfiguration, *Configuration());
    SaveObjectToXMLStream(newData, *Data());
    const std::string newPair = newConfiguration.str() + newData.str();
    const std::string record = File(PairSaveRecordName);
    // The text that follows a quoted path when the injected EIO is reported.
    const std::string failed = "\": Input/output error";

    // The step that fails and on which file, or none; then the step of putting the
    // configuration back that fails too, or none.
    std::pair<FileStep, std::string> faulted;
    // The step of putting the configuration back that is made to fail. When left empty, it never
    // compares equal to a step.
    std::optional<FileStep> putBackFault;
    bool dataRenameFailed = false;
    std::set<std::pair<FileStep, std::string>> taken;
    // The hook is asked before every disk step and returns an errno to fail it, or 0 to go ahead.
    // It records each step taken and fails only the one in faulted. Once the loan book's rename
    // has failed, only the put-back step on the configuration can fail.
    const ScopedFileStepFault fault([&](FileStep step, const std::string& file) {
        if (dataRenameFailed)
            return step == putBackFault && file == configuration ? EIO : 0;
        taken.emplace(step, file);
        if (std::pair(step, file) != faulted)
            return 0;
        // The flag is set only when the failing step is the loan book's rename. That is the case
        // in which the configuration, already in place, must be put back.
        dataRenameFailed = step == FileStep::Rename && file == data;
        return EIO;
    });
    // Saves from the old pair with the changes unsaved; gives the error shown, if any.
    const auto save = [&](bool loanBookChanged) {
        // The old pair is split where the second file's XML declaration starts. The search from
        // position 1 skips the first file's own declaration.
        WriteBytes(configuration, oldPair.substr(0, oldPair.find("<?xml", 1)));
        WriteBytes(data, oldPair.substr(oldPair.find("<?xml", 1)));
        // The configuration is always marked changed. The loan book is marked changed only if
        // asked, and the second loop asks it not to be.
        SetDataModified(loanBookChanged);
        SetConfigurationModified(true);
        dataRenameFailed = false;
        try {
            // An exception's message is returned. An empty string means the save raised none.
            SaveLoanBookAndConfiguration(data, configuration);
        } catch (const Exception& e) {
            return e.message();
        }
        return std::string();
    };
    // Both files' bytes, joined in the same order as oldPair and newPair.
    const auto pair = [&] { return ReadBytes(configuration) + ReadBytes(data); };

    // The steps of a paired save, in the order it takes them. First the new configuration, loan
    // book and record are written to disk. The record is then put in place, each file is moved in
    // place, and the record is removed. An empty error means a fault at that step still leaves a
    // whole save.
    const struct {
        FileStep step;
        const std::string& file;
        std::string error; // none for a save that is whole
    } steps[] = {
        {FileStep::Create, configuration, "Cannot save \"" + configuration + failed},
        {FileStep::Write, configuration, "Cannot save \"" + configuration + failed},
        {FileStep::Sync, configuration, "Cannot save \"" + configuration + failed},
        {FileStep::Close, configuration, "Cannot save \"" + configuration + failed},
        {FileStep::Create, data, "Cannot save \"" + data + failed},
        {FileStep::Write, data, "Cannot save \"" + data + failed},
        {FileStep::Sync, data, "Cannot save \"" + data + failed},
        {FileStep::Close, data, "Cannot save \"" + data + failed},
        {FileStep::Create, record, "Cannot save \"" + record + failed},
        {FileStep::Write, record, "Cannot save \"" + record + failed},
        {FileStep::Sync, record, "Cannot save \"" + record + failed},
        {FileStep::Close, record, "Cannot save \"" + record + failed},
        {FileStep::Rename, record, "Cannot save \"" + record + failed},
        {FileStep::SyncFolder, record, ""},
        {FileStep::Rename, configuration, "Cannot save \"" + configuration + failed},
        {FileStep::Rename, data, "Cannot save \"" + data + failed},
        {FileStep::SyncFolder, configuration, ""},
        {FileStep::SyncFolder, data, ""},
        {FileStep::Remove, record, ""},
    };
    // Each step the table covers, gathered to check against the steps the save really took.
    std::set<std::pair<FileStep, std::string>> listed;
    for (const auto& [step, file, error] : steps) {
        SCOPED_TRACE(std::to_string(static_cast<int>(step)) + " " + file);
        listed.emplace(step, file);
        faulted = {step, file};
        // For each faulted step, the error raised must be exactly the expected one. The files must
        // hold the new pair when no error is raised and the old pair otherwise.
        EXPECT_EQ(save(true), error);
        EXPECT_EQ(pair(), error.empty() ? newPair : oldPair);
        // After a failed save both stay marked unsaved. After a whole save both are marked saved.
        EXPECT_EQ(DataModified(), !error.empty());
        EXPECT_EQ(ConfigurationModified(), !error.empty());
        // A failure to remove the record raises no error, so the record is left on disk.
        if (step == FileStep::Remove) {
            // A record left after the pair went in place: the next start removes it, changes
            // nothing else, and says the save is complete.
            EXPECT_TRUE(fs::exists(record));
            faulted = {};
            // The start-up check must show one information prompt with an OK button and the
            // finished-save message. It then returns true and leaves the new pair as it is.
            ScriptedPrompter prompter;
            prompter.Expect(PromptType::Information, PromptButtons::Ok, FinishedPairSaveMessage,
                            PromptAnswer::Ok);
            EXPECT_TRUE(FinishStoppedPairSave(folder.string()));
            EXPECT_EQ(pair(), newPair);
        }
        // After each case the folder holds only the two files. No temporary file or record is left
        // behind.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);
    }
    // The sets match only if every step the save took is in the table and every table row was
    // taken.
    EXPECT_EQ(taken, listed); // every step the save takes is in the table

    // The loan book cannot go in place, and the configuration, at any step, cannot go back.
    faulted = {FileStep::Rename, data};
    for (const FileStep step :
         {FileStep::Create, FileStep::Write, FileStep::Sync, FileStep::Close, FileStep::Rename}) {
        SCOPED_TRACE(static_cast<int>(step));
        putBackFault = step;
        // The message gives both failures. The loan book still holds its last saved content, and
        // the configuration holds the new one, which may not match it. It ends by saying how to
        // write the pair again.
        EXPECT_EQ(save(false),
                  "Cannot save \"" + data + failed +
                      ".  It still holds the loan book as last saved.\r\r\"" + configuration +
                      "\", put in place before it, could not be put back as it was (Cannot save "
                      "\"" +
                      configuration + failed +
                      ").  It holds the configuration as it is now, which that loan book may "
                      "not match.\r\rThe loan book and the configuration are marked unsaved: "
                      "File, Save (or Yes when you exit) writes them again as a pair.");
        // The configuration file holds the new configuration, while the loan book file holds the
        // old loan book.
        EXPECT_EQ(pair(), newConfiguration.str() + oldPair.substr(oldPair.find("<?xml", 1)));
        // Although save(false) marked the loan book unchanged, both are now marked unsaved, so the
        // next Save writes the pair.
        EXPECT_TRUE(DataModified());
        EXPECT_TRUE(ConfigurationModified());
    }
    // The next Save writes the pair.
    dataRenameFailed = false;
    faulted = {};
    SaveLoanBookAndConfiguration(data, configuration);
    EXPECT_EQ(pair(), newPair);
    EXPECT_FALSE(DataModified());
    EXPECT_FALSE(ConfigurationModified());
}

TEST_F(DataFilesTest, ALoanWithAnImpossibleTermIsRefusedWithItsNumber) {
    // The sample edited in memory and written to the test folder. A term of 30 is found first in
    // loan 0000002.
    std::string text = ReadBytes(Fixture("MV_DATA.XML"));
    const std::string term = "<ContractTerm>30</ContractTerm>"; // loan 0000002
    text.replace(text.find(term), term.size(), "<ContractTerm>50000000</ContractTerm>");
    WriteBytes(folder / "MV_DATA.XML", text);
    try {
        LoadDataFile(File("MV_DATA.XML"));
        // This is reached only if the load raised nothing.
        ADD_FAILURE() << "a contract of fifty million years loaded";
    } catch (const Exception& e) {
        // The message must name the loan and its term, and the file.
        EXPECT_NE(e.message().find("The contract of loan 0000002 runs 50000000 years"),
                  std::string::npos)
            << e.message();
        EXPECT_NE(e.message().find("MV_DATA.XML"), std::string::npos) << e.message();
    }
    // No loan book was loaded before in this test, and the refused file leaves none.
    EXPECT_EQ(Data(), nullptr);
}

// A period in days, as an earlier release stored it, loads as it is while every date worked out
// from it stays well within the calendar (up to a hundred years of days); past that, or past
// what its field holds, the file is refused naming the file, the period (with the loan or fee
// type it belongs to) and its field, and the value, and nothing of it is taken in.
TEST_F(DataFilesTest, AStoredPeriodLoadsAsItIsUpToAHundredYearsOfDays) {
    // Each row says which file holds the period, the element as typed in the sample, its dotted
    // path, its field name, and the words that start the message naming it.
    const struct {
        const char* file;
        const char* stored;
        const char* path;
        const char* field;
        const char* named;
    } places[] = {
        {"MV_CONFIG.XML", "<DefaultPeriod>10</DefaultPeriod>", "SystemConfiguration.DefaultPeriod",
         "DefaultPeriod", "The Default notice period (DefaultPeriod) "},
        {"MV_CONFIG.XML", "<ForeclosePeriod>20</ForeclosePeriod>",
         "SystemConfiguration.ForeclosePeriod", "ForeclosePeriod",
         "The Termination notice period (ForeclosePeriod) "},
        {"MV_CONFIG.XML", "<EvictionPeriod>30</EvictionPeriod>",
         "SystemConfiguration.EvictionPeriod", "EvictionPeriod",
         "The Vacate Property notice period (EvictionPeriod) "},
        {"MV_CONFIG.XML", "<InstallmentFeePeriod>14</InstallmentFeePeriod>",
         "SystemConfiguration.InstallmentFeePeriod", "InstallmentFeePeriod",
         "The Instalment Fee notice period (InstallmentFeePeriod) "},
        {"MV_CONFIG.XML", "<NoticePeriod>30</NoticePeriod>", "FeeList[0].NoticePeriod",
         "NoticePeriod", "The notice period of the full fee \"Council Rates\" (NoticePeriod) "},
        {"MV_DATA.XML", "<RateChangePeriod>30</RateChangePeriod>", "Mortgages[0].RateChangePeriod",
         "RateChangePeriod", "The rate change notice period of loan 0000001 (RateChangePeriod) "},
    };
    // 36525 days are 100 years of 365.25 days.
    const struct {
        // Whether the file must load with this many days in the period. 36525 is the last value
        // that loads. 2147483648 is one past the largest 32-bit int, and -1 is below zero.
        const char* days;
        bool loads;
    } values[] = {{"0", true},           {"400", true},         {"36525", true}, {"36526", false},
                  {"2147483647", false}, {"2147483648", false}, {"-1", false}};
    for (const auto& place : places) {
        for (const auto& value : values) {
            SCOPED_TRACE(std::string(place.field) + " " + value.days);
            // The loan book rows are those that use MV_DATA.XML; every other row is the
            // configuration.
            const bool data = std::string(place.file) == "MV_DATA.XML";
            std::string text = ReadBytes(Fixture(place.file));
            // The sample's element is replaced with the same element holding the value under test.
            text.replace(text.find(place.stored), std::string(place.stored).size(),
                         "<" + std::string(place.field) + ">" + value.days + "</" + place.field +
                             ">");
            WriteBytes(folder / place.file, text);
            // Both globals are cleared first. After a refused load, the check that the root is
            // null then shows the load took nothing in.
            SetData(nullptr);
            SetConfiguration(nullptr);
            try {
                (data ? LoadDataFile : LoadConfigurationFile)(File(place.file));
                EXPECT_TRUE(value.loads) << "loaded";
                const TTovObjectItem& root =
                    data ? static_cast<TTovObjectItem&>(*Data()) : *Configuration();
                // A value that loads is kept exactly as typed. The list it sits next to is still
                // read whole.
                EXPECT_EQ(TextAt(root, place.path), value.days);
                EXPECT_EQ(TextAt(root, data ? "Mortgages" : "FeeList"), "2");
            } catch (const Exception& e) {
                EXPECT_FALSE(value.loads) << e.message();
                // Exactly two of the three texts must appear: the file, and one of "is N days" or
                // "cannot hold N", whichever fits the value.
                int count = 0;
                for (const std::string& named :
                     {File(place.file), std::string(place.named) + "is " + value.days + " days",
                      std::string(place.named) + "cannot hold " + value.days})
                    count += e.message().find(named) != std::string::npos;
                EXPECT_EQ(count, 2) << e.message(); // the file, and the period with its value
                // Casting to void* gives both branches one type to compare with nullptr.
                EXPECT_EQ(data ? static_cast<void*>(Data()) : Configuration(), nullptr);
            }
        }
    }
}

// The second client is given the first client's code, so the client list holds two records with
// one key.
TEST_F(DataFilesTest, DuplicateKeysInAFileRefuseTheWholeFile) {
    std::string text = ReadBytes(Fixture("MV_DATA.XML"));
    const std::string secondCode = "<ClientCode>0000002</ClientCode>";
    text.replace(text.find(secondCode), secondCode.size(), "<ClientCode>0000001</ClientCode>");
    WriteBytes(folder / "MV_DATA.XML", text);
    // The configuration is loaded so that only the loan book is at fault.
    LoadConfigurationFile(Fixture("MV_CONFIG.XML"));
    try {
        LoadDataFile(File("MV_DATA.XML"));
        ADD_FAILURE() << "a file with two clients of one code loaded";
    } catch (const Exception& e) {
        // The error names the class whose list has the duplicate key. The message also names the
        // file.
        EXPECT_NE(e.message().find("Duplicate nodes in list containing classes of "
                                   "\"TMorvaneClient\""),
                  std::string::npos)
            << e.message();
        EXPECT_NE(e.message().find("MV_DATA.XML"), std::string::npos) << e.message();
    }
    // No partial book is kept. With the read refused, saving over that path is refused too, and
    // the edited file keeps its bytes.
    EXPECT_EQ(Data(), nullptr);
    EXPECT_THROW(SaveDataFile(File("MV_DATA.XML")), Exception);
    EXPECT_EQ(ReadBytes(folder / "MV_DATA.XML"), text);
}

TEST_F(DataFilesTest, ABrokenConfigurationIsNotSavedOverEither) {
    LoadConfigurationFile(Fixture("MV_CONFIG.XML"));
    TMorvaneConfiguration* before = Configuration();
    // The file stops in the middle of a closing tag, so the read must fail.
    WriteBytes(folder / "MV_CONFIG.XML", "<MorvaneConfiguration><UserName>x</Use");
    EXPECT_THROW(LoadConfigurationFile(File("MV_CONFIG.XML")), Exception);
    // The configuration read before stays in memory as the same object. Like the loan book, it may
    // not be saved over the file that failed.
    EXPECT_EQ(Configuration(), before);
    EXPECT_THROW(SaveConfigurationFile(File("MV_CONFIG.XML")), Exception);
}

// A locale whose decimal separator is a comma, made from the system's locale sources into the
// build folder; nothing when the machine cannot make one.
// (The C library's locale is the one a GUI toolkit switches to the user's at start-up.)
const char* CommaLocale() {
    // The static lambda runs only on the first call. Later calls reuse its result, empty when no
    // locale could be made.
    static const std::string made = [] {
        const fs::path dir = fs::path(DUEBELL_TEST_OUTPUT_DIR) / "locales";
        const fs::path locale = dir / "de_DE.UTF-8";
        // A locale made on an earlier run is reused if its numeric part is already there.
        if (!fs::exists(locale / "LC_NUMERIC")) {
            fs::create_directories(dir);
            // localedef builds the German UTF-8 locale into the folder, with its output discarded.
            // The -c option keeps it writing despite warnings.
            const std::string command =
                "localedef -i de_DE -f UTF-8 -c '" + locale.string() + "' >/dev/null 2>&1";
            // A nonzero exit status counts only if the numeric part was not made anyway.
            if (std::system(command.c_str()) != 0 && !fs::exists(locale / "LC_NUMERIC")) {
                return std::string();
            }
        }
        // LOCPATH makes setlocale look for the locale name in the folder just built.
        setenv("LOCPATH", dir.c_str(), 1);
        return std::string("de_DE.UTF-8");
    }();
    return made.empty() ? nullptr : made.c_str();
}

TEST_F(DataFilesTest, StoredTextDoesNotDependOnTheLocale) {
    // The files saved under the C locale, before the switch, are the reference.
    std::unique_ptr<TMorvaneData> book(CreateItem<TMorvaneData>(nullptr));
    BuildFullLoanBook(*book);
    std::unique_ptr<TMorvaneConfiguration> config(CreateItem<TMorvaneConfiguration>(nullptr));
    BuildFullConfiguration(*config);
    SaveObjectToXMLFile(File("c-data.xml"), *book);
    SaveObjectToXMLFile(File("c-config.xml"), *config);

    const char* comma = CommaLocale();
    // The test is skipped, not failed, when no comma locale can be made or set on this machine.
    if (comma == nullptr || std::setlocale(LC_ALL, comma) == nullptr) {
        GTEST_SKIP() << "no locale with a decimal comma can be made here";
    }
    char printed[32];
    // Printing 1.5 with %.1f must give "1,5", which shows the comma locale is in force for the C
    // library.
    std::snprintf(printed, sizeof printed, "%.1f", 1.5);
    EXPECT_STREQ(printed, "1,5"); // the locale is really in force

    // The same objects are saved while the comma locale is in force. A C-locale file is also read
    // back under it, to check that reading ignores the decimal separator too.
    SaveObjectToXMLFile(File("de-data.xml"), *book);
    SaveObjectToXMLFile(File("de-config.xml"), *config);
    std::unique_ptr<TMorvaneData> reread(CreateItem<TMorvaneData>(nullptr));
    LoadObjectFromXMLFile(File("c-data.xml"), *reread);

    // The C locale is restored before the comparisons. The saves under both locales must be byte
    // for byte equal, and the reread book must match the original.
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(ReadBytes(folder / "c-data.xml"), ReadBytes(folder / "de-data.xml"));
    EXPECT_EQ(ReadBytes(folder / "c-config.xml"), ReadBytes(folder / "de-config.xml"));
    EXPECT_EQ(TreeDifferences(*book, *reread), std::vector<std::string>());
}

} // namespace
} // namespace duebell
