/*
 * Defines the loan record. Its constructor makes the sub-records, each owned by the loan, and the
 * child lists with their sort keys. DeclareProperties publishes the fields and the computed name
 * and address properties. AfterLoad checks a loaded loan's contract and its rate change notice
 * period, using a title that names the loan. The client and property are looked up by code in the
 * loan book that owns the loan.
 */
#include "domain/mortgage.h"

#include "domain/clients.h"
#include "domain/computedrecords.h"
#include "domain/ledger.h"
#include "domain/loanbook.h"
#include "domain/money.h"
#include "domain/noticeperiod.h"
#include "domain/periods.h"
#include "objectlist/clock.h"
#include "objectlist/exceptions.h"
#include "objectlist/numberformat.h"

namespace duebell {

// The namespace qualifier is needed: unqualified, the name would find this member itself.
int TMorvaneContract::PaymentPeriodIndex() const {
    return duebell::PaymentPeriodIndex(PaymentPeriod);
}

void TMorvaneContract::DeclareProperties(TTovPropertyTable<TMorvaneContract>& table) {
    using T = TMorvaneContract;
    // The strings name the properties as the record framework reads and writes them, so they must
    // keep their spelling.
    table.Property("PossessionDate", &T::PossessionDate)
        .Property("ContractAmount", &T::ContractAmount)
        .Property("Deposit", &T::Deposit)
        .Property("ContractTerm", &T::ContractTerm)
        .Property("ReferenceRate", &T::ReferenceRate)
        .Property("RateSpread", &T::RateSpread)
        .Property("PaymentPeriod", &T::PaymentPeriod)
        .Property("StatementPeriod", &T::StatementPeriod);
}

// Each child list gets its record type and the comma-separated fields it is kept sorted by.
// InstallmentFeePenalties is given no list, and LocalTransactionDays holds the day records keyed
// by TransactionDate.
TMorvaneMortgage::TMorvaneMortgage(TTovObjectItem* owner)
    : TTovRecord(owner), Contract(CreateItem<TMorvaneContract>(this)),
      BankDetails(CreateItem<TMorvaneBankDetails>(this)),
      LoanTransactions(
          MakeOwnedObjectList<TMorvaneLoanTransaction>("TransactionDate,PaymentType,DateAdded")),
      InstallmentFees(MakeOwnedObjectList<TMorvaneInstallmentFee>("Priority")),
      InstallmentFeeTransactions(
          MakeOwnedObjectList<TMorvaneFeeTransaction>("TransactionDate,FeeDescription")),
      AdminFeeTransactions(
          MakeOwnedObjectList<TMorvaneAdminFeeTransaction>("TransactionDate,DateAdded")),
      FeeTransactions(MakeOwnedObjectList<TMorvaneFeeTransaction>("TransactionDate,FeeNumber")),
      IssuedStatements(MakeOwnedObjectList<TMorvaneIssuedStatement>("StatementNumber")),
      InitialAccountingReport(CreateItem<TMorvaneInitialAccountingReport>(this)),
      FinalAccountingReport(CreateItem<TMorvaneFinalAccountingReport>(this)),
      LocalTransactionDays(MakeOwnedObjectList<TMorvaneLocalTransactionDay>("TransactionDate")) {}

void TMorvaneMortgage::CheckContract() const {
    // Every refusal starts with this, so the message names the loan.
    const std::string loan = "The contract of loan " + LoanNumber;
    // Both bounds count: a term of 0 passes, and 101 is refused.
    if (Contract->ContractTerm < 0 || Contract->ContractTerm > MaxContractYears) {
        throw Exception(loan + " runs " + IntToStr(Contract->ContractTerm) +
                        " years; a contract runs from 0 to " + IntToStr(MaxContractYears) +
                        " years.");
    }
    // The amount and the deposit are checked alike, and negative values down to minus
    // MaxContractAmount pass.
    for (const Currency amount : {Contract->ContractAmount, Contract->Deposit}) {
        if (amount > MaxContractAmount || amount < -MaxContractAmount) {
            throw Exception(loan + " is for " + FormatMoney(amount) +
                            "; a contract amount or deposit is at most " +
                            FormatMoney(MaxContractAmount) + ".");
        }
    }
}

void TMorvaneMortgage::AfterLoad() {
    CheckContract();
    // The title passed in makes a refusal name both the loan and the field.
    CheckNoticePeriod(RateChangePeriodTitle(), RateChangePeriod);
}

std::string TMorvaneMortgage::PropertyTitle(const TTovPropInfo& prop) const {
    // Only RateChangePeriod gets the loan's own title; every other property keeps the title the
    // framework gives it.
    return prop.Name() == "RateChangePeriod" ? RateChangePeriodTitle()
                                             : TTovRecord::PropertyTitle(prop);
}

std::string TMorvaneMortgage::RateChangePeriodTitle() const {
    return "The rate change notice period of loan " + LoanNumber + " (RateChangePeriod)";
}

std::string TMorvaneMortgage::ClientName() const {
    const TMorvaneClient* client = FindClient();
    // An unknown client code, or a loan no book owns, gives an empty name.
    return client != nullptr ? client->FullNameStr() : std::string();
}

std::string TMorvaneMortgage::ClientName2() const {
    const TMorvaneClient* client = FindClient();
    return client != nullptr ? client->FullName2Str() : std::string();
}

std::string TMorvaneMortgage::PropertyAddress() const {
    const TMorvaneProperty* property = FindProperty();
    return property != nullptr ? property->Address->AddressStr() : std::string();
}

TMorvaneClient* TMorvaneMortgage::FindClient() const {
    // Null when no loan book owns this loan, and then no client is found.
    const TMorvaneData* data = LookupLoanBook(*this);
    return data != nullptr ? data->FindClient(ClientCode) : nullptr;
}

TMorvaneProperty* TMorvaneMortgage::FindProperty() const {
    const TMorvaneData* data = LookupLoanBook(*this);
    return data != nullptr ? data->FindProperty(PropertyCode) : nullptr;
}

void TMorvaneMortgage::DeclareProperties(TTovPropertyTable<TMorvaneMortgage>& table) {
    using T = TMorvaneMortgage;
    // ClientName, ClientName2 and PropertyAddress are published from their getters; they are
    // worked out on each read and have no field behind them.
    table.Property("LoanNumber", &T::LoanNumber)
        .Property("PropertyCode", &T::PropertyCode)
        .Property("ClientCode", &T::ClientCode)
        .Property("LastFeeNumber", &T::LastFeeNumber)
        .Property("LastStatementNumber", &T::LastStatementNumber)
        .Property("RateChangePeriod", &T::RateChangePeriod)
        .Property("ClientName", &T::ClientName)
        .Property("ClientName2", &T::ClientName2)
        .Property("PropertyAddress", &T::PropertyAddress)
        .SubRecord("Contract", &T::Contract)
        .SubRecord("BankDetails", &T::BankDetails)
        .ChildList("LoanTransactions", &T::LoanTransactions)
        .ChildList("InstallmentFees", &T::InstallmentFees)
        .ChildList("InstallmentFeePenalties", &T::InstallmentFeePenalties)
        .ChildList("InstallmentFeeTransactions", &T::InstallmentFeeTransactions)
        .ChildList("AdminFeeTransactions", &T::AdminFeeTransactions)
        .ChildList("FeeTransactions", &T::FeeTransactions)
        .ChildList("IssuedStatements", &T::IssuedStatements)
        .SubRecord("InitialAccountingReport", &T::InitialAccountingReport)
        .SubRecord("FinalAccountingReport", &T::FinalAccountingReport);
}

bool TMorvaneMortgage::LedgerHoldsToday() const {
    // True only when the ledger has a day for today's date.
    return LocalTransactionDays.Ledger().Find(DayOf(Date())) != nullptr;
}

} // namespace duebell
