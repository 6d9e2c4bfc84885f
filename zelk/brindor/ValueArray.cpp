/*
 * Wraps a kernel array value as a mutable sequence that scripts can index, grow and clear.
 * Constructors and tryFrom end in a Value built over a kernel pointer, and the later calls fetch
 * the array interface back from that box through getValueArrayPtr. The contents live in the kernel
 * array, so instances over the same one see each other's changes, and const methods can still
 * alter it. Script indexes count from 0 and kernel positions from 1, with kernel_position as the
 * bridge. Values pass through kernel_value on the way in and toScriptValue on the way out.
 */
#include "zelk/brindor/ValueArray.h"

#include "XEB/publ/Values/ValueCreators.h"
#include "zelk/brindor/VALUE_TYPE.h"
#include "zelk/brindor/kernel_bindings.h"
#include "zelk/brindor/kernel_conversions.h"
#include "zelk/brindor/value_items.h"
#include "zelk/brindor/xException.h"
#include "zelk/classes/describe.h"
#include "zelk/collections/elements.h"
#include "zelk/objects/object_walk.h"
#include "zelk/types/None.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace zelk::brindor {
namespace {

using binding::answering_kernel_errors;
using binding::item_position;
using KernelArray = xeb::smart_ptr<xeb::I_ValueArray>;

/// A new array value of `length` null items of `type`.
xeb::smart_ptr<xeb::I_Value> new_array(uint32_t type, uint32_t length)
{
    xeb::smart_ptr<xeb::I_Value> value(xeb::CreateValueArray(true));
    // Clears the null state, so that an array of length 0 is an empty array and not a null value,
    // which scripts would see as None.
    value->put_IsNull(false);
    // The items type goes in before the length, so places are added to an array that already has
    // its type.
    if (auto const array = xeb::query_interface<xeb::I_ValueArray>(value)) {
        array->put_ItemsType(type);
        if (length != 0)
            array->put_DimSize(length);
    }
    return value;
}

// The value interface of the same kernel array, not a copy. Where there is none, an empty String
// array stands in, because Value would box a null pointer as a null Boolean and the new instance
// would not be an array.
xeb::smart_ptr<xeb::I_Value> value_of(KernelArray const& array)
{
    auto value = xeb::query_interface<xeb::I_Value>(array);
    return value ? value : new_array(static_cast<uint32_t>(xeb::TypeCode::kString), 0);
}

/// The kernel's position of an item, counted from 1, which it holds in 32 bits.
uint32_t kernel_position(int64_t position)
{
    // Index 0 becomes 1. The cast keeps only the low 32 bits, so index 4294967295 would come out
    // as 0; callers must rule that out first, as at and set do with their range checks.
    return static_cast<uint32_t>(position + 1);
}

// Backs the script constructor. With the defaults given in getClass, a call without arguments
// makes an empty array of Variant items.
Any make_array(VALUE_TYPE const& type, uint32_t length)
{
    return ValueArray(type, length);
}

// Adapts tryFrom to the signature registered for scripts; the class argument is accepted but has
// no effect.
Option<ValueArray> try_from(Any const& value, Option<Class_Generic> const&)
{
    return ValueArray::tryFrom(value);
}

zelk::String display_array(ValueArray const& self)
{
    return binding::display_items(self, "[", "]");
}

} // namespace

// Value makes a ValueArray instance when the pointer it gets is an array, so the handle passed on
// to Any already has the right class. The new instance shares the given kernel array.
ValueArray::ValueArray(xeb::smart_ptr<xeb::I_ValueArray> array) : Any(Value(value_of(array))) {}

ValueArray::ValueArray(VALUE_TYPE const& type, uint32_t length)
    : Any(Value(new_array(static_cast<uint32_t>(type.value()), length)))
{}

