/*
 * Builds compound values for scripts and reads them back through the kernel's compound interface.
 * Script items pass through kernel_items into new_compound, while an existing compound is only
 * queried for its I_Value side and shared. Either way the result is wrapped in a Value and handed
 * to the Any base. Reads by length and at start from getValueCompoundPtr, which queries that held
 * value again on each call, so the handle caches no interface or count. getClass publishes the
 * same members and the local helpers to scripts.
 */
#include "zelk/brindor/ValueCompound.h"

#include "XEB/publ/Values/ValueCreators.h"
#include "XEB/publ/Values/Value_Compound.h"
#include "zelk/brindor/kernel_bindings.h"
#include "zelk/brindor/value_items.h"
#include "zelk/brindor/xException.h"
#include "zelk/classes/describe.h"
#include "zelk/objects/object_walk.h"
#include "zelk/types/None.h"

#include <algorithm>

namespace zelk::brindor {
namespace {

using binding::answering_kernel_errors;
using binding::item_position;
using KernelValue = xeb::smart_ptr<xeb::I_Value>;

/// A new compound whose sub-values are of the types of `items` and take their contents; an absent item is a null
/// Boolean.
KernelValue new_compound(std::vector<KernelValue> const& items)
{
    // Collects exactly one value per item, so positions in the compound match positions in the
    // input: three items of which the second is absent still put the third at index 2.
    auto values = xeb::make_smart<xeb::ArrayOfValues>();
    for (KernelValue const& item : items) {
        if (item) {
            values->AddItem(item);
            continue;
        }
        // The true is only a placeholder for creating a Boolean; the null mark on the next line is
        // what counts.
        KernelValue absent(xeb::CreateValueBoolean(true));
        absent->put_IsNull(true);
        values->AddItem(std::move(absent));
    }
    // Creation and filling are separate steps: the values passed here settle the sub-values, and
    // the loop below assigns the contents one by one.
    KernelValue compound(xeb::CreateValueCompound(values));
    // Runs whatever the number of items, so a compound of no items is marked as not null too.
    compound->put_IsNull(false);
    if (auto const parts = xeb::query_interface<xeb::I_ValueCompound>(compound)) {
        if (auto const own = parts->get_SubValues()) {
            // The smaller count keeps the index inside both arrays; with two sub-values and three
            // values, only indexes 0 and 1 are assigned.
            uint32_t const count = std::min(own->get_Count(), values->get_Count());
            for (uint32_t each = 0; each < count; ++each)
                (*own)[each]->Assign(*(*values)[each]);
        }
    }
    return compound;
}

// Falls back to a new compound without items when the query finds no I_Value, so the Value built
// from the result gets a kernel value here too.
KernelValue value_of(xeb::smart_ptr<xeb::I_ValueCompound> const& compound)
{
    auto value = xeb::query_interface<xeb::I_Value>(compound);
    return value ? value : new_compound({});
}

Any make_compound(I_Iterable<Any> const& items)
{
    return ValueCompound(items);
}

// The second argument belongs to the signature of the registered method and has no effect: the
// target is ValueCompound whatever class is passed.
Option<ValueCompound> try_from(Any const& value, Option<Class_Generic> const&)
{
    return ValueCompound::tryFrom(value);
}

// Round brackets are this class's choice; walking and formatting the items is left to the shared
// helper.
zelk::String display_compound(ValueCompound const& self)
{
    return binding::display_items(self, "(", ")");
}

} // namespace

// Any is a virtual base, so the most derived class has to initialise it, and the finished Value is
// passed there instead of to the Value base. The items are converted before any kernel compound
// exists, so an Error from walking them leaves nothing half built.
ValueCompound::ValueCompound(I_Iterable<Any> const& items) : Any(Value(new_compound(kernel_items(items)))) {}

ValueCompound::ValueCompound(xeb::smart_ptr<xeb::I_ValueCompound> compound) : Any(Value(value_of(compound))) {}

xeb::smart_ptr<xeb::I_ValueCompound> ValueCompound::getValueCompoundPtr() const
{
    // The query yields a counted pointer, so the compound stays alive for the caller even if this
    // handle goes away meanwhile.
    auto compound = xeb::query_interface<xeb::I_ValueCompound>(getValuePtr());
    if (!compound)
        binding::throw_empty_pointer();
    return compound;
}

uint32_t ValueCompound::length() const
{
    // Not wrapped as at is: a value that is no compound makes this throw instead of answering with
    // an Error.
    return getValueCompoundPtr()->get_SubValueCount();
}

Result<Any> ValueCompound::at(int64_t index) const
{
    // Fetching the interface happens inside the wrapper as well, so a kernel error in any of the
    // steps is handled in one place.
    return answering_kernel_errors([&]() -> Result<Any> {
        auto const compound = getValueCompoundPtr();
        // With three items, -1 becomes 2, while -4 becomes -1 and is refused by the test below.
        int64_t const position = item_position(index, compound->get_SubValueCount());
        // The array, unlike the compound's own lookup, reaches every item, also beyond a 16-bit position.
        auto const items = compound->get_SubValues();
        // The order of the tests matters: the array must exist and the position lie within it
        // before the item itself is looked at. An empty slot counts as out of range, and the Error
        // names the computed position, not the index that was passed.
        if (!items || position < 0 || position >= items->get_Count() || !(*items)[position])
            return I_Sequence_Generic::errorOutOfRange(*this, "at", position);
        return toScriptValue((*items)[position]);
    });
}

Any ValueCompound::atOr(int64_t index, Any const& fallback) const
{
    return binding::item_or(*this, index, fallback);
}

Option<ValueCompound> ValueCompound::tryFrom(Any const& value)
{
    // Tested first, so that a ValueCompound comes back as itself and is not rebuilt from its
    // items.
    if (auto own = ValueCompound::cast(value); own.has_value())
        return own;
    Any const plain = zelk::internal::unwrap(value);
    if (auto const boxed = boxed_kernel_value(plain)) {
        if (auto compound = xeb::query_interface<xeb::I_ValueCompound>(*boxed))
            return ValueCompound(std::move(compound));
        // A boxed kernel value of another kind ends here and is not tried as an iterable, so a
        // boxed kernel array gives None instead of a compound of its items.
        return {};
    }
    auto const items = I_Iterable<Any>::cast(plain);
    if (!items.has_value())
        return {};
    // The constructor throws when walking the items fails; only an Error becomes None here, and
    // exceptions of other types pass on to the caller.
    try {
        return ValueCompound(items.unwrap());
    } catch (Error const&) {
        return {};
    }
}

Class<ValueCompound> const& ValueCompound::getClass()
{
    // Value's accessors for a single content are removed from the script class, since a compound
    // has several. The constructor, conversion and display go through the free functions above,
    // the sequence members straight to the methods.
    return describe_once<ValueCompound>([](class_builder& type) {
        type.module("brindor")
            .extends<Value, I_Sequence<Any>>()
            .doc("Interface that defines specific API to work with a compound value.")
            .example_cpp("const ValueCompound v({1, true, u\"ABC\"_string});")
            .example_js("a = brindor.ValueCompound(['ABC', 2, true])\na")
            .example_py("a = brindor.ValueCompound(['ABC', 2, True])\nreturn a")
            .methods_delete<Value>("asBoolean", "asBytes", "asDouble", "asLLong", "asString", "setBoolean", "setBytes",
                                   "setDouble", "setLLong", "setString")
            .override_methods<Value>(method(Any::$__display__, display_compound)
                                         .example_cpp("display(ValueCompound({1, 2}));")
                                         .example_js_py("zelk.display(brindor.ValueCompound([1, 2]))"),
                                     method(Any::$__init__, make_compound, "items")
                                         .independent()
                                         .doc("Constructs new compound value from items.")
                                         .example_cpp("const ValueCompound v({1, true});")
                                         .example_js("brindor.ValueCompound([1, true])")
                                         .example_py("brindor.ValueCompound([1, True])"),
                                     method(Any::$__tryFrom__, try_from)
                                         .independent()
                                         .defaults(None())
                                         .example_cpp("const auto a = ValueCompound::tryFrom(List<Any>({1, 2}));")
                                         .example_js_py("brindor.ValueCompound.tryFrom([1, 2])"))
            .override_methods<I_Sequence<Any>>(
                method(I_Sequence_Generic::$at, &ValueCompound::at, "self, index")
                    .example_cpp("ValueCompound({1, true}).at(0);")
                    .example_js("a = brindor.ValueCompound([1, true])\na[0]")
                    .example_py("a = brindor.ValueCompound([1, True])\nreturn a[0]"),
                method(I_Sequence_Generic::$atOr, &ValueCompound::atOr, "self, index, default")
                    .example_cpp("ValueCompound({1, true}).atOr(2, u\"ABC\"_string);")
                    .example_js("a = brindor.ValueCompound([1, true])\na.atOr(2, 'ABC')")
                    .example_py("a = brindor.ValueCompound([1, True])\nreturn a.atOr(2, 'ABC')"))
            .override_properties<I_Sequence<Any>>(property(I_Sequence_Generic::$$__length__)
                                                      .getter(&ValueCompound::length)
                                                      .example_cpp("ValueCompound({u\"ABC\"_string}).length();")
                                                      .example_js("a = brindor.ValueCompound(['ABC', 'DEF'])\na.length")
                                                      .example_py("a = brindor.ValueCompound(['ABC', 'DEF'])\n"
                                                                  "return a.length"));
    });
}

} // namespace zelk::brindor
