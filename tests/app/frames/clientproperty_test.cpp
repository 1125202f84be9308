// The "Clients" and "Properties" tabs: opened through the registry over their lists, codes
// offered as seven digits after the highest, the required fields of each dialog, and the
// refusal to delete a client or property a loan uses, before any question.
#include "app/dialogs/namelengths.h"
#include "app/frames/clientpropertywindows.h"
#include "app/frames/clientsframe.h"
#include "app/frames/propertiesframe.h"
#include "app/framework/objectlistgrid.h"
#include "app/framework/windowregistry.h"
#include "controls/modalresult.h"
#include "controls/uihooks.h"
#include "domain/clients.h"
#include "domain/loanbook.h"
#include "framework/editingbook.h"

#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace duebell {
namespace {

using test::EditNamed;
using test::Press;

// The first of the two questions asked before a client or property is deleted; its two lines are
// joined by a carriage return, and the refusal test queues it before the second question.
const std::string DeleteCompliance = "WARNING!  Changing records may generate compliance "
                                     "issues\rAre you sure you wish to Delete this record?";
// The second delete question, asked only after Yes to the first; the tests answer both Yes before
// a record goes.
const std::string DeleteAgain = "Are you sure you wish to delete this record?";

// The constructor body runs after the member registry below has been built, so the client and
// property windows are registered while that registry is alive, and OpenWindow finds them by class
// name.
class ClientsAndProperties : public test::EditingBook {
protected:
    ClientsAndProperties() { RegisterClientAndPropertyWindows(); }

    // The tab's frame as the main window makes it.
    template <class Frame>
    std::unique_ptr<Frame> OpenTab(const char* className, TTovObjectList* list) {
        // Only the list is set on the request; the tab shows whatever list is passed, so a test
        // can empty it first to control the codes offered.
        WindowRequest request;
        request.list = list;
        OpenedWindow opened = OpenWindow(className, request);
        // EXPECT_NE rather than ASSERT lets the test report a wrong frame type and go on, with
        // later checks failing instead.
        auto* frame = dynamic_cast<Frame*>(opened.widget.get());
        EXPECT_NE(frame, nullptr);
        // Ownership passes from the OpenedWindow to the returned pointer, so the widget is deleted
        // once, when the test's unique_ptr goes.
        opened.widget.release();
        return std::unique_ptr<Frame>(frame);
    }
    static std::vector<std::string> Column(TfmeCustomHeaderFrame& frame, int col) {
        // Row 0 holds the captions, so data rows start at 1; Column(frame, 0) gives the codes and
        // Column(frame, 1) the names or addresses.
        std::vector<std::string> texts;
        for (int row = 1; row < frame.Grid()->RowCount(); ++row)
            texts.push_back(frame.Grid()->Cells(col, row));
        return texts;
    }
    static void Select(TfmeCustomHeaderFrame& frame, int row) {
        // Rows are counted from the first data row: Select(frame, 0) picks the grid row just past
        // the fixed rows.
        frame.Grid()->SelectRow(frame.Grid()->FixedRows() + row);
    }
    void Confirm(const std::string& question, PromptAnswer answer) {
        // Queues a Yes/No confirmation with exactly this text and the answer to give; the tests
        // queue questions in the order the dialogs ask them.
        prompter.Expect(PromptType::Confirmation, PromptButtons::YesNo, question, answer);
    }
    // Fills all five address fields the property dialog requires; the street name is a parameter
    // so a test can leave it empty and see that one field refused. With "Jubilee Tce" the grid
    // shows "5 Jubilee Tce, Bardon, QLD, 4065".
    static void FillProperty(QDialog& dialog, const char* streetName) {
        EditNamed(dialog, "edtStreetNo")->setText("5");
        EditNamed(dialog, "edtStreetName")->setText(streetName);
        EditNamed(dialog, "edtSuburb")->setText("Bardon");
        EditNamed(dialog, "edtState")->setText("QLD");
        EditNamed(dialog, "edtPostcode")->setText("4065");
    }

