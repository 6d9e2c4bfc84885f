/*
 * Answers the operations of a sequence for any handle, whatever kind of object is behind it. The
 * public members try the built-in kinds first, each through its own storage or operations, and
 * fall back on a call by name through the object's class. That call can reach the defaults defined
 * here, which the class description registers and which count, search and slice by means of `at`
 * and `length` alone. Since those two choose by kind as well, a default also works for a built-in
 * value, as the tuple searches show.
 */
#include "zelk/collections/I_Sequence.h"

#include "zelk/base/function_ref.h"
#include "zelk/classes/describe.h"
#include "zelk/collections/List.h"
#include "zelk/collections/Range.h"
#include "zelk/collections/SequenceIterator.h"
#include "zelk/collections/Tuple.h"
#include "zelk/collections/elements.h"
#include "zelk/modules/class_of.h"
#include "zelk/modules/compare.h"
#include "zelk/modules/method_access.h"
#include "zelk/modules/property_access.h"
#include "zelk/objects/object_value_boxed_base.h"
#include "zelk/objects/object_value_callable.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/objects/object_value_list.h"
#include "zelk/objects/object_value_tuple.h"
#include "zelk/values/ByteArray.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace zelk {

using namespace internal;

namespace {

// Texts and byte arrays, whose elements are units

bool holds_units(Any const& sequence) noexcept
{
    return is_kind(sequence, ObjectType::STRING) || is_kind(sequence, ObjectType::BYTE_ARRAY);
}

/// What `action` answers for the String or the ByteArray that `sequence` is.
template <class R, class Action>
R visit_units(Any const& sequence, Action const& action)
{
    if (is_kind(sequence, ObjectType::STRING))
        return action(*borrow<String>(sequence));
    // Anything that is not a String is borrowed as a ByteArray without a test, so callers must
    // have checked `holds_units` first.
    return action(*borrow<ByteArray>(sequence));
}

/// The unit of `units` that `item` is; nothing for a value that is no integer or too large to be one.
template <class Units>
auto unit_of(Units const& units, Any const& item) -> std::optional<decltype(units.at(0))>
{
    using Unit = decltype(units.at(0));
    // A value that is no integer becomes NOT_FOUND, which is negative, so the one range test below
    // rejects it together with real negative numbers. Without the upper bound the cast would wrap:
    // for an eight-bit unit, 300 would turn into 44 and match the wrong element.
    int64_t const number = Integer::cast(item).unwrap_or(NOT_FOUND).value();
    if (number < 0 || number > std::numeric_limits<Unit>::max())
        return std::nullopt;
    return static_cast<Unit>(number);
}

/// A boxed native value answers from its own operations, whatever the members of its class.
object_value_boxed_base const* box_of(Any const& sequence) noexcept
{
    return object_if<object_value_boxed_base>(sequence);
}

/// Whether `sequence` is a Range without dynamic methods. Its class is final, so such a range answers with Range's own
/// members, and its elements need no call.
bool is_plain_range(Any const& sequence) noexcept
{
    auto const* instance = object_if<object_value_instance>(sequence);
    // Dynamic methods may replace `at`, so a range that has them must not take the shortcut.
    return instance && instance->class_value().carries(CastBit::Range) && !instance->has_dynamic_methods();
}

// The defaults of the members

bool is_at(I_Sequence_Generic const& self, int64_t index, Any const& item)
{
    return compare_objects_value(item, self.at(index)) == ORDER_EQUAL;
}

Result<Integer> default_count(I_Sequence_Generic const& self, Any const& item)
{
    // A failed length ends the count with its Error. A negative length needs no clamping here,
    // because the loop then never runs and the count is 0.
    int64_t const length = ZELK_TRY(self.length()).value();
    int64_t found = 0;
    for (int64_t index = 0; index < length; ++index)
        found += is_at(self, index, item);
    return found;
}

using index_test = function_ref<bool(int64_t)>;

/// The first index at or after `from` (which counts from the end when negative) below `length` that passes, or -1.
int64_t first_passing(int64_t length, int64_t from, index_test passes)
{
    // With a length of 5, a `from` of -2 starts at 3, and -9 lies before the start and is raised
    // to 0, so the whole sequence is searched. A `from` of 5 or more finds nothing.
    for (int64_t index = std::max<int64_t>(normalized_index(from, length), 0); index < length; ++index) {
        if (passes(index))
            return index;
    }
    return NOT_FOUND;
}

/// The last index at or before `from` (which counts from the end when negative) that passes, or -1.
int64_t last_passing(int64_t length, int64_t from, index_test passes)
{
    // With a length of 5, a `from` of -1 or of 10 starts at 4, while -9 stays negative and finds
    // nothing: there is no element at or before it. An empty sequence starts at -1, so `passes` is
    // not called.
    for (int64_t index = std::min(normalized_index(from, length), length - 1); index >= 0; --index) {
        if (passes(index))
            return index;
    }
    return NOT_FOUND;
}

using index_search = int64_t (*)(int64_t length, int64_t from, index_test passes);

/// The defaults read each element through `at`, and compare the Error that it may answer like any other element.
Result<Integer> default_search(I_Sequence_Generic const& self, Any const& item, int64_t from, index_search search)
{
    // A class supplies its own length, which may be negative; the searches are handed 0 in that
    // case, so that negative positions are counted from a real end.
    int64_t const length = std::max<int64_t>(ZELK_TRY(self.length()).value(), 0);
    return search(length, from, [&](int64_t index) { return is_at(self, index, item); });
}

Result<Integer> default_index_of(I_Sequence_Generic const& self, Any const& item, int64_t from)
{
    return default_search(self, item, from, first_passing);
}

Result<Integer> default_last_index_of(I_Sequence_Generic const& self, Any const& item, int64_t from)
{
    return default_search(self, item, from, last_passing);
}

/// A box is scanned through its own operations, so that a read that throws ends the scan with its Error.
Result<Integer> box_search(object_value_boxed_base const& box, Any const& item, int64_t from, index_search search)
{
    return errors_as_values([&]() -> Result<Integer> {
        // Inside the wrapper, so that a length that throws is turned into an Error just as a
        // failing read is.
        int64_t const length = std::max<int64_t>(ZELK_TRY(length_of_box(box)).value(), 0);
        return search(length, from, [&](int64_t index) { return is_in_box_at(box, index, item); });
    });
}

Result<I_Sequence_Generic> default_sliced(I_Sequence_Generic const& self, int64_t start, Option<Integer> const& stop)
{
    int64_t const length = std::max<int64_t>(ZELK_TRY(self.length()).value(), 0);
    // A missing stop becomes the length: for five elements, a start of 2 and no stop, the elements
    // 2, 3 and 4 are copied.
    auto const [first, last] = slice_bounds::clamped(start, stop.unwrap_or(length).value(), length);
    any_vector items;
    for (int64_t index = first; index < last; ++index) {
        items.push_back(self.at(index));
        // `at` may answer an Error, which would otherwise be stored as an element. The first one
        // ends the slice and is the answer, and the items gathered so far are dropped. The
        // searches differ: they go on past such an element.
        if (is_error_result(items.back()))
            return result_error(items.back());
    }
    return unchecked_cast<I_Sequence_Generic>(make_list_of(std::move(items), self.elementsType()));
}

I_Iterator_Generic default_iter(I_Sequence_Generic const& self)
{
    return SequenceIterator_Generic::make(self);
}

Result<Boolean> default_is_empty(I_Sequence_Generic const& self)
{
    // Emptiness is derived from the length, so a class that defines `__length__` need not define
    // this property.
    return is_empty_length(self.length());
}

/// The slice of a built-in sequence; an empty handle for any other value.
Any builtin_slice(Any const& sequence, int64_t start, int64_t stop)
{
    if (auto const* list = object_if<object_value_list>(sequence))
        return list->sliced(start, stop);
    if (auto const* tuple = object_if<object_value_tuple>(sequence))
        return tuple->sliced(start, stop);
    if (holds_units(sequence))
        return visit_units<Any>(sequence, [&](auto const& units) { return units.sliced(start, stop); });
    return {};
}

} // namespace

