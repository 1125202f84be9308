/*
 * Runs the Notice Period Configuration dialog, which binds four day-count spin edits to the Value
 * fields of the configuration's SystemConfiguration. The constructor sets each field's notice-day
 * range and adds the binder rows. InitForItem runs after the binder has filled the fields and
 * writes each stored period in again as text, so a stored value outside the range is shown
 * unchanged. EditItems runs the base edit protocol and rebuilds the loans after a save.
 */
#include "app/dialogs/noticeperiodsdialog.h"

#include "app/dialogs/formlabels.h"
#include "app/dialogs/noticedaysfield.h"
#include "app/framework/controlbinder.h"
#include "app/framework/loanchanges.h"
#include "controls/modalresult.h"
#include "domain/configuration.h"
#include "ui_noticeperiodsdialog.h"

namespace duebell {

TfmOptions::TfmOptions()
    : TfmCustomDetailForm("fmOptions", "Notice Period Configuration"),
      ui_(std::make_unique<Ui::fmOptions>()) {
    ui_->setupUi(Body());
    AlignFormLabels(*Body());
    for (TExSpinEdit* period : {ui_->edtDefaultPeriod, ui_->edtForeclosePeriod,
                                ui_->edtEvictionPeriod, ui_->edtInstallmentFeePeriod})
        TakeNoticeDays(*period);
    Binder().AddRows(
        {{ui_->edtDefaultPeriod, "Value", "SystemConfiguration.DefaultPeriod"},
         {ui_->edtForeclosePeriod, "Value", "SystemConfiguration.ForeclosePeriod"},
         {ui_->edtEvictionPeriod, "Value", "SystemConfiguration.EvictionPeriod"},
         {ui_->edtInstallmentFeePeriod, "Value", "SystemConfiguration.InstallmentFeePeriod"}});
}

TfmOptions::~TfmOptions() = default;

void TfmOptions::InitForItem(TModifyMode, TTovObjectItem& item) {
    // The cast assumes the record being edited is a TMorvaneConfiguration.
    const TMorvaneSystemConfiguration& periods =
        *static_cast<TMorvaneConfiguration&>(item).SystemConfiguration;
    ShowStoredDays(*ui_->edtDefaultPeriod, periods.DefaultPeriod);
    ShowStoredDays(*ui_->edtForeclosePeriod, periods.ForeclosePeriod);
    ShowStoredDays(*ui_->edtEvictionPeriod, periods.EvictionPeriod);
    ShowStoredDays(*ui_->edtInstallmentFeePeriod, periods.InstallmentFeePeriod);
}

int TfmOptions::EditItems(TModifyMode mode, const std::vector<TTovObject*>& list) {
    const int result = TfmCustomDetailForm::EditItems(mode, list);
    // Loans are rebuilt only when something was written: mmView writes nothing, and Cancel ends
    // with mrCancel.
    if (result == mrOk && mode != mmView)
        RebuildAllLoans();
    return result;
}

} // namespace duebell
