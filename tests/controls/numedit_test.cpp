/*
 * Drives a currency edit and a calculator-backed number edit through real focus changes, key
 * clicks, pastes, drops and dialog buttons, and checks the edit text, value, display text,
 * messages and beeps that result. The fixtures build a shown, active window with the edit and, for
 * the currency edit, a second focus target. Enter and Leave move the focus and flush the event
 * queue, so the edit's focus handling has run before the next expectation. A test::RecordingHooks
 * made inside each test collects the error messages and beeps and supplies the clipboard text a
 * paste reads. The last test grabs the window as an image and counts pixels of a given colour
 * inside set rectangles.
 */
#include "controls/calculatorpanel.h"
#include "controls/editbutton.h"
#include "controls/numedit.h"
#include "controls/popupcalculator.h"
#include "controls/rangeerror.h"
#include "objectlist/exceptions.h"
#include "support/qtapp.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace duebell {
namespace {

// Fixture holding one currency edit and a plain line edit that takes the focus away from it;
// changes counts the edit's OnChange calls.
class NumEditWidget : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(300, 120);
        // A fixed font keeps the text widths, and so the pixel positions used by the drop test,
        // the same from run to run.
        window.setFont(QFont("Liberation Sans", 9));
        amount = new TCurrencyEdit(&window);
        amount->setGeometry(10, 10, 120, 22);
        other = new QLineEdit(&window);
        other->setGeometry(10, 60, 120, 22);
        amount->OnChange = [this] { ++changes; };
        window.show();
        window.activateWindow();
        // Focus-based expectations need an active window, so the test stops here if activation
        // never comes.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // The queued focus events are delivered before returning, so Editing() and text() already
    // reflect the entered state.
    void Enter() {
        amount->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }
    // Giving the focus to the other line edit is the exit that runs the edit's checks on leaving.
    void Leave() {
        other->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }
    QWidget window;
    TCurrencyEdit* amount = nullptr;
    QLineEdit* other = nullptr;
    int changes = 0;
};

TEST_F(NumEditWidget, ACurrencyEditHasNoButtonAndShowsMoney) {
    EXPECT_EQ(amount->ButtonWidth(), 0);
    EXPECT_EQ(amount->DisplayFormat(), "$,0.00;-$,0.00");
    amount->SetValue(1234.5);
    EXPECT_EQ(amount->DisplayText(), "$1,234.50");
    // text() is the plain edit text, not the display format, even when the field has no focus.
    EXPECT_EQ(amount->text(), "1234.5");
    amount->SetValue(-1234.5);
    EXPECT_EQ(amount->DisplayText(), "-$1,234.50");
    amount->SetValue(1.5);
    Enter();
    // While focused the field shows the raw number "1.5"; after Leave it shows the formatted
    // "$1.50" again.
    EXPECT_TRUE(amount->Editing());
    EXPECT_EQ(amount->text(), "1.5");
    Leave();
    EXPECT_FALSE(amount->Editing());
    EXPECT_EQ(amount->DisplayText(), "$1.50");
}

TEST_F(NumEditWidget, ZeroShowsAnEmptyEditTextAndEmptyReadsAsZero) {
    amount->SetValue(0);
    EXPECT_EQ(amount->text(), "");
    amount->SetValue(12);
    amount->SetText("");
    EXPECT_EQ(amount->GetValue(), 0);
    // SetText converts at once, so a text that is no number throws instead of being stored.
    EXPECT_THROW(amount->SetText("12x"), EConvertError);
}

