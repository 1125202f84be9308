/*
 * Checks the spin edit at two levels: the value rules of SpinValue and DiagonalHalf on their own,
 * then the live TExSpinEdit widget. SpinValue parses, clamps, formats and validates text by value
 * type. DiagonalHalf decides which half of the button a point falls in. The widget tests show a
 * focused field and drive it with real keys, clipboard pastes, drags and mouse presses.
 * RecordingHooks counts the beeps and refusal messages. ManualTimers lets the press-and-hold
 * repeat be fired by hand, so its 400 and 100 millisecond intervals and its stopping rules can be
 * checked without waiting.
 */
#include "controls/exspinedit.h"
#include "objectlist/exceptions.h"
#include "support/manualtimer.h"
#include "support/qtapp.h"

#include <QApplication>
#include <QDialog>
#include <QDragEnterEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace duebell {
namespace {

// Presses and releases through the window system, as a person's mouse does, so the
// application knows the left button is down while the press lasts.
void PressAt(QWidget* widget, QPoint at) {
    // The point is mapped into the top-level window because the event is sent to the window
    // handle, not to the widget itself.
    QTest::mousePress(widget->window()->windowHandle(), Qt::LeftButton, {},
                      widget->mapTo(widget->window(), at));
}

// Goes the same way as PressAt; each test that presses the button ends with this, so the window
// system sees the left button come up again.
void ReleaseAt(QWidget* widget, QPoint at) {
    QTest::mouseRelease(widget->window()->windowHandle(), Qt::LeftButton, {},
                        widget->mapTo(widget->window(), at));
}

// With a range of 1 to 2147483647, ValueOf gives back 0 as typed, while TextOf clamps it: 0 shows
// as 1 and 3e9 as 2147483647.
TEST(SpinValueRules, ReadingDoesNotClampWritingDoes) {
    SpinValue v;
    v.MinValue = 1;
    v.MaxValue = 2147483647;
    EXPECT_EQ(v.ValueOf("0"), 0);
    EXPECT_EQ(v.TextOf(0), "1");
    EXPECT_EQ(v.TextOf(3e9), "2147483647");
    // Equal bounds of zero count as no range, so TextOf leaves -12 unclamped.
    v.MinValue = v.MaxValue = 0;
    EXPECT_EQ(v.TextOf(-12), "-12");
}

// Any unreadable text reads as the minimum, and for a whole-number type the minimum 2.7 is cut to
// 2.
TEST(SpinValueRules, TextThatIsNoNumberReadsAsTheMinimum) {
    SpinValue v;
    v.MinValue = 2.7;
    v.MaxValue = 10;
    EXPECT_EQ(v.ValueOf("twelve"), 2); // truncated for whole numbers
    // A whole number is read in decimal only: no hexadecimal 30 nor 21.
    EXPECT_EQ(v.ValueOf("0x1E"), 2);
    EXPECT_EQ(v.ValueOf("$15"), 2);
    // As a float type the same minimum is no longer cut, so a bad text like 1.2.3 reads as 2.7.
    v.SetValueType(vtFloat);
    EXPECT_EQ(v.ValueOf("1.2.3"), 2.7);
    EXPECT_EQ(v.ValueOf("1.25"), 1.25);
}

TEST(SpinValueRules, WhatAFieldHoldsAndTheMessageThatSaysSo) {
    SpinValue v;
    // Without a range a whole number still holds no more than an int.
    EXPECT_TRUE(v.Holds("-2147483648"));
    // This is one past the largest int, so it is refused even with no range set.
    EXPECT_FALSE(v.Holds("2147483648"));
    EXPECT_EQ(v.RangeMessage(), "Value must be a whole number between -2147483648 and 2147483647");
    v.MinValue = 1;
    v.MaxValue = 365;
    EXPECT_TRUE(v.Holds("365"));
    // Each is refused for its own reason: out of range, empty, letters, a fraction, a double sign,
    // a hex prefix, a currency sign, or a leading space.
    for (const char* text : {"0", "366", "", "abc12x", "2.5", "+-1", "0x1E", "$15", " 30"})
        EXPECT_FALSE(v.Holds(text)) << text;
    EXPECT_EQ(v.RangeMessage(), "Value must be a whole number between 1 and 365");
    // Hex keeps the minimum of 1 and shows the maximum in hex. 255 prints as FF, and "100" read as
    // hex is 256, past it.
    v.SetValueType(vtHex);
    v.MaxValue = 255;
    EXPECT_TRUE(v.Holds("ff"));
    EXPECT_FALSE(v.Holds("100"));
    EXPECT_EQ(v.RangeMessage(), "Value must be a hexadecimal number between 1 and FF");
    v.SetValueType(vtFloat);
    v.MinValue = 0.5;
    v.MaxValue = 10;
    EXPECT_TRUE(v.Holds("2.5"));
    // Float bounds are printed with the two decimals that Decimal gives by default.
    EXPECT_EQ(v.RangeMessage(), "Value must be between 0.50 and 10.00");
    // A float field with no range can only ask for a number, so the message names no bounds.
    v.MinValue = v.MaxValue = 0;
    EXPECT_EQ(v.RangeMessage(), "Value must be a number");
}

TEST(SpinValueRules, HexadecimalValues) {
    SpinValue v;
    v.SetValueType(vtHex);
    EXPECT_EQ(v.TextOf(255), "FF");
    EXPECT_EQ(v.TextOf(0), "0");
    EXPECT_EQ(v.ValueOf("ff"), 255);
    EXPECT_EQ(v.ValueOf("1A"), 26);
    EXPECT_TRUE(v.IsValidChar('c', "1", true));
    EXPECT_FALSE(v.IsValidChar('g', "1", true));
}

TEST(SpinValueRules, FloatsShowTheirDecimalsAndWholeNumbersRoundHalfToEven) {
    SpinValue v;
    // Whole-number text rounds half to even: 2.5 becomes 2 and 3.5 becomes 4.
    EXPECT_EQ(v.TextOf(2.5), "2");
    EXPECT_EQ(v.TextOf(3.5), "4");
    v.SetValueType(vtFloat);
    EXPECT_EQ(v.TextOf(1.5), "1.50");
    // With no decimals, 1.25 shows as 1.
    v.Decimal = 0;
    EXPECT_EQ(v.TextOf(1.25), "1");
}

TEST(SpinValueRules, WholeNumberTypesStepByWholeNumbers) {
    SpinValue v;
    v.SetValueType(vtFloat);
    v.SetIncrement(0.4);
    EXPECT_EQ(v.Increment(), 0.4);
    // On the switch to whole numbers the float step of 0.4 becomes 1 rather than 0, and a later
    // 2.6 rounds to 3.
    v.SetValueType(vtInteger);
    EXPECT_EQ(v.Increment(), 1);
    v.SetIncrement(2.6);
    EXPECT_EQ(v.Increment(), 3);
}

TEST(SpinValueRules, CharactersByValueType) {
    SpinValue v;
    // Signs, digits, backspace and carriage return are all accepted into an empty whole-number
    // field.
    for (char c : std::string("+-0123456789\b\r"))
        EXPECT_TRUE(v.IsValidChar(c, "", true)) << c;
    EXPECT_FALSE(v.IsValidChar('a', "12", true));
    EXPECT_FALSE(v.IsValidChar('.', "12", true));
    // A sign stands in front only: "1-2", "5+" and "--5" are no numbers.
    for (const char* text : {"1-2", "5+", "--5", "+-5"})
        EXPECT_FALSE(v.IsValidText(text, true)) << text;
    EXPECT_TRUE(v.IsValidText("-12", true));
    v.SetValueType(vtFloat);
    EXPECT_TRUE(v.IsValidChar('.', "12", true));
    EXPECT_FALSE(v.IsValidChar('.', "1.2", true));
    // In a float field, e opens an exponent after the digits; a second E is refused.
    EXPECT_TRUE(v.IsValidChar('e', "1.2", true));
    EXPECT_FALSE(v.IsValidChar('E', "1.2E", true));
    EXPECT_TRUE(v.IsValidText("-1.2E-3", true));
    EXPECT_FALSE(v.IsValidText("1E2.5", true));
    // A closed editor takes control keys only, and not backspace.
    EXPECT_FALSE(v.IsValidChar('1', "", false));
    EXPECT_FALSE(v.IsValidChar('\b', "", false));
    EXPECT_TRUE(v.IsValidChar('\r', "", false));
}

TEST(DiagonalHalves, TheDiagonalRunsFromBottomLeftToTopRight) {
    // The dividing line is y = h - x*h/w. Points above it are in the top half; points on it or
    // below it are in the bottom half.
    EXPECT_EQ(DiagonalHalf(2, 2, 20, 20), shTop);
    EXPECT_EQ(DiagonalHalf(17, 17, 20, 20), shBottom);
    EXPECT_EQ(DiagonalHalf(15, 4, 20, 20), shTop);    // 4 < 20 - 15 = 5
    EXPECT_EQ(DiagonalHalf(15, 5, 20, 20), shBottom); // on the line: bottom
    EXPECT_EQ(DiagonalHalf(10, 9, 20, 40), shTop);    // 9 < 40 - 2 x 10 = 20
}

class SpinEditWidget : public ::testing::Test {
protected:
    // Each test starts with an 80x22 field that is shown, active and focused. The window must be
    // active, or key events would not reach the field.
    void SetUp() override {
        edit.resize(80, 22);
        edit.OnChange = [this] { ++changes; };
        edit.show();
        edit.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&edit));
        edit.setFocus();
        // Showing and focusing the field may already have called OnChange, so the count starts
        // again from zero.
        changes = 0;
    }
    TExSpinEdit edit;
    int changes = 0;
};

