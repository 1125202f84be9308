/*
 * Runs the instalment fee configuration dialog: a loan pick list with a search button, a header
 * frame listing the chosen loan's instalment fees, a Stop button and two priority arrows.
 * LoanChange points the grid at the loan's InstallmentFees list and holds a
 * TArrearsAdministrationRow for that loan in fixedRow_, which is dropped on every loan change,
 * when the dialog finishes and when it is destroyed. Each grid click recomputes the buttons in
 * GridClickRule. Fee edits, deletions and priority swaps all end in AfterChange, which calls
 * LoanChanged on the loan and refreshes the grid. Each refresh rewrites the Last Payment column
 * from InstalmentFeeEndsOn.
 */
#include "app/dialogs/instalmentfeelist.h"

#include "app/dialogs/arrearsadminrow.h"
#include "app/dialogs/instalmentfeedialog.h"
#include "app/dialogs/instalmentfeerules.h"
#include "app/dialogs/mortgagesearchbutton.h"
#include "app/dialogs/noticeoffers.h"
#include "app/framework/headerframe.h"
#include "app/framework/loanchanges.h"
#include "app/framework/objectlistgrid.h"
#include "app/framework/picklists.h"
#include "controls/exspeedbutton.h"
#include "controls/gridbox.h"
#include "controls/modalresult.h"
#include "controls/uihooks.h"
#include "domain/loanbook.h"
#include "domain/loantransactions.h"
#include "domain/mortgage.h"
#include "domain/processobjects.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPolygon>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <initializer_list>

namespace duebell {

// The dialog's list of fees: its Edit/View button views without the compliance question, its
// Delete never reaches the arrears administration row, and every click on it follows the
// dialog's button rules.
class TfmeInstalmentFeeList : public TfmeCustomHeaderFrame {
public:
    explicit TfmeInstalmentFeeList(TfmFeesInstallmentConfig& dialog, QWidget* parent)
        : TfmeCustomHeaderFrame(parent), dialog_(dialog) {
        setObjectName("fmeCustomHeaderFrame1");
        HeaderBox()->setTitle(" Instalment Fee Overview ");
        Grid()->AddColumn("Description", "FeeDescription", 160);
        Grid()->AddColumn("PMT Amount", "PaymentAmount", 70);
        Grid()->AddColumn("First Payment", "FirstPaymentDate", 80);
        // The column's index is kept so RefreshGrid can overwrite its cells with the date the fee
        // now ends on.
        lastPaymentColumn_ = Grid()->AddColumn("Last Payment", "LastPaymentDate", 80).Index();
        Grid()->AddColumn("Number of PMTs", "NumberOfPayments", 85);
        Grid()->AddColumn("PMTs Remaining", "PaymentsRemaining", 95);
        // EditClick sends this button to the dialog's ViewClick, which opens the fee in mmView
        // mode.
        EditButton()->setText("&View");
        // The columns fit this width beside a scroll bar, and widen with the dialog.
        DesignedAt(610, 250);
    }

    void EditClick() override { dialog_.ViewClick(); }

    void DeleteClick() override {
        TTovObjectList* fees = Grid()->ObjectList();
        const std::vector<TTovObject*>& selected = Grid()->SelectedObjects();
        // Nothing is deleted when no list is shown, nothing is selected, or the first selected
        // object is the dialog's fixed row.
        if (fees == nullptr || selected.empty() || dialog_.IsFixedRow(selected.front()))
            return;
        // The count taken before the base delete shows whether it removed anything.
        const int before = fees->Count();
        TfmeCustomHeaderFrame::DeleteClick();
        // The loan is rebuilt only when the grid still shows the same list and its count changed.
        // With 4 fees before and 4 after, AfterChange is skipped.
        if (Grid()->ObjectList() == fees && fees->Count() != before)
            dialog_.AfterChange();
    }

    void GridClick() override {
        // The base handler runs first, so GridClickRule sees the selection this click made.
        TfmeCustomHeaderFrame::GridClick();
        dialog_.GridClickRule();
    }

