/*
 * Wraps a kernel value of any kind as the script class Value, with typed reads and writes,
 * conversion and ordering. Reads and writes go to the kernel object through getValuePtr at each
 * call and nothing is cached, so handles on one kernel value see each other's changes. New values
 * come in through tryFrom, script forms go out through toScriptValue, and comparisons meet in
 * compare_values. The class description at the end binds these methods, and small helpers there
 * write the examples of its members.
 */
#include "zelk/brindor/Value.h"

#include "XEB/publ/Core/InterfaceIds.h"
#include "XEB/publ/Values/I_ValueBinary.h"
#include "XEB/publ/Values/I_ValueCompound.h"
#include "XEB/publ/Values/SmartCompare.h"
#include "XEB/publ/Values/TypeCodes.h"
#include "XEB/publ/Values/ValueCreators.h"
#include "zelk/brindor/COMPARE_TYPE.h"
#include "zelk/brindor/VALUE_CATEGORY.h"
#include "zelk/brindor/VALUE_TYPE.h"
#include "zelk/brindor/kernel_conversions.h"
#include "zelk/classes/describe.h"
#include "zelk/modules/compare.h"
#include "zelk/types/Ordering.h"
#include "zelk/values/ByteArray.h"
#include "zelk/values/string_builder.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace zelk::brindor {
namespace {

// Passes on the answer of tryFrom as it is, so a value that cannot be converted gives None, where
// make_value throws. The second argument is accepted but has no effect.
Option<Value> try_from(Any const& value, Option<Class_Generic> const&)
{
    return Value::tryFrom(value);
}

/// A new kernel value for a script value, left as it is; one that none is made for is a bad argument.
Value make_value(Any const& from)
{
    auto made = Value::tryFrom(from);
    // The exception is given the argument itself, so it can name what the caller passed.
    if (!made.has_value())
        throw invalid_argument(from);
    // The empty case has thrown by now, so there is a value to unwrap.
    return made.unwrap();
}

/// The value as scripts see it.
Any to_script_value(Value const& self)
{
    return self.toScriptValue();
}

/// The order of two kernel values. Values of two types are compared after converting one to the other's type, or else
/// by their type codes; two compounds item by item, and then the shorter first.
int32_t compare_values(xeb::I_Value const& left, xeb::I_Value const& right, xeb::COMPARE_TYPE compareType)
{
    // Taken only when both sides are compounds. One compound against a plain value goes on to the
    // type check below.
    if (left.get_Category() == xeb::VALUE_CATEGORY::Compound && right.get_Category() == xeb::VALUE_CATEGORY::Compound) {
        // A value of category Compound must offer I_ValueCompound, as the answer of the query is
        // used directly.
        auto const leftItems = xeb::query_interface<xeb::I_ValueCompound>(&left)->get_SubValues();
        auto const rightItems = xeb::query_interface<xeb::I_ValueCompound>(&right)->get_SubValues();
        // A compound may have no item list at all. It counts as zero items, which also keeps the
        // loop from reading through the null list.
        uint32_t const leftCount = leftItems ? leftItems->get_Count() : 0;
        uint32_t const rightCount = rightItems ? rightItems->get_Count() : 0;
        for (uint32_t each = 0; each < std::min(leftCount, rightCount); ++each)
            if (int32_t const order = compare_values(*(*leftItems)[each], *(*rightItems)[each], compareType))
                return order;
        // Reached when the shared items are all equal. For (1, 2) against (1, 2, 3) the counts 2
        // and 3 give 0 - 1 = -1, so the shorter comes first; (1, 3) against (1, 2, 3) was settled
        // at the second item. Subtracting the unsigned counts themselves would wrap around for 2 -
        // 3.
        return (leftCount > rightCount) - (leftCount < rightCount);
    }
    // The kernel's own comparison reads the other value as one of its own type.
    if (left.get_Type() != right.get_Type())
        return xeb::SmartCompare(left, right);
    // Both sides have one type here, which the kernel's own comparison relies on. SmartCompare is
    // not given compareType, so that argument matters only between values or items of the same
    // type.
    return left.Compare(right, compareType);
}

/// The type's name, a colon and the text.
zelk::String display_value(Value const& self)
{
    // The type name is asked for in en_US whatever the locale of the user, so the display text
    // does not vary with it. The sum is a string builder until `build` makes the text.
    return (self.typeString("en_US") + ": " + self.asString(-1)).build();
}

/// Another Value in the kernel's order, anything else against this value's script form, or its text where it has none.
Ordering compare_with(Value const& self, Any const& other)
{
    // Only the sign of the result counts: a positive number of whatever size means that this value
    // is the greater.
    if (auto const value = Value::cast(other); value.has_value())
        return Ordering::fromSign(self.compare(value.unwrap()));
    // From here on the other side is not a Value, so this value is brought to the script side
    // instead of wrapping the other one.
    Any const script = self.toScriptValue();
    // A script form that is still a Value means that there was no conversion. The text is then
    // used, as comparing the form itself would still put a Value on the left.
    if (!Value::cast(script).has_value())
        return compare_objects(script, other);
    return compare_objects(self.asString(-1), other);
}

} // namespace