TEST_F(SpinEditWidget, StartsAtZeroAndStepsOnceWithOneChange) {
    EXPECT_EQ(edit.text(), "0");
    edit.SetMinValue(1);
    edit.SetMaxValue(2147483647);
    // Setting the range alone leaves the text at 0, and GetValue reads it without clamping. Only
    // SetValue clamps, which turns it into 1.
    EXPECT_EQ(edit.GetValue(), 0);
    edit.SetValue(0);
    EXPECT_EQ(edit.text(), "1");
    changes = 0;
    int tops = 0;
    edit.OnTopClick = [&] { ++tops; };
    // One Up key makes one step, one OnChange, one OnTopClick, and marks the field as modified.
    QTest::keyClick(&edit, Qt::Key_Up);
    EXPECT_EQ(edit.text(), "2");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(tops, 1);
    EXPECT_TRUE(edit.isModified());
    // Two Down keys from 2: the first reaches the minimum of 1, and the second is held there, so
    // it fires no change.
    QTest::keyClick(&edit, Qt::Key_Down);
    QTest::keyClick(&edit, Qt::Key_Down);
    EXPECT_EQ(edit.text(), "1");
    EXPECT_EQ(changes, 2); // the step at the bottom changed nothing
}

TEST_F(SpinEditWidget, ALetterCannotBeTypedIntoAWholeNumberAndSaysSo) {
    test::RecordingHooks hooks;
    edit.SetMinValue(1);
    edit.SetMaxValue(365);
    edit.clear();
    // The digits 1 and 2 go in. The letter, the point, and the minus after digits are each
    // refused, which gives three beeps.
    QTest::keyClicks(&edit, "12a.-");
    EXPECT_EQ(edit.text(), "12");
    EXPECT_EQ(hooks.beeps, 3);
    // Each key left out is refused with what the field holds, never silently ("2.5" as 25).
    const std::string holds = "\" cannot be typed here. Value must be a whole number between 1 "
                              "and 365";
    EXPECT_EQ(hooks.errors,
              (std::vector<std::string>{"\"a" + holds, "\"." + holds, "\"-" + holds}));
    // Switching to hex rewrites 12 as C, so typing a gives CA, which is 202.
    edit.SetValueType(vtHex);
    QTest::keyClicks(&edit, "a");
    EXPECT_EQ(edit.text(), "Ca");
    EXPECT_EQ(edit.GetValue(), 202);
    // A pasted text is held to the same, through the keys or the context menu, as the whole
    // text it makes: "0x1E" is no 30, "$15" no 21, "2021-2" and "2025+" no numbers; a shortcut
    // types nothing.
    edit.SetValueType(vtInteger);
    // Back on whole numbers the text is rewritten as 202. Every refused paste below must leave it
    // exactly so.
    hooks.errors.clear();
    std::vector<std::string> told;
    // Each text is pasted twice, once by Ctrl+V and once from the context menu. The expected error
    // for each is built up in told, and 1e5 has a message of its own.
    for (const bool fromMenu : {false, true})
        for (const char* pasted : {"0x1E", "$15", "1-2", "5+", "1e5"}) {
            hooks.clipboard = pasted;
            if (fromMenu)
                EXPECT_TRUE(test::PasteFromContextMenu(edit));
            else
                QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(edit.text(), "202") << pasted;
            // Puts the cursor at the end with nothing selected, so each paste is judged as an
            // append to 202.
            edit.end(false);
            told.push_back("\"" + std::string(pasted) + "\" cannot be pasted here" +
                           (std::string(pasted) == "1e5"
                                ? ": an exponent is not taken; the number must be written out"
                                : ". Value must be a whole number between 1 and 365"));
        }
    // An Alt shortcut types nothing and reports nothing, so told stays as it is.
    QTest::keyClick(&edit, Qt::Key_5, Qt::AltModifier);
    EXPECT_EQ(edit.text(), "202");
    EXPECT_EQ(hooks.errors, told);
    // The spaces and the line break around the 3 are dropped, so 3 is appended to make 2023.
    hooks.clipboard = " 3\n";
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), "2023");
    // Nor is such a text taken when dragged onto the field, nor dropped where it would make
    // no number: a refused drop beeps.
    for (const char* dragged : {"0x1E", "30"}) {
        QMimeData data;
        data.setText(dragged);
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(&edit, &enter);
        EXPECT_EQ(enter.isAccepted(), std::string(dragged) == "30") << dragged;
    }
    // Dragged in at the front and let go at the end: "2023-5" is no number.
    const int beeps = hooks.beeps;
    // Both texts are accepted on entry, since -5 could still go at the front. Dropped at the end,
    // -5 would make 2023-5 and is refused with one beep, while 1 makes 20231.
    for (const char* dropped : {"-5", "1"}) {
        QMimeData data;
        data.setText(dropped);
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(&edit, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent drop(QPoint(50, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(&edit, &drop);
        EXPECT_EQ(drop.isAccepted(), std::string(dropped) == "1") << dropped;
    }
    EXPECT_EQ(edit.text(), "20231");
    EXPECT_EQ(hooks.beeps, beeps + 1);
    // Editing keys with the texts X11 gives them (Delete "\x7f", Backspace "\b") edit, and
    // are no typing.
    hooks.errors.clear();
    // Home, then Delete, removes the leading 2 to give 0231. End, then Backspace, removes the 1 to
    // give 023. Neither key counts as typing.
    for (const auto& [key, text] :
         std::vector<std::pair<Qt::Key, QString>>{{Qt::Key_Home, ""},
                                                  {Qt::Key_Delete, "\x7f"},
                                                  {Qt::Key_End, ""},
                                                  {Qt::Key_Backspace, "\b"}})
        QTest::sendKeyEvent(QTest::Click, &edit, key, text, Qt::NoModifier);
    EXPECT_EQ(edit.text(), "023");
    EXPECT_EQ(hooks.beeps, beeps + 1);
    EXPECT_TRUE(hooks.errors.empty());
    // A closed editor takes neither: they would edit.
    edit.SetEditorEnabled(false);
    QTest::keyClick(&edit, Qt::Key_Home);
    QTest::sendKeyEvent(QTest::Click, &edit, Qt::Key_Delete, QString("\x7f"), Qt::NoModifier);
    QTest::keyClick(&edit, Qt::Key_End);
    QTest::sendKeyEvent(QTest::Click, &edit, Qt::Key_Backspace, QString("\b"), Qt::NoModifier);
    EXPECT_EQ(edit.text(), "023");
    // Only Delete and Backspace beep in a closed editor, which adds two beeps. Home and End are
    // taken silently.
    EXPECT_EQ(hooks.beeps, beeps + 3);
    EXPECT_TRUE(hooks.errors.empty());
}

TEST_F(SpinEditWidget, ATextItCannotHoldIsRefusedByItsCheckAndKept) {
    edit.SetMinValue(1);
    edit.SetMaxValue(2147483647);
    // Twelve digits read as the minimum (an int holds ten): the check refuses them.
    for (const char* text : {"123456789012", "0", "", "2.5", "1-2"}) {
        edit.setText(text);
        try {
            // Each text fails the range check. It must raise the range message and leave the text
            // as it was.
            edit.ValidateValue();
            ADD_FAILURE() << "\"" << text << "\" was taken";
        } catch (const Exception& e) {
            EXPECT_STREQ(e.what(), "Value must be a whole number between 1 and 2147483647");
        }
        EXPECT_EQ(edit.text(), text);
        // The refused text is left fully selected, so the next typing replaces it.
        EXPECT_EQ(edit.selectedText(), text);
    }
    // The largest int is inside the range and passes the check.
    edit.setText("2147483647");
    EXPECT_NO_THROW(edit.ValidateValue());
}

TEST_F(SpinEditWidget, AReadOnlyFieldOnlyBeeps) {
    test::RecordingHooks hooks;
    edit.setReadOnly(true);
    // In a read-only field the step is refused with one beep, and OnChange never fires.
    QTest::keyClick(&edit, Qt::Key_Up);
    EXPECT_EQ(edit.text(), "0");
    EXPECT_EQ(hooks.beeps, 1);
    EXPECT_EQ(changes, 0);
}

TEST_F(SpinEditWidget, HoldingTheUpHalfRepeatsAfter400AndThenEvery100Milliseconds) {
    test::ManualTimers timers;
    TSpinButtonBase* button = edit.Button();
    // The top half steps once at once, then starts the one timer at 400 ms. Each tick after that
    // steps again and sets the interval to 100.
    PressAt(button, QPoint(2, 2));
    EXPECT_EQ(edit.text(), "1"); // one step at once
    ASSERT_EQ(timers.made.size(), 1u);
    test::ManualTimer& timer = timers.Last();
    EXPECT_EQ(timer.Interval(), 400);
    timer.Fire();
    EXPECT_EQ(edit.text(), "2");
    EXPECT_EQ(timer.Interval(), 100);
    timer.Fire();
    timer.Fire();
    EXPECT_EQ(edit.text(), "4");
    EXPECT_EQ(timer.history, (std::vector<int>{400, 100, 100}));
    ReleaseAt(button, QPoint(2, 2));
    // After the release a stray tick steps nothing, so the text stays at 4.
    timer.Fire();
    EXPECT_EQ(edit.text(), "4");
    // The lower half steps down.
    QTest::mouseClick(button, Qt::LeftButton, {},
                      QPoint(button->width() - 2, button->height() - 2));
    EXPECT_EQ(edit.text(), "3");
}

TEST_F(SpinEditWidget, DraggedOffThePressedHalfTheRepeatPauses) {
    test::ManualTimers timers;
    TSpinButtonBase* button = edit.Button();
    PressAt(button, QPoint(2, 2));
    // No button changes in this move event, but the left button is still reported as held.
    QMouseEvent away(QEvent::MouseMove, QPointF(button->width() - 2, button->height() - 2),
                     QPointF(), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(button, &away);
    EXPECT_EQ(button->Pressed(), shNone);
    // While the pointer is off the pressed half, ticks step nothing. Moving back onto it resumes
    // the repeat.
    timers.Last().Fire();
    EXPECT_EQ(edit.text(), "1");
    QMouseEvent back(QEvent::MouseMove, QPointF(2, 2), QPointF(), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(button, &back);
    timers.Last().Fire();
    EXPECT_EQ(edit.text(), "2");
    ReleaseAt(button, QPoint(2, 2));
}

TEST_F(SpinEditWidget, AFailingStepStopsTheRepeatAndRaisesAgain) {
    test::ManualTimers timers;
    int tops = 0;
    // The first call is the press's own step. The second is the first tick of the timer, and it
    // throws.
    edit.OnTopClick = [&] {
        if (++tops == 2)
            throw Exception("Too many payments");
    };
    PressAt(edit.Button(), QPoint(2, 2));
    // The program's timers hand what a tick raises to the application's handler.
    EXPECT_THROW(timers.Last().Fire(), Exception);
    // The failing tick stops the timer, so the error is raised only once.
    EXPECT_FALSE(timers.Last().IsActive());
    ReleaseAt(edit.Button(), QPoint(2, 2));
}

TEST_F(SpinEditWidget, TheRepeatEndsWhenTheReleaseCannotReachTheButton) {
    // A modal box opened by a change takes the mouse: the release never comes to the button.
    test::ManualTimers timers;
    QDialog box;
    box.setWindowModality(Qt::ApplicationModal);
    edit.OnChange = [&] {
        ++changes;
        if (changes == 2)
            box.show();
    };
    // The press makes change 1 and the first tick makes change 2, which opens the modal box. No
    // later tick may step.
    PressAt(edit.Button(), QPoint(2, 2));
    timers.Last().Fire();
    EXPECT_EQ(edit.text(), "2");
    for (int i = 0; i < 15; ++i)
        timers.Last().Fire();
    EXPECT_EQ(edit.text(), "2");
    EXPECT_FALSE(timers.Last().IsActive());
    EXPECT_EQ(edit.Button()->Pressed(), shNone);
    box.hide();
    ReleaseAt(edit.Button(), QPoint(2, 2));

    // Hiding or disabling the field, or the field losing the focus, ends the press too.
    QLineEdit other;
    other.show();
    const std::vector<std::pair<const char*, std::function<void()>>> endings = {
        {"focus lost",
         [&] {
             other.activateWindow();
             EXPECT_TRUE(QTest::qWaitForWindowActive(&other));
         }},
        {"hidden", [&] { edit.hide(); }},
        {"disabled", [&] { edit.setEnabled(false); }},
    };
    // Each round shows, enables and focuses the field again, starts from 0, and presses once to
    // reach 1. Then it applies the ending, which must stop the timer so that a tick leaves 1.
    for (const auto& [name, end] : endings) {
        edit.show();
        edit.setEnabled(true);
        edit.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&edit));
        edit.setFocus();
        edit.SetValue(0);
        PressAt(edit.Button(), QPoint(2, 2));
        EXPECT_TRUE(timers.Last().IsActive()) << name;
        end();
        EXPECT_FALSE(timers.Last().IsActive()) << name;
        timers.Last().Fire();
        EXPECT_EQ(edit.text(), "1") << name;
        // The field is shown again so that the release can reach the button after the hidden
        // round.
        edit.show();
        ReleaseAt(edit.Button(), QPoint(2, 2));
    }
}

TEST(SpinEditExit, FiresWhenTheFocusMovesToAnotherControlOfTheWindowOnly) {
    QWidget window;
    // The window owns both children through their parent, so they are deleted with it.
    auto* edit = new TExSpinEdit(&window);
    auto* other = new QLineEdit(&window);
    other->move(0, 40);
    int exits = 0;
    int signalled = 0;
    edit->OnExit = [&] { ++exits; };
    // OnExit and the Exited signal must each fire exactly once per real exit.
    QObject::connect(edit, &TExSpinEdit::Exited, [&] { ++signalled; });
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    edit->setFocus(Qt::TabFocusReason);
    other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(signalled, 1);

    // Another window coming up leaves the field its window's focused control: no exit.
    edit->setFocus(Qt::TabFocusReason);
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    EXPECT_EQ(exits, 1);
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    // Under the fill lock the field says nothing.
    {
        // Blocking the field's signals silences OnExit as well as Exited: exits stays at 1.
        const QSignalBlocker lock(edit);
        other->setFocus(Qt::TabFocusReason);
    }
    EXPECT_EQ(exits, 1);
}

TEST(SpinEditInADialog, EnterReachesTheDefaultButton) {
    QDialog dialog;
    TExSpinEdit edit(&dialog);
    QPushButton save("Save", &dialog);
    save.setDefault(true);
    QObject::connect(&save, &QPushButton::clicked, &dialog, &QDialog::accept);
    dialog.show();
    edit.setFocus();
    // Return in the field is passed on to the dialog, whose default Save button accepts and hides
    // it.
    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(SpinEditButtons, TheStandardKindIsAnUpDownOfAtMost15Pixels) {
    TExSpinEdit edit;
    edit.SetButtonKind(bkStandard);
    EXPECT_NE(dynamic_cast<TExUpDown*>(edit.Button()), nullptr);
    EXPECT_LE(edit.Button()->width(), 15);
    int downs = 0;
    edit.OnBottomClick = [&] { ++downs; };
    // A click near the bottom edge goes to the lower arrow. With no range the value steps from 0
    // to -1.
    QTest::mouseClick(edit.Button(), Qt::LeftButton, {}, QPoint(2, edit.Button()->height() - 2));
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(edit.text(), "-1");
}

} // namespace
} // namespace duebell