TEST_F(NumEditWidget, TypingOverTheMaximumIsAllowedAndLeavingRefusesItNamingTheField) {
    test::RecordingHooks hooks;
    // The buddy label gives the field its name in messages; the ampersand mnemonic is left out of
    // the quoted name.
    QLabel label("&Deposit:", &window);
    label.setBuddy(amount);
    amount->SetMinValue(0);
    amount->SetMaxValue(99999999);
    Enter();
    // Twelve digits lie far above the maximum, yet each key is taken: the range is only checked on
    // leaving.
    QTest::keyClicks(amount, "123456789012");
    EXPECT_EQ(amount->text(), "123456789012");
    Leave();
    EXPECT_EQ(hooks.errors,
              std::vector<std::string>{"\"Deposit\": Value must be between 0.00 and 99999999.00"});
    // The failed check keeps the focus in the field and leaves the typed text as it was.
    EXPECT_TRUE(amount->hasFocus());
    EXPECT_EQ(amount->text(), "123456789012"); // never a quiet $99,999,999.00
    EXPECT_THROW(amount->GetValue(), ERangeError);
    // A form that turns the check off gets the clamped value.
    amount->SetCheckOnExit(false);
    // With the check off the same text leaves without a message, and reading it clamps to the
    // maximum.
    Leave();
    EXPECT_EQ(amount->GetValue(), 99999999);
    // Separators that group no three digits are refused on leaving, naming the field, with or
    // without the range check: "681,59" is never 68,159.
    for (const bool checked : {true, false}) {
        hooks.errors.clear();
        amount->SetCheckOnExit(checked);
        Enter();
        // Selecting all first makes the typed text replace what was there.
        amount->selectAll();
        QTest::keyClicks(amount, "681,59");
        Leave();
        EXPECT_EQ(hooks.errors,
                  std::vector<std::string>{"\"Deposit\": \"681,59\" is not a number as written: a "
                                           "thousands separator stands only between groups of "
                                           "three digits, as in 1,234,567.89"});
        EXPECT_TRUE(amount->hasFocus());
        EXPECT_EQ(amount->text(), "681,59");
    }
    // setText sets the text directly, without the per-key checks; "68,159" groups three digits and
    // reads as 68159.
    amount->setText("68,159");
    Leave();
    EXPECT_EQ(amount->GetValue(), 68159);
}

TEST_F(NumEditWidget, CheckOnExitRaisesTheRangeMessageAndKeepsTheFocus) {
    test::RecordingHooks hooks;
    amount->SetMinValue(0);
    amount->SetMaxValue(100);
    amount->SetCheckOnExit(true);
    Enter();
    QTest::keyClicks(amount, "150");
    Leave();
    // Without a buddy label the message carries no field name in front.
    EXPECT_EQ(hooks.errors, std::vector<std::string>{"Value must be between 0.00 and 100.00"});
    EXPECT_TRUE(amount->hasFocus());
    // The whole rejected text is selected so that typing replaces it.
    EXPECT_EQ(amount->selectedText(), "150");
    EXPECT_TRUE(amount->Editing());
    // Reading the value after the failed check raises the same error: never a quiet 100.
    EXPECT_THROW(amount->GetValue(), ERangeError);
    // End then Backspace turns "150" into "15", which lies inside 0 to 100.
    QTest::keyClick(amount, Qt::Key_End);
    QTest::keyClick(amount, Qt::Key_Backspace);
    EXPECT_EQ(amount->GetValue(), 15);
    amount->SetCheckOnExit(false);
}

TEST_F(NumEditWidget, ExitIsToldAfterTheExitChecksPassedAndOnlyForAnotherControl) {
    test::RecordingHooks hooks;
    amount->SetMaxValue(100);
    amount->SetCheckOnExit(true);
    std::vector<std::string> exits; // what OnExit found
    // Records whether the field was still editing when OnExit ran, and its display text then.
    amount->OnExit = [&] {
        exits.push_back((amount->Editing() ? "editing " : "") +
                        amount->DisplayText().toStdString());
    };
    int signalled = 0;
    QObject::connect(amount, &TCurrencyEdit::Exited, [&] { ++signalled; });

    Enter();
    QTest::keyClicks(amount, "150");
    Leave(); // the check fails: the field keeps the focus and tells no exit
    EXPECT_EQ(hooks.errors.size(), 1u);
    EXPECT_TRUE(exits.empty());
    QTest::keyClick(amount, Qt::Key_End);
    QTest::keyClick(amount, Qt::Key_Backspace);
    Leave();
    // The recorded "$15.00" has no "editing " in front: editing has ended and the display format
    // is back before OnExit is called.
    EXPECT_EQ(exits, std::vector<std::string>{"$15.00"});
    EXPECT_EQ(signalled, 1);

    // Another window coming up is no exit: nothing is checked and nothing told.
    Enter();
    QTest::keyClicks(amount, "0");
    // Activating a second top-level window takes the focus from the field without a focus move
    // inside the form.
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    // Still only the one error from the earlier failed leave.
    EXPECT_EQ(hooks.errors.size(), 1u);
    EXPECT_EQ(exits.size(), 1u);
    EXPECT_TRUE(amount->Editing());
    amount->SetCheckOnExit(false);
}

