/*
 * Publishes the configuration records' properties by name and gives them their few behaviours. The
 * four notice periods share one table, so the check after loading and the title in a refusal name
 * the same field the same way. Recurring holidays convert Day and Month to and from English text.
 * The root configuration creates its sub-records and keyed child lists when it is built.
 * AdminFeeAmountAt walks the fee list to find the amount in force on a date, and a rate history
 * looks up its loan by number on each call.
 */
#include "domain/configuration.h"

#include "domain/accountingreports.h"
#include "domain/loanbook.h"
#include "domain/noticeperiod.h"
#include "domain/periods.h"
#include "domain/processobjects.h"
#include "objectlist/clock.h"
#include "objectlist/numberformat.h"

namespace duebell {

void TMorvaneSystemConfiguration::DeclareProperties(
    TTovPropertyTable<TMorvaneSystemConfiguration>& table) {
    using T = TMorvaneSystemConfiguration;
    table.Property("DefaultPeriod", &T::DefaultPeriod)
        .Property("ForeclosePeriod", &T::ForeclosePeriod)
        .Property("EvictionPeriod", &T::EvictionPeriod)
        .Property("InstallmentFeePeriod", &T::InstallmentFeePeriod)
        .Property("FinancialYearDay", &T::FinancialYearDay)
        .Property("FinancialYearMonth", &T::FinancialYearMonth)
        .Property("AccountingReportPeriod", &T::AccountingReportPeriod)
        .Property("FirstAccountingYear", &T::FirstAccountingYear);
}

namespace {

// The notice periods of the arrears stages and of instalment fees, as a refusal names them.
struct NoticePeriodField {
    // A pointer to member, so one loop can read any of the four fields through its table row.
    std::int32_t TMorvaneSystemConfiguration::*Days;
    const char* Name;
    const char* Title;
};
// AfterLoad and PropertyTitle both read this table. Name must match the property name declared
// above, or PropertyTitle falls back to the base title. A new notice period needs a row here as
// well as a Property.
constexpr NoticePeriodField NoticePeriodFields[] = {
    {&TMorvaneSystemConfiguration::DefaultPeriod, "DefaultPeriod",
     "The Default notice period (DefaultPeriod)"},
    {&TMorvaneSystemConfiguration::ForeclosePeriod, "ForeclosePeriod",
     "The Termination notice period (ForeclosePeriod)"},
    {&TMorvaneSystemConfiguration::EvictionPeriod, "EvictionPeriod",
     "The Vacate Property notice period (EvictionPeriod)"},
    {&TMorvaneSystemConfiguration::InstallmentFeePeriod, "InstallmentFeePeriod",
     "The Instalment Fee notice period (InstallmentFeePeriod)"},
};

} // namespace

void TMorvaneSystemConfiguration::AfterLoad() {
    // The periods are checked in table order, so DefaultPeriod is checked first when several are
    // out of range.
    for (const NoticePeriodField& field : NoticePeriodFields)
        CheckNoticePeriod(field.Title, this->*field.Days);
}

std::string TMorvaneSystemConfiguration::PropertyTitle(const TTovPropInfo& prop) const {
    // Only the four notice period properties get these titles; every other property keeps the base
    // title.
    for (const NoticePeriodField& field : NoticePeriodFields)
        if (prop.Name() == field.Name)
            return field.Title;
    return TTovRecord::PropertyTitle(prop);
}

void TMorvaneFeeConfiguration::AfterLoad() {
    CheckNoticePeriod(NoticePeriodTitle(), NoticePeriod);
}

std::string TMorvaneFeeConfiguration::PropertyTitle(const TTovPropInfo& prop) const {
    // Only NoticePeriod is renamed, and its title carries the fee's current FeeDescription.
    return prop.Name() == "NoticePeriod" ? NoticePeriodTitle() : TTovRecord::PropertyTitle(prop);
}

std::string TMorvaneFeeConfiguration::NoticePeriodTitle() const {
    return "The notice period of the full fee \"" + FeeDescription + "\" (NoticePeriod)";
}

void TMorvaneFeeConfiguration::DeclareProperties(
    TTovPropertyTable<TMorvaneFeeConfiguration>& table) {
    table.Property("FeeDescription", &TMorvaneFeeConfiguration::FeeDescription)
        .Property("NoticePeriod", &TMorvaneFeeConfiguration::NoticePeriod);
}

void TMorvaneInstallmentFeePenaltyConfig::DeclareProperties(
    TTovPropertyTable<TMorvaneInstallmentFeePenaltyConfig>& table) {
    table.Property("TransactionDate", &TMorvaneInstallmentFeePenaltyConfig::TransactionDate)
        .Property("PenaltyAmount", &TMorvaneInstallmentFeePenaltyConfig::PenaltyAmount);
}

void TMorvanePublicHoliday::DeclareProperties(TTovPropertyTable<TMorvanePublicHoliday>& table) {
    table.Property("TransactionDate", &TMorvanePublicHoliday::TransactionDate)
        .Property("Description", &TMorvanePublicHoliday::Description);
}

std::string TMorvaneRecurringPublicHoliday::DayStr() const {
    return OrdinalDayText(Day);
}

void TMorvaneRecurringPublicHoliday::SetDayStr(std::string text) {
    // Strips the last two characters and converts the rest: "22nd" has four characters, keeps two
    // and gives 22, and "1st" gives 1. A one-character text leaves nothing to convert.
    const std::size_t digits = text.size() >= 2 ? text.size() - 2 : 0;
    Day = StrToInt(std::string_view(text).substr(0, digits));
}

std::string TMorvaneRecurringPublicHoliday::MonthStr() const {
    // Month 0, the default and the result of an unknown name, shows as empty text instead of
    // indexing before the array.
    if (Month < 1 || Month > static_cast<int>(LongMonthNames.size())) {
        return {};
    }
    return std::string(LongMonthNames[Month - 1]);
}

void TMorvaneRecurringPublicHoliday::SetMonthStr(std::string text) {
    // A name not in LongMonthNames gives Month 0.
    Month = IndexOfText(text, LongMonthNames) + 1;
}

void TMorvaneRecurringPublicHoliday::DeclareProperties(
    TTovPropertyTable<TMorvaneRecurringPublicHoliday>& table) {
    using T = TMorvaneRecurringPublicHoliday;
    table.Property("Month", &T::Month)
        .Property("Day", &T::Day)
        .Property("Description", &T::Description)
        .Property("DayStr", &T::DayStr, &T::SetDayStr)
        .Property("MonthStr", &T::MonthStr, &T::SetMonthStr);
}

TMorvaneRateChange::TMorvaneRateChange(TTovObjectItem* owner)
    : TTovRecord(owner), DateAdded(Now()) {}

void TMorvaneRateChange::DeclareProperties(TTovPropertyTable<TMorvaneRateChange>& table) {
    using T = TMorvaneRateChange;
    table.Property("TransactionDate", &T::TransactionDate)
        .Property("Rate", &T::Rate)
        .Property("NewPaymentAmount", &T::NewPaymentAmount)
        .Property("EffectiveFrom", &T::EffectiveFrom)
        .Property("DateAdded", &T::DateAdded);
}

TMorvaneMortgageRate::TMorvaneMortgageRate(TTovObjectItem* owner)
    : TTovRecord(owner), RateChanges(MakeOwnedObjectList<TMorvaneRateChange>("TransactionDate")) {}

TMorvaneMortgage* TMorvaneMortgageRate::Mortgage() const {
    const TMorvaneData* data = Data();
    // Nothing is returned both when no loan book is loaded and when no loan has this number.
    return data != nullptr ? data->FindMortgage(LoanNumber) : nullptr;
}

void TMorvaneMortgageRate::DeclareProperties(TTovPropertyTable<TMorvaneMortgageRate>& table) {
    table.Property("LoanNumber", &TMorvaneMortgageRate::LoanNumber)
        .ChildList("RateChanges", &TMorvaneMortgageRate::RateChanges);
}

TMorvaneConfiguration::TMorvaneConfiguration(TTovObjectItem* owner)
    : TTovRecord(owner), Address(CreateItem<TMorvaneAddress>(this)),
      ContactDetails(CreateItem<TMorvaneContactDetails>(this)),
      SystemConfiguration(CreateItem<TMorvaneSystemConfiguration>(this)),
      FeeList(MakeOwnedObjectList<TMorvaneFeeConfiguration>("FeeDescription")),
      MortgageRates(MakeOwnedObjectList<TMorvaneMortgageRate>("LoanNumber")),
      PublicHolidayList(MakeOwnedObjectList<TMorvanePublicHoliday>("TransactionDate")),
      RecurringPublicHolidayList(MakeOwnedObjectList<TMorvaneRecurringPublicHoliday>("Month,Day")),
      InstallmentFeePenalties(
          MakeOwnedObjectList<TMorvaneInstallmentFeePenaltyConfig>("TransactionDate")),
      AccountingPeriodicalReports(
          MakeOwnedObjectList<TMorvanePeriodicAccountingReport>("AccountingReportNo")) {}

Currency TMorvaneConfiguration::AdminFeeAmountAt(TDate date) const {
    // Starts at zero, so a date before every entry, or an empty list, gives zero.
    Currency amount;
    for (TTovObjectItem* item : *InstallmentFeePenalties) {
        const auto* entry = static_cast<TMorvaneInstallmentFeePenaltyConfig*>(item);
        // Stops at the first entry dated after the date, so this relies on the list running in
        // date order. With entries 1 Jan at 10.00 and 1 Jul at 15.00, a date of 3 Mar takes 10.00
        // and then stops at 1 Jul. An entry dated exactly on the date still counts.
        if (entry->TransactionDate > date) {
            break;
        }
        amount = entry->PenaltyAmount;
    }
    return amount;
}

void TMorvaneConfiguration::DeclareProperties(TTovPropertyTable<TMorvaneConfiguration>& table) {
    using T = TMorvaneConfiguration;
    table.Property("UserName", &T::UserName)
        .Property("Company", &T::Company)
        .Property("OperatingNumber", &T::OperatingNumber)
        .SubRecord("Address", &T::Address)
        .SubRecord("ContactDetails", &T::ContactDetails)
        .SubRecord("SystemConfiguration", &T::SystemConfiguration)
        .ChildList("FeeList", &T::FeeList)
        .ChildList("MortgageRates", &T::MortgageRates)
        .ChildList("PublicHolidayList", &T::PublicHolidayList)
        .ChildList("RecurringPublicHolidayList", &T::RecurringPublicHolidayList)
        .ChildList("InstallmentFeePenalties", &T::InstallmentFeePenalties)
        .ChildList("AccountingPeriodicalReports", &T::AccountingPeriodicalReports);
}

} // namespace duebell