    // A fee's last payment by the one rule of its dialog, running or stopped (a stopped fee's
    // is the one it now ends on, not the one it was entered with).
    void RefreshGrid() override {
        TfmeCustomHeaderFrame::RefreshGrid();
        TTovObjectListGrid& grid = *Grid();
        const TMorvaneMortgage* loan = dialog_.ChosenLoan();
        // Rows start after the fixed header rows. With no chosen loan the loop does not run, and
        // the cells stay as the base refresh left them.
        for (int row = grid.FixedRows(); loan != nullptr && row < grid.RowCount(); ++row) {
            const std::vector<TTovObject*>& objects = grid.RowObjects(row);
            const auto* fee = objects.empty()
                                  ? nullptr
                                  : dynamic_cast<const TMorvaneInstallmentFee*>(objects.front());
            // Rows that hold no instalment fee, and the arrears administration row, keep the base
            // refresh's text.
            if (fee == nullptr || dialog_.IsFixedRow(fee))
                continue;
            const TDate endsOn = InstalmentFeeEndsOn(*loan, *fee);
            // A date value of 0 means the ledger charges no instalment, and it is shown as an
            // empty cell.
            grid.SetCells(lastPaymentColumn_, row,
                          endsOn.value == 0 ? "" : DateToStr(endsOn.value));
        }
    }

private:
    // The dialog that builds this frame into its body in its constructor; every click override
    // calls back into it.
    TfmFeesInstallmentConfig& dialog_;
    int lastPaymentColumn_ = 0;
};

namespace {

// An arrow for a priority button, black on a fuchsia ground (the glyph's transparent colour).
QImage ArrowGlyph(bool up) {
    QImage glyph(11, 11, QImage::Format_RGB32);
    glyph.fill(QColor(255, 0, 255));
    QPainter painter(&glyph);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    // Up has its point at the top centre (5,2) and its base along y=8. Down has its base along y=2
    // and its point at (5,8).
    const QPolygon arrow = up ? QPolygon({QPoint(5, 2), QPoint(10, 8), QPoint(0, 8)})
                              : QPolygon({QPoint(0, 2), QPoint(10, 2), QPoint(5, 8)});
    painter.drawPolygon(arrow);
    return glyph;
}

// Builds a 25 by 25 speed button owned by the given parent, with its arrow and a tooltip that says
// which way the fee moves.
TExSpeedButton* MakePriorityButton(QWidget* parent, const char* name, bool up) {
    auto* button = new TExSpeedButton(parent);
    button->setObjectName(name);
    button->setFixedSize(25, 25);
    button->SetGlyph(ArrowGlyph(up));
    button->setToolTip(up ? "Collect this fee earlier" : "Collect this fee later");
    return button;
}

TTovObjectItem* SelectedRecord(const TfmeCustomHeaderFrame& frame) {
    // Returns the first selected object that is a TTovObjectItem, skipping any that is not. It
    // returns null when no item is selected.
    for (TTovObject* object : frame.Grid()->SelectedObjects())
        if (auto* record = dynamic_cast<TTovObjectItem*>(object))
            return record;
    return nullptr;
}

// The record after the first of a list; nothing when there is none.
TTovObjectItem* SecondRecord(const TTovObjectList& list) {
    auto it = list.begin();
    // An empty list stops before the increment. A list of one record reaches end after the
    // increment, so both give null.
    if (it == list.end() || ++it == list.end())
        return nullptr;
    return *it;
}

// The neighbour of a record in list order: the one before it or after it.
TTovObjectItem* Neighbour(const TTovObjectList& list, const TTovObjectItem* record, bool before) {
    // Holds the record seen just before the current one. For the list's first record it is still
    // null, so asking for the neighbour before it gives nothing. A record that is not in the list
    // also gives null.
    TTovObjectItem* previous = nullptr;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (*it == record) {
            if (before)
                return previous;
            ++it;
            // The last record has no neighbour after it.
            return it == list.end() ? nullptr : *it;
        }
        previous = *it;
    }
    return nullptr;
}

} // namespace

