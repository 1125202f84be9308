/*
 * Holds a spin edit's value rules, with no widget. The value type picks how text is read
 * (TryStrToFloat; TryStrToInt with a "$" in front for hexadecimal; ReadDecimal for decimal whole
 * numbers), how a value is written back and which characters IsValidChar lets through. CheckValue
 * is the only clamp: TextOf uses it before formatting and Holds compares against it, while ValueOf
 * does not clamp. SetValueType and SetIncrement keep the increment whole for the whole-number
 * types. RangeMessage and WhyRefused phrase refusals, and IsValidText replays IsValidChar over a
 * whole text.
 */
#include "controls/spinvalue.h"

#include "controls/numeditrules.h"
#include "objectlist/formatsettings.h"
#include "objectlist/numberformat.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>

namespace duebell {

namespace {

// Delphi's Round: to the nearest whole number, halves to even.
std::int64_t RoundEven(double v) {
    // nearbyint follows the current rounding mode, which by default takes halves to even: 2.5
    // gives 2 and 3.5 gives 4.
    return static_cast<std::int64_t>(std::nearbyint(v));
}

std::string Hex(std::int64_t v) {
    static const char* digits = "0123456789ABCDEF";
    // The unsigned copy makes the shifts logical, so the loop ends for a negative value too, which
    // comes out as 16 digits. The do-while gives "0" for 0.
    auto u = static_cast<std::uint64_t>(v);
    std::string out;
    do {
        out.insert(out.begin(), digits[u & 15]);
        u >>= 4;
    } while (u != 0);
    return out;
}

// A hexadecimal bound as the field shows one, with a minus before a negative one.
std::string SignedHex(std::int64_t v) {
    // For example, -30 shows as "-1E".
    return v < 0 ? "-" + Hex(-v) : Hex(v);
}

// A whole number as the field shows it and takes it: an optional sign and decimal digits,
// nothing else. The stored files' reader also takes "$1E" and "0x1E" as hexadecimal, but a
// field reads what was typed: "0x1E" pasted into a term is no 30-year loan.
bool ReadDecimal(const std::string& text, int& value) {
    // "+42" passes. "-" alone and "0x1E" fail before TryStrToInt, which then refuses values beyond
    // an int.
    const std::size_t sign = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
    if (text.size() == sign || text.find_first_not_of("0123456789", sign) != std::string::npos)
        return false;
    return TryStrToInt(text, value);
}

} // namespace

void SpinValue::SetValueType(TValueType type) {
    valueType_ = type;
    // Reapplying the increment makes one set while the type was float whole: 0.4 rounds to 0,
    // which becomes 1.
    if (type != vtFloat)
        SetIncrement(increment_);
}

void SpinValue::SetIncrement(double increment) {
    if (valueType_ != vtFloat) {
        // For example, 2.5 rounds to 2, and 0.5 rounds to 0 and so becomes 1.
        increment = static_cast<double>(RoundEven(increment));
        if (increment == 0)
            increment = 1;
    }
    increment_ = increment;
}

double SpinValue::ValueOf(const std::string& text) const {
    switch (valueType_) {
    case vtFloat: {
        double v = 0;
        return TryStrToFloat(text, v) ? v : MinValue;
    }
    case vtHex: {
        int v = 0;
        // The "$" makes TryStrToInt read the text as hexadecimal. The fallback truncates MinValue
        // toward zero, so a minimum of -2.7 reads as -2.
        return TryStrToInt("$" + text, v) ? v : std::trunc(MinValue);
    }
    case vtInteger: {
        int v = 0;
        return ReadDecimal(text, v) ? v : std::trunc(MinValue);
    }
    }
    return MinValue;
}

double SpinValue::CheckValue(double value) const {
    if (MinValue == MaxValue)
        return value;
    if (value < MinValue)
        return MinValue;
    if (value > MaxValue)
        return MaxValue;
    return value;
}

bool SpinValue::Holds(const std::string& text) const {
    double value = 0;
    int whole = 0;
    switch (valueType_) {
    case vtFloat:
        if (!TryStrToFloat(text, value))
            return false;
        break;
    case vtHex:
        if (!TryStrToInt("$" + text, whole))
            return false;
        value = whole;
        break;
    case vtInteger:
        if (!ReadDecimal(text, whole))
            return false;
        value = whole;
        break;
    }
    // A text holds only if clamping leaves its value unchanged. With a range of 1 to 10, "11"
    // parses but clamps to 10, so it fails.
    return CheckValue(value) == value;
}

std::string SpinValue::RangeMessage() const {
    const bool ranged = MinValue != MaxValue;
    if (valueType_ == vtFloat) {
        if (!ranged)
            return "Value must be a number";
        // With Decimal 2, bounds 0 and 5 show as "0.00" and "5.00".
        const std::string pattern =
            Decimal > 0 ? "0." + std::string(static_cast<std::size_t>(Decimal), '0') : "0";
        return "Value must be between " + FormatFloat(pattern, MinValue) + " and " +
               FormatFloat(pattern, MaxValue);
    }
    // A whole-number field without a range still holds no more than an int does.
    const std::int64_t low = ranged ? RoundEven(MinValue) : std::numeric_limits<int>::min();
    const std::int64_t high = ranged ? RoundEven(MaxValue) : std::numeric_limits<int>::max();
    if (valueType_ == vtHex)
        return "Value must be a hexadecimal number between " + SignedHex(low) + " and " +
               SignedHex(high);
    return "Value must be a whole number between " + IntToStr(low) + " and " + IntToStr(high);
}

std::string SpinValue::TextOf(double value) const {
    // The value is clamped before rounding, so one outside the range is written as the bound.
    value = CheckValue(value);
    switch (valueType_) {
    case vtFloat:
        return FormatFloat(
            Decimal > 0 ? "0." + std::string(static_cast<std::size_t>(Decimal), '0') : "0", value);
    case vtHex:
        return Hex(RoundEven(value));
    case vtInteger:
        return IntToStr(RoundEven(value));
    }
    return {};
}

std::string SpinValue::WhyRefused(const std::string& text) const {
    if (valueType_ == vtInteger && NumEditRules::HasExponent(text))
        return std::string(": ") + NumEditRules::ExponentMessage;
    return ". " + RangeMessage();
}

bool SpinValue::IsValidChar(char key, const std::string& text, bool editorEnabled) const {
    const auto code = static_cast<unsigned char>(key);
    // With the editor off, control characters such as Ctrl+C's pass, but backspace, which would
    // delete, does not.
    if (!editorEnabled)
        return code < 32 && key != '\b';
    if (code < 32)
        return true;
    if (std::isdigit(code))
        return true;
    // Only a float tracks an exponent, and it looks at the text before the key.
    const bool exponent = valueType_ == vtFloat && text.find_first_of("Ee") != std::string::npos;
    // A sign opens the number, or a float's exponent: "1-2" and "5+" are no numbers.
    if (key == '+' || key == '-')
        return text.empty() || (exponent && (text.back() == 'E' || text.back() == 'e'));
    // The decimal point comes once and only before an exponent, so "1.5E3" passes and "1E3." does
    // not.
    if (valueType_ == vtFloat) {
        if (key == FormatSettings::DecimalSeparator)
            return text.find(FormatSettings::DecimalSeparator) == std::string::npos && !exponent;
        if (key == 'E' || key == 'e')
            return !exponent;
    }
    // Hexadecimal letters pass in either case. Digits were already taken above.
    if (valueType_ == vtHex)
        return (key >= 'A' && key <= 'F') || (key >= 'a' && key <= 'f');
    return false;
}

bool SpinValue::IsValidText(const std::string& text, bool editorEnabled) const {
    std::string typed;
    // Each character is checked against the prefix before it. So for a float "1e-5" passes,
    // because the minus follows an E, while "5+" fails because its prefix "5" is not empty.
    for (char c : text) {
        if (!IsValidChar(c, typed, editorEnabled))
            return false;
        typed += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return true;
}

} // namespace duebell