// Like the other typed reads, this leaves the conversion to the kernel value, whatever type it
// holds.
bool Value::asBoolean() const
{
    return getValuePtr()->get_Boolean();
}

// Works for a value that holds text too: one made from "123" can be read as a number.
int64_t Value::asLLong() const
{
    return getValuePtr()->get_LLong();
}

// Needed for numbers above 9223372036854775807, the largest that asLLong can return.
uint64_t Value::asULLong() const
{
    return getValuePtr()->get_ULLong();
}

// A double holds whole numbers exactly only up to 2 to the power of 53, so larger ones are better
// read with asLLong or asULLong.
double Value::asDouble() const
{
    return getValuePtr()->get_Double();
}

// Gives the raw bytes between the begin and end of the kernel value, at most `limit` of them. For
// a value of 10 bytes, a limit of 4 gives 4 bytes, and a limit of 20 or -1 gives 10.
ByteArray Value::asBytes(int32_t limit) const
{
    // Kept in a local for the whole method, as the pointers below lead into memory of this kernel
    // value.
    auto const value = getValuePtr();
    // Null when the value has no data to point to; the result is then an empty array, and the end
    // is not asked for.
    char const* const begin = value->begin();
    if (!begin)
        return ByteArray();
    // Counted as a signed 64-bit number, so that it can be compared with the signed limit without
    // turning a negative one into a huge unsigned one.
    auto size = static_cast<int64_t>(value->end() - begin);
    // Zero is a real limit and gives an empty array; only a negative number means no limit.
    if (limit >= 0)
        size = std::min<int64_t>(size, limit);
    return ByteArray(reinterpret_cast<unsigned char const*>(begin), size);
}

xeb::VALUE_CATEGORY Value::category() const
{
    return getValuePtr()->get_Category();
}

// Null is not the same as empty: after setBytes with no bytes the value is empty, yet not null.
bool Value::isNull() const
{
    return getValuePtr()->get_IsNull();
}

bool Value::isNullable() const
{
    return getValuePtr()->get_IsNullable();
}

// Changes the kernel value in place, so the other handles on it see the new content. A refused
// assignment raises no error and leaves this value null.
void Value::assign(Value const& other) const
{
    auto const target = getValuePtr();
    auto const source = other.getValuePtr();
    // Compares the kernel pointers, since two different handles may hold one kernel value.
    // Assigning it to itself needs no work, and returning here keeps it from being read while it
    // is written.
    if (target == source)
        return;
    // A compound takes only a compound with as many items; from anything else it becomes null.
    if (auto const items = xeb::query_interface<xeb::I_ValueCompound>(target)) {
        // Null here means that the source is not a compound, which is refused like one that is too
        // short.
        auto const given = xeb::query_interface<xeb::I_ValueCompound>(source);
        // A target with 2 items refuses a source with 1; a source with 2 or more goes on to
        // Assign.
        if (!given || given->get_SubValueCount() < items->get_SubValueCount()) {
            // The old content is not kept, so a caller can notice the refusal through isNull.
            target->put_IsNull(true);
            return;
        }
    }
    // A target that is not a compound comes here with whatever source it was given, and the kernel
    // does the conversion.
    target->Assign(*source);
}

// The result is negative, zero or positive, as this value is less than, equal to or greater than
// the other.
int32_t Value::compare(Value const& other, xeb::COMPARE_TYPE compareType) const
{
    // Both pointers are held in locals because compare_values takes plain references, which do not
    // keep the kernel values alive.
    auto const left = getValuePtr();
    auto const right = other.getValuePtr();
    return compare_values(*left, *right, compareType);
}

// The clone is a kernel value of its own behind a new handle, so a later change to one does not
// reach the other. Without copyData only the kind of value is taken over, not its content.
Value Value::clone(bool copyData) const
{
    return Value(getValuePtr()->Clone(copyData));
}

// The setters are const because the handle stays the same; what changes is the kernel value behind
// it.
void Value::setBoolean(bool value) const
{
    getValuePtr()->put_Boolean(value);
}

void Value::setLLong(int64_t value) const
{
    getValuePtr()->put_LLong(value);
}