// Asks the boxed value for its array interface on every call and keeps no second pointer. An empty
// box or a value that is not an array ends in a throw, so callers use the result without a null
// test.
xeb::smart_ptr<xeb::I_ValueArray> ValueArray::getValueArrayPtr() const
{
    auto array = xeb::query_interface<xeb::I_ValueArray>(getValuePtr());
    if (!array)
        binding::throw_empty_pointer();
    return array;
}

// Returns a plain number and not a Result, so an exception from the kernel or from an empty box
// goes straight to the caller, unlike in at or set.
uint32_t ValueArray::length() const
{
    return getValueArrayPtr()->get_DimSize();
}

VALUE_TYPE ValueArray::itemsType() const
{
    return VALUE_TYPE(static_cast<VALUE_TYPE::Value>(getValueArrayPtr()->get_ItemsType()));
}

Result<Any> ValueArray::at(int64_t index) const
{
    // The array is fetched inside the lambda, so that a throw from getValueArrayPtr also passes
    // through answering_kernel_errors.
    return answering_kernel_errors([&]() -> Result<Any> {
        auto const array = getValueArrayPtr();
        uint32_t const count = array->get_DimSize();
        int64_t const position = item_position(index, count);
        // The count widens to 64 bits for the comparison, so a negative position stays negative.
        // With 3 items, positions 0 to 2 pass and 3 is refused.
        if (position < 0 || position >= count)
            return I_Sequence_Generic::errorOutOfRange(*this, "at", position);
        auto item = array->get_ValueAt(kernel_position(position));
        // A missing item must be caught here, since toScriptValue would turn it into None, just
        // like an item that is present but null.
        if (!item)
            return I_Sequence_Generic::errorOutOfRange(*this, "at", position);
        return toScriptValue(std::move(item));
    });
}

Any ValueArray::atOr(int64_t index, Any const& fallback) const
{
    return binding::item_or(*this, index, fallback);
}

// Converts the value before touching the array, so one without a kernel form gives an error and
// changes nothing. An index past the end is an error too; set does not grow the array.
Result<None> ValueArray::set(int64_t index, Any const& value) const
{
    auto const item = kernel_value(value);
    if (!item)
        return Error(zelk::String("Unable to use the argument as value: {}.").arg(value));
    return answering_kernel_errors([&]() -> Result<None> {
        auto const array = getValueArrayPtr();
        int64_t const position = item_position(index, array->get_DimSize());
        // The kernel refuses a position past the end, but would take one beyond 32 bits as another.
        if (position < 0 || position >= std::numeric_limits<uint32_t>::max())
            return I_Sequence_Generic::errorOutOfRange(*this, "set", position);
        array->put_ValueAt(kernel_position(position), item);
        return None();
    });
}

Result<None> ValueArray::append(Any const& value) const
{
    auto const item = kernel_value(value);
    if (!item)
        return invalid_argument(value);
    return answering_kernel_errors([&]() -> Result<None> {
        auto const array = getValueArrayPtr();
        uint32_t const count = array->get_DimSize();
        // The place must exist before it is written, as the kernel refuses positions past the end.
        // With 3 items, the size becomes 4 and the value goes to kernel position 4.
        array->put_DimSize(count + 1);
        array->put_ValueAt(count + 1, item);
        return None();
    });
}

// Gathers all the items before changing the array. A failure during the walk then leaves the array
// as it was, and an array can be extended with itself without chasing its own growing end.
Result<None> ValueArray::extend(I_Iterable<Any> const& items) const
{
    std::vector<Any> collected;
    ZELK_TRY(zelk::internal::for_each_element(items, Any::getType(), [&](Any const& item) -> Result<None> {
        collected.push_back(item);
        return None();
    }));
    return answering_kernel_errors([&]() -> Result<None> {
        auto const array = getValueArrayPtr();
        // Read after the walk, so the new items go behind whatever the array holds by then.
        uint32_t const count = array->get_DimSize();
        // The kernel refuses the largest count rather than wrap.
        array->put_DimSize(static_cast<uint32_t>(
            std::min<uint64_t>(uint64_t{count} + collected.size(), std::numeric_limits<uint32_t>::max())));
        // Holds the last kernel position in use, hence the increment before each write: with 3
        // items present, the first new one goes to position 4.
        uint32_t next = count;
        for (Any const& each : collected)
            if (auto const item = kernel_value(each))
                array->put_ValueAt(++next, item);
        return None();
    });
}

