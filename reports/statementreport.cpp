/*
 * A dialog for printing one statement of account. After a loan is chosen, the statement combo
 * lists the periods from StatementPeriods, and a grid previews the ledger movements that fall
 * within the chosen period. Changing the loan rebuilds periods_ and the combo together. Each combo
 * change copies the chosen period into period_, which the grid filter, ValidateParameters and
 * DrawBody all read. Once a statement numbered past the loan's last printed one is printed,
 * LastStatementNumber moves up and the loan is rebuilt.
 */
#include "reports/statementreport.h"

#include "app/framework/loanchanges.h"
#include "app/framework/objectlistgrid.h"
#include "controls/gridbox.h"
#include "domain/computedrecords.h"
#include "domain/ledger.h"
#include "domain/mortgage.h"
#include "domain/processobjects.h"
#include "domain/prompt.h"
#include "objectlist/exceptions.h"
#include "objectlist/numberformat.h"
#include "reports/printedform.h"
#include "reports/statementbody.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace duebell {

TfmReportStatement::TfmReportStatement(QWidget* parent)
    : TfmCustomReport(parent), cmbStatementNo(new TGridBox(grpParameters)),
      grpStatementDetail(new QGroupBox("Statement Detail", this)),
      stgHeaderGrid(new TTovObjectListGrid(grpStatementDetail)) {
    setObjectName("fmReportStatement");
    cmbStatementNo->setObjectName("cmbStatementNo");
    cmbStatementNo->SetStyle(gsDropDownList);
    cmbStatementNo->SetSelectType(stRow);
    // Two columns, the statement number and its date range, filled as cells 0 and 1 by
    // FillStatementList.
    cmbStatementNo->SetDropDownCols(2);
    cmbStatementNo->SetDefaultRowHeight(16);
    // The static_cast needs grpParameters to already have a QGridLayout when this constructor body
    // runs.
    auto* parameters = static_cast<QGridLayout*>(grpParameters->layout());
    parameters->addWidget(new QLabel("Statement No.", grpParameters), 3, 0);
    parameters->addWidget(cmbStatementNo, 3, 1);

    grpStatementDetail->setObjectName("grpStatementDetail");
    stgHeaderGrid->setObjectName("stgHeaderGrid");
    stgHeaderGrid->SetDefaultRowHeight(16);
    stgHeaderGrid->AddColumn("Transaction Date", "TransactionDate", 100);
    stgHeaderGrid->AddColumn("Transaction", "PaymentType", 366);
    stgHeaderGrid->AddColumn("Transaction Amount", "TransactionAmount", 100);
    stgHeaderGrid->AddColumn("Balance", "Balance", 120);
    // Width 0 keeps ShadowBalance bound in the grid without showing it.
    stgHeaderGrid->AddColumn("", "ShadowBalance", 0);
    // Each ledger day lists its LocalTransactions as child rows under it.
    stgHeaderGrid->SetSubLists("LocalTransactions");
    // A row is a movement; its day decides whether it belongs to the chosen period.
    stgHeaderGrid->OnFilterRecord = [this](TTovObjectItem* item, TTovSubItem* level,
                                           TTovObjectList*, bool& include) {
        // For a movement row, the level's ParentItem is its day; for a top-level row, the item
        // itself is the day. Anything that is not a day is left out.
        const auto* day = dynamic_cast<const TMorvaneLocalTransactionDay*>(
            level != nullptr && level->ParentItem != nullptr ? level->ParentItem : item);
        include = day != nullptr && period_.Start <= day->TransactionDate.value &&
                  day->TransactionDate.value <= period_.End;
    };
    auto* detail = new QVBoxLayout(grpStatementDetail);
    detail->addWidget(stgHeaderGrid);
    // The dialog's layout() must be a QVBoxLayout. The grid goes at index 1 with stretch 1, so it
    // takes the spare height.
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, grpStatementDetail, 1);

    cmbStatementNo->OnChange = [this] { cmbStatementNoChange(); };
    resize(760, 460);
}

void TfmReportStatement::FormCreate() {
    cmbStatementNo->SetColWidth(0, 80);
    cmbStatementNo->SetColWidth(1, 200);
    TfmCustomReport::FormCreate();
}

