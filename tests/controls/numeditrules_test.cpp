/*
 * Checks NumEditRules on its own, with no widget: clamping to a range and its raising form,
 * reading number texts and writing them back, the display formats, and which keys and whole texts
 * an edit may take, with the reason given for a refusal. Range builds rules with only the two
 * bounds set; the expectations show the other defaults are two decimals, an empty edit text for
 * zero and no display format. The reasons from WhyRefused are the tails that the widget messages
 * append after the quoted text.
 */
#include "controls/numeditrules.h"
#include "controls/rangeerror.h"
#include "objectlist/exceptions.h"

#include <cmath>
#include <gtest/gtest.h>

namespace duebell {
namespace {

NumEditRules Range(double min, double max) {
    NumEditRules r;
    r.MinValue = min;
    r.MaxValue = max;
    return r;
}

TEST(NumEditRange, BothBoundsWhenMinIsBelowMax) {
    const NumEditRules r = Range(0, 100);
    // With false the value is clamped quietly; the true form raises instead.
    EXPECT_EQ(r.ClampToRange(150, false), 100);
    EXPECT_EQ(r.ClampToRange(-3, false), 0);
    EXPECT_EQ(r.ClampToRange(42.5, false), 42.5);
}

TEST(NumEditRange, EqualBoundsMeanNoRange) {
    // Equal bounds leave any value through, even with the raising form.
    EXPECT_EQ(Range(0, 0).ClampToRange(-1e9, false), -1e9);
    EXPECT_EQ(Range(5, 5).ClampToRange(7, true), 7);
}

// When the minimum lies above the maximum, a maximum of 0 leaves only the minimum, a minimum of 0
// leaves only the maximum, and otherwise neither bound applies.
TEST(NumEditRange, OddBoundCombinations) {
    // Min 1, max 0: only the lower bound.
    EXPECT_EQ(Range(1, 0).ClampToRange(-4, false), 1);
    EXPECT_EQ(Range(1, 0).ClampToRange(1e6, false), 1e6);
    // Min 0, max -5: only the upper bound -5.
    EXPECT_EQ(Range(0, -5).ClampToRange(3, false), -5);
    EXPECT_EQ(Range(0, -5).ClampToRange(-80, false), -80);
    // Min 2, max 1: no clamping at all.
    EXPECT_EQ(Range(2, 1).ClampToRange(-7, false), -7);
    EXPECT_EQ(Range(2, 1).ClampToRange(70, false), 70);
}

TEST(NumEditRange, TheRaisingCheckNamesBothBoundsWithTheDecimals) {
    const NumEditRules r = Range(0, 100);
    try {
        r.ClampToRange(150, true);
        FAIL();
    } catch (const ERangeError& e) {
        // The bounds are written with DecimalPlaces decimals, two by default.
        EXPECT_STREQ(e.what(), "Value must be between 0.00 and 100.00");
    }
    NumEditRules whole = Range(1, 12);
    whole.DecimalPlaces = 0;
    EXPECT_THROW(whole.ClampToRange(13, true), ERangeError);
    try {
        whole.ClampToRange(0, true);
    } catch (const ERangeError& e) {
        EXPECT_STREQ(e.what(), "Value must be between 1 and 12");
    }
    // The bounds are inclusive: 100 itself passes.
    EXPECT_NO_THROW(r.ClampToRange(100, true));
}

TEST(NumEditText, NormalizingDropsThousandsAndFillsEmptyTexts) {
    // Blanks and thousands separators go; an empty text becomes "0" and a lone minus "-0", so both
    // convert.
    EXPECT_EQ(NumEditRules::NormalizeNumberText("  1,234.50 "), "1234.50");
    EXPECT_EQ(NumEditRules::NormalizeNumberText(""), "0");
    EXPECT_EQ(NumEditRules::NormalizeNumberText("-"), "-0");
    EXPECT_EQ(NumEditRules::TextValue("-1,234.5"), -1234.5);
    EXPECT_THROW(NumEditRules::TextValue("12a"), EConvertError);
    // Thousands separators count only between groups of three digits: "681,59" is no 68,159.
    for (const char* grouped : {"68,159", "1,234,567.89", "-$1,234.50", "1234", "999,999E3"})
        EXPECT_TRUE(NumEditRules::GroupsThousands(grouped)) << grouped;
    // Each of these fails: a group of two or one digits after a separator, a first group of four,
    // a leading or trailing separator, or a separator after the decimal point.
    for (const char* text : {"681,59", "1,2", "1,23,456", ",123", "1234,567", "1.5,0", "1,"})
        EXPECT_FALSE(NumEditRules::GroupsThousands(text)) << text;
    EXPECT_EQ(NumEditRules::TextValue("68,159"), 68159);
    try {
        NumEditRules::TextValue("681,59");
        ADD_FAILURE() << "681,59 was read";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "\"681,59\" is not a number as written: a thousands separator "
                               "stands only between groups of three digits, as in 1,234,567.89");
    }
}

TEST(NumEditText, EditTextDropsTrailingZerosAndHidesZero) {
    NumEditRules r;
    // Rounded to DecimalPlaces with trailing zeros dropped: 2.005 becomes "2.01", and with no
    // decimals 7.5 becomes "8".
    EXPECT_EQ(r.EditText(1.5), "1.5");
    EXPECT_EQ(r.EditText(1234.5), "1234.5");
    EXPECT_EQ(r.EditText(2.005), "2.01");
    EXPECT_EQ(r.EditText(0), "");
    r.ZeroEmpty = false;
    EXPECT_EQ(r.EditText(0), "0");
    r.DecimalPlaces = 0;
    EXPECT_EQ(r.EditText(7.5), "8");
}

TEST(NumEditText, CurrencyDisplayHasTheSymbolInBothSections) {
    // The currency format has a positive and a negative section separated by a semicolon, so the
    // minus stands before the symbol.
    EXPECT_EQ(DefaultCurrencyDisplayFormat(), "$,0.00;-$,0.00");
    EXPECT_EQ(DefaultNumberDisplayFormat(), ",0.##");
    NumEditRules r;
    r.DisplayFormat = DefaultCurrencyDisplayFormat();
    EXPECT_EQ(r.DisplayText(1234.5), "$1,234.50");
    EXPECT_EQ(r.DisplayText(-1234.5), "-$1,234.50");
    EXPECT_EQ(r.DisplayText(1.5), "$1.50");
    EXPECT_EQ(r.DisplayText(0), "$0.00");
    r.DisplayFormat = DefaultNumberDisplayFormat();
    // ",0.##" groups thousands and shows at most two decimals, so 1234567.891 is "1,234,567.89".
    EXPECT_EQ(r.DisplayText(1234567.891), "1,234,567.89");
    r.DisplayFormat.clear();
    // An empty format gives the plain number.
    EXPECT_EQ(r.DisplayText(0.25), "0.25");
}

TEST(NumEditKeys, AThirdDecimalIsRefused) {
    NumEditRules r;
    EXPECT_TRUE(r.IsValidKey('5', "1.2", 3, 0));
    EXPECT_FALSE(r.IsValidKey('5', "1.25", 4, 0));
    // Replacing a selected decimal keeps the count.
    EXPECT_TRUE(r.IsValidKey('9', "1.25", 3, 1));
    // A second decimal point is refused.
    EXPECT_FALSE(r.IsValidKey('.', "1.25", 1, 0));
    // A whole-number field takes no decimal point at all ("2.5" is not 25 or 2).
    r.DecimalPlaces = 0;
    EXPECT_FALSE(r.IsValidKey('.', "2", 1, 0));
    EXPECT_TRUE(r.IsValidText("25"));
}

TEST(NumEditKeys, AnAmountIsWrittenOutWithOneSignInFront) {
    // An exponent would hide the decimals ("12345e-3" is 12.345) or the size ("1e5").
    const NumEditRules r;
    for (const char* text : {"1e5", "12345e-3", "1.5E3", "1E", "1-2", "5+", "--5", "0x1E"})
        EXPECT_FALSE(r.IsValidText(text)) << text;
    EXPECT_FALSE(r.IsValidKey('e', "1", 1, 0));
    // "1." and "-" are valid texts as typing passes through them.
    for (const char* text : {"-5", "+5", "12345.67", "1.", "-"})
        EXPECT_TRUE(r.IsValidText(text)) << text;
    // A refusal says why: never a range that 100,000 or 1.255 lies inside.
    const NumEditRules ranged = Range(0, 99999999);
    const std::pair<const char*, const char*> why[] = {
        {"1e5", ": an exponent is not taken; the number must be written out"},
        {"12345e-3", ": an exponent is not taken; the number must be written out"},
        {"1e", ": an exponent is not taken; the number must be written out"},
        {"1.255", ": at most 2 decimals are taken"},
        {"681,59", ": a thousands separator stands only between groups of three digits, as in "
                   "1,234,567.89"},
        {"-5", ". Value must be between 0.00 and 99999999.00"},
        {"0x1E", ": \"x\" is no part of a number"},
        {"111$15", ": \"$\" is no part of a number"},
        {"1-2", ": it is not a number"}};
    for (const auto& [text, reason] : why)
        EXPECT_EQ(ranged.WhyRefused(text), reason) << text;
    NumEditRules whole;
    whole.DecimalPlaces = 0;
    // A whole-number field names the decimal point itself as the reason.
    EXPECT_EQ(whole.WhyRefused("2."), ": no decimals are taken");
}

TEST(NumEditKeys, OnlyNumbersMayBeTyped) {
    NumEditRules r;
    EXPECT_FALSE(r.IsValidKey('a', "12", 2, 0));
    EXPECT_FALSE(r.IsValidKey('$', "12", 0, 0));
    EXPECT_FALSE(r.IsValidKey('-', "12", 2, 0));  // "12-"
    // Without a range a minus is taken at the front, though not after the digits.
    EXPECT_TRUE(r.IsValidKey('-', "12", 0, 0));   // no range: negatives allowed
    EXPECT_TRUE(r.IsValidKey(',', "1234", 1, 0)); // a thousands separator reads away
}

TEST(NumEditKeys, ANonNegativeRangeRefusesTheMinus) {
    const NumEditRules r = Range(0, 99999999);
    // The range starts at zero, so a minus is refused wherever it goes.
    EXPECT_FALSE(r.IsValidKey('-', "5", 0, 0));
    EXPECT_FALSE(r.IsValidKey('-', "", 0, 0));
    EXPECT_TRUE(r.IsValidKey('5', "", 0, 0));
    // A range reaching below zero takes it.
    EXPECT_TRUE(Range(-10, 10).IsValidKey('-', "", 0, 0));
}

TEST(NumEditText, APastedAmountIsItsNumber) {
    // Amounts as the program prints them lose their symbol and thousands separators.
    EXPECT_EQ(NumEditRules::PastedNumber(" $681.59 "), "681.59");
    // A leading minus stays in front when the symbol and separators are taken away.
    EXPECT_EQ(NumEditRules::PastedNumber("-$1,234.50"), "-1234.50");
    EXPECT_EQ(NumEditRules::PastedNumber("1,234"), "1234");
    // Badly grouped text is passed on unchanged so that the range and grouping checks refuse it.
    EXPECT_EQ(NumEditRules::PastedNumber("681,59"), "681,59"); // for the field to refuse
    EXPECT_EQ(NumEditRules::PastedNumber("$ab"), "ab");
    EXPECT_EQ(NumEditRules::PastedNumber("$ 15"), "15"); // no blank left in front
    EXPECT_EQ(NumEditRules::PastedNumber("-$ 15"), "-15");
    // Only a symbol in front is dropped; the trailing one stays and makes the text invalid.
    EXPECT_EQ(NumEditRules::PastedNumber("681.59$"), "681.59$");
    const NumEditRules r = Range(0, 99999999);
    EXPECT_TRUE(r.IsValidText(NumEditRules::PastedNumber("$681.59")));
    // Stripping the symbol leaves "-681.59", which the non-negative range refuses.
    EXPECT_FALSE(r.IsValidText(NumEditRules::PastedNumber("-$681.59")));
    EXPECT_FALSE(r.IsValidText(NumEditRules::PastedNumber("$681.599")));
    EXPECT_FALSE(r.IsValidText(NumEditRules::PastedNumber("681.59$")));
}

TEST(NumEditText, ThousandsWhileTyping) {
    // Separators go into the digits before the point only; decimals and the exponent stay
    // ungrouped, and with false nothing changes.
    EXPECT_EQ(NumEditRules::FormatNumberText("1234567.891", true), "1,234,567.891");
    EXPECT_EQ(NumEditRules::FormatNumberText("-1234", true), "-1,234");
    EXPECT_EQ(NumEditRules::FormatNumberText("123", true), "123");
    EXPECT_EQ(NumEditRules::FormatNumberText("12345E3", true), "12,345E3");
    EXPECT_EQ(NumEditRules::FormatNumberText("12345", false), "12345");
}

} // namespace
} // namespace duebell
