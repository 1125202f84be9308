/*
 * Maps each report class name to a factory that builds the dialog and preselects from the incoming
 * WindowRequest. The two RegisterReport templates differ only by a trailing chooser, which runs
 * after the loan is selected so it can pick within that loan, such as a statement or a fee. The
 * payment change notice comes through its own opener, and the labels window is built directly
 * rather than through CreateReport.
 */
#include "reports/reportwindows.h"

#include "app/framework/windowregistry.h"
#include "domain/datafiles.h"
#include "domain/loanbook.h"
#include "domain/processobjects.h"
#include "reports/accountinginitial.h"
#include "reports/drawdownnotice.h"
#include "reports/feechargenotice.h"
#include "reports/feenotices.h"
#include "reports/loannotices.h"
#include "reports/paymentchangenotice.h"
#include "reports/payoutnotice.h"
#include "reports/reportlabelsclient.h"
#include "reports/statementreport.h"

namespace duebell {

namespace {

// Opens a report dialog with the opener's loan already chosen.
template <class Report> void RegisterReport(const char* className) {
    RegisterWindow(className, ModalDialogFactory([](const WindowRequest& request) {
                       std::unique_ptr<Report> report = CreateReport<Report>();
                       // With an empty loan number, or with no data loaded, the dialog opens with
                       // no loan chosen. Otherwise FindMortgage's result goes straight to
                       // SelectMortgage.
                       if (!request.loanNumber.empty() && Data() != nullptr)
                           report->SelectMortgage(Data()->FindMortgage(request.loanNumber));
                       return report;
                   }));
}

// The same, then what else the request names is chosen.
template <class Report, class Choose> void RegisterReport(const char* className, Choose choose) {
    RegisterWindow(className, ModalDialogFactory([choose](const WindowRequest& request) {
                       std::unique_ptr<Report> report = CreateReport<Report>();
                       if (!request.loanNumber.empty() && Data() != nullptr)
                           report->SelectMortgage(Data()->FindMortgage(request.loanNumber));
                       // Runs after SelectMortgage so the choice is made within the loan already
                       // chosen. SelectStatement, for one, only takes a number inside the periods
                       // listed for the current loan.
                       choose(*report, request);
                       return report;
                   }));
}

} // namespace

void RegisterReportWindows() {
    RegisterReport<TfmReportLoanArrears>("TfmReportLoanArrears");
    RegisterReport<TfmReportLoanDefault>("TfmReportLoanDefault");
    RegisterReport<TfmReportLoanForeclosure>("TfmReportLoanForeclosure");
    RegisterReport<TfmReportLoanEviction>("TfmReportLoanEviction");
    // The number is passed as it stands: SelectStatement ignores 0 and any number past the loan's
    // list.
    RegisterReport<TfmReportStatement>("TfmReportStatement", [](auto& report, const auto& request) {
        report.SelectStatement(request.statementNumber);
    });
    // Not built through RegisterReport: OpenPaymentChangeNotice is the factory itself.
    RegisterWindow("TfmReportPaymentChange", OpenPaymentChangeNotice);
    RegisterReport<TfmReportDrawDown>("TfmReportDrawDown");
    RegisterReport<TfmReportAccountingInitial>("TfmReportAccountingInitial");
    // One chooser serves all five fee reports through their common TfmReportFeeBase. A fee number
    // of 0 means the request names no fee, so the dialog's fee choice is left untouched.
    const auto chooseFee = [](TfmReportFeeBase& report, const WindowRequest& request) {
        if (request.feeNumber != 0)
            report.SelectFee(request.feeNumber);
    };
    RegisterReport<TfmReportFullFees>("TfmReportFullFees", chooseFee);
    RegisterReport<TfmReportFeesArrears>("TfmReportFeesArrears", chooseFee);
    RegisterReport<TfmReportFeesDefault>("TfmReportFeesDefault", chooseFee);
    RegisterReport<TfmReportFeesForeclosure>("TfmReportFeesForeclosure", chooseFee);
    RegisterReport<TfmReportFeesEviction>("TfmReportFeesEviction", chooseFee);
    RegisterReport<TfmReportPayoutNotice>("TfmReportPayoutNotice");
    // The labels are laid out as they are chosen: the window is their preview.
    RegisterWindow("TfmReportLabelsClient", ModalDialogFactory([](const WindowRequest&) {
                       // Called before the window is constructed, so when it raises, no labels
                       // window is created.
                       RefuseUnreadConfiguration();
                       return std::make_unique<TfmReportLabelsClient>();
                   }));
}

} // namespace duebell
