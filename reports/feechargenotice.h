// TfmReportFullFees: the Notice of Fee Charge, the letter that tells a borrower a full fee is
// due and by which day: the fee's due date, as the fee list and the alerts have it. Print asks
// nothing more than the fee base does, so a fee of no fee type (an instalment fee converted
// when it was stopped) prints too.
#pragma once

#include "reports/feenoticebase.h"

namespace duebell {

// The Notice of Fee Charge: the fee is due, to be paid in full by its due date.
class TfmReportFullFees : public TfmReportFeeBase {
    Q_OBJECT
public:
    explicit TfmReportFullFees(QWidget* parent = nullptr) : TfmReportFeeBase(parent) {}

    std::string ReportTitle() const override;
    std::unique_ptr<TfmCustomPrintedReport>
    PrintedFormClass(TPqPreviewModel& preview) const override;
    void DrawBody(TfmCustomPrintedReport& form) override;
};

} // namespace duebell