// Takes the upper half of the unsigned range, which setLLong cannot be given.
void Value::setULLong(uint64_t value) const
{
    getValuePtr()->put_ULLong(value);
}

void Value::setDouble(double value) const
{
    getValuePtr()->put_Double(value);
}

void Value::setIsNull(bool isNull) const
{
    getValuePtr()->put_IsNull(isNull);
}

void Value::setString(zelk::String const& text) const
{
    auto const value = getValuePtr();
    // The length is taken from the kernel's form of the text, since that is what gets stored.
    xeb::String const kernelText = kernel_string(text);
    // The room has to be there before the text is written: two bytes for each character and two
    // for the closing zero. The text "200" needs 2 * 3 + 2 = 8 bytes.
    value->put_Allocated(2 * kernelText.length() + 2);
    value->put_String(kernelText);
}

// A value that is not binary comes back as an Error in the result, before anything in it has been
// changed.
Result<None> Value::setBytes(ByteArray const& bytes) const
{
    auto const value = getValuePtr();
    // `binary` and `value` are two interfaces of one object: the room is set through one and the
    // data through the other.
    auto* const binary = static_cast<xeb::I_ValueBinary*>(value->QueryInterface(xeb::kInterfaceId<xeb::I_ValueBinary>));
    if (!binary)
        return Error(zelk::String("Non-binary value: {}.").arg(*this));
    // One number serves the allocation and the copy, so the two cannot disagree.
    uint32_t const length = kernel_length(bytes.length());
    // Must come before put_Data, so that the value has room for the bytes it is about to receive.
    value->put_Allocated(length);
    binary->put_Data(bytes.data(), length);
    // The kernel takes no bytes for a null; these are an empty value.
    if (length == 0)
        value->put_IsNull(false);
    // None stands for success here, the other side of the Error above.
    return None();
}

// The limit goes to the kernel unchanged; callers in this file pass -1 when they want the whole
// text.
zelk::String Value::asString(int32_t limit) const
{
    return String(getValuePtr()->get_String(limit));
}

// The kernel's type code is cast by its number, without a lookup, so the constants of VALUE_TYPE
// must keep the same numbers as the kernel's codes.
VALUE_TYPE Value::type() const
{
    return VALUE_TYPE(static_cast<VALUE_TYPE::Value>(getValuePtr()->get_Type()));
}

// The locale chooses the language of the type name; scripts that leave it out get en_US.
zelk::String Value::typeString(zelk::String const& locale) const
{
    return String(getValuePtr()->get_TypeString(locale.c_str()));
}

namespace {

/// What scripts may construct a Value from. The argument reaches `tryFrom` as it is: nothing coerces it to this type.
constexpr char const* CONSTRUCTION =
    "( from: None | Boolean | ByteArray | Decimal | Float | Integer | String | Date | DateTime | Time | JsonDocument | "
    "I_Map<String, None | Boolean | Float | JsonArray | JsonObject | String> | "
    "I_Iterable<None | Boolean | Float | JsonArray | JsonObject | String> ) -> Value";

// The examples of most members follow a few patterns, one per kind of member.

/// A call of `call` on a Value made from 123, the same in each script.
template <class Builder>
Builder&& called(Builder&& builder, std::string_view cpp, std::string_view script)
{
    // Given "asString(2)" twice, this writes "Value(123).asString(2);" for C++ and
    // "brindor.Value(123).asString(2)" for both scripts. The semicolon is added here, so callers
    // must leave it out.
    builder.example_cpp("Value(123)." + std::string(cpp) + ";")
        .example_js_py("brindor.Value(123)." + std::string(script));
    // The builder goes back in the form in which it came, so the whole call can stand as one entry
    // in the lists of methods and properties.
    return std::forward<Builder>(builder);
}

/// A call whose argument the scripts spell differently: JavaScript `js`, Python `py`.
template <class Builder>
Builder&& called(Builder&& builder, std::string_view cpp, std::string_view js, std::string_view py)
{
    // Used where the literals differ, as for `clone`, whose argument is false in C++ and
    // JavaScript but False in Python.
    builder.example_cpp("Value(123)." + std::string(cpp) + ";")
        .example_js("brindor.Value(123)." + std::string(js))
        .example_py("brindor.Value(123)." + std::string(py));
    return std::forward<Builder>(builder);
}

/// A setter `name` given `cpp` in C++, `js` in JavaScript and `py` in Python, on a Value that is shown afterwards.
template <class Builder>
Builder&& set(Builder&& builder, std::string_view name, std::string_view cpp, std::string_view js, std::string_view py)
{
    // The name and the opening bracket are shared by the three texts; each adds its own argument
    // and the closing bracket.
    std::string const call = std::string(name) + "(";
    // For setLLong with 200 the C++ text makes v from 123 and then calls v.setLLong(200). The
    // script texts end with v itself, after a return in Python, so that the example gives the
    // changed value.
    builder.example_cpp("const Value v(123);\nv." + call + std::string(cpp) + ");")
        .example_js("v = brindor.Value(123)\nv." + call + std::string(js) + ")\nv")
        .example_py("v = brindor.Value(123)\nv." + call + std::string(py) + ")\nreturn v");
    return std::forward<Builder>(builder);
}

/// A property read in C++ through `cpp`, and by its name in scripts.
template <class Builder>
Builder&& read(Builder&& builder, std::string_view name, std::string_view cpp)
{
    // The C++ text may differ from the script's: `length` is read through
    // getValuePtr()->get_Length(), while `isNull` has a method of its own on Value.
    builder.example_cpp("Value(123)." + std::string(cpp) + ";")
        .example_js_py("brindor.Value(123)." + std::string(name));
    return std::forward<Builder>(builder);
}

} // namespace