TfmFeesInstallmentConfig::TfmFeesInstallmentConfig()
    : TfmCustomDetailForm("fmFeesInstallmentConfig", "Instalment Fee Configuration") {
    auto* lblLoanNumber = new QLabel("Loan", Body());
    lblLoanNumber->setObjectName("lblLoanNumber");
    cmbLoanNumber_ = new TGridBox(Body());
    cmbLoanNumber_->setObjectName("cmbLoanNumber");
    cmbLoanNumber_->SetStyle(gsDropDownList);
    cmbLoanNumber_->setFixedWidth(110);
    lblLoanNumber->setBuddy(cmbLoanNumber_);
    // A loan found by search is chosen in the pick list, whose change shows its fees.
    auto* search = new TMorvaneMortgageSearchButton(Body());
    search->setObjectName("MorvaneMortgageSearchButton1");
    search->LinkedGridBox = cmbLoanNumber_;
    auto* loanRow = new QHBoxLayout;
    loanRow->addWidget(lblLoanNumber);
    loanRow->addWidget(cmbLoanNumber_);
    loanRow->addWidget(search);
    loanRow->addStretch(1);

    // The frame gets this dialog so its View, Delete and grid clicks reach the dialog's rules.
    fmeCustomHeaderFrame1_ = new TfmeInstalmentFeeList(*this, Body());
    TTovObjectListGrid& grid = *fmeCustomHeaderFrame1_->Grid();
    // Stop sits beside View, between it and Delete.
    // Its letter is T: S is Save's.
    btnStop_ = new QPushButton("S&top", fmeCustomHeaderFrame1_->HeaderButtonAlignment());
    btnStop_->setObjectName("btnStop");
    btnStop_->setFixedSize(75, 25);
    auto* buttonRow =
        static_cast<QHBoxLayout*>(fmeCustomHeaderFrame1_->HeaderButtonAlignment()->layout());
    // Stop goes just after the Edit (View) button in the frame's button row. The static_cast
    // relies on that row's layout being a QHBoxLayout.
    buttonRow->insertWidget(buttonRow->indexOf(fmeCustomHeaderFrame1_->EditButton()) + 1, btnStop_);

    btnPriorityUp_ = MakePriorityButton(Body(), "btnPriorityUp", true);
    btnPriorityDown_ = MakePriorityButton(Body(), "btnPriorityDown", false);
    auto* priorityColumn = new QVBoxLayout;
    priorityColumn->addSpacing(24);
    priorityColumn->addWidget(btnPriorityUp_);
    priorityColumn->addWidget(btnPriorityDown_);
    priorityColumn->addStretch(1);
    auto* listRow = new QHBoxLayout;
    // Stretch 1 gives the list all the width the priority column does not take.
    listRow->addWidget(fmeCustomHeaderFrame1_, 1);
    listRow->addLayout(priorityColumn);

    auto* body = new QVBoxLayout(Body());
    body->addLayout(loanRow);
    body->addLayout(listRow, 1);
    resize(740, 360);

    // Add, Edit and View open TfmFeesInstallmentAddEdit. New fees get the chosen loan as their
    // parent, which is null while no loan is chosen.
    fmeCustomHeaderFrame1_->OnGetDetailFormClass = DetailFormClass<TfmFeesInstallmentAddEdit>();
    fmeCustomHeaderFrame1_->OnGetDetailParent = [this]() -> TTovObjectItem* { return loan_; };
    fmeCustomHeaderFrame1_->OnAfterModify = [this](TfmeCustomHeaderFrame&, TModifyMode,
                                                   TTovObjectItem*, TfmCustomDetailForm& dialog) {
        // The loan is rebuilt after every modify, whatever the fee dialog's result. The payment
        // change notice opens only when the dialog was accepted with mrOk and asked for it.
        AfterChange();
        const auto* feeDialog = dynamic_cast<const TfmFeesInstallmentAddEdit*>(&dialog);
        if (loan_ != nullptr && dialog.result() == mrOk && feeDialog != nullptr &&
            feeDialog->PrintPaymentChangeNotice())
            OpenPaymentChangeNotice(*loan_);
    };
    grid.OnDrawCell = [this](QPainter& canvas, int col, int row, const QRect& rect,
                             TGridDrawState) {
        // The arrears administration row shows its description only.
        const TTovObjectListGrid& shown = *fmeCustomHeaderFrame1_->Grid();
        // Only columns from 1 on are painted over, and only on the first data row, when that row
        // holds the fixed row. Column 0 keeps its description.
        if (col >= 1 && row == shown.FixedRows() && !shown.RowObjects(row).empty() &&
            IsFixedRow(shown.RowObjects(row).front()))
            canvas.fillRect(rect, canvas.brush());
    };
    cmbLoanNumber_->OnChange = [this] { LoanChange(); };
    connect(btnStop_, &QPushButton::clicked, this, [this] { GuardEvent([this] { StopClick(); }); });
    btnPriorityUp_->OnClick = [this] { GuardEvent([this] { PriorityClick(true); }); };
    btnPriorityDown_->OnClick = [this] { GuardEvent([this] { PriorityClick(false); }); };
    // The row leaves the loan as soon as the dialog ends, not only when it is freed.
    connect(this, &QDialog::finished, this, [this] { RemoveFixedRow(); });

    {
        // The pick list is filled with its signals blocked. LoanChange is then called once, so the
        // grid and buttons match whatever the list now shows.
        const QSignalBlocker quiet(cmbLoanNumber_);
        FillMortgagePickList(*cmbLoanNumber_);
    }
    LoanChange();
}