Result<None> ValueArray::clear() const
{
    return setLength(0);
}

// Cuts the array or lengthens it, and also serves as the setter of the script property for the
// length. Scripts can lengthen an array first and then assign by index.
Result<None> ValueArray::setLength(uint32_t length) const
{
    return answering_kernel_errors([&]() -> Result<None> {
        getValueArrayPtr()->put_DimSize(length);
        return None();
    });
}

// Tries the cheapest form first. A ValueArray comes back as the same instance, and a boxed kernel
// array gets a new instance that shares it. Any other kernel value is turned down at once, even if
// it could be walked as a sequence. A plain sequence such as [1, 2] is converted into a kernel
// array by kernel_array.
Option<ValueArray> ValueArray::tryFrom(Any const& value)
{
    if (auto own = ValueArray::cast(value); own.has_value())
        return own;
    Any const plain = zelk::internal::unwrap(value);
    if (auto const boxed = boxed_kernel_value(plain)) {
        if (auto array = xeb::query_interface<xeb::I_ValueArray>(*boxed))
            return ValueArray(std::move(array));
        return {};
    }
    if (!I_Sequence_Generic::cast(plain).has_value())
        return {};
    auto array = kernel_array(plain);
    // A null pointer gives an empty option here and never reaches Value, which would box it as a
    // null Boolean.
    return array ? ValueArray::cast(Value(std::move(array))) : Option<ValueArray>();
}

