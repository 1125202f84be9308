/*
 * Add/edit dialog for a client record. The constructor builds the generated form and binds each
 * edit to a client property, including the dotted paths into the postal address and contact
 * details. InitForItem caps how much can be typed into the name and address fields. For a new
 * client it also fills the read-only client code with the loan book's next code. ValidateSave ends
 * those typed-length limits and then requires the first applicant's names, street number, suburb,
 * state and post code. The second applicant and all contact details may stay empty.
 */
#include "app/dialogs/clientaddedit.h"

#include "app/dialogs/formlabels.h"
#include "app/dialogs/namelengths.h"
#include "app/framework/controlbinder.h"
#include "domain/loanbook.h"
#include "domain/processobjects.h"
#include "ui_clientaddedit.h"

namespace duebell {

TfmClientsAddEdit::TfmClientsAddEdit()
    : TfmCustomDetailForm("fmClientsAddEdit", "Add/Edit Client"),
      ui_(std::make_unique<Ui::fmClientsAddEdit>()) {
    ui_->setupUi(Body());
    // Labels are aligned only after setupUi has created them. The width is fixed at 420 and the
    // height follows the laid-out content.
    AlignFormLabels(*Body());
    resize(420, sizeHint().height());
    // Each row ties a control's "Text" property to a client property, so Save copies the edits
    // into the client without per-field code.
    Binder().AddRows({{ui_->edtClientCode, "Text", "ClientCode"},
                      {ui_->edtSurname1, "Text", "Surname"},
                      {ui_->edtGivenNames1, "Text", "GivenNames"},
                      {ui_->edtSurname2, "Text", "Surname2"},
                      {ui_->edtGivenNames2, "Text", "GivenNames2"},
                      {ui_->edtStreetNo, "Text", "PostalAddress.StreetNo"},
                      {ui_->edtStreetName, "Text", "PostalAddress.StreetName"},
                      {ui_->edtSuburb, "Text", "PostalAddress.Suburb"},
                      {ui_->edtState, "Text", "PostalAddress.State"},
                      {ui_->edtPostcode, "Text", "PostalAddress.PostCode"},
                      {ui_->edtPhoneNo, "Text", "ContactDetails.PhoneNo"},
                      {ui_->edtFaxNo, "Text", "ContactDetails.FaxNo"},
                      {ui_->edtEmailAddress, "Text", "ContactDetails.EmailAddress"},
                      {ui_->edtMobileNo, "Text", "ContactDetails.MobileNo"}});
}

TfmClientsAddEdit::~TfmClientsAddEdit() = default;

void TfmClientsAddEdit::InitForItem(TModifyMode mode, TTovObjectItem&) {
    // Limits are set on every InitForItem call. Both applicants share the same surname and
    // given-name lengths.
    LimitTypedLengths({{ui_->edtSurname1, SurnameLength},
                       {ui_->edtGivenNames1, GivenNamesLength},
                       {ui_->edtSurname2, SurnameLength},
                       {ui_->edtGivenNames2, GivenNamesLength},
                       {ui_->edtStreetNo, StreetNoLength},
                       {ui_->edtStreetName, StreetNameLength},
                       {ui_->edtSuburb, SuburbLength},
                       {ui_->edtState, StateLength},
                       {ui_->edtPostcode, PostcodeLength}});
    // Written into the read-only edit, so Save copies it into the new client.
    if (mode == mmAdd)
        ui_->edtClientCode->setText(QString::fromStdString(Data()->NextClientCode()));
}

void TfmClientsAddEdit::ValidateSave() {
    // Runs before the checks so the length limits set in InitForItem are ended before any value is
    // read. The checks then run top to bottom in form order.
    EndTypedLengths(*this);
    RequireValue(ui_->edtSurname1->text(), "Applicant 1 Surname", ui_->edtSurname1);
    RequireValue(ui_->edtGivenNames1->text(), "Applicant 1 Given Names", ui_->edtGivenNames1);
    RequireValue(ui_->edtStreetNo->text(), "Street No.", ui_->edtStreetNo);
    RequireValue(ui_->edtSuburb->text(), "Suburb", ui_->edtSuburb);
    RequireValue(ui_->edtState->text(), "State", ui_->edtState);
    RequireValue(ui_->edtPostcode->text(), "Post Code", ui_->edtPostcode);
}

} // namespace duebell
