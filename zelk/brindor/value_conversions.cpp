// The two roads between script values and kernel values: `Value::tryFrom` with the constructors, and
// `Value::toScriptValue`, with the date and time parts that both read and write.

#include "XEB/publ/Values/DateConverters.h"
#include "XEB/publ/Values/I_ValueBinary.h"
#include "XEB/publ/Values/I_ValueDate.h"
#include "XEB/publ/Values/I_ValueDateTime.h"
#include "XEB/publ/Values/I_ValueTime.h"
#include "XEB/publ/Values/I_ValueVariant.h"
#include "XEB/publ/Values/ValueCreators.h"
#include "zelk/base/recursion_guard.h"
#include "zelk/brindor/VALUE_TYPE.h"
#include "zelk/brindor/ValueArray.h"
#include "zelk/brindor/ValueCompound.h"
#include "zelk/brindor/kernel_bindings.h"
#include "zelk/brindor/kernel_conversions.h"
#include "zelk/collections/List.h"
#include "zelk/collections/Tuple.h"
#include "zelk/collections/elements.h"
#include "zelk/core/UnsupportedConversion.h"
#include "zelk/json/JsonArray.h"
#include "zelk/json/JsonDocument.h"
#include "zelk/json/JsonObject.h"
#include "zelk/modules/identity.h"
#include "zelk/objects/object_value_boxed.h"
#include "zelk/objects/object_value_enum_value.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/objects/object_value_integer.h"
#include "zelk/objects/object_walk.h"
#include "zelk/values/ByteArray.h"
#include "zelk/values/Date.h"
#include "zelk/values/DateTime.h"
#include "zelk/values/Decimal.h"
#include "zelk/values/Time.h"