// Describes the class to scripts, once. The scalar accessors inherited from Value are withdrawn,
// as are the sequence methods that insert or remove single items, which have no counterpart here.
// The names given as text must match those under which the base classes register their methods.
Class<ValueArray> const& ValueArray::getClass()
{
    return describe_once<ValueArray>([](class_builder& type) {
        auto const variant = VALUE_TYPE(VALUE_TYPE::Variant);
        type.module("brindor")
            .extends<Value, I_MutableSequence<Any>>()
            .doc("Interface to Array value.")
            .example_cpp("const ValueArray va(VALUE_TYPE::LLong);\nva.append(123);")
            .example_js("a = brindor.ValueArray(brindor.VALUE_TYPE.String)\na.extend(['ABC', 'DEF'])\na")
            .example_py("a = brindor.ValueArray(brindor.VALUE_TYPE.String)\na.extend(['ABC', 'DEF'])\nreturn a")
            .methods_delete<Value>("asBoolean", "asBytes", "asDouble", "asLLong", "asString", "setBoolean", "setBytes",
                                   "setDouble", "setLLong", "setString")
            .override_methods<Value>(method(Any::$__display__, display_array),
                                     method(Any::$__init__, make_array, "type, length")
                                         .independent()
                                         .defaults(variant, 0)
                                         .doc("Constructs new array value with specified items type and length.")
                                         .example_cpp("const ValueArray va(VALUE_TYPE::LLong, 3);")
                                         .example_js_py("brindor.ValueArray(brindor.VALUE_TYPE.String, 3)"),
                                     method(Any::$__tryFrom__, try_from)
                                         .independent()
                                         .defaults(None())
                                         .example_cpp("const auto a = ValueArray::tryFrom(List<Any>({1, 2}));")
                                         .example_js_py("brindor.ValueArray.tryFrom([1, 2])"))
            .override_methods<I_Sequence<Any>>(
                method(I_Sequence_Generic::$at, &ValueArray::at, "self, index")
                    .example_cpp("const ValueArray va(VALUE_TYPE::LLong)\nva.setLength(1);\nva.at(0);")
                    .example_js("a = brindor.ValueArray(brindor.VALUE_TYPE.String)\na.append('ABC')\na[0]")
                    .example_py("a = brindor.ValueArray(brindor.VALUE_TYPE.String)\na.append('ABC')\nreturn a[0]"),
                method(I_Sequence_Generic::$atOr, &ValueArray::atOr, "self, index, default")
                    .example_cpp("const ValueArray va(VALUE_TYPE::LLong);\nva.atOr(0, 5);")
                    .example_js("a = brindor.ValueArray(brindor.VALUE_TYPE.String)\na.atOr(0, 'ABC')")
                    .example_py("a = brindor.ValueArray(brindor.VALUE_TYPE.String)\nreturn a.atOr(0, 'ABC')"))
            .override_methods<I_MutableSequence<Any>>(
                method(I_MutableSequence_Generic::$append, &ValueArray::append, "self, value")
                    .example_cpp("const ValueArray va(VALUE_TYPE::LLong);\nva.append(123);")
                    .example_js("a = brindor.ValueArray(brindor.VALUE_TYPE.String)\na.append('ABC')\na")
                    .example_py("a = brindor.ValueArray(brindor.VALUE_TYPE.String)\na.append('ABC')\nreturn a"),
                method(I_MutableSequence_Generic::$clear, &ValueArray::clear)
                    .example_cpp("const ValueArray va(VALUE_TYPE::LLong, 3);\nva.clear();")
                    .example_js("a = brindor.ValueArray(brindor.VALUE_TYPE.String, 3)\na.clear()\na")
                    .example_py("a = brindor.ValueArray(brindor.VALUE_TYPE.String, 3)\na.clear()\nreturn a"),
                method(I_MutableSequence_Generic::$extend, &ValueArray::extend, "self, items")
                    .example_cpp("const ValueArray va(VALUE_TYPE::LLong);\nva.extend({1, 2, 3});")
                    .example_js("a = brindor.ValueArray(brindor.VALUE_TYPE.String)\na.extend(['ABC', 'DEF'])\na")
                    .example_py(
                        "a = brindor.ValueArray(brindor.VALUE_TYPE.String)\na.extend(['ABC', 'DEF'])\nreturn a"),
                method(I_MutableSequence_Generic::$set, &ValueArray::set, "self, index, value")
                    .example_cpp("const ValueArray va(VALUE_TYPE::LLong);\nva.setLength(1);\nva.set(0, 123);")
                    .example_js("a = brindor.ValueArray(brindor.VALUE_TYPE.String)\na.length = 1\na[0] = 'ABC'\na")
                    .example_py(
                        "a = brindor.ValueArray(brindor.VALUE_TYPE.String)\na.length = 1\na[0] = 'ABC'\nreturn a"))
            .methods_delete<I_MutableSequence<Any>>("appendAt", "pop", "removeAt", "removeOne")
            .override_properties<I_Sequence<Any>>(
                property(I_Sequence_Generic::$$__length__)
                    .getter(&ValueArray::length)
                    .setter(&ValueArray::setLength)
                    .example_cpp("const ValueArray va(VALUE_TYPE::LLong);\nva.extend({1, 2, 3});\nva.setLength(2);\n"
                                 "va.length();")
                    .example_js("a = brindor.ValueArray(brindor.VALUE_TYPE.String)\na.extend(['ABC', 'DEF'])\n"
                                "a.length = 1\na.length")
                    .example_py("a = brindor.ValueArray(brindor.VALUE_TYPE.String)\na.extend(['ABC', 'DEF'])\n"
                                "a.length = 1\nreturn a.length"))
            .properties(property<VALUE_TYPE>("itemsType")
                            .getter(&ValueArray::itemsType)
                            .doc("Type of array items.")
                            .example_cpp("ValueArray(VALUE_TYPE::LLong).itemsType();")
                            .example_js_py("brindor.ValueArray(brindor.VALUE_TYPE.String).itemsType"));
    });
}

} // namespace zelk::brindor