// Return on the default button keeps the focus in the field, so no check on leaving runs; the
// dialog's Save slot must validate the value itself.
TEST(NumEditInADialog, SaveWithAnAmountOutOfRangeIsRefusedWithTheRangeMessage) {
    // Enter on the default button never leaves the field: the dialog's Save checks it.
    test::RecordingHooks hooks;
    QDialog dialog;
    auto* amount = new TCurrencyEdit(&dialog);
    amount->SetMaxValue(1000000);
    auto* save = new QPushButton("Save", &dialog);
    save->move(0, 40);
    save->setDefault(true);
    std::vector<double> saved;
    QObject::connect(save, &QPushButton::clicked, &dialog, [&] {
        // The expectations below show the ERangeError from ValidateValue ends up as a recorded
        // message, and that push_back and accept are then not reached.
        GuardEvent([&] {
            amount->ValidateValue();
            saved.push_back(amount->GetValue());
            dialog.accept();
        });
    });
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    amount->setFocus();
    QTest::keyClicks(amount, "1500000");
    QTest::keyClick(amount, Qt::Key_Return);
    EXPECT_EQ(hooks.errors, std::vector<std::string>{"Value must be between 0.00 and 1000000.00"});
    EXPECT_TRUE(saved.empty());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(amount->hasFocus());
    // The refused text is selected, so the next keyClicks replace it rather than append to it.
    EXPECT_EQ(amount->selectedText(), "1500000");
    EXPECT_THROW(amount->GetValue(), ERangeError);
    QTest::keyClicks(amount, "250000.5");
    QTest::keyClick(amount, Qt::Key_Return);
    // The second Return validates 250000.5, stores it and accepts, which hides the dialog.
    EXPECT_EQ(saved, std::vector<double>{250000.5});
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(NumEditWidget, RefusedKeysBeepAndChangeNothing) {
    test::RecordingHooks hooks;
    amount->SetMinValue(0);
    amount->SetMaxValue(99999999);
    Enter();
    QLabel label("Amount", &window);
    label.setBuddy(amount);
    // Editing keys with the texts X11 gives them (Delete "\x7f", Backspace "\b") edit, and
    // are no typing: 111, Home, Delete is 11.
    QTest::keyClicks(amount, "111");
    for (const auto& [key, text] : std::vector<std::pair<Qt::Key, QString>>{
             {Qt::Key_Home, ""}, {Qt::Key_Delete, "\x7f"}, {Qt::Key_End, ""}})
        QTest::sendKeyEvent(QTest::Click, amount, key, text, Qt::NoModifier);
    EXPECT_EQ(amount->text(), "11");
    // Two backspaces at the end clear "11", with no beep and no message.
    QTest::sendKeyEvent(QTest::Click, amount, Qt::Key_Backspace, QString("\b"), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Click, amount, Qt::Key_Backspace, QString("\b"), Qt::NoModifier);
    EXPECT_EQ(amount->text(), "");
    EXPECT_EQ(hooks.beeps, 0);
    EXPECT_TRUE(hooks.errors.empty());
    // Of "-1.255a" the minus is refused by the non-negative range, the second 5 would be a third
    // decimal and the letter is no digit; what remains typed is "1.25".
    QTest::keyClicks(amount, "-1.255a");
    EXPECT_EQ(amount->text(), "1.25");
    EXPECT_EQ(hooks.beeps, 3); // the minus, the third decimal, the letter
    // A shortcut no button answers to types nothing, and says nothing.
    QTest::keyClick(amount, Qt::Key_Q, Qt::AltModifier);
    EXPECT_EQ(amount->text(), "1.25");
    EXPECT_EQ(hooks.beeps, 3);
    // Each is refused with a message naming the field and saying why, never silently.
    const std::string range = " cannot be typed here. Value must be between 0.00 and 99999999.00";
    EXPECT_EQ(hooks.errors,
              (std::vector<std::string>{
                  "\"Amount\": \"-\"" + range,
                  "\"Amount\": \"5\" cannot be typed here: at most 2 decimals are taken",
                  "\"Amount\": \"a\" cannot be typed here: \"a\" is no part of a number"}));
    // Escape puts the edit text back from the value.
    amount->SetValue(7);
    Enter();
    QTest::keyClicks(amount, "9");
    // Escape discards the typed 9 and rebuilds the edit text from the stored value 7, selected.
    QTest::keyClick(amount, Qt::Key_Escape);
    EXPECT_EQ(amount->text(), "7");
    EXPECT_EQ(amount->selectedText(), "7");
}

TEST_F(NumEditWidget, APastedAmountIsTakenAsItsNumberAndAnythingElseRefusedNamingTheField) {
    QLabel label("Amount", &window);
    label.setBuddy(amount);
    amount->SetMaxValue(99999999);
    // The keys and the context menu's Paste take the same.
    for (const bool fromMenu : {false, true}) {
        // Labels each failure with the paste route it came from.
        SCOPED_TRACE(fromMenu ? "menu" : "keys");
        test::RecordingHooks hooks;
        // Sets the clipboard text in the hooks, then pastes it through the context menu or Ctrl+V.
        const auto paste = [&](const char* pasted) {
            hooks.clipboard = pasted;
            if (fromMenu)
                EXPECT_TRUE(test::PasteFromContextMenu(*amount));
            else
                QTest::keyClick(amount, Qt::Key_V, Qt::ControlModifier);
        };
        amount->SetValue(5);
        Enter();
        // The cursor goes to the end with nothing selected, so each paste lands after the 5.
        amount->end(false);
        // Refused with a beep and the field's message saying why; the text stays as it was.
        // What arrives is checked as the whole text it makes: "$15" beside the 5 makes no
        // number (never 515). An amount is written out: "1e5" would be 100,000 and
        // "12345e-3" would have three decimals.
        const std::string exponent = ": an exponent is not taken; the number must be written out";
        const std::string dollar = ": \"$\" is no part of a number";
        const std::string none = ": it is not a number";
        const std::vector<std::pair<std::string, std::string>> refused = {
            {"x", ": \"x\" is no part of a number"},
            {"-2", none}, // 5-2
            {"$1.255", dollar},
            {"0x1E", ": \"x\" is no part of a number"},
            {"1e5", exponent},
            {"$15", dollar},
            {"12345e-3", exponent},
            {"1-2", none},
            {"5+", none},
            {"$ 15", dollar}};
        std::vector<std::string> told;
        for (const auto& [pasted, why] : refused) {
            paste(pasted.c_str());
            EXPECT_EQ(amount->text(), "5") << pasted;
            // A refused paste leaves the whole text "5" selected, so the cursor is put back at the
            // end before the next paste.
            EXPECT_EQ(amount->selectedText(), "5");
            amount->end(false);
            told.push_back("\"Amount\": \"" + pasted + "\" cannot be pasted here" + why);
        }
        // Separators that group no three digits are refused as well: "681,59" is no 68,159.
        for (const std::string pasted : {"681,59", "1,2"}) {
            paste(pasted.c_str());
            EXPECT_EQ(amount->text(), "5");
            amount->end(false);
            told.push_back("\"Amount\": \"" + pasted +
                           "\" cannot be pasted here: a thousands separator stands only "
                           "between groups of three digits, as in 1,234,567.89");
        }
        // One beep for each of the ten refused texts and the two badly grouped ones.
        EXPECT_EQ(hooks.beeps, static_cast<int>(refused.size()) + 2);
        EXPECT_EQ(hooks.errors, told);
        hooks.errors.clear();
        // "0.5" after the 5 gives "50.5", a valid number inside the range.
        paste("0.5");
        EXPECT_EQ(amount->text(), "50.5");
        EXPECT_EQ(amount->GetValue(), 50.5);
        // An amount copied from a notice, put in place of the whole text, is its number.
        amount->selectAll();
        paste("$1,681.59");
        EXPECT_EQ(amount->text(), "1681.59");
        EXPECT_EQ(amount->GetValue(), 1681.59);
        amount->selectAll();
        paste("$ 15");
        EXPECT_EQ(amount->text(), "15");
        EXPECT_TRUE(hooks.errors.empty());
        amount->selectAll();
        // "$1.255" loses its symbol but keeps three decimals, so it is refused and "15" stays.
        paste("$1.255");
        EXPECT_EQ(amount->text(), "15");
        EXPECT_EQ(hooks.errors, std::vector<std::string>{"\"Amount\": \"$1.255\" cannot be "
                                                         "pasted here: at most 2 decimals are "
                                                         "taken"});
    }
}

TEST_F(NumEditWidget, ADroppedTextIsTakenAsAPastedOneWhereItLands) {
    test::RecordingHooks hooks;
    amount->SetMaxValue(99999999);
    amount->SetValue(5);
    // Dragged over the end of the text and let go there.
    const auto drop = [&](const char* dropped) {
        QMimeData data;
        data.setText(dropped);
        // x 110 is near the right end of the 120-pixel-wide edit and y 11 is its vertical middle,
        // so the drop point lies after the text "5".
        const QPoint end(110, 11);
        QDragEnterEvent enter(end, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(amount, &enter);
        QDropEvent drop(end, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(amount, &drop);
        return enter.isAccepted() && drop.isAccepted();
    };
    for (const char* dropped : {"1e5", "-2", "7+", "681,59"}) {
        EXPECT_FALSE(drop(dropped)) << dropped;
        EXPECT_EQ(amount->text(), "5");
    }
    // An amount as the program prints it makes no number beside the 5; into an empty field it
    // is its number.
    EXPECT_FALSE(drop("$1,234.50"));
    EXPECT_EQ(amount->text(), "5");
    EXPECT_TRUE(hooks.errors.empty()); // nothing in the middle of a drag
    amount->clear();
    // In the empty field the drop reads as the whole text and becomes "1234.50", keeping its two
    // decimals.
    EXPECT_TRUE(drop("$1,234.50"));
    EXPECT_EQ(amount->text(), "1234.50");
    EXPECT_EQ(amount->GetValue(), 1234.5);
}

TEST_F(NumEditWidget, TextThatIsNoNumberReadsAsTheMinimum) {
    amount->SetMinValue(3);
    amount->SetMaxValue(9);
    Enter();
    amount->setText("abc");
    // With the minimum 3 and the maximum 9, "abc" reads as 3, and GetAsInteger gives the same.
    EXPECT_EQ(amount->GetValue(), 3);
    EXPECT_EQ(amount->GetAsInteger(), 3);
    amount->setText("4");
}

TEST_F(NumEditWidget, BoundChangesClampTheValueAgain) {
    amount->SetValue(50);
    // Lowering the maximum below the stored 50 clamps the value and rewrites the edit text to
    // "20".
    amount->SetMaxValue(20);
    EXPECT_EQ(amount->GetValue(), 20);
    EXPECT_EQ(amount->text(), "20");
    amount->SetMinValue(30); // min above max, max not 0, min not 0: no range any more
    amount->SetValue(-5);
    // Without a range -5 is kept as it is.
    EXPECT_EQ(amount->GetValue(), -5);
}

// Fixture with a number edit that has a calculator popup; the edit already has the focus when each
// test starts.
class CalcEditWidget : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(300, 200);
        edit = new TCustomNumEdit(&window);
        edit->setGeometry(10, 10, 120, 22);
        edit->OnChange = [this] { ++changes; };
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        edit->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }
    QWidget window;
    TCustomNumEdit* edit = nullptr;
    int changes = 0;
};

TEST_F(CalcEditWidget, OpeningTheCalculatorIsNoExitAndItsKeysReachIt) {
    test::RecordingHooks hooks;
    edit->SetMinValue(0);
    edit->SetMaxValue(100);
    edit->SetCheckOnExit(true);
    // Unlike the currency edit, this edit has a 20-pixel button for the popup.
    EXPECT_EQ(edit->ButtonWidth(), 20);
    QTest::keyClicks(edit, "150");
    // Alt+Down opens the calculator; the out-of-range 150 is neither checked nor refused on the
    // way.
    QTest::keyClick(edit, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(edit->PopupVisible());
    EXPECT_TRUE(hooks.errors.empty()); // the out-of-range 150 raised nothing on the way
    TLocCalculator* calc = edit->Calculator()->Calculator();
    EXPECT_EQ(calc->Display()->text(), "150");
    // After c the display starts over; 30% of 12 is 3.6, added to 12 gives 15.6.
    QTest::keyClicks(edit->Calculator(), "c12+30%");
    EXPECT_EQ(calc->Display()->text(), "15.6");
    // Alt+Down inside the calculator closes it and writes its result into the edit, which is then
    // marked as modified.
    QTest::keyClick(edit->Calculator(), Qt::Key_Down, Qt::AltModifier);
    EXPECT_FALSE(edit->PopupVisible());
    EXPECT_EQ(edit->text(), "15.6");
    EXPECT_TRUE(edit->isModified());
    EXPECT_TRUE(hooks.errors.empty());
}

TEST_F(CalcEditWidget, AnErrorInTheCalculatorGivesNoValue) {
    test::RecordingHooks hooks;
    edit->SetValue(4);
    edit->DropDown();
    QTest::keyClicks(edit->Calculator(), "0r");
    // The popup's text reads "Error" after "0r".
    EXPECT_EQ(edit->Calculator()->GetPopupText(), "Error");
    // Closing with acceptance while the calculator shows an error leaves the earlier value 4.
    edit->PopupCloseUp(true);
    EXPECT_EQ(edit->GetValue(), 4);
    EXPECT_EQ(hooks.beeps, 2); // the error, then taking its value
}

TEST_F(CalcEditWidget, TheCalculatorsOkButtonAccepts) {
    edit->DropDown();
    QTest::keyClicks(edit->Calculator(), "7*6=");
    TLocCalculator* calc = edit->Calculator()->Calculator();
    ASSERT_EQ(calc->Button(cbOk), nullptr); // no OK on the popup: the engine's OK closes it
    // The engine's Ok closes the popup and takes the result 42 as the value.
    calc->Engine().Ok();
    EXPECT_FALSE(edit->PopupVisible());
    EXPECT_EQ(edit->GetValue(), 42);
}

TEST(NumEditScreenshot, ANegativeAmountAndTheCalculatorPanel) {
    QWidget window;
    // Fixed palette colours make the dark and purple pixel thresholds below hold whatever the
    // desktop theme.
    QPalette p = window.palette();
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, Qt::black);
    p.setColor(QPalette::Window, QColor(0xD4, 0xD0, 0xC8));
    p.setColor(QPalette::Button, QColor(0xD4, 0xD0, 0xC8));
    p.setColor(QPalette::ButtonText, Qt::black);
    window.setPalette(p);
    window.setFont(QFont("Liberation Sans", 9));
    window.resize(280, 150);
    TCurrencyEdit amount(&window);
    amount.setGeometry(10, 10, 130, 22);
    amount.SetValue(-1234.5);
    TLocCalculator calculator(&window);
    calculator.move(160, 10);
    // 12 plus 30% of 12 leaves 15.6 in the calculator display.
    QTest::keyClicks(&calculator, "12+30%");
    window.show();
    const QImage image = window.grab().toImage();
    test::SaveScreenshot(image, "numedit_and_calculator");

    // The amount sits against the right edge of its field.
    auto ink = [&](const QRect& r, auto isInk) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += isInk(image.pixelColor(x, y)) ? 1 : 0;
        return n;
    };
    auto dark = [](const QColor& c) { return c.lightness() < 100; };
    // The right part of the field, x 75 to 134, must hold ink and the left part, x 14 to 63, none,
    // so the amount is right-aligned.
    EXPECT_GT(ink(QRect(10 + 65, 14, 60, 14), dark), 20);
    EXPECT_EQ(ink(QRect(10 + 4, 14, 50, 14), dark), 0);
    // The calculator's display shows 15.6 at its right, the operators are purple.
    const QRect display = calculator.Display()->geometry().translated(160, 10);
    // The rightmost 22 pixels of the display, inside a 3-pixel margin, must hold dark ink.
    EXPECT_GT(ink(QRect(display.right() - 25, display.top() + 3, 22, display.height() - 6), dark),
              10);
    EXPECT_EQ(calculator.Display()->text(), "15.6");
    const QRect plus = calculator.Button(cbAdd)->geometry().translated(160, 10);
    auto purple = [](const QColor& c) { return c.red() > 90 && c.blue() > 90 && c.green() < 60; };
    EXPECT_GT(ink(plus, purple), 3);
    // The button at index 8 must show no purple, unlike the operator button.
    const QRect seven = calculator.Button(8)->geometry().translated(160, 10);
    EXPECT_EQ(ink(seven, purple), 0);
}

} // namespace
} // namespace duebell