Generic<I_Sequence_Generic> const& I_Sequence_Generic::getClass()
{
    // The defaults given for `from`, 0 and -1, are those of the C++ signatures, so a call by name
    // searches from the same end as a direct one. The empty default for `stop` is what
    // `default_sliced` reads as "up to the end".
    return describe_once<I_Sequence_Generic>([](class_builder& type) {
        type.name("I_Sequence<T>")
            .abstract()
            .default_parameters<Any>()
            .extends<I_Iterable_Generic>()
            .instantiates<I_Iterable_Generic>()
            .doc("Base class for sequences (iterable object with known count of elements).")
            .override_methods<I_Iterable_Generic>(method($iter, default_iter))
            .methods_abstract(abstract_method($at, "( self, index: Integer ) -> @T")
                                  .importance(PRIMARY_IMPORTANCE)
                                  .doc("Returns object from sequence by index"),
                              abstract_method($atOr, "( self, index: Integer, def: @T ) -> @T")
                                  .doc("Returns object from sequence by index or default value"))
            .methods(
                method($count, default_count, "self, item")
                    .doc("Returns count of occurrences of an object in the sequence."),
                method($indexOf, default_index_of, "self, item, from")
                    .defaults(0)
                    .doc("Returns index of first instance of an object in the sequence, or -1 if not found."),
                method($lastIndexOf, default_last_index_of, "self, item, from")
                    .defaults(-1)
                    .doc("Returns index of last instance of an object in the sequence, or -1 if not found."),
                method($sliced, default_sliced, "( self, start: Integer = 0, stop: Integer? = none ) -> I_Sequence<@T>")
                    .defaults(0, Any())
                    .doc("Returns sequence's part."))
            .properties(property($$__isEmpty__)
                            .getter(default_is_empty)
                            .doc("TRUE if the sequence doesn't contain any elements."))
            .properties_abstract(
                property($$__length__).importance(PRIMARY_IMPORTANCE).doc("Count of elements in the sequence."));
    });
}

