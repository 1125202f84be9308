// The blocks under the letterhead of the client and accounting forms.
#include "domain/details.h"
#include "domain/mortgage.h"
#include "objectlist/exceptions.h"
#include "reports/fittedtext.h"
#include "reports/printedform.h"

namespace duebell {

namespace {

const TMorvaneMortgage& RequireMortgage(const TMorvaneMortgage* mortgage) {
    // The report dialogs refuse to build without a loan.
    if (mortgage == nullptr)
        throw InternalError("A printed form was drawn without its loan.");
    return *mortgage;
}

} // namespace

void TfmCustomClientReport::DrawHeaderBlock() {
    TfmCustomPrintedReport::DrawHeaderBlock();
    const TMorvaneMortgage& loan = RequireMortgage(Mortgage);
    const TMorvaneBankDetails& bank = *loan.BankDetails;
    TPqCanvas& canvas = Canvas();

    const std::string clientName = loan.ClientName();
    const std::string clientName2 = loan.ClientName2();
    const std::string address = loan.PropertyAddress();

    // The left column's rows 4 mm apart, a value up to the right column's captions (the postal
    // address up to the right margin). A long name takes more lines, each row's caption on its
    // first line in its size, and moves the rows below it down, as far apart from its last line
    // as from a short one; smaller where the rows would not end clear of the body, 115 mm down.
    FittedTextOut(canvas, 55, 95, 53, 4, loan.LoanNumber);
    FittedFieldsOut(canvas, 99, 15, 0, 4, TFittedPitch::FromLastLine,
                    {{55, 53, clientName, "Applicant 1:", 25},
                     {55, 53, clientName2, "Applicant 2:", 25},
                     {55, 135, address, "Postal Address:", 25}});
    canvas.Font().SetStyle(fsBold);
    canvas.TextOut(25, 95, "Reference No:");

    // The right column's values up to the right margin, a row 4 mm high.
    canvas.TextOut(110, 95, "BSB / Account No:");
    canvas.TextOut(110, 99, "Bank:");
    canvas.TextOut(110, 103, "Branch:");
    canvas.Font().SetStyle(0);
    FittedTextOut(canvas, 145, 95, 45, 4, bank.BSBNo + " / " + bank.AccountNo);
    FittedTextOut(canvas, 145, 99, 45, 4, bank.BankName);
    FittedTextOut(canvas, 145, 103, 45, 4, bank.BranchName);

    // The address that shows through the envelope's window (20 to 110 mm from the left
    // edge): the applicants 5 mm apart and the address below them, a long one over more lines
    // with the next 5 mm below its last, all ending clear of the block below.
    FittedFieldsOut(canvas, 70, 24, 0, 5, TFittedPitch::FromLastLine,
                    {{30, 80, clientName, "", 0}, {30, 80, clientName2, "", 0}, {30, 80, address, "", 0}});
}

void TfmCustomAccountingReport::DrawHeaderBlock() {
    TfmCustomPrintedReport::DrawHeaderBlock();
    const TMorvaneMortgage& loan = RequireMortgage(Mortgage);
    TPqCanvas& canvas = Canvas();
    canvas.Font().SetSize(12);
    canvas.Font().SetStyle(fsBold);
    // Up to the right margin, down to the body's first heading.
    FittedTextOut(canvas, 10, 68, 180, 12, "For: " + loan.PropertyAddress());
    canvas.Font().SetSize(10);
    canvas.Font().SetStyle(0);
}

} // namespace duebell