TfmFeesInstallmentConfig::~TfmFeesInstallmentConfig() {
    // This covers a dialog that is freed without finishing. After finished has already run, the
    // reset finds nothing to release.
    RemoveFixedRow();
}

TfmeCustomHeaderFrame* TfmFeesInstallmentConfig::FeeFrame() const {
    return fmeCustomHeaderFrame1_;
}

void TfmFeesInstallmentConfig::ChooseLoan(const std::string& loanNumber) {
    {
        // The row is selected without firing OnChange, and LoanChange runs once after it.
        const QSignalBlocker quiet(cmbLoanNumber_);
        cmbLoanNumber_->SetItemIndex(cmbLoanNumber_->FindRow(loanNumber));
    }
    LoanChange();
}

void TfmFeesInstallmentConfig::InitForItem(TModifyMode, TTovObjectItem&) {
    // Mode and item are ignored; opening only applies the button rules to the current selection.
    GridClickRule();
}

void TfmFeesInstallmentConfig::RemoveFixedRow() {
    // Destroying the held row is how it leaves the loan. With none held, this does nothing.
    fixedRow_.reset();
}

bool TfmFeesInstallmentConfig::IsFixedRow(const TTovObject* record) const {
    // With no loan chosen there is no row, so no record counts as fixed.
    return fixedRow_ != nullptr && fixedRow_->Is(record);
}

void TfmFeesInstallmentConfig::LoanChange() {
    // The previous loan's row is released before loan_ is replaced, so it is never held while
    // another loan is shown.
    RemoveFixedRow();
    TMorvaneData* book = Data();
    // Without a loan book, or with a pick list text that matches no loan, loan_ is null and the
    // grid shows no list.
    loan_ = book != nullptr ? book->FindMortgage(cmbLoanNumber_->Text().toStdString()) : nullptr;
    TTovObjectListGrid& grid = *fmeCustomHeaderFrame1_->Grid();
    if (loan_ != nullptr) {
        grid.SetObjectList(loan_->InstallmentFees.get());
        fixedRow_ = std::make_unique<TArrearsAdministrationRow>(*loan_);
    } else {
        grid.SetObjectList(nullptr);
    }
    // These four follow only whether a loan is chosen. GridClickRule then narrows View, Stop and
    // Delete for the selected record.
    for (QWidget* button : std::initializer_list<QWidget*>{
             fmeCustomHeaderFrame1_->AddButton(), fmeCustomHeaderFrame1_->EditButton(), btnStop_,
             fmeCustomHeaderFrame1_->DeleteButton()})
        button->setEnabled(loan_ != nullptr);
    fmeCustomHeaderFrame1_->RefreshGrid();
}

