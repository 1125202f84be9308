// The value conversions of records: reading a property as a variant, writing one from a
// variant or text by the property's kind, and copying one record into another.
#include "objectlist/exceptions.h"
#include "objectlist/numberformat.h"
#include "objectlist/objectitem.h"
#include "objectlist/objectlist.h"
#include "objectlist/propertytext.h"
#include "objectlist/rounding.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

namespace duebell {

namespace {

// The decimals to which floats are rounded when read, and numbers when taken as date-times.
constexpr int StoredDigits = 7;

// Only the ASCII letters a to z change, so other bytes, including those of multibyte characters,
// pass through untouched.
std::string UpperAscii(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return result;
}

// The Boolean texts in any case; anything else is read as an integer.
std::int32_t BooleanOrdinal(const Variant& value) {
    switch (value.Type()) {
    case VariantType::Boolean:
    case VariantType::Integer:
        return value.AsInteger();
    default:
        break;
    }
    std::string text = value.AsString();
    std::string upper = UpperAscii(text);
    // For example "yes" and "t" give 1 and "No" gives 0, while "2" reaches the integer reading
    // below and gives 2.
    if (upper == "N" || upper == "F" || upper == "NO" || upper == "FALSE") {
        return 0;
    }
    if (upper == "Y" || upper == "T" || upper == "YES" || upper == "TRUE") {
        return 1;
    }
    return Variant(text).AsInteger();
}

// Texts that files use for "no figure".
bool IsZeroText(const Variant& value) {
    if (!value.IsString()) {
        return false;
    }
    std::string upper = UpperAscii(value.AsString());
    return upper == "NO_DATA" || upper == "EPS" || upper == "ZERO";
}

// A date-time from a variant: text through the date reader, unrounded; numbers to 7 decimals.
double DateTimeValue(const Variant& value) {
    if (value.IsString()) {
        return StrToDateTimeXML(value.AsString());
    }
    return RoundToDigits(StoredDigits, value.AsDouble());
}

void SetFloatValue(TTovObjectItem& item, const TTovPropInfo& prop, const Variant& value) {
    const bool money = prop.FloatType() == TTovFloatType::Currency ||
                       prop.FloatType() == TTovFloatType::Percentage;
    // A null-like value or a zero text such as "eps" stores zero: Currency() for money and
    // percentage properties, 0.0 for the rest.
    if (value.IsNullLike() || IsZeroText(value)) {
        if (money) {
            prop.SetCurrency(item, Currency());
        } else {
            prop.SetFloat(item, 0.0);
        }
        return;
    }
    switch (prop.FloatType()) {
    case TTovFloatType::DateTime:
        prop.SetFloat(item, DateTimeValue(value));
        break;
    case TTovFloatType::Date:
        // Rounding before truncating keeps a value a hair under a whole day on that day:
        // 44999.99999999 rounds to 45000.0000000, and truncating then gives 45000, not 44999.
        prop.SetFloat(item, std::trunc(RoundToDigits(StoredDigits, DateTimeValue(value))));
        break;
    case TTovFloatType::Currency:
    case TTovFloatType::Percentage:
        prop.SetCurrency(item, value.AsCurrency());
        break;
    case TTovFloatType::Double:
        prop.SetFloat(item, value.AsDouble());
        break;
    }
}

// Whether a text is a whole number in decimal, of any size: a sign, then digits only.
bool IsWholeNumberText(std::string_view text) {
    // The sign is skipped only when something follows it: "-12" is whole, while "+" alone and ""
    // are not.
    const std::size_t sign = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
    return text.size() > sign && text.find_first_not_of("0123456789", sign) == std::string::npos;
}

// A whole-number property's value. A whole number it cannot hold is refused naming the
// property (as the record titles it) and the number: "Could not convert" would say neither.
std::int32_t IntegerValue(const TTovObjectItem& item, const TTovPropInfo& prop,
                          const Variant& value) {
    // A null-like value stores 0 rather than reaching the conversion.
    if (value.IsNullLike())
        return 0;
    try {
        return value.AsInteger();
    } catch (const EConvertError&) {
        // Any other failure, such as "abc" or "1.5", keeps the original error; only an over-large
        // whole number like "3000000000" gets the message naming the property and the range.
        if (!value.IsString() || !IsWholeNumberText(value.AsString()))
            throw;
        throw EConvertError(item.PropertyTitle(prop) + " cannot hold " + value.AsString() +
                            "; it holds whole numbers from " +
                            IntToStr(std::numeric_limits<std::int32_t>::min()) + " to " +
                            IntToStr(std::numeric_limits<std::int32_t>::max()) + ".");
    }
}

void CheckOwnProperty(const TTovObjectItem& item, const TTovPropInfo& prop) {
    const TTovObjectItemManager& manager = item.ItemManager();
    // The index is tested first so PropInfo is never asked for an entry beyond the table. The
    // address test refuses a property taken from another class's table, even one at the same
    // index.
    if (prop.Index() >= manager.PropCount() || &manager.PropInfo(prop.Index()) != &prop) {
        throw InternalError("Property \"" + prop.Name() + "\" is not a property of class " +
                            manager.ClassName() + ".");
    }
}

} // namespace

Variant TTovObjectItem::GetPropertyValue(std::string_view name) const {
    return GetPropInfoValue(ItemManager().FindPropInfo(name));
}

Variant TTovObjectItem::GetPropInfoValue(const TTovPropInfo* prop) const {
    // A null property, which is what FindPropInfo yields for an unknown name, reads as an empty
    // variant instead of failing.
    if (prop == nullptr) {
        return {};
    }
    CheckOwnProperty(*this, *prop);
    switch (prop->Kind()) {
    case TTovPropertyKind::Integer:
    case TTovPropertyKind::Char:
    case TTovPropertyKind::Enumeration:
        return Variant(prop->GetOrdinal(*this));
    case TTovPropertyKind::Float:
        // Reading rounds to seven decimals, so a stored 0.30000000000000004 reads as 0.3.
        return Variant(RoundToDigits(StoredDigits, prop->GetFloat(*this)));
    case TTovPropertyKind::String:
        return Variant(prop->GetString(*this));
    case TTovPropertyKind::Int64:
        return Variant(static_cast<double>(prop->GetInt64(*this)));
    case TTovPropertyKind::Class:
        return Variant(prop->GetObject(*this));
    }
    return {};
}

void TTovObjectItem::SetPropertyValue(std::string_view name, const Variant& value) {
    SetPropertyValue(ItemManager().FindPropInfo(name), value);
}

void TTovObjectItem::SetPropertyValue(const TTovPropInfo* prop, const Variant& value) {
    if (prop == nullptr) {
        throw ETovObjectListError("Invalid property name");
    }
    CheckOwnProperty(*this, *prop);
    // A property with no setter returns before any conversion, so even a value it could not
    // convert raises nothing.
    if (!prop->HasSetter()) {
        return;
    }
    switch (prop->Kind()) {
    case TTovPropertyKind::Integer:
        prop->SetOrdinal(*this, IntegerValue(*this, *prop, value));
        break;
    case TTovPropertyKind::Enumeration:
        // A null-like value gives ordinal 0. Boolean enumerations also accept the yes/no texts,
        // and other enumerations take the value as an integer.
        if (value.IsNullLike()) {
            prop->SetOrdinal(*this, 0);
        } else {
            prop->SetOrdinal(*this, prop->IsBoolean() ? BooleanOrdinal(value) : value.AsInteger());
        }
        break;
    case TTovPropertyKind::Char:
    case TTovPropertyKind::String:
        // Empty and null variants store an empty string, never a text form of "null".
        prop->SetString(*this,
                        value.IsEmpty() || value.IsNull() ? std::string() : value.AsString());
        break;
    case TTovPropertyKind::Float:
        SetFloatValue(*this, *prop, value);
        break;
    case TTovPropertyKind::Int64:
        prop->SetInt64(*this, value.IsEmpty() || value.IsNull() ? 0 : value.AsInt64());
        break;
    case TTovPropertyKind::Class:
        // Only an object may replace an object: a text or number never frees a sub-record.
        if (value.Type() != VariantType::Object) {
            throw ETovObjectListError("Property \"" + prop->Name() + "\" of class " + ClassName() +
                                      " holds an object, not a " + value.TypeName());
        }
        prop->SetObject(*this, value.AsObject());
        break;
    }
}

void TTovObjectItem::AssignProperties(const TTovObjectItem& source, bool skipSubObjects,
                                      bool clearLists, bool shareSubObjects, bool skipLists) {
    if (shareSubObjects) {
        // Two records holding one sub-record would both free it.
        throw InternalError("Sub-records cannot be shared between records.");
    }
    // The sharing check comes first, so shareSubObjects is refused even when a record is copied
    // into itself.
    if (&source == this) {
        return;
    }
    // The source must be of this class or a subclass of it. Walking this class's table then reads
    // only properties the source also has.
    if (!source.ItemManager().InheritsFrom(ItemManager())) {
        throw InternalError("A record of class " + source.ClassName() +
                            " cannot be copied into a record of class " + ClassName() + ".");
    }
    for (const TTovPropInfo* prop : ItemManager().Properties()) {
        if (!prop->HasSetter()) {
            continue;
        }
        switch (prop->Kind()) {
        case TTovPropertyKind::Integer:
        case TTovPropertyKind::Char:
        case TTovPropertyKind::Enumeration:
            prop->SetOrdinal(*this, prop->GetOrdinal(source));
            break;
        case TTovPropertyKind::String:
            prop->SetString(*this, prop->GetString(source));
            break;
        case TTovPropertyKind::Float:
            // Money and percentage values are copied as Currency rather than through double, so
            // their digits stay exactly as stored.
            if (prop->FloatType() == TTovFloatType::Currency ||
                prop->FloatType() == TTovFloatType::Percentage) {
                prop->SetCurrency(*this, prop->GetCurrency(source));
            } else {
                prop->SetFloat(*this, prop->GetFloat(source));
            }
            break;
        case TTovPropertyKind::Int64:
            prop->SetInt64(*this, prop->GetInt64(source));
            break;
        case TTovPropertyKind::Class:
            // A sub-record is copied into the one this record already holds, recursively with the
            // same flags. When either side holds none, nothing is created or freed.
            if (prop->ObjectKind() == TTovObjectKind::SubRecord && !skipSubObjects) {
                auto* from = dynamic_cast<TTovObjectItem*>(prop->GetObject(source));
                auto* to = dynamic_cast<TTovObjectItem*>(prop->GetObject(*this));
                if (from != nullptr && to != nullptr) {
                    to->AssignProperties(*from, skipSubObjects, clearLists, false, skipLists);
                }
            } else if (prop->ObjectKind() == TTovObjectKind::ChildList && !skipLists) {
                auto* from = dynamic_cast<TTovObjectList*>(prop->GetObject(source));
                auto* to = dynamic_cast<TTovObjectList*>(prop->GetObject(*this));
                if (from != nullptr && to != nullptr) {
                    // The list is filled with this record as the owner of what it gains. Sharing
                    // is always passed as false, and the skip flags are passed on in AssignList's
                    // own order.
                    to->AssignList(*from, this, clearLists, false, skipLists, skipSubObjects);
                }
            }
            break;
        }
    }
}

} // namespace duebell