std::string TfmReportStatement::ReportTitle() const {
    return "Statement of Accounts";
}

std::unique_ptr<TfmCustomPrintedReport>
TfmReportStatement::PrintedFormClass(TPqPreviewModel& preview) const {
    return std::make_unique<TfmCustomClientReport>(preview);
}

void TfmReportStatement::cmbLoanNumberChange() {
    TfmCustomReport::cmbLoanNumberChange();
    FillStatementList();
}

void TfmReportStatement::FillStatementList() {
    // Both are cleared together so that combo row i always stands for periods_[i].
    cmbStatementNo->Items().Clear();
    periods_.clear();
    if (const TMorvaneMortgage* loan = Mortgage()) {
        const TLedger& ledger = loan->LocalTransactionDays.Ledger();
        // With an empty ledger, 0 is passed, so only the periods within the term are listed. For
        // example, a 1-year quarterly contract gives 12 / 3 = 4 statements.
        periods_ = StatementPeriods(*loan->Contract,
                                    ledger.Empty() ? 0.0 : ledger.Days().back().Date);
    }
    for (const TStatementPeriod& period : periods_) {
        const int row = cmbStatementNo->Items().Add(IntToStr(period.Number));
        cmbStatementNo->SetCell(row, 1, StatementPeriodText(period));
    }
    // Brings period_ and the grid in line with the new list, whatever row the combo now shows;
    // with no row, they take the empty state.
    cmbStatementNoChange();
}

void TfmReportStatement::SelectStatement(int number) {
    // Statement n sits at row n - 1, since StatementPeriods lists from number 1 in order. A number
    // of 0 or one past the list changes nothing.
    if (number >= 1 && number <= static_cast<int>(periods_.size()))
        cmbStatementNo->SetItemIndex(number - 1);
}

void TfmReportStatement::cmbStatementNoChange() {
    const int index = cmbStatementNo->ItemIndex();
    // With no loan or no valid row, period_ is reset to Number 0, which ValidateParameters and
    // DrawBody both read as no statement chosen.
    if (Mortgage() != nullptr && index >= 0 && index < static_cast<int>(periods_.size())) {
        period_ = periods_[static_cast<std::size_t>(index)];
        // The whole day list is given to the grid; OnFilterRecord then keeps only the days of
        // period_.
        stgHeaderGrid->SetObjectList(Mortgage()->LocalTransactionDays.get());
    } else {
        period_ = {};
        stgHeaderGrid->SetObjectList(nullptr);
    }
    stgHeaderGrid->RefreshGrid();
}

bool TfmReportStatement::ValidateParameters() {
    if (!TfmCustomReport::ValidateParameters())
        return false;
    // Number 0 also catches the reset state left when there is no loan.
    if (cmbStatementNo->ItemIndex() < 0 || period_.Number == 0) {
        CurrentPrompter().Ask(PromptType::Error, PromptButtons::Ok,
                              "A statement must first be selected");
        cmbStatementNo->setFocus();
        return false;
    }
    return true;
}

void TfmReportStatement::DrawBody(TfmCustomPrintedReport& form) {
    // Throws rather than print an empty statement; ValidateParameters' check normally prevents
    // this case.
    if (Mortgage() == nullptr || period_.Number == 0)
        throw InternalError("A statement was drawn without its loan and period.");
    DrawStatementBody(form, *Mortgage(), period_);
}

void TfmReportStatement::DocumentPrinted() {
    // Reprinting an older statement must not make a later one fall due again.
    TMorvaneMortgage& loan = *Mortgage();
    // For example, with LastStatementNumber 5, reprinting statement 3 or 5 returns here, while
    // printing 6 sets it to 6.
    if (period_.Number <= loan.LastStatementNumber)
        return;
    loan.LastStatementNumber = period_.Number;
    // Marks the data as unsaved, then LoanChanged rebuilds the loan from the new number.
    SetDataModified(true);
    LoanChanged(loan);
    // The rebuilt ledger has new day records: the grid shows them.
    cmbStatementNoChange();
}

} // namespace duebell