Result<Any> I_Sequence_Generic::at(int64_t index) const
{
    if (auto const* sequence = sequence_object_of(*this))
        return sequence->at(index);
    if (holds_units(*this))
        return visit_units<Any>(*this, [&](auto const& units) { return units.at(index); });
    // Only `at` has this shortcut for ranges; the other members reach a range through the general
    // paths.
    if (is_plain_range(*this))
        return borrow<Range>(*this)->at(index);
    // Without a fallback the box may throw for a bad index, and the wrapper turns that into an
    // Error, as callers expect of a Result.
    if (auto const* box = box_of(*this))
        return errors_as_values([&]() -> Result<Any> { return box->item_at(index, std::nullopt); });
    return call_interface_method($at, *this, index);
}

Any I_Sequence_Generic::atOr(int64_t index, Any const& fallback) const
{
    if (auto const* sequence = sequence_object_of(*this))
        return sequence->at_or(index, fallback);
    if (auto const* box = box_of(*this)) {
        // This member has no Result to carry a failure, so whatever the box throws while reading
        // is answered with the fallback, just like a missing element.
        try {
            return box->item_at(index, fallback);
        } catch (...) {
            return fallback;
        }
    }
    if (!holds_units(*this))
        return call_interface_method($atOr, *this, index, fallback);
    // A fallback that is no integer counts as 0, since a text or a byte array can only answer a
    // unit.
    int64_t const number = Integer::cast(fallback).unwrap_or(0).value();
    return visit_units<Any>(
        *this, [&](auto const& units) { return units.atOr(index, static_cast<decltype(units.at(0))>(number)); });
}

Result<Integer> I_Sequence_Generic::count(Any const& item) const
{
    if (!holds_units(*this))
        return call_interface_method($count, *this, item);
    return visit_units<Result<Integer>>(*this, [&]<class Units>(Units const& units) -> Result<Integer> {
        // Integers are handled first and are counted as single units; one that fits no unit occurs
        // 0 times. Another value that casts to the sequence's own type is counted as a run of
        // units, and what remains goes to the method found by name.
        if (is<Integer>(item)) {
            auto const unit = unit_of(units, item);
            return unit ? units.count(*unit) : 0;
        }
        if (auto const run = Units::cast(item))
            return units.count(run.unwrap());
        return call_interface_method($count, *this, item);
    });
}

Result<Integer> I_Sequence_Generic::indexOf(Any const& item, int64_t from) const
{
    if (auto const* list = object_if<object_value_list>(*this))
        return list->index_of(item, from);
    // The box must be tried before the call by name, so that it is searched through its own
    // operations and not through members of its class.
    if (auto const* box = box_of(*this))
        return box_search(*box, item, from, first_passing);
    // A tuple is scanned by index up to its length.
    if (is_kind(*this, ObjectType::TUPLE))
        return default_index_of(*this, item, from);
    if (!holds_units(*this))
        return call_interface_method($indexOf, *this, item, from);
    // Unlike in `count`, a run of units is not searched for: an item that is no integer, or that
    // fits no unit, gives -1.
    return visit_units<int64_t>(*this, [&](auto const& units) {
        auto const unit = unit_of(units, item);
        return unit ? units.indexOf(*unit, from) : NOT_FOUND;
    });
}