namespace zelk::brindor {
namespace {

using xeb::VALUE_CATEGORY;
using zelk::internal::CastBit;
using zelk::internal::ObjectType;
using KernelValue = xeb::smart_ptr<xeb::I_Value>;
using RawBox = zelk::internal::object_value_boxed<xeb::I_Value*>;
using CountedBox = zelk::internal::object_value_boxed<KernelValue>;

/// A nullable value from `create`, which hands it out with no reference, now holding one.
KernelValue made(xeb::I_Value* (*create)(bool, void*, void*), void* parameter = nullptr)
{
    // The smart_ptr constructor adds the reference that `create` leaves out, so the value lives as
    // long as a counted pointer holds it. The leading true asks for a nullable value, which
    // null_boolean needs.
    return KernelValue(create(true, parameter, nullptr));
}

// The kernel form of a script null. An empty KernelValue means something else: in the conversions
// below it says that a script value has no kernel form.
KernelValue null_boolean()
{
    KernelValue value = made(xeb::CreateValueBoolean);
    value->put_IsNull(true);
    return value;
}

/// A new value of `create` that `put` fills with `datum`.
template <class T>
KernelValue filled(xeb::I_Value* (*create)(bool, void*, void*), void (xeb::I_Value::*put)(T), T datum)
{
    // T is deduced from both `put` and `datum`, so the two must agree exactly: an int64_t goes
    // with put_LLong and a uint64_t with put_ULLong, with no silent change of sign.
    KernelValue value = made(create);
    value->put_IsNull(false);
    (*value.*put)(datum);
    return value;
}

KernelValue boolean_value(bool truth)
{
    return filled(xeb::CreateValueBoolean, &xeb::I_Value::put_Boolean, truth);
}

KernelValue signed_value(int64_t number)
{
    return filled(xeb::CreateValueLLong, &xeb::I_Value::put_LLong, number);
}

KernelValue unsigned_value(uint64_t number)
{
    return filled(xeb::CreateValueULLong, &xeb::I_Value::put_ULLong, number);
}

KernelValue double_value(double number)
{
    return filled(xeb::CreateValueDouble, &xeb::I_Value::put_Double, number);
}

/// A String value whose room is the text's length.
KernelValue text_value(zelk::String const& text)
{
    xeb::String kernelText = kernel_string(text);
    // The room is counted on the converted kernel string, not on `text`, because the kernel string
    // is what gets stored. The count is handed over by address and so needs a variable of its own.
    auto maxChars = static_cast<uint32_t>(kernelText.length());
    KernelValue value = made(xeb::CreateValueString, &maxChars);
    value->put_IsNull(false);
    value->put_String(kernelText);
    return value;
}

KernelValue json_value(zelk::String const& text)
{
    KernelValue value = made(xeb::CreateValueJSON);
    value->put_IsNull(false);
    value->put_String(kernel_string(text));
    return value;
}

/// A VarBinary value whose room is the bytes' length. Throws the Error "Invalid argument: {}." for more bytes than
/// the kernel counts in 32 bits.
KernelValue bytes_value(ByteArray const& bytes)
{
    // Measured first, so that too many bytes throw before a value is made.
    uint32_t length = kernel_length(bytes.length());
    KernelValue value = made(xeb::CreateValueVarBinary, &length);
    value->put_Allocated(length);
    value->put_IsNull(false);
    if (auto const binary = xeb::query_interface<xeb::I_ValueBinary>(value))
        binary->put_Data(bytes.data(), length);
    // The kernel takes no bytes for a null; these are an empty value.
    value->put_IsNull(false);
    return value;
}

// The parts of dates and times: the kernel keeps months, days, hours, minutes and seconds in 16 bits, and
// milliseconds where scripts have nanoseconds.

template <class Parts>
Date date_of(Parts const& parts)
{
    // The year passes as it is. Month and day shrink from 16 to 8 bits, which loses nothing for 1
    // to 12 and 1 to 31.
    return Date(parts.get_Year(), static_cast<uint8_t>(parts.get_Month()), static_cast<uint8_t>(parts.get_Day()));
}

template <class Parts>
Time time_of(Parts const& parts)
{
    // Milliseconds are widened to 32 bits before they are multiplied: the largest, 999, gives
    // 999,000,000 nanoseconds, well within a uint32_t.
    return Time(static_cast<uint8_t>(parts.get_Hours()), static_cast<uint8_t>(parts.get_Minutes()),
                static_cast<uint8_t>(parts.get_Seconds()), uint32_t{parts.get_Milliseconds()} * 1'000'000u);
}

DateTime date_time_of(xeb::I_ValueDateTime const& parts)
{
    // One interface has the getters of both halves, so date_of and time_of each read their part
    // from the same object.
    return DateTime(date_of(parts), time_of(parts));
}

uint16_t milliseconds_of(Time const& time)
{
    // The division drops what is finer than a millisecond: 123,456,789 nanoseconds become 123, and
    // time_of reads them back as 123,000,000.
    return static_cast<uint16_t>(time.nanoSeconds() / 1'000'000u);
}

KernelValue date_value(Date const& date)
{
    KernelValue value = made(xeb::CreateValueDate);
    value->put_IsNull(false);
    if (auto const parts = xeb::query_interface<xeb::I_ValueDate>(value))
        parts->put_Date(date.year(), date.month(), date.day());
    return value;
}

KernelValue time_value(Time const& time)
{
    KernelValue value = made(xeb::CreateValueTime);
    value->put_IsNull(false);
    if (auto const parts = xeb::query_interface<xeb::I_ValueTime>(value))
        parts->put_Time(time.hour(), time.minute(), time.second(), milliseconds_of(time));
    return value;
}

KernelValue date_time_value(DateTime const& moment)
{
    KernelValue value = made(xeb::CreateValueDateTime);
    value->put_IsNull(false);
    if (auto const parts = xeb::query_interface<xeb::I_ValueDateTime>(value)) {
        Date const date = moment.date();
        Time const time = moment.time();
        parts->put_DateTime(date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second(),
                            milliseconds_of(time));
    }
    return value;
}

/// An LLong for a whole number of fewer than 19 characters, which always fits; else a String of the decimal's text.
KernelValue decimal_value(Decimal const& number)
{
    // The text decides the form: 1200 becomes the LLong 1200, while 12.50 has a point and becomes
    // the String 12.50. Eighteen characters hold at most eighteen digits, and the int64_t limit
    // 9223372036854775807 has nineteen. A longer whole number keeps its digits as text.
    zelk::String const text = number.toString();
    if (!text.contains(u'.') && text.size() < 19)
        if (auto const whole = text.toInteger(); !whole.is_error())
            return signed_value(whole.unwrap().value());
    return text_value(text);
}

// A container met again inside its own conversion has no kernel form, and neither has anything that holds it: the
// conversion that meets it unwinds to the outermost one, which gives null.

struct container_in_itself {};

// The number of `outermost` calls in progress on this thread. Each thread counts its own, so a
// conversion on one thread is not taken for the inner part of a conversion on another.
thread_local int t_depth = 0;

KernelValue converted(Any const& value);

/// A new array of Variant items filled from `items`; null when they cannot be walked.
KernelValue array_of(Any const& items)
{
    // The guard must live until the items have been added, because that is when `items` can turn
    // up again among its own contents. A list that holds itself gets here twice, and the second
    // call finds the guard reentered and throws.
    zelk::internal::recursion_guard const guard(zelk::internal::Activity::CONVERT, zelk::internal::object_of(items));
    if (guard.reentered())
        throw container_in_itself();
    auto const iterable = I_Iterable<Any>::cast(items);
    if (!iterable.has_value())
        return nullptr;
    // Variant items let one array hold values of different kinds, such as a number next to a text.
    ValueArray const array(VALUE_TYPE(VALUE_TYPE::Variant));
    if (array.extend(iterable.unwrap()).is_error())
        return nullptr;
    return array.getValuePtr();
}

/// A JSON value of the object that a map makes, or null where it makes none.
KernelValue json_of_map(Any const& map)
{
    // The answer has two layers: an error, or a success without an object. Both come out as an
    // empty pointer, which lets of_instance go on to treat the map as a plain iterable.
    auto object = JsonObject::tryFrom(map);
    if (object.is_error() || !object.unwrap().has_value())
        return nullptr;
    return json_value(object.unwrap().unwrap().toString(0));
}

/// The kernel value of the first scalar that `value` coerces to, or of its truth value.
KernelValue coerced(Any const& value)
{
    // The order matters, since the first coercion that succeeds wins: a value that coerces to both
    // Float and Integer becomes a Double. The scalar then goes through `converted` like any other
    // value.
    Class_Generic const* const scalars[] = {&Float::getClass(), &Integer::getClass(), &zelk::String::getClass(),
                                            &ByteArray::getClass()};
    for (Class_Generic const* scalar : scalars)
        if (auto made = scalar->coerce(value); !made.is_error())
            return converted(made.unwrap());
    return boolean_value(Boolean::from(value).value());
}

// Picks the kernel form by the first cast bit that matches, so the order sets the priority. The
// specific kinds stand before the general ones: an instance that is both a String and iterable
// becomes a text, not an array. An empty pointer means that no test matched or that the chosen
// conversion gave none.
KernelValue of_instance(Any const& value)
{
    using zelk::internal::has_cast_bit;
    if (has_cast_bit(value, {CastBit::String}))
        return text_value(zelk::String::cast(value).unwrap());
    if (has_cast_bit(value, {CastBit::Decimal}))
        return decimal_value(Decimal::cast(value).unwrap());
    if (has_cast_bit(value, {CastBit::Date}))
        return date_value(Date::cast(value).unwrap());
    if (has_cast_bit(value, {CastBit::DateTime}))
        return date_time_value(DateTime::cast(value).unwrap());
    if (has_cast_bit(value, {CastBit::Time}))
        return time_value(Time::cast(value).unwrap());
    if (has_cast_bit(value, {CastBit::JsonArray}))
        return json_value(JsonArray::cast(value).unwrap().toString(0));
    if (has_cast_bit(value, {CastBit::JsonDocument}))
        return json_value(JsonDocument::cast(value).unwrap().toString(0));
    if (has_cast_bit(value, {CastBit::JsonObject}))
        return json_value(JsonObject::cast(value).unwrap().toString(0));
    // A sequence that is also a map is left for the array below. A map that makes no JSON object
    // falls through too, and is converted as an iterable if it is one.
    if (has_cast_bit(value, {CastBit::I_Map}) && !has_cast_bit(value, {CastBit::I_Sequence}))
        if (KernelValue json = json_of_map(value))
            return json;
    if (has_cast_bit(value, {CastBit::I_Iterable}))
        return array_of(value);
    if (has_cast_bit(value, {CastBit::ScalarCoercible}))
        return coerced(value);
    return nullptr;
}

KernelValue of_box(Any const& value)
{
    // There are two layers here: no optional value means that `value` has no kernel box, while a
    // box around a null pointer counts as a script null. Otherwise the boxed value itself is
    // handed out, not a copy.
    if (auto boxed = boxed_kernel_value(value))
        return *boxed ? std::move(*boxed) : null_boolean();
    if (zelk::internal::has_cast_bit(value, {CastBit::I_Sequence}))
        return array_of(value);
    return nullptr;
}

// The recursive core of the script-to-kernel road. It can throw container_in_itself, so callers
// outside this group go through kernel_value, kernel_array or kernel_items, which run it inside
// `outermost`.
KernelValue converted(Any const& value)
{
    Any const plain = zelk::internal::unwrap(value);
    // A Value already holds a kernel value, whose pointer is shared rather than converted again.
    if (auto const own = Value::cast(plain); own.has_value())
        return own.unwrap().getValuePtr();
    auto const* object = zelk::internal::object_of(plain);
    if (!object)
        return null_boolean();
    switch (object->type()) {
    case ObjectType::BOOLEAN: return boolean_value(Boolean::cast(plain).unwrap().value());
    case ObjectType::BYTE_ARRAY: return bytes_value(ByteArray::cast(plain).unwrap());
    case ObjectType::FLOAT: return double_value(Float::cast(plain).unwrap().value());
    // Unlike a map instance, a HASH_MAP has no second try as an array: if it makes no JSON object,
    // the result is an empty pointer.
    case ObjectType::HASH_MAP: return json_of_map(plain);
    case ObjectType::INSTANCE: return of_instance(plain);
    case ObjectType::INTEGER: {
        auto const& integer = zelk::internal::object_as<zelk::internal::object_value_integer>(plain);
        // The integer hands out its bits as signed, and the cast restores the unsigned reading: a
        // value() of -1 in an unsigned integer becomes 18446744073709551615. Without the test it
        // would reach the kernel as -1.
        return integer.is_unsigned() ? unsigned_value(static_cast<uint64_t>(integer.value()))
                                     : signed_value(integer.value());
    }
    case ObjectType::LIST:
    case ObjectType::TUPLE: return array_of(plain);
    case ObjectType::STRING: return text_value(zelk::String::cast(plain).unwrap());
    case ObjectType::BOXED: return of_box(plain);
    case ObjectType::NONE: return null_boolean();
    default: return nullptr;
    }
}

// Reading kernel values. `shared` is the counted pointer to the value read, which a result that wraps the value
// shares; without it the result wraps a copy.

Any script_value(xeb::I_Value const& value, KernelValue shared);

Any wrapped(xeb::I_Value const& value, KernelValue shared)
{
    // Without a counted pointer there is only a reference, whose object may go away before the
    // result does, so the result gets a copy of its own.
    return Value(shared ? std::move(shared) : value.Clone(true));
}

/// A compound reads as null only when all of its items are null: the kernel's flag says that one of them is.
bool is_absent(xeb::I_Value const& value)
{
    // The flag settles the matter for all but compounds. A compound (null, 3) is flagged null, but
    // its second item ends the loop below with false, and tuple_of gives both items. With (null,
    // null) the loop runs out and the compound reads as null.
    if (!value.get_IsNull())
        return false;
    if (value.get_Category() != VALUE_CATEGORY::Compound)
        return true;
    auto const compound = xeb::query_interface<xeb::I_ValueCompound>(&value);
    auto const items = compound ? compound->get_SubValues() : nullptr;
    // A compound without items is not null: it reads as an empty tuple.
    if (!items || items->get_Count() == 0)
        return false;
    for (uint32_t each = 0; each < items->get_Count(); ++each)
        if (KernelValue const& item = (*items)[each]; item && !item->get_IsNull())
            return false;
    return true;
}

Any json_or_text(xeb::I_Value const& value)
{
    // The text is kept because it is also the answer when it does not parse, or when the document
    // is neither an array nor an object: 42 comes back as the text "42", not as a number.
    zelk::String text = String(value.get_String(-1));
    auto document = JsonDocument::fromString(text);
    if (document.is_error())
        return text;
    JsonDocument const parsed = document.unwrap();
    if (auto array = parsed.array(); array.has_value())
        return array.unwrap();
    if (auto object = parsed.object(); object.has_value())
        return object.unwrap();
    return text;
}

Any bytes_of(xeb::I_Value const& value)
{
    // A null start means that there are no bytes, and gives an empty ByteArray instead of a
    // pointer difference taken from null.
    char const* const begin = value.begin();
    if (!begin)
        return ByteArray();
    return ByteArray(reinterpret_cast<unsigned char const*>(begin), value.end() - begin);
}

/// An enumerated item as an enum value of no class, named by its text; a NUL ends the name.
Any enum_value_of(xeb::I_Value const& value)
{
    zelk::String const name(value.get_String(-1).getBufferA("UTF-8"));
    return internal::adopt(new internal::object_value_enum_value(value.get_LLong(), name, name));
}

Any tuple_of(xeb::I_Value const& value, bool share)
{
    // Items are gathered in a list first and made into a tuple at the end. Without the compound
    // interface or its sub-values, the list stays empty and so does the tuple.
    List<Any> items;
    auto const compound = xeb::query_interface<xeb::I_ValueCompound>(&value);
    if (auto const values = compound ? compound->get_SubValues() : nullptr) {
        for (uint32_t each = 0; each < values->get_Count(); ++each) {
            KernelValue const& item = (*values)[each];
            // A missing item becomes a script null, so that the items after it keep their
            // positions. When the compound is shared, each item passes on its own counted pointer,
            // and an item that must be wrapped then refers to the kernel's object; otherwise it is
            // copied.
            items.append(item ? script_value(*item, share ? item : nullptr) : Any());
        }
    }
    return Tuple_Generic::make(items).unwrap();
}

Any held_by_variant(xeb::I_Value const& value, KernelValue shared)
{
    auto const variant = xeb::query_interface<xeb::I_ValueVariant>(&value);
    if (!variant)
        return wrapped(value, std::move(shared));
    // The held value comes as a counted pointer, so it can be shared even when the variant itself
    // was given by reference only. `held` stays in place during the call while a second reference
    // travels along. A variant inside a variant is unpacked by the same recursion.
    KernelValue held = variant->get_VariantValue();
    return held ? script_value(*held, held) : Any();
}

Any script_value(xeb::I_Value const& value, KernelValue shared)
{
    // Nulls go first, so that a null of whatever type becomes a script null and no getter below is
    // asked for a missing datum.
    if (is_absent(value))
        return {};
    // Booleans are known by their type code; the switch on the category has no case for them.
    if (value.get_Type() == static_cast<uint32_t>(xeb::TypeCode::kBoolean))
        return value.get_Boolean();
    switch (value.get_Category()) {
    case VALUE_CATEGORY::Undefined: return {};
    case VALUE_CATEGORY::Integer: return value.get_LLong();
    case VALUE_CATEGORY::UInteger: return value.get_ULLong();
    case VALUE_CATEGORY::Real:
    case VALUE_CATEGORY::Money: return value.get_Double();
    case VALUE_CATEGORY::String:
        // JSON shares the String category with plain text, so only the type code tells the two
        // apart.
        if (value.get_Type() == static_cast<uint32_t>(xeb::TypeCode::kJSON))
            return json_or_text(value);
        return String(value.get_String(-1));
    case VALUE_CATEGORY::Date:
        if (auto const date = xeb::query_interface<xeb::I_ValueDate>(&value))
            return date_of(*date);
        return wrapped(value, std::move(shared));
    case VALUE_CATEGORY::Time:
        if (auto const time = xeb::query_interface<xeb::I_ValueTime>(&value))
            return time_of(*time);
        return wrapped(value, std::move(shared));
    case VALUE_CATEGORY::DateTime:
        if (auto const moment = xeb::query_interface<xeb::I_ValueDateTime>(&value))
            return date_time_of(*moment);
        return wrapped(value, std::move(shared));
    case VALUE_CATEGORY::Binary: return bytes_of(value);
    case VALUE_CATEGORY::Enum: return enum_value_of(value);
    case VALUE_CATEGORY::Compound: return tuple_of(value, shared != nullptr);
    case VALUE_CATEGORY::Variant: return held_by_variant(value, std::move(shared));
    // Arrays end up here too, and stay kernel values inside a Value instead of being copied into a
    // script list.
    default: return wrapped(value, std::move(shared));
    }
}

// Conversions to a class that the caller names.

template <class T>
Result<Any> passed(Result<T> const& result)
{
    // An error goes on unchanged; a success only changes its static type to Any, which convertedTo
    // answers for all targets.
    if (result.is_error())
        return result.error();
    return Any(result.unwrap());
}

/// The Date, Time or DateTime that a temporary value of `create` reads from the text of `value` through `read`.
template <class Parts, class Made>
Result<Any> read_from_text(xeb::I_Value const& value, xeb::I_Value* (*create)(bool, void*, void*),
                           void (*read)(xeb::I_Value const*, xeb::I_Value*), Made made)
{
    // The temporary is made with false where `made` passes true, so it is not nullable. It holds
    // the parsed parts just long enough for `made` to copy them into a script value.
    KernelValue const temporary(create(false, nullptr, nullptr));
    read(&value, temporary.get());
    if (auto const parts = xeb::query_interface<Parts>(temporary))
        return Any(made(*parts));
    return UnsupportedConversion();
}

/// A Date or a Time, which `made` takes from the value's own interface `Own`, or from that of a date and time; a text
/// of ten characters or fewer reads as `Own` through a temporary of `create`, a longer one as a date and time.
template <class Own, class Made>
Result<Any> part_from(xeb::I_Value const& value, xeb::I_Value* (*create)(bool, void*, void*),
                      void (*read)(xeb::I_Value const*, xeb::I_Value*), Made made)
{
    // The value's own interface comes before that of a date and time, and text is the last resort.
    // Other categories, such as an Integer, are refused.
    if (auto const parts = xeb::query_interface<Own>(&value))
        return Any(made(*parts));
    if (auto const moment = xeb::query_interface<xeb::I_ValueDateTime>(&value))
        return Any(made(*moment));
    if (value.get_Category() != VALUE_CATEGORY::String)
        return UnsupportedConversion();
    // Ten characters are the length of 2024-03-05, which therefore reads as a date. The longer
    // 2024-03-05 10:20:30 reads as a date and time, from which date_from keeps the date.
    if (value.get_Length() <= 10)
        return read_from_text<Own>(value, create, read, made);
    return read_from_text<xeb::I_ValueDateTime>(value, xeb::CreateValueDateTime, xeb::Convert_str_datetime, made);
}

Result<Any> date_from(xeb::I_Value const& value)
{
    return part_from<xeb::I_ValueDate>(value, xeb::CreateValueDate, xeb::Convert_str_date,
                                       [](auto const& parts) { return date_of(parts); });
}

Result<Any> time_from(xeb::I_Value const& value)
{
    return part_from<xeb::I_ValueTime>(value, xeb::CreateValueTime, xeb::Convert_str_time,
                                       [](auto const& parts) { return time_of(parts); });
}

// Takes the parts straight from a date and time, or parses a text. There is no length test as in
// part_from, so each text reads as a date and time.
Result<Any> date_time_from(xeb::I_Value const& value)
{
    if (auto const moment = xeb::query_interface<xeb::I_ValueDateTime>(&value))
        return Any(date_time_of(*moment));
    if (value.get_Category() != VALUE_CATEGORY::String)
        return UnsupportedConversion();
    return read_from_text<xeb::I_ValueDateTime>(value, xeb::CreateValueDateTime, xeb::Convert_str_datetime,
                                                [](auto const& parts) { return date_time_of(parts); });
}

Result<Any> decimal_from(Value const& self, xeb::I_Value const& value)
{
    // Whole numbers go to Decimal through the 64-bit getters, not through a double, which cannot
    // hold every integer above 2^53. An enumerated item counts as its number, and a text that does
    // not parse passes on its error.
    switch (value.get_Category()) {
    case VALUE_CATEGORY::Integer:
    case VALUE_CATEGORY::Enum: return Any(Decimal(value.get_LLong()));
    case VALUE_CATEGORY::UInteger: return Any(Decimal(value.get_ULLong()));
    case VALUE_CATEGORY::Real:
    case VALUE_CATEGORY::Money: return Any(Decimal(value.get_Double()));
    case VALUE_CATEGORY::String: return passed(Decimal::fromString(self.asString(-1)));
    default: return UnsupportedConversion();
    }
}

// Tells the values whose items can be walked from those that are read as text when the target is
// JSON.
bool is_container(Value const& self)
{
    return ValueArray::cast(self).has_value() || ValueCompound::cast(self).has_value();
}

} // namespace

// Compares the target with each known class by identity, so a class that is not named here, a
// subclass included, answers UnsupportedConversion.
Result<Any> Value::convertedTo(Value const& self, Class_Generic const& target)
{
    auto const value = self.getValuePtr();
    if (is_same(target, Boolean::getClass()))
        return Any(value->get_Boolean());
    if (is_same(target, ByteArray::getClass()))
        return Any(self.asBytes(-1));
    if (is_same(target, zelk::String::getClass()))
        return Any(String(value->get_String(-1)));
    if (is_same(target, Float::getClass()))
        return Any(self.asDouble());
    if (is_same(target, Integer::getClass())) {
        // An unsigned value keeps all its 64 bits.
        if (value->get_Category() == VALUE_CATEGORY::UInteger)
            return Any(value->get_ULLong());
        return Any(self.asLLong());
    }
    if (is_same(target, Decimal::getClass()))
        return decimal_from(self, *value);
    if (is_same(target, JsonArray::getClass())) {
        // An array or compound is converted item by item; other values are read as JSON text.
        if (is_container(self))
            return passed(JsonArray::tryFrom(self));
        return passed(JsonArray::fromString(self.asString(-1)));
    }
    if (is_same(target, JsonDocument::getClass())) {
        if (!is_container(self))
            return passed(JsonDocument::fromString(self.asString(-1)));
        // A container becomes a document by way of a JsonArray that serves as its root. An error
        // is passed on, and a success without an array becomes a script null.
        auto const array = JsonArray::tryFrom(self);
        if (array.is_error())
            return array.error();
        auto const root = array.unwrap();
        return root.has_value() ? Any(JsonDocument(root.unwrap())) : Any();
    }
    if (is_same(target, JsonObject::getClass()))
        return passed(JsonObject::fromString(self.asString(-1)));
    if (is_same(target, Date::getClass()))
        return date_from(*value);
    if (is_same(target, DateTime::getClass()))
        return date_time_from(*value);
    if (is_same(target, Time::getClass()))
        return time_from(*value);
    return UnsupportedConversion();
}

// Making kernel values.

Any Value::boxing(xeb::smart_ptr<xeb::I_Value> value)
{
    using Own = KernelHandle<Value, xeb::I_Value>;
    // A missing pointer turns into a null Boolean, so the switch below has an object to ask and
    // the box made here holds one too.
    if (!value)
        value = null_boolean();
    // The kernel category picks the script class, so that arrays and compounds are boxed as
    // ValueArray and ValueCompound, the classes that is_container looks for.
    switch (value->get_Category()) {
    case VALUE_CATEGORY::Array: return Own::boxing<ValueArray>(std::move(value));
    case VALUE_CATEGORY::Compound: return Own::boxing<ValueCompound>(std::move(value));
    default: return Own::boxing(std::move(value));
    }
}

Any Value::from_boolean(bool truth)
{
    return boxing(boolean_value(truth));
}

Any Value::from_signed(int64_t number)
{
    return boxing(signed_value(number));
}

Any Value::from_unsigned(uint64_t number)
{
    return boxing(unsigned_value(number));
}

Value::Value(double number) : Any(boxing(double_value(number))) {}

// Relies on `boxing` to turn the empty pointer into a null Boolean.
Value::Value(None) : Any(boxing(nullptr)) {}

Value::Value(zelk::String const& text) : Any(boxing(text_value(text))) {}

Value::Value(ByteArray const& bytes) : Any(boxing(bytes_value(bytes))) {}

Value::Value(Date const& date) : Any(boxing(date_value(date))) {}

Value::Value(Time const& time) : Any(boxing(time_value(time))) {}

Value::Value(DateTime const& moment) : Any(boxing(date_time_value(moment))) {}

Value::Value(Decimal const& number) : Any(boxing(decimal_value(number))) {}

Value::Value(JsonArray const& json) : Any(boxing(json_value(json.toString(0)))) {}

Value::Value(JsonDocument const& json) : Any(boxing(json_value(json.toString(0)))) {}

Value::Value(JsonObject const& json) : Any(boxing(json_value(json.toString(0)))) {}

/// Runs `convert` as a conversion to kernel values, of which there may be several inside one another. The outermost
/// one answers `refusal` when a container is met again inside itself.
template <class Result, class Convert>
Result outermost(Convert&& convert, Result refusal)
{
    // Raised before `convert` runs and lowered by the destructor, however the function is left.
    // `leave` stands outside the try, so the handler still sees this call counted.
    ++t_depth;
    struct leaving {
        ~leaving() { --t_depth; }
    } const leave;
    try {
        return convert();
    } catch (container_in_itself const&) {
        // With a depth above 1, another conversion is waiting further out, and what it is building
        // holds the faulty container as well, so the exception goes on to it. At depth 1 the
        // unwinding ends here.
        if (t_depth > 1)
            throw;
        return refusal;
    }
}

// An empty pointer covers two cases: the value has no kernel form, or one of its containers holds
// itself.
KernelValue kernel_value(Any const& value)
{
    return outermost<KernelValue>([&] { return converted(value); }, nullptr);
}

KernelValue kernel_array(Any const& items)
{
    return outermost<KernelValue>([&] { return array_of(items); }, nullptr);
}

std::vector<KernelValue> kernel_items(I_Iterable<Any> const& items)
{
    // All items are collected before the first is converted, so the conversions do not run in the
    // middle of the walk. A failed walk ends at the unwrap below.
    std::vector<Any> collected;
    zelk::internal::for_each_element(items, Any::getType(), [&](Any const& item) -> Result<None> {
        collected.push_back(item);
        return None();
    }).unwrap();
    std::vector<KernelValue> values;
    values.reserve(collected.size());
    bool const converted_all = outermost<bool>(
        [&] {
            // Guards `items` itself, which array_of does not see here. For a list `a` that holds
            // `a`, the conversion of the item meets the guard and throws.
            zelk::internal::recursion_guard const guard(zelk::internal::Activity::CONVERT,
                                                        zelk::internal::object_of(items));
            if (guard.reentered())
                throw container_in_itself();
            // An item without a kernel form stays in the result as an empty pointer, so results
            // and items keep the same count and order. This inner `outermost` runs at depth 2 or
            // more, so a cycle passes through it to the outer one instead of becoming an empty
            // entry.
            for (Any const& each : collected)
                values.push_back(outermost<KernelValue>([&] { return converted(each); }, nullptr));
            return true;
        },
        false);
    // Reached with false when this call was the outermost conversion. Inside another one, the
    // exception has already passed on to the outer conversion.
    if (!converted_all)
        throw invalid_argument(items);
    return values;
}

// Looks for a raw pointer first, then for a counted one. An empty optional means that there is no
// box; a present but null pointer means that a box holds null.
std::optional<KernelValue> boxed_kernel_value(Any const& value)
{
    // Wrapping the raw pointer adds a reference, so the result keeps the value alive independently
    // of the box.
    if (Any const box = binding::box_along_prototypes(value, RawBox::is_box); zelk::internal::object_of(box))
        return KernelValue(zelk::internal::object_as<RawBox>(box).value());
    if (Any const box = binding::box_along_prototypes(value, CountedBox::is_box); zelk::internal::object_of(box))
        return zelk::internal::object_as<CountedBox>(box).value();
    return std::nullopt;
}

// Tries the cheap ways first: a Value is returned as it is, a boxed kernel value is wrapped, and
// the rest is converted. An empty Option means that there is no kernel form.
Option<Value> Value::tryFrom(Any const& value)
{
    Any const plain = zelk::internal::unwrap(value);
    if (auto own = Value::cast(plain); own.has_value())
        return own;
    // Asked here for each type of object, whereas `converted` asks only for those of type BOXED.
    if (auto boxed = boxed_kernel_value(plain))
        return Value(std::move(*boxed));
    KernelValue made = kernel_value(plain);
    return made ? Option<Value>(Value(std::move(made))) : Option<Value>();
}

// Reading kernel values.

Any Value::toScriptValue(xeb::smart_ptr<xeb::I_Value> value)
{
    if (!value)
        return {};
    // The reference is taken before the pointer is moved. Naming both `*value` and the move in one
    // call would leave their order open, and the pointer might be empty when it is read. The
    // object stays alive through the moved pointer.
    xeb::I_Value const& read = *value;
    return script_value(read, std::move(value));
}

// A pointer to a const value cannot be shared by a Value, so a result that has to wrap the value
// gets a copy.
Any Value::toScriptValue(xeb::smart_ptr<xeb::I_Value const> const& value)
{
    return value ? script_value(*value, nullptr) : Any();
}

Any Value::toScriptValue() const
{
    KernelValue value = getValuePtr();
    // An array has no plain script form, so this very Value is returned instead of a new wrapper
    // around the same pointer.
    if (value->get_Category() == VALUE_CATEGORY::Array)
        return *this;
    return toScriptValue(std::move(value));
}

} // namespace zelk::brindor
