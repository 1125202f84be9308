// The public holiday dialogs: the recurring holiday's month list (the fixed English names) and
// day list (the days of the month in a leap year, "11th" to "13th" in English), the day kept
// when the month changes, the keys offered when adding and fixed when editing, and a second
// holiday on a listed day refused by the list.
#include "app/dialogs/holidaydialogs.h"
#include "app/dialogs/holidaysconfig.h"
#include "controls/datepicker.h"
#include "controls/modalresult.h"
#include "domain/configuration.h"
#include "settingsbook.h"

#include <QLineEdit>
#include <QTest>

namespace duebell {
namespace {

using test::ColumnTexts;
using test::ComboNamed;
using test::ComboTexts;
using test::EditNamed;
using test::Press;
using test::PressFrameButton;
using test::PressOnRow;

// Drives the recurring and once-off public holiday dialogs through the test driver: each answer is
// queued with driver.Expect before the press that opens the dialog, so the queued lambda runs
// while that modal dialog is shown. Expected prompts such as ExpectError and ConfirmEdit are
// likewise queued before the press that raises them. The fixture's RunConfig opens a list dialog
// on the configuration and reports whether its entries changed. The configuration starts with one
// recurring holiday, on 25 December, and one once-off holiday, on 18/04/2025, as the listed
// columns and counts show. Duplicate is the refusal both lists give for a second holiday on a
// listed day.
const std::string Duplicate =
    "You have attempted to create a duplicate record.  Entry will be ignored";

class Holidays : public test::SettingsBook {
protected:
    // Runs a list dialog on the configuration; `act` works in it.
    template <class Dialog> bool RunConfig(const std::function<void(QDialog&)>& act) {
        Dialog dialog;
        // Queued before EditItem so the driver can answer the list dialog once EditItem shows it
        // modally.
        driver.Expect([&](QDialog& shown) {
            act(shown);
            // Cancel closes the list, yet a change an entry dialog saved still counts in
            // EntriesChanged and stays in the configuration.
            Press(shown, "btnCancel");
            return mrNone;
        });
        // The modal result is not returned: act always ends with Cancel.
        dialog.EditItem(mmEdit, *Configuration());
        return dialog.EntriesChanged();
    }
};

TEST_F(Holidays, TheDayListHasTheMonthsDaysInEnglishAndKeepsTheChosenDay) {
    TfmPublicHolidaysRecurringAddEdit dialog;
    QComboBox& month = *ComboNamed(dialog, "cmbHolidayMonth");
    QComboBox& day = *ComboNamed(dialog, "cmbHolidayDay");
    EXPECT_EQ(ComboTexts(month), (std::vector<std::string>{
                                     "January", "February", "March", "April", "May", "June", "July",
                                     "August", "September", "October", "November", "December"}));
    const std::vector<std::string> january = ComboTexts(day);
    ASSERT_EQ(january.size(), 31u);
    // The samples cover the suffix rules: 11 to 13 take "th" though they end in 1 to 3, unlike 21
    // to 23.
    const std::pair<int, const char*> texts[] = {
        {1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},   {11, "11th"}, {12, "12th"},
        {13, "13th"}, {21, "21st"}, {22, "22nd"}, {23, "23rd"}, {30, "30th"}, {31, "31st"}};
    for (const auto& [number, text] : texts)
        EXPECT_EQ(january[number - 1], text);

    // Index 1 is February; 29 entries show the list is built for a leap year.
    month.setCurrentIndex(1);
    EXPECT_EQ(day.count(), 29); // February of a leap year
    EXPECT_EQ(day.itemText(28), "29th");

    month.setCurrentIndex(0);
    // Index 30 is the 31st; April (index 3) has only 30 days, so the choice drops to its last day
    // rather than resetting.
    day.setCurrentIndex(30); // the 31st of January
    month.setCurrentIndex(3);
    EXPECT_EQ(day.count(), 30);
    EXPECT_EQ(day.currentText(), "30th"); // April has no 31st
    // Index 11 is the 12th, which February also has, so it carries over unchanged.
    day.setCurrentIndex(11);
    month.setCurrentIndex(1);
    EXPECT_EQ(day.currentText(), "12th");
}

TEST_F(Holidays, ARecurringHolidayIsAddedFromTheFirstDayAndEditedWithItsDayFixed) {
    const bool changed = RunConfig<TfmPublicHolidaysRecurringConfig>([&](QDialog& shown) {
        EXPECT_EQ(ColumnTexts(shown, 0), std::vector<std::string>{"December"});
        driver.Expect([this](QDialog& entry) {
            EXPECT_EQ(ComboNamed(entry, "cmbHolidayMonth")->currentText(), "January");
            EXPECT_EQ(ComboNamed(entry, "cmbHolidayDay")->currentText(), "1st");
            // Month index 1 and day index 28 pick 29 February.
            ComboNamed(entry, "cmbHolidayMonth")->setCurrentIndex(1);
            ComboNamed(entry, "cmbHolidayDay")->setCurrentIndex(28);
            // Save is refused until a description is given, and the entry dialog stays open.
            SaveRefused(entry, "You must provide a value for the \"Description\" field");
            EditNamed(entry, "edtDescription")->setText("Leap Day");
            Press(entry, "btnSave");
            return mrNone;
        });
        PressFrameButton(shown, "btnAdd");
        // The new row comes before December, so the list is ordered by month and day, not by when
        // it was added.
        EXPECT_EQ(ColumnTexts(shown, 0), (std::vector<std::string>{"February", "December"}));
        EXPECT_EQ(ColumnTexts(shown, 1), (std::vector<std::string>{"29th", "25th"}));

        driver.Expect([](QDialog& entry) {
            // Editing fixes both keys; the day list is still February's, with 29 entries.
            EXPECT_FALSE(ComboNamed(entry, "cmbHolidayMonth")->isEnabled());
            EXPECT_FALSE(ComboNamed(entry, "cmbHolidayDay")->isEnabled());
            EXPECT_EQ(ComboNamed(entry, "cmbHolidayMonth")->currentText(), "February");
            EXPECT_EQ(ComboNamed(entry, "cmbHolidayDay")->currentText(), "29th");
            EXPECT_EQ(ComboNamed(entry, "cmbHolidayDay")->count(), 29);
            EditNamed(entry, "edtDescription")->setText("Leap Year Day");
            Press(entry, "btnSave");
            return mrNone;
        });
        ConfirmEdit();
        PressOnRow(shown, 0, "btnEdit");
    });
    EXPECT_TRUE(changed);
    TTovObjectList& holidays = *Configuration()->RecurringPublicHolidayList;
    auto& leapDay = static_cast<TMorvaneRecurringPublicHoliday&>(*holidays.PeekFirst());
    EXPECT_EQ(leapDay.Month, 2);
    EXPECT_EQ(leapDay.Day, 29);
    EXPECT_EQ(leapDay.Description, "Leap Year Day");
}

TEST_F(Holidays, ASecondHolidayOnAListedDayIsRefusedAndChangesNothing) {
    const bool recurringChanged = RunConfig<TfmPublicHolidaysRecurringConfig>([&](QDialog& shown) {
        driver.Expect([](QDialog& entry) {
            // Month index 11 and day index 24 are 25 December, the day already listed.
            ComboNamed(entry, "cmbHolidayMonth")->setCurrentIndex(11);
            ComboNamed(entry, "cmbHolidayDay")->setCurrentIndex(24);
            EditNamed(entry, "edtDescription")->setText("Christmas again");
            Press(entry, "btnSave");
            return mrNone;
        });
        // The refusal comes from the list after the entry dialog saves, so it is queued before the
        // Add press.
        ExpectError(Duplicate);
        PressFrameButton(shown, "btnAdd");
    });
    EXPECT_FALSE(recurringChanged);
    EXPECT_EQ(Configuration()->RecurringPublicHolidayList->Count(), 1);

    // Once-off: a new holiday is offered today; the date of a listed one cannot be changed.
    const bool onceOffChanged = RunConfig<TfmPublicHolidaysConfig>([&](QDialog& shown) {
        driver.Expect([](QDialog& entry) {
            // A new once-off holiday starts at the book's today; 18 April 2025 is the listed date.
            EXPECT_EQ(entry.findChild<TDatePicker*>("edtHolidayDate")->Date(), test::BookToday);
            entry.findChild<TDatePicker*>("edtHolidayDate")->SetDate(EncodeDate(2025, 4, 18));
            EditNamed(entry, "edtDescription")->setText("Good Friday again");
            Press(entry, "btnSave");
            return mrNone;
        });
        ExpectError(Duplicate);
        PressFrameButton(shown, "btnAdd");
        driver.Expect([](QDialog& entry) {
            // The date is the key of a listed holiday, so editing disables it.
            EXPECT_FALSE(entry.findChild<TDatePicker*>("edtHolidayDate")->isEnabled());
            Press(entry, "btnCancel");
            return mrNone;
        });
        ConfirmEdit();
        PressOnRow(shown, 0, "btnEdit");
        // The cancelled edit leaves the single row as it was.
        EXPECT_EQ(ColumnTexts(shown, 0), std::vector<std::string>{"18/04/2025"});
    });
    EXPECT_FALSE(onceOffChanged);
    EXPECT_EQ(Configuration()->PublicHolidayList->Count(), 1);
}

// A date typed after End goes in after today's, so Save refuses the text rather than keep
// today's date; with today's date selected and deleted, the date typed is saved.
TEST_F(Holidays, AOnceOffHolidayIsSavedOnTheDateTypedWhereverTheCursorStood) {
    const bool changed = RunConfig<TfmPublicHolidaysConfig>([&](QDialog& shown) {
        driver.Expect([this](QDialog& entry) {
            auto& date = *entry.findChild<TDatePicker*>("edtHolidayDate");
            EditNamed(entry, "edtDescription")->setText("Labour Day");
            // The click and End leave the cursor after the shown date, so the typed text is
            // appended to it and Save refuses the joined string.
            QTest::mouseClick(date.findChild<QLineEdit*>(), Qt::LeftButton);
            QTest::keyClick(&date, Qt::Key_End);
            QTest::keyClicks(&date, "05/05/2025");
            SaveRefused(entry, "\"Date\": \"01/07/202505/05/2025\" is not a date (dd/mm/yyyy)");
            // Home then ten Shift+Right select the ten characters of the shown dd/mm/yyyy date;
            // Delete removes them, leaving only the typed date.
            QTest::keyClick(&date, Qt::Key_Home);
            for (int key = 0; key < 10; ++key)
                QTest::keyClick(&date, Qt::Key_Right, Qt::ShiftModifier);
            QTest::keyClick(&date, Qt::Key_Delete);
            Press(entry, "btnSave");
            return mrNone;
        });
        PressFrameButton(shown, "btnAdd");
    });
    EXPECT_TRUE(changed);
    const TTovObjectList& holidays = *Configuration()->PublicHolidayList;
    ASSERT_EQ(holidays.Count(), 2);
    // The new holiday, 5 May 2025, is last, after the 18 April one.
    const auto& labourDay = static_cast<const TMorvanePublicHoliday&>(*holidays.PeekLast());
    EXPECT_EQ(labourDay.Description, "Labour Day");
    EXPECT_EQ(labourDay.TransactionDate, TDate(EncodeDate(2025, 5, 5)));
}

} // namespace
} // namespace duebell