    ScopedWindowRegistry registry;
};

TEST_F(ClientsAndProperties,
       TheFirstPropertyIsOfferedCodeOneInSevenDigitsAndLaterOnesFollowTheHighest) {
    TTovObjectList& properties = *Data()->Properties;
    // With no properties left, no code is higher than zero, so the dialog offers 0000001.
    properties.FreeAll();
    auto frame = OpenTab<TfmeProperty>("TfmeProperty", &properties);
    EXPECT_EQ(frame->HeaderBox()->title(), " Property Overview ");
    EXPECT_EQ(frame->Grid()->Cells(0, 0), "Property Code");
    EXPECT_EQ(frame->Grid()->Cells(1, 0), "Address");

    // The driver runs this when the dialog opens modally; the dialog's own Save button is what
    // closes it here.
    driver.Expect([this](QDialog& shown) {
        EXPECT_EQ(shown.windowTitle(), "Add/Edit Property");
        EXPECT_EQ(EditNamed(shown, "edtPropertyCode")->text(), "0000001");
        EXPECT_TRUE(EditNamed(shown, "edtPropertyCode")->isReadOnly());
        // Shown so that isVisible can tell a refused save, which leaves the dialog open, from one
        // that closes it.
        shown.show();
        FillProperty(shown, "");
        // Queued before the press, because the error appears during Save.
        ExpectError("You must provide a value for the \"Street Name\" field");
        Press(shown, "btnSave");
        EXPECT_TRUE(shown.isVisible());
        EditNamed(shown, "edtStreetName")->setText("Jubilee Tce");
        Press(shown, "btnSave");
        return mrNone;
    });
    frame->AddButton()->click();
    // The saved property is the only one, with the code the dialog offered.
    EXPECT_EQ(Column(*frame, 0), std::vector<std::string>{"0000001"});
    EXPECT_EQ(Column(*frame, 1), std::vector<std::string>{"5 Jubilee Tce, Bardon, QLD, 4065"});

    // Codes 3 and 7 with 1 deleted: the next is 8 however few there are.
    for (const char* code : {"0000003", "0000007"}) {
        // Added straight to the list, bypassing the dialog. The list then holds 0000001, 0000003
        // and 0000007: the highest is 7, so 8 is offered though only three exist.
        auto property = MakeItem<TMorvaneProperty>(Data());
        property->PropertyCode = code;
        properties.Add(std::move(property));
    }
    driver.Expect([](QDialog& shown) {
        EXPECT_EQ(EditNamed(shown, "edtPropertyCode")->text(), "0000008");
        Press(shown, "btnCancel");
        return mrNone;
    });
    frame->AddButton()->click();
    // Cancel adds nothing: the three properties stay.
    EXPECT_EQ(properties.Count(), 3);
}

TEST_F(ClientsAndProperties, AClientNeedsItsFirstApplicantAndAddressButNoStreetName) {
    auto frame = OpenTab<TfmeClients>("TfmeClients", Data()->Clients.get());
    EXPECT_EQ(frame->HeaderBox()->title(), " Client Overview ");
    // The two clients the book starts with, as "Surname, Given names"; their codes are 0000001 and
    // 0000002, so the new one is offered 0000003.
    EXPECT_EQ(Column(*frame, 1), (std::vector<std::string>{"Nguyen, Anh", "Okafor, Ada"}));
    struct Step {
        const char* field;
        const char* name;
        const char* text;
    };
    // The fields in the order the dialog checks them: each Save reports the first empty one, and
    // filling it moves the error to the next. The street name is not among them, so the seventh
    // Save succeeds without it.
    const Step steps[] = {{"edtSurname1", "Applicant 1 Surname", "Lee"},
                          {"edtGivenNames1", "Applicant 1 Given Names", "Kim"},
                          {"edtStreetNo", "Street No.", "9"},
                          {"edtSuburb", "Suburb", "Paddington"},
                          {"edtState", "State", "QLD"},
                          {"edtPostcode", "Post Code", "4064"}};
    driver.Expect([&](QDialog& shown) {
        EXPECT_EQ(shown.windowTitle(), "Add/Edit Client");
        EXPECT_EQ(EditNamed(shown, "edtClientCode")->text(), "0000003");
        shown.show();
        for (const Step& step : steps) {
            ExpectError(std::string("You must provide a value for the \"") + step.name +
                        "\" field");
            Press(shown, "btnSave");
            // The step's name in the message shows which refusal let the dialog close.
            EXPECT_TRUE(shown.isVisible()) << step.name;
            EditNamed(shown, step.field)->setText(step.text);
        }
        // Typed past its length, a name keeps the words typed: the blank at the limit fills
        // the field, the next word is refused with a beep, and the blank goes when it saves.
        int beeps = 0;
        // The previous hook is kept and put back as soon as the typing is done, so later beeps are
        // not counted here.
        const BeepHook oldBeep = SetBeepHook([&beeps] { ++beeps; });
        QLineEdit* given = EditNamed(shown, "edtGivenNames1");
        given->clear();
        given->setFocus();
        QTest::keyClicks(given, "Alexandra Catherine Joy Maximiliana");
        SetBeepHook(oldBeep);
        // "Alexandra Catherine Joy " is 24 characters: the field took the trailing blank as its
        // last character and refused every letter after it.
        EXPECT_EQ(given->text().toStdString(), "Alexandra Catherine Joy ");
        EXPECT_EQ(beeps, 11); // each letter of "Maximiliana"
        // Save strips the trailing blank, so the list and the stored client hold "Alexandra
        // Catherine Joy".
        Press(shown, "btnSave");
        return mrNone;
    });
    frame->AddButton()->click();
    EXPECT_EQ(Column(*frame, 0), (std::vector<std::string>{"0000001", "0000002", "0000003"}));
    EXPECT_EQ(Column(*frame, 1)[2], "Lee, Alexandra Catherine Joy");
    // The new client is the last item of the client list.
    EXPECT_EQ(static_cast<TMorvaneClient&>(*Data()->Clients->PeekLast()).GivenNames,
              "Alexandra Catherine Joy");
    EXPECT_TRUE(DataModified());
}

TEST_F(ClientsAndProperties, ARecordALoanUsesIsRefusedBeforeAnyQuestion) {
    auto properties = OpenTab<TfmeProperty>("TfmeProperty", Data()->Properties.get());
    auto clients = OpenTab<TfmeClients>("TfmeClients", Data()->Clients.get());

    // Only the error is queued: had the compliance question come first, it would not match this
    // expectation.
    prompter.Expect(PromptType::Error, PromptButtons::Ok,
                    "A property that is currently assigned to a mortgage cannot be deleted",
                    PromptAnswer::Ok);
    Select(*properties, 0);
    properties->DeleteButton()->click();
    prompter.Expect(PromptType::Error, PromptButtons::Ok,
                    "A client that is currently assigned to a mortgage cannot be deleted",
                    PromptAnswer::Ok);
    Select(*clients, 0);
    clients->DeleteButton()->click();
    // Both refusals left the lists as they were: one property and two clients.
    EXPECT_EQ(Data()->Properties->Count(), 1);
    EXPECT_EQ(Data()->Clients->Count(), 2);

    // A client no loan uses goes after both questions; once the loan is gone, so does the
    // other.
    Confirm(DeleteCompliance, PromptAnswer::Yes);
    Confirm(DeleteAgain, PromptAnswer::Yes);
    // Row 1 is "Okafor, Ada", whom no loan uses.
    Select(*clients, 1);
    clients->DeleteButton()->click();
    // Removing every loan frees the client in row 0 for deletion.
    Data()->Mortgages->FreeAll();
    Confirm(DeleteCompliance, PromptAnswer::Yes);
    Confirm(DeleteAgain, PromptAnswer::Yes);
    Select(*clients, 0);
    clients->DeleteButton()->click();
    EXPECT_EQ(Data()->Clients->Count(), 0);
}

TEST_F(ClientsAndProperties, EditingAPropertyKeepsItsCodeAndWholeTexts) {
    // A suburb longer than the dialog takes typed (kept from before the limit) shows whole;
    // typing stops at the limit.
    auto& stored = static_cast<TMorvaneProperty&>(*Data()->Properties->PeekFirst());
    // Stored straight into the record, bypassing the dialog's limit, so the edit dialog must still
    // show it whole.
    const QString longSuburb(SuburbLength + 5, 'M');
    stored.Address->Suburb = longSuburb.toStdString();
    auto frame = OpenTab<TfmeProperty>("TfmeProperty", Data()->Properties.get());
    // Editing asks its own compliance question before the dialog opens.
    Confirm("WARNING!  Changing records may generate compliance issues\rAre you sure you wish "
            "to Edit this record?",
            PromptAnswer::Yes);
    driver.Expect([&](QDialog& shown) {
        EXPECT_EQ(EditNamed(shown, "edtPropertyCode")->text(), "0000001");
        EXPECT_EQ(EditNamed(shown, "edtStreetName")->text(), "Main St");
        EXPECT_EQ(EditNamed(shown, "edtSuburb")->text().toStdString(), longSuburb.toStdString());
        QLineEdit* state = EditNamed(shown, "edtState");
        state->clear();
        // Typed one key at a time, five characters past the limit; only the first StateLength are
        // kept.
        QTest::keyClicks(state, QString(StateLength + 5, 'W'));
        EXPECT_EQ(state->text().toStdString(), std::string(StateLength, 'W'));
        // A longer one pasted is cut at the length, and keeps no blank at its end.
        state->clear();
        QGuiApplication::clipboard()->setText("NEW SOUTH WALES");
        QTest::keyClick(state, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(state->text().toStdString(), "NEW SOUTH");
        // Overwrites the state with "QLD" and the street with "High St", so the save passes the
        // required-field checks.
        FillProperty(shown, "High St");
        Press(shown, "btnSave");
        return mrNone;
    });
    Select(*frame, 0);
    frame->EditButton()->click();
    const auto& property = static_cast<TMorvaneProperty&>(*Data()->Properties->PeekFirst());
    // An edit keeps the code it was given.
    EXPECT_EQ(property.PropertyCode, "0000001");
    EXPECT_EQ(property.Address->StreetName, "High St");
}

} // namespace
} // namespace duebell