Result<Integer> I_Sequence_Generic::lastIndexOf(Any const& item, int64_t from) const
{
    if (auto const* list = object_if<object_value_list>(*this))
        return list->last_index_of(item, from);
    if (auto const* box = box_of(*this))
        return box_search(*box, item, from, last_passing);
    // As in `indexOf`, a tuple goes straight to the default. It reads each element through `at`,
    // which takes it from the tuple's own storage.
    if (is_kind(*this, ObjectType::TUPLE))
        return default_last_index_of(*this, item, from);
    if (!holds_units(*this))
        return call_interface_method($lastIndexOf, *this, item, from);
    return visit_units<int64_t>(*this, [&](auto const& units) {
        auto const unit = unit_of(units, item);
        return unit ? units.lastIndexOf(*unit, from) : NOT_FOUND;
    });
}

Result<Boolean> I_Sequence_Generic::isEmpty() const
{
    if (auto const* sequence = sequence_object_of(*this))
        return sequence->is_empty();
    if (holds_units(*this))
        return visit_units<bool>(*this, [](auto const& units) { return units.isEmpty(); });
    if (auto const* box = box_of(*this))
        return is_empty_box(*box);
    return property_value_cast(*this, $$__isEmpty__);
}

Result<Integer> I_Sequence_Generic::length() const
{
    if (auto const* sequence = sequence_object_of(*this))
        return sequence->length();
    if (holds_units(*this))
        return visit_units<int64_t>(*this, [](auto const& units) { return units.length(); });
    if (auto const* box = box_of(*this))
        return length_of_box(*box);
    return property_value_cast(*this, $$__length__);
}

bool I_Sequence_Generic::empty() const
{
    return isEmpty().unwrap_or(true);
}

uint64_t I_Sequence_Generic::size() const
{
    // The clamp comes before the conversion to unsigned, where a length of -1 would become
    // 18446744073709551615.
    return std::max<int64_t>(length().unwrap_or(0).value(), 0);
}

Result<I_Sequence_Generic> I_Sequence_Generic::sliced(int64_t start, int64_t stop) const
{
    // An empty handle means that no built-in kind matched. A slice without elements is still an
    // object and is returned here, not computed again by the call below.
    if (Any slice = builtin_slice(*this, start, stop); object_of(slice))
        return unchecked_cast<I_Sequence_Generic>(std::move(slice));
    return call_interface_method($sliced, *this, start, stop);
}

Result<I_Sequence_Generic> I_Sequence_Generic::sliced(int64_t start) const
{
    // The two paths mark an open end differently: built-in kinds get the largest index as their
    // stop, while a method called by name gets an empty value, which the default replaces with the
    // length.
    if (Any slice = builtin_slice(*this, start, INT64_MAX); object_of(slice))
        return unchecked_cast<I_Sequence_Generic>(std::move(slice));
    return call_interface_method($sliced, *this, start, Any());
}

Any internal::element_or_empty(I_Sequence_Generic const& sequence, int64_t index)
{
    if (auto const* builtin = sequence_object_of(sequence))
        return builtin->at_or(index, {});
    // A text or a byte array takes the empty fallback as the number 0, which it gives outside.
    if (holds_units(sequence))
        return sequence.atOr(index, {});
    Result<Integer> const length = sequence.length();
    // The failure itself is returned as the value, so a caller can tell it from the empty value
    // that stands for a missing element.
    if (length.is_error())
        return length;
    // The index is checked here, so the implementation's `at` sees only valid positions. With a
    // length of 3, -1 is read as 2, while 3 and -4 (which becomes -1) give the empty value.
    int64_t const position = normalized_index(index, length.unwrap().value());
    return is_index_in_range(position, length.unwrap().value()) ? Any(sequence.at(position)) : Any();
}

Error I_Sequence_Generic::errorOutOfRange(I_Sequence_Generic const& sequence, String const& method, int64_t index)
{
    // The class name comes from the object itself, not from the interface: for a class named
    // `Row`, method `at` and index 7 the text is "[Row:at] Index out of range: 7."
    return Error(String("[{}:{}] Index out of range: {}.").arg(class_of(sequence).name(), method, index));
}

} // namespace zelk
