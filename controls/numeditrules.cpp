/*
 * Holds the numeric edit's rules as plain string and double work, with no widget.
 * NormalizeNumberText trims a text and maps it to the locale's decimal point before any parse, and
 * GroupsThousands checks the separators on the raw text, before they are deleted. IsValidText,
 * TextValue, WhyRefused and PastedNumber are built from those two. ClampToRange and RangeMessage
 * both read MinValue and MaxValue, and the other members read the public fields, so callers set
 * the fields before use. Formatting goes through FormatFloat patterns built from DecimalPlaces:
 * forced '0' digits for messages and optional '#' digits for the edit text.
 */
#include "controls/numeditrules.h"

#include "controls/exstrutils.h"
#include "controls/rangeerror.h"
#include "objectlist/exceptions.h"
#include "objectlist/formatsettings.h"
#include "objectlist/numberformat.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <string_view>

namespace duebell {

namespace {

constexpr char Decimal = FormatSettings::DecimalSeparator;
constexpr char Thousands = FormatSettings::ThousandSeparator;

// Builds a pattern of exactly `decimals` forced zeros, so 2 gives "0.00" and 1.5 shows as "1.50".
// Zero or negative decimals give "0", with no point.
std::string Fixed(double value, int decimals) {
    return FormatFloat(
        decimals > 0 ? "0." + std::string(static_cast<std::size_t>(decimals), '0') : "0", value);
}

} // namespace

std::string NumEditRules::RangeMessage() const {
    // With equal bounds there is no range to name, so the message asks only for a number.
    if (MinValue == MaxValue)
        return "Value must be a number";
    return "Value must be between " + Fixed(MinValue, DecimalPlaces) + " and " +
           Fixed(MaxValue, DecimalPlaces);
}

double NumEditRules::ClampToRange(double value, bool raise) const {
    double result = value;
    if (MinValue < MaxValue) {
        if (value < MinValue)
            result = MinValue;
        else if (value > MaxValue)
            result = MaxValue;
    } else if (MinValue > MaxValue) {
        // Min above max with max 0 keeps only the lower bound. For example, min 10 and max 0 turn
        // 5 into 10 and leave 500 as it is.
        if (MaxValue == 0) {
            if (value < MinValue)
                result = MinValue;
        } else if (MinValue == 0) {
            if (value > MaxValue)
                result = MaxValue;
        }
    }
    // The raise depends on the clamped result, so a value inside the range never raises. Nor does
    // any value when the bounds apply no range, as with min 5 above max 3.
    if (raise && result != value)
        throw ERangeError(RangeMessage());
    return result;
}

// The thousands separators go first, before '.' and ',' are mapped to the decimal point. Otherwise
// a grouping comma would become a point. With '.' as the decimal point and ',' for thousands,
// "1,234.5" becomes "1234.5", and the comma mapping is skipped because ',' is the thousands
// separator.
std::string NumEditRules::NormalizeNumberText(const std::string& text) {
    std::string s = TrimSpaces(text);
    // When both separators are one character, there is no telling which is meant, so it stays and
    // is read as the decimal point.
    if (Decimal != Thousands)
        s = DeleteChar(s, Thousands);
    // Either of '.' and ',' that is not the thousands separator reads as the decimal point. So
    // with a decimal ',' and a blank for thousands, "1.5" becomes "1,5".
    if (Decimal != '.' && Thousands != '.')
        s = ReplaceSubstring(s, ".", std::string(1, Decimal));
    if (Decimal != ',' && Thousands != ',')
        s = ReplaceSubstring(s, ",", std::string(1, Decimal));
    // An empty field, or a lone minus while the user starts typing, reads as zero instead of
    // failing the parse.
    if (s.empty())
        return "0";
    if (s == "-")
        return "-0";
    return s;
}

const char* const NumEditRules::GroupingMessage =
    "a thousands separator stands only between groups of three digits, as in 1,234,567.89";

bool NumEditRules::GroupsThousands(const std::string& text) {
    // With no separator in the text, or one that doubles as the decimal point, there is nothing to
    // check.
    if (Decimal == Thousands || text.find(Thousands) == std::string::npos)
        return true;
    // The integer digits run from the first digit or separator to the first character that
    // is neither; no separator may stand outside them.
    const std::string digitsAndSeparator = "0123456789" + std::string(1, Thousands);
    const std::size_t start = text.find_first_of(digitsAndSeparator);
    std::size_t end = text.find_first_not_of(digitsAndSeparator, start);
    if (end == std::string::npos)
        end = text.size();
    // A separator past the integer digits, as in "1.5,0", fails at once.
    if (text.find(Thousands, end) != std::string::npos)
        return false;
    // Groups from the right: three digits each, the leftmost one to three.
    std::size_t group = 0;
    // Trace of "1,23,456": walking left, "456" makes a group of 3 at the first separator, so the
    // count restarts. "23" reaches the next separator with a group of 2, and the text fails.
    for (std::size_t i = end; i > start; --i) {
        if (text[i - 1] != Thousands) {
            ++group;
            continue;
        }
        if (group != 3)
            return false;
        group = 0;
    }
    // The leftmost group has to hold one to three digits. A leading separator, as in ",123",
    // leaves the group at 0 and fails, and "1234,567" ends with a group of 4.
    return group >= 1 && group <= 3;
}

double NumEditRules::TextValue(const std::string& text) {
    // The grouping check runs on the raw text, because normalizing deletes the separators and
    // "681,59" would then read as 68159.
    if (!GroupsThousands(text))
        throw EConvertError("\"" + TrimSpaces(text) +
                            "\" is not a number as written: " + GroupingMessage);
    return StrToFloat(NormalizeNumberText(text));
}

std::string NumEditRules::EditText(double value) const {
    // The '#' digits drop trailing zeros. With 2 places, 1.5 gives "1.5" and 3 gives "3".
    if (value == 0 && ZeroEmpty)
        return {};
    const std::string pattern =
        DecimalPlaces > 0 ? "0." + std::string(static_cast<std::size_t>(DecimalPlaces), '#') : "0";
    return FormatFloat(pattern, value);
}

std::string NumEditRules::DisplayText(double value) const {
    return DisplayFormat.empty() ? FloatToStr(value) : FormatFloat(DisplayFormat, value);
}

bool NumEditRules::IsValidKey(char key, const std::string& text, int selStart,
                              int selLength) const {
    std::string t = text;
    // The key is tried on a copy. selStart is held to the text and selLength to what follows it,
    // so an out-of-range selection cannot make replace throw. For example, "12" with selStart 5
    // and selLength 3 gives start 2 and length 0, which appends the key.
    const auto start =
        static_cast<std::size_t>(std::clamp(selStart, 0, static_cast<int>(t.size())));
    t.replace(
        start,
        static_cast<std::size_t>(std::clamp(selLength, 0, static_cast<int>(t.size() - start))), 1,
        key);
    return IsValidText(t);
}

bool NumEditRules::IsValidText(const std::string& text) const {
    // The decimals are counted after normalizing, so blanks and thousands separators are not
    // counted. With DecimalPlaces 2, "1.234" is refused, while "12." has no decimals yet and
    // passes.
    const std::string t = NormalizeNumberText(text);
    const std::size_t point = t.find(Decimal);
    // A field without decimals takes no decimal point either.
    if (point != std::string::npos &&
        (DecimalPlaces == 0 || static_cast<int>(t.size() - point - 1) > DecimalPlaces))
        return false;
    // An amount is written out: no exponent, which would hide how many decimals it has
    // ("12345e-3" is 12.345) or how large it is ("1e5").
    for (char c : t)
        if (!(c == '+' || c == '-' || c == Decimal || std::isdigit(static_cast<unsigned char>(c))))
            return false;
    double value = 0;
    // The parse refuses signs or points out of place, as in "1-2" or "1.2.3". The value keeps its
    // sign bit for "-" (normalized to "-0"), which the non-negative check below reads.
    if (!TryStrToFloat(t, value))
        return false;
    // A range of non-negative values takes no minus, not even before the first digit.
    if (MinValue >= 0 && MaxValue > 0 && std::signbit(value))
        return false;
    return true;
}

const char* const NumEditRules::ExponentMessage =
    "an exponent is not taken; the number must be written out";

bool NumEditRules::HasExponent(const std::string& text) {
    // An E counts only right after a digit or the decimal point, and every other character has to
    // belong to a number. So "1.5E" counts, while "e5" and "1e5e" do not.
    const std::string t = NormalizeNumberText(text);
    const std::size_t e = t.find_first_of("Ee");
    if (e == std::string::npos || e == 0 ||
        !(std::isdigit(static_cast<unsigned char>(t[e - 1])) || t[e - 1] == Decimal))
        return false;
    for (std::size_t i = 0; i < t.size(); ++i)
        if (i != e && !(t[i] == '+' || t[i] == '-' || t[i] == Decimal ||
                        std::isdigit(static_cast<unsigned char>(t[i]))))
            return false;
    return true;
}

std::string NumEditRules::WhyRefused(const std::string& text) const {
    // The checks run in order (exponent, decimals, grouping, stray character, no number, then
    // range), and the first that applies gives the reason.
    if (HasExponent(text))
        return std::string(": ") + ExponentMessage;
    // Refused for its decimals alone when it would pass with any number of them.
    NumEditRules anyDecimals = *this;
    // A copy that takes unlimited decimals finds a text refused only for its count. With
    // DecimalPlaces 2, "1.234" fails here but passes the copy.
    anyDecimals.DecimalPlaces = std::numeric_limits<int>::max();
    if (!IsValidText(text) && anyDecimals.IsValidText(text))
        return DecimalPlaces == 0 ? ": no decimals are taken"
               : DecimalPlaces == 1
                   ? ": at most 1 decimal is taken"
                   : ": at most " + std::to_string(DecimalPlaces) + " decimals are taken";
    // IsValidText reads "681,59" with its separator deleted, as 68159, and passes it. Only the
    // grouping check refuses it.
    if (IsValidText(text) && !GroupsThousands(text))
        return std::string(": ") + GroupingMessage;
    // A character no number has, or a number's characters out of place ("1-2"), is not said
    // to be out of range.
    const std::string t = TrimSpaces(text);
    // Blanks and thousands separators are allowed here because normalizing removes them. So "$12"
    // ends with ": "$" is no part of a number".
    for (char c : t)
        if (!(c == '+' || c == '-' || c == Decimal || c == Thousands || c == ' ' ||
              std::isdigit(static_cast<unsigned char>(c))))
            return ": \"" + std::string(1, c) + "\" is no part of a number";
    double value = 0;
    if (!TryStrToFloat(NormalizeNumberText(t), value))
        return ": it is not a number";
    // Anything left reads as a number, so what the field takes is given as the reason.
    return ". " + RangeMessage();
}

std::string NumEditRules::PastedNumber(const std::string& text) {
    std::string s = TrimSpaces(text);
    // With "$" as the currency string, "-$1,234.50" keeps its sign at 0, and the "$" at 1 is
    // erased up to the digit at 2. That gives "-1,234.50", and the grouping holds, so the result
    // is "-1234.50".
    const std::size_t sign = !s.empty() && (s[0] == '-' || s[0] == '+') ? 1 : 0;
    const std::string_view currency = FormatSettings::CurrencyString;
    if (s.compare(sign, currency.size(), currency) == 0) {
        // The blanks after the symbol go with it: "$ 15" is 15, not " 15".
        const std::size_t digits = s.find_first_not_of(' ', sign + currency.size());
        // If only blanks follow the symbol, erasing runs to the end and leaves just the sign.
        s.erase(sign, (digits == std::string::npos ? s.size() : digits) - sign);
    }
    // Separators that group no three digits are kept, so the field's check refuses "681,59"
    // instead of reading it as 68159.
    return Decimal != Thousands && GroupsThousands(s) ? DeleteChar(s, Thousands) : s;
}

std::string NumEditRules::FormatNumberText(const std::string& text, bool thousands) {
    std::string sign;
    std::string s = text;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        sign = s.substr(0, 1);
        s.erase(0, 1);
    }
    // The digits up to the decimal point or an E are grouped from the right. "-1234567.5" gets a
    // separator after the digits that have 6 and 3 digits to their right, giving "-1,234,567.5".
    // With `thousands` false, the text comes back as it was.
    std::size_t end = s.find_first_of(std::string(1, Decimal) + "Ee");
    if (end == std::string::npos)
        end = s.size();
    const std::string digits = s.substr(0, end);
    const std::string rest = s.substr(end);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const std::size_t fromRight = digits.size() - i;
        grouped += digits[i];
        if (thousands && fromRight > 1 && (fromRight - 1) % 3 == 0)
            grouped += Thousands;
    }
    return sign + grouped + rest;
}

std::string DefaultNumberDisplayFormat() {
    return ",0.##";
}

std::string DefaultCurrencyDisplayFormat() {
    return CurrencyPattern();
}

} // namespace duebell