// Unlike SqlStatement, Table and Type, this class is not abstract: scripts can construct it,
// through make_value. Members are bound to the methods of Value where it has them and otherwise
// directly to I_Value, as for allocated or maxChars.
Class<Value> const& Value::getClass()
{
    using xeb::I_Value;
    // A helper such as `called`, `set` or `read` wraps the complete entry, its doc and defaults
    // included, and adds the examples last. The examples are plain text, so a renamed member has
    // to be changed in them by hand. Where the pattern with 123 does not fit, as for setBytes, the
    // entry spells out its own examples.
    return describe_once<Value>([](class_builder& type) {
        type.module("brindor")
            .extends<I_RuntimeOnly>()
            .doc(
                "This class can be considered as a VARIANT class that can keep value of any kind.\nAn Instance of this "
                "class know its type and size.")
            .example_cpp("const Value v(123);\nconst auto s = v.asString();")
            .example_js("brindor.Value(new Date())")
            .example_py("import datetime\nreturn brindor.Value(datetime.datetime.now())")
            .methods(
                called(method(Any::$__compare__, compare_with), "__compare__(124)", "__compare__(124)"),
                called(method(Any::$__display__, display_value), "__display__()", "__display__()"),
                method(Any::$__init__, make_value, CONSTRUCTION)
                    .independent()
                    .defaults(Any())
                    .doc("Constructs 'Value' instance from string, number, boolean or compatible object.")
                    .example_cpp("const Value v(123);")
                    .example_js("brindor.Value({\"A\": 123, \"B\": [false, true]})")
                    .example_py("brindor.Value({'A': 123, 'B': [False, True]})"),
                method(Any::$__tryConvertTo__, &Value::convertedTo)
                    .example_cpp("Value(123).tryConvertTo<String>();")
                    .example_js_py("brindor.Value(123).tryConvertTo(zelk.String)"),
                method(Any::$__tryFrom__, try_from)
                    .independent()
                    .defaults(None())
                    .example_cpp("const auto v = Value::tryFrom(123).unwrap();")
                    .example_js_py("brindor.Value.tryFrom([1, 2])"),
                set(method("assign", &Value::assign, "self, other")
                        .doc(
                            "Assigns value. Converts type if needed.\nIf conversion is not possible then value becomes "
                            "null."),
                    "assign", "Value(u\"200\"_string)", "brindor.Value('200')", "brindor.Value('200')"),
                called(method($asBoolean, &Value::asBoolean).doc("Returns a boolean representation of value."),
                       "asBoolean()", "asBoolean()"),
                called(method($asBytes, &Value::asBytes, "self, limit").defaults(-1).doc("Returns raw data of value."),
                       "asBytes(-1)", "asBytes(-1)"),
                called(method($asDouble, &Value::asDouble).doc("Returns an float number representation of value."),
                       "asDouble()", "asDouble()"),
                method($asLLong, &Value::asLLong)
                    .doc("Returns an integer number representation of value.")
                    .example_cpp("Value(u\"123\"_string).asLLong();")
                    .example_js_py("brindor.Value('123').asLLong()"),
                called(method($asString, &Value::asString, "self, limit")
                           .defaults(-1)
                           .doc("Returns a string representation of value."),
                       "asString(2)", "asString(2)"),
                called(method("clone", &Value::clone, "self, copyData")
                           .defaults(true)
                           .doc("Virtual constructor. If copyData is TRUE then we have virtual copy-ctor."),
                       "clone(false)", "clone(false)", "clone(False)"),
                method("compare", &Value::compare, "self, other, compareType")
                    .defaults(COMPARE_TYPE(COMPARE_TYPE::NatureCompare))
                    .doc("Compare this value with other value of the same type.\nReturns 0 if values are equal.\n"
                         "Returns >0 if this value > inOther.\nReturns <0 if this value < inOther.")
                    .example_cpp("Value v(123).compare(123);")
                    .example_js_py("brindor.Value(123).compare(brindor.Value(124))"),
                set(method($setBoolean, &Value::setBoolean, "self, value").doc("Sets the value from boolean."),
                    "setBoolean", "true", "true", "True"),
                method($setBytes, &Value::setBytes, "self, value")
                    .doc("Sets the value from array of bytes.")
                    .example_cpp("const Value v(\"ABC\"_bytes);\nv.setBytes(\"DEF\"_bytes);")
                    .example_js("v = brindor.Value(new ArrayBuffer(2))\nv.setBytes(new ArrayBuffer(4))\nv")
                    .example_py("v = brindor.Value(b'ABC')\nv.setBytes(b'DEF')\nreturn v"),
                set(method($setDouble, &Value::setDouble, "self, value").doc("Sets the value from float number."),
                    "setDouble", "2.5", "2.5", "2.5"),
                set(method($setLLong, &Value::setLLong, "self, value").doc("Sets the value from integer number."),
                    "setLLong", "200", "200", "200"),
                method($setString, &Value::setString, "self, str")
                    .doc("Sets the value from string.")
                    .example_cpp("const Value v(123);\nv.setString(u\"200\"_bytea);")
                    .example_js("v = brindor.Value(123)\nv.setString('200')\nv")
                    .example_py("v = brindor.Value(123)\nv.setString('200')\nreturn v"),
                called(method("toScriptValue", to_script_value)
                           .doc("Converts to a script value. If none conversion - returns itself."),
                       "toScriptValue()", "toScriptValue()"),
                called(method("typeString", &Value::typeString, "self, locale")
                           .defaults("en_US")
                           .doc("Returns type string of the value."),
                       "typeString()", "typeString()"))
            .properties(
                read(
                    property<UInt32>("allocated")
                        .getter(&I_Value::get_Allocated)
                        .setter(&I_Value::put_Allocated)
                        .doc("The maximal size of value in bytes. For String values include zero end byte(s). It is >= "
                             "get_Length()."),
                    "allocated", "getValuePtr()->get_Allocated()"),
                read(property<UInt32>("byteLength")
                         .getter(&I_Value::get_ByteLength)
                         .setter(&I_Value::put_ByteLength)
                         .doc("Length in bytes of the _CURRENT_ value."),
                     "byteLength", "getValuePtr()->get_ByteLength()"),
                read(property<VALUE_CATEGORY>("category").getter(&Value::category).doc("Type of the value."),
                     "category", "category()"),
                read(property<COMPARE_TYPE>("compareType")
                         .getter(&I_Value::get_CompareType)
                         .setter(&I_Value::put_CompareType)
                         .doc("Relevant for string_value (used in KeyValue's keys)."),
                     "compareType", "getValuePtr()->get_CompareType()"),
                read(property<Boolean>("isNullable").getter(&Value::isNullable).doc("TRUE if the value is nullable."),
                     "isNullable", "isNullable()"),
                read(property<Boolean>("isNull")
                         .getter(&Value::isNull)
                         .setter(&Value::setIsNull)
                         .doc("TRUE if the value is null."),
                     "isNull", "isNull()"),
                read(property<UInt32>("length")
                         .getter(&I_Value::get_Length)
                         .doc("Length (in chars) of value's string representation. Works for numeric types also"),
                     "length", "getValuePtr()->get_Length()"),
                read(property<UInt32>("maxChars")
                         .getter(&I_Value::get_MaxChars)
                         .doc("Maximal possible length of string representation for this value type. Works for numeric "
                              "types also."),
                     "maxChars", "getValuePtr()->get_MaxChars()"),
                read(property<UInt32>("storageSize")
                         .getter(&I_Value::get_StorageSize)
                         .doc("Size in bytes which this value uses when it is stored in a storage (e.g. disk file).It "
                              "have sense only for FIXED SIZE values.\nFor most values it is equal to 'allocated'."),
                     "storageSize", "getValuePtr()->get_StorageSize()"),
                read(property<VALUE_TYPE>("type").getter(&Value::type).doc("Type of the value."), "type", "type()"))
            .fields(field($_value).doc("Wrapped XEB:I_Value_Ptr, must be not NULL."));
    });
}

} // namespace zelk::brindor
