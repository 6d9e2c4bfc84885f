/*
 * Exposes the kernel's sets of record numbers as mutable sets with operators, and those held as
 * arrays as sequences too. RowSet::boxing picks the class of an instance from the kind of its
 * kernel set, and replaces a null set by an empty array set. The in-place operators change the
 * kernel set through change, while combined leaves the receiver alone and gives a new set.
 * Positions are translated to the kernel's count from 1 in item and part_of. RowSetIterator keeps
 * one item read ahead, which next hands out while it fetches the one after.
 */
#include "zelk/brindor/RowSet.h"

#include "XEB/publ/Sets/ArraySet.h"
#include "XEB/publ/Sets/RowSet.h"
#include "zelk/base/index_rules.h"
#include "zelk/brindor/RowSetArray.h"
#include "zelk/brindor/SET_KIND.h"
#include "zelk/brindor/kernel_conversions.h"
#include "zelk/classes/I_Cloneable.h"
#include "zelk/classes/describe.h"
#include "zelk/collections/SequenceIterator.h"
#include "zelk/core/StopIteration.h"
#include "zelk/objects/object_value_instance.h"

#include <limits>

namespace zelk::brindor {
namespace {

using xeb::I_RowSet;
using KernelSet = xeb::smart_ptr<I_RowSet>;
using Operand = Union<Integer, RowSet>;
using SetOfItems = Boxed<xeb::smart_ptr<xeb::I_Set const>>;

// Makes a separate set on each call, so that filling one empty RowSet cannot change another.
KernelSet new_array_set()
{
    return xeb::MakeNewRowSet(xeb::make_smart<xeb::ArraySet>(0u));
}

/// The RecID that an operator takes: what `insert` takes, else the BadArgument that it gives.
uint32_t record_number(Integer const& number)
{
    // The test is made in 64 bits, before narrowing: 0 and 4294967295 pass, while -1 and
    // 4294967296 are refused instead of wrapping round to another record's number.
    int64_t const value = number.value();
    if (value < 0 || value > std::numeric_limits<uint32_t>::max())
        throw BadArgument(UInt32::getType(), number);
    return static_cast<uint32_t>(value);
}

/// Adds a RecID that the set does not hold yet: an array set would hold it twice.
void add(I_RowSet& set, uint32_t number)
{
    if (!set.Include(number))
        set.Append(number);
}

/// Whether the set holds the number afterwards; a bit set ignores 0 and the numbers above its maximum.
bool insert_number(RowSet const& self, uint32_t number)
{
    auto const set = self.getRowSetPtr();
    add(*set, number);
    // Asked again after the insertion, because a number that the set ignored shows up only here; a
    // number that was already present also yields true.
    return set->Include(number);
}

bool remove_number(RowSet const& self, uint32_t number)
{
    self.getRowSetPtr()->Remove(number);
    return true;
}

RowSetIterator iterate(RowSet const& self)
{
    return RowSetIterator::over(*self.getRowSetPtr());
}

enum class Operation { Add, Subtract };

/// Adds or removes a RecID or the items of a RowSet.
template <Operation Op>
void change(I_RowSet& set, Operand const& other)
{
    if (auto const number = Integer::cast(other); number.has_value()) {
        // Checked before the set is touched, so a refused number leaves it as it was.
        uint32_t const item = record_number(number.unwrap());
        Op == Operation::Add ? add(set, item) : set.Remove(item);
    } else if (auto const rows = RowSet::cast(other).unwrap().getRowSetPtr(); Op == Operation::Add) {
        set.UnionInPlace(rows);
    } else {
        set.DifferenceInPlace(rows);
    }
}

/// `+` and `-`: a new set, and the receiver unchanged.
template <Operation Op>
RowSet combined(RowSet const& self, Operand const& other)
{
    if (auto const number = Integer::cast(other); number.has_value()) {
        record_number(number.unwrap()); // refused before anything is copied
        RowSet copy = self.clone();
        // Adding 2 to {1, 2} finds it in the copy and appends nothing; subtracting 2 leaves {1}.
        // The receiver keeps both items, since only the copy is changed.
        change<Op>(*copy.getRowSetPtr(), other);
        return copy;
    }
    auto const set = self.getRowSetPtr();
    auto const rows = RowSet::cast(other).unwrap().getRowSetPtr();
    // The kernel gives an empty result as null, as when a set is subtracted from itself; the
    // RowSet constructor turns that into an empty array set.
    return RowSet(Op == Operation::Add ? set->Union(rows) : set->Difference(rows));
}

/// `+=` and `-=`: the receiver itself, changed.
template <Operation Op>
RowSet changed(RowSet const& self, Operand const& other)
{
    change<Op>(*self.getRowSetPtr(), other);
    // Returns the same instance, because a script's += assigns the result back to the name on its
    // left.
    return self;
}

bool is_equal(RowSet const& self, SetOfItems const& other)
{
    return self.getRowSetPtr()->IsEqual(other.value());
}

/// The kernel's number of the kind, not a constant of SET_KIND.
uint32_t kind_number(RowSet const& self)
{
    return static_cast<uint32_t>(self.getRowSetPtr()->get_Kind());
}

// The members of a RowSetArray, whose positions count from 0 and, when negative, from the end; the kernel's count
// from 1.

/// The item at `position`, which must be in range.
Integer item(I_RowSet& set, int64_t position)
{
    // Position 0 becomes kernel position 1. The record number is widened to 64 bits, so numbers
    // above 2147483647 stay positive.
    return Integer(int64_t{set(static_cast<uint32_t>(position + 1))});
}

Result<Integer> item_at(RowSetArray const& self, int64_t index)
{
    auto const set = self.getRowSetPtr();
    // In a set of 3 items, index -1 becomes position 2, which is item 3 for the kernel; index 3
    // stays 3 and is out of range.
    int64_t const position = internal::normalized_index(index, set->get_Count());
    if (!internal::is_index_in_range(position, set->get_Count()))
        return I_Sequence_Generic::errorOutOfRange(self, "at", position);
    return item(*set, position);
}

Integer item_at_or(RowSetArray const& self, int64_t index, Integer const& fallback)
{
    auto const set = self.getRowSetPtr();
    int64_t const position = internal::normalized_index(index, set->get_Count());
    return internal::is_index_in_range(position, set->get_Count()) ? item(*set, position) : fallback;
}

SequenceIterator<Integer> iterate_by_position(RowSetArray const& self)
{
    return SequenceIterator<Integer>::make(self);
}

/// The items from `start` up to, not including, `stop` or the end, as a new array set; empty for an empty range.
RowSetArray part_of(RowSetArray const& self, int64_t start, Union<Integer, None> const& stop)
{
    auto const set = self.getRowSetPtr();
    int64_t const count = set->get_Count();
    auto const given = Integer::cast(stop);
    // For 5 items, start 1 and stop 4, the range has start 1 and count 3, so Subset is asked for 2
    // to 4, both included. An empty range has no such pair, as its last position would lie before
    // its first, so a new set is made without asking the kernel for a subset.
    auto const range = internal::slice_range(start, given.has_value() ? given.unwrap().value() : count, count);
    KernelSet part = range.count == 0
                         ? new_array_set()
                         : xeb::MakeNewRowSet(set->Subset(static_cast<uint32_t>(range.start + 1),
                                                          static_cast<uint32_t>(range.start + range.count)));
    // The class is named directly and not chosen by RowSet::boxing; the set goes into the slot of
    // $_set, which RowSetArray inherits from RowSet.
    return internal::unchecked_cast<RowSetArray>(
        binding::make_kernel_instance(RowSetArray::descriptor, RowSet::$_set.index, RowSet::Box(std::move(part))));
}

} // namespace

RowSet::RowSet(xeb::smart_ptr<xeb::I_RowSet> set) : Any(boxing(std::move(set))) {}

Any RowSet::boxing(xeb::smart_ptr<xeb::I_RowSet> set)
{
    // Has to come first, since the kind is read through the pointer right after.
    if (!set)
        set = new_array_set();
    // The class is settled here, at creation: a set of another kind becomes a plain RowSet,
    // without the sequence methods.
    if (set->get_Kind() == xeb::SET_KIND::kArraySet)
        return KernelHandle::boxing<RowSetArray>(std::move(set));
    return KernelHandle::boxing(std::move(set));
}

RowSet RowSet::clone() const
{
    return RowSet(getRowSetPtr()->Clone(true));
}

Class<RowSet> const& RowSet::getClass()
{
    return describe_once<RowSet>([](class_builder& type) {
        // The named set operations, such as union, are bound directly to I_RowSet and take a set,
        // whereas the operators go through combined and changed and accept a record number too.
        type.module("brindor")
            .abstract()
            .extends<I_Cloneable, I_RuntimeOnly, I_MutableSet<Integer>>()
            .methods_abstract(abstract_method(Any::$__init__))
            .override_methods<I_Cloneable>(method(I_Cloneable::$clone, &RowSet::clone),
                                           method(I_Cloneable::$deepClone, &RowSet::deepClone))
            .override_methods<I_MutableSet<Integer>>(method(I_MutableSet_Generic::$clear, &I_RowSet::Clear),
                                                     method(I_MutableSet_Generic::$insert, insert_number),
                                                     method(I_MutableSet_Generic::$remove, remove_number))
            .override_methods<zelk::I_Set<Integer>>(method(I_Iterable_Generic::$contains, &I_RowSet::Include),
                                                    method(I_Iterable_Generic::$iter, iterate))
            .methods(method(Any::$__add__, combined<Operation::Add>), method("__iadd__", changed<Operation::Add>),
                     method("__isub__", changed<Operation::Subtract>),
                     method(Any::$__sub__, combined<Operation::Subtract>),
                     method("isEqual", is_equal, "self, other")
                         .doc("Compares this Set to another one. Returns TRUE if they have the same set of items even "
                              "if sets are of different kind."),
                     method("sort", &I_RowSet::Sort).doc("Sort items by values."), method("union", &I_RowSet::Union),
                     method("intersection", &I_RowSet::Intersection), method("difference", &I_RowSet::Difference),
                     method("symmetricDifference", &I_RowSet::SymmetricDifference),
                     method("unionInPlace", &I_RowSet::UnionInPlace),
                     method("intersectionInPlace", &I_RowSet::IntersectionInPlace),
                     method("differenceInPlace", &I_RowSet::DifferenceInPlace),
                     method("symmetricDifferenceInPlace", &I_RowSet::SymmetricDifferenceInPlace))
            .override_properties<zelk::I_Set<Integer>>(
                property(I_Set_Generic::$$__isEmpty__).getter(&I_RowSet::get_IsEmpty),
                property(I_Set_Generic::$$__length__).getter(&I_RowSet::get_Count))
            .properties(property<Boolean>("isSorted")
                            .getter(&I_RowSet::get_IsSorted)
                            .doc("TRUE if set now is in sorted state."),
                        property<UInt32>("kind").getter(kind_number))
            .fields($_set);
    });
}

Class<RowSetArray> const& RowSetArray::getClass()
{
    return describe_once<RowSetArray>([](class_builder& type) {
        // RowSet already supplies the set members. Iteration is replaced by one over positions,
        // and length and emptiness are tied to the same kernel getters as in RowSet, so the set
        // and sequence views agree.
        type.abstract()
            .extends<RowSet, I_Sequence<Integer>>()
            .override_methods<zelk::I_Sequence<Integer>>(
                method(I_Sequence_Generic::$at, item_at, "self, index"),
                method(I_Sequence_Generic::$atOr, item_at_or, "self, index, default"),
                method(I_Iterable_Generic::$iter, iterate_by_position),
                method(I_Sequence_Generic::$sliced, part_of, "self, start, stop").defaults(Any()))
            .override_properties<zelk::I_Sequence<Integer>>(
                property(I_Sequence_Generic::$$__isEmpty__).getter(&I_RowSet::get_IsEmpty),
                property(I_Sequence_Generic::$$__length__).getter(&I_RowSet::get_Count));
    });
}

RowSetIterator RowSetIterator::over(xeb::I_RowSet const& set)
{
    auto iterator = set.MakeNewIterator();
    // The first item is read ahead, and must be read before the iterator is moved into the box
    // below. With no kernel iterator, or with an empty set, StopIteration is stored in its place.
    Any first = iterator && iterator->First() ? Any(Integer(int64_t{**iterator})) : Any(StopIteration());
    auto made = internal::unchecked_cast<RowSetIterator>(boxing(std::move(iterator)));
    internal::set_slot_value(made, $_next.index, std::move(first));
    return made;
}

Any RowSetIterator::next(RowSetIterator const& self)
{
    // For {5, 9} the slot starts with 5: the first call returns 5 and stores 9, the second returns
    // 9 and stores StopIteration, and the third returns that.
    Any prepared = internal::slot_value(self, $_next.index);
    // Once exhausted the kernel iterator is still asked for a next item on every call. A set without a representation
    // gave no kernel iterator, and its iterator started exhausted.
    auto const iterator = internal::is_stop_iteration(prepared) ? self.boxed_pointer() : self.pointer();
    if (iterator) {
        Any following = iterator->Next() ? Any(Integer(int64_t{**iterator})) : Any(StopIteration());
        internal::set_slot_value(self, $_next.index, std::move(following));
    }
    return prepared;
}

Class<RowSetIterator> const& RowSetIterator::getClass()
{
    return describe_once<RowSetIterator>([](class_builder& type) {
        type.abstract()
            .extends<I_Iterator<Integer>>()
            .methods_abstract(abstract_method(Any::$__init__))
            .override_methods<I_Iterator<Integer>>(method(I_Iterator_Generic::$next, &RowSetIterator::next))
            .fields($_iter, $_next);
    });
}

} // namespace zelk::brindor