void TfmFeesInstallmentConfig::GridClickRule() {
    if (btnPriorityDown_ == nullptr)
        return; // the frame's grid clicks while the dialog is still being built
    // With no loan, fees is null, so first, second and last are null and only a non-null selection
    // decides the arrows.
    const TTovObjectList* fees = loan_ != nullptr ? loan_->InstallmentFees.get() : nullptr;
    const TTovObjectItem* selected = SelectedRecord(*fmeCustomHeaderFrame1_);
    const TTovObjectItem* first = fees != nullptr ? fees->PeekFirst() : nullptr;
    const TTovObjectItem* second = fees != nullptr ? SecondRecord(*fees) : nullptr;
    const TTovObjectItem* last = fees != nullptr ? fees->PeekLast() : nullptr;
    const bool fixed = IsFixedRow(selected);
    // Up is off for the first and second records, and down is off for the first and last. With
    // records A, B, C, D: A gets neither, B only down, C both, D only up.
    btnPriorityUp_->setEnabled(selected != nullptr && selected != first && selected != second);
    btnPriorityDown_->setEnabled(selected != nullptr && selected != first && selected != last);
    QPushButton* view = fmeCustomHeaderFrame1_->EditButton();
    // View and Delete keep their current state and can only be switched off here: View for the
    // first record or the fixed row, Delete for the fixed row. Stop copies View.
    view->setEnabled(view->isEnabled() && selected != first && !fixed);
    QPushButton* remove = fmeCustomHeaderFrame1_->DeleteButton();
    remove->setEnabled(remove->isEnabled() && !fixed);
    btnStop_->setEnabled(view->isEnabled());
}

void TfmFeesInstallmentConfig::ViewClick() {
    // The fixed row is never opened, even if the click arrives while its button is enabled.
    if (IsFixedRow(SelectedRecord(*fmeCustomHeaderFrame1_)))
        return;
    fmeCustomHeaderFrame1_->DoModify(mmView);
}

void TfmFeesInstallmentConfig::StopClick() {
    if (IsFixedRow(SelectedRecord(*fmeCustomHeaderFrame1_)))
        return;
    // Stop opens the selected fee in mmEdit mode; stopping is done through the fee dialog.
    fmeCustomHeaderFrame1_->DoModify(mmEdit);
}

void TfmFeesInstallmentConfig::PriorityClick(bool up) {
    if (loan_ == nullptr)
        return;
    // Only an instalment fee moves. Any other selected record leaves the order unchanged.
    auto* selected = dynamic_cast<TMorvaneInstallmentFee*>(SelectedRecord(*fmeCustomHeaderFrame1_));
    if (selected == nullptr || IsFixedRow(selected))
        return;
    auto* neighbour =
        dynamic_cast<TMorvaneInstallmentFee*>(Neighbour(*loan_->InstallmentFees, selected, up));
    if (neighbour == nullptr || IsFixedRow(neighbour))
        return; // nothing comes before the arrears administration fee
    SwapInstalmentFeePriorities(*loan_, *selected, *neighbour);
    // The swap re-sorts the list, so the grid is refreshed by AfterChange before the fee's new row
    // is looked up.
    AfterChange();
    TTovObjectListGrid& grid = *fmeCustomHeaderFrame1_->Grid();
    // A negative row means the fee was not found, and the selection is left as the refresh set it.
    if (const int row = grid.FindRow(selected); row >= 0)
        grid.SelectRow(row);
}

void TfmFeesInstallmentConfig::AfterChange() {
    if (loan_ == nullptr)
        return;
    // The grid shows what the new ledger counts, also when the rebuild fails.
    try {
        LoanChanged(*loan_);
    } catch (...) {
        fmeCustomHeaderFrame1_->RefreshGrid();
        // The failure still reaches the caller after the grid has been redrawn.
        throw;
    }
    fmeCustomHeaderFrame1_->RefreshGrid();
}

} // namespace duebell
