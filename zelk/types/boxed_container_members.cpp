// The collection interfaces of boxed containers. Each member hands its call on to the box.

#include "zelk/classes/describe.h"
#include "zelk/collections/I_Iterator.h"
#include "zelk/collections/I_MutableMap.h"
#include "zelk/collections/I_MutableSequence.h"
#include "zelk/collections/I_MutableSet.h"
#include "zelk/collections/SequenceIterator.h"
#include "zelk/collections/elements.h"
#include "zelk/core/Computed.h"
#include "zelk/core/StopIteration.h"
#include "zelk/modules/method_access.h"
#include "zelk/objects/object_value_boxed_base.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/types/Boxed_Generic.h"
#include "zelk/types/boxed_classes.h"

namespace zelk {

/// Lets the operations of a box serve as methods.
template <>
struct conversion<internal::object_value_boxed_base> {
    using handle = Boxed_Generic;
    // The result is a bare pointer into the object that `checked` holds and owns nothing, so that
    // Any has to stay alive for the whole member call.
    static auto* from(Any const& checked) { return &internal::object_as<internal::object_value_boxed_base>(checked); }
};

namespace internal {
namespace {

using Box = object_value_boxed_base;

Any item_at(Boxed_Generic const& self, int64_t index)
{
    // `at` passes no fallback at all, while `atOr` passes whatever it was given, even an empty
    // Any, so the box can tell the two calls apart.
    return object_as<Box>(self).item_at(index, std::nullopt);
}

Any item_at_or(Boxed_Generic const& self, int64_t index, Any const& fallback)
{
    return object_as<Box>(self).item_at(index, fallback);
}

// A box's count and searches read its items through its own operations, as its native members do.

Result<Integer> count_of(Boxed_Generic const& self, Any const& item)
{
    return count_in_box(object_as<Box>(self), item);
}

// Self is the sequence handle here and not the box, so the search goes through the interface's own
// native member; write_sequence makes `from` 0 when a call leaves it out.
Result<Integer> index_of(I_Sequence_Generic const& self, Any const& item, int64_t from)
{
    return self.indexOf(item, from);
}

Result<Integer> last_index_of(I_Sequence_Generic const& self, Any const& item, int64_t from)
{
    return self.lastIndexOf(item, from);
}

/// The walk by index and length that every sequence has.
I_Iterator_Generic sequence_iterator(I_Sequence_Generic const& self)
{
    return SequenceIterator_Generic::make(self);
}

Integer length_of(Boxed_Generic const& self)
{
    // A box that gives no count reads as length 0.
    return static_cast<int64_t>(object_as<Box>(self).item_count().value_or(0));
}

/// The items that were appended before a failure stay.
Result<None> extend(Boxed_Generic const& self, I_Iterable_Generic const& items)
{
    auto& box = object_as<Box>(self);
    auto const* source = object_if<Box>(items);
    // A box's own iterator walks a copy, so a box may be extended with itself.
    Any const iterator = source ? source->iterate() : ZELK_TRY(call_method(items, "iter"));
    for (;;) {
        // The end is looked for before the item is unwrapped: a stop that got as far as ZELK_TRY
        // would be taken for an item or a failure, and a finished walk could not return normally.
        auto const item = call_method(iterator, "next").resolved();
        if (is_stop_iteration(item))
            return {};
        // The inner ZELK_TRY leaves with a failure of the iterator, the outer one with a failure
        // of the append; if the third item fails, the first two are already in the box.
        ZELK_TRY(box.append_item(ZELK_TRY(item)));
    }
}

// A member whose native result is wider than what its interface declares for the box's types (an iterator of any
// items, any popped or removed value) is given its parameter names, so that its signature is that of its function.

void write_iterable(class_builder& type, boxed_description const& description)
{
    type.abstract()
        .override_methods<I_Iterable_Generic>(method("iter", &Box::iterate, "self"))
        .override_properties<I_Iterable_Generic>(property<Type>("elementsType").value(*description.elementsType));
}

void write_sequence(class_builder& type, boxed_description const&)
{
    // `iter` is the walk by index and length here, where write_iterable binds Box::iterate.
    // Without `from`, indexOf gets 0 and lastIndexOf gets -1.
    type.abstract()
        .override_methods<I_Sequence_Generic>(
            method("at", item_at, "self, index"), method("atOr", item_at_or, "self, index, def"),
            method("count", count_of, "self, item"), method("indexOf", index_of, "self, item, from").defaults(0),
            method("lastIndexOf", last_index_of, "self, item, from").defaults(-1),
            method("iter", sequence_iterator, "self"))
        .override_properties<I_Sequence_Generic>(property("__length__", length_of));
}

void write_set(class_builder& type, boxed_description const&)
{
    type.abstract()
        .override_methods<I_Set_Generic>(method("contains", &Box::contains_item, "self, value"))
        .override_properties<I_Set_Generic>(property("__length__", length_of));
}

void write_map(class_builder& type, boxed_description const& description)
{
    // Both type properties are read through the optionals unchecked, so this writer may run only
    // for a description with keysType and valuesType. A `get` without `def` passes an empty Any.
    type.abstract()
        .override_methods<I_Map_Generic>(method("contains", &Box::contains_item, "self, value"),
                                         method("get", &Box::get_item, "self, key, def").defaults(Any()),
                                         method("iter", &Box::iterate, "self"))
        .override_properties<I_Map_Generic>(property("keys", &Box::key_list), property("__length__", length_of),
                                            property<Type>("keysType").value(*description.keysType),
                                            property("values", &Box::value_list),
                                            property<Type>("valuesType").value(*description.valuesType));
}

void write_mutable_sequence(class_builder& type, boxed_description const&)
{
    type.override_methods<I_MutableSequence_Generic>(
        method("extend", extend), method("append", &Box::append_item), method("appendAt", &Box::append_item_at),
        method("clear", &Box::clear_items), method("pop", &Box::pop_item_at, "self, index"),
        method("removeAt", &Box::remove_items_at), method("removeOne", &Box::remove_one_item),
        method("set", &Box::set_item_at));
}

void write_mutable_set(class_builder& type, boxed_description const&)
{
    type.override_methods<I_MutableSet_Generic>(method("clear", &Box::clear_items), method("insert", &Box::insert_item),
                                                method("remove", &Box::remove_item));
}

void write_mutable_map(class_builder& type, boxed_description const&)
{
    // `remove` goes to remove_key, as its argument is a key and not an item as in
    // write_mutable_set.
    type.override_methods<I_MutableMap_Generic>(method("clear", &Box::clear_items), method("set", &Box::set_item),
                                                method("remove", &Box::remove_key, "self, key"));
}

/// Extends one boxed class, an interface at a time.
class interface_adder {
public:
    using Write = void (*)(class_builder&, boxed_description const&);

    interface_adder(Class_Generic const& type, boxed_description const& description) noexcept
        : m_type(type), m_description(description)
    {}

    /// Does nothing if the class has the interface, or if the interface refuses the types.
    void offer(Class_Generic const& generic, any_vector types, Write write) const
    {
        if (m_type.isAncestor(generic))
            return;
        // A refusal is dropped here without a trace, so the class just goes without this
        // interface.
        if (auto const parent = instantiate(generic, std::move(types)); parent.has_value())
            extend(parent.unwrap(), write);
    }

    // Unlike offer, this does not ask whether the class has the interface, and a refusal of the
    // types ends in unwrap instead of being passed over.
    void add(Class_Generic const& generic, any_vector types, Write write) const
    {
        extend(instantiate(generic, std::move(types)).unwrap(), write);
    }

private:
    static Result<Class_Generic> instantiate(Class_Generic const& generic, any_vector types)
    {
        return object_as<object_value_class>(generic).instantiate(std::move(types));
    }

    void extend(Class_Generic const& parent, Write write) const
    {
        // The parent comes first because the writer overrides that interface's members, and define
        // closes the extension. Each interface has its own builder, so one is finished before the
        // next is begun.
        class_builder extension(m_type);
        write(extension.extends(parent), m_description);
        extension.define().unwrap();
    }

    // Both are references, so an adder must not outlive what it was made from;
    // add_container_members keeps it as a local.
    Class_Generic const& m_type;
    boxed_description const& m_description;
};

} // namespace

void add_container_members(Class_Generic const& type, boxed_description const& description)
{
    interface_adder const interfaces(type, description);
    auto const& elements = description.elementsType;
    auto const& keys = description.keysType;
    auto const& values = description.valuesType;

    if (elements) {
        interfaces.offer(I_Iterable_Generic::getClass(), {*elements}, write_iterable);
        // The map is tested before the set since it has keys too. For example, elements and keys
        // without values lead to I_Iterable and I_Set, and to I_MutableSet as well if the
        // description is mutable; elements alone without isSequence lead to I_Iterable only.
        if (keys && values)
            interfaces.offer(I_Map_Generic::getClass(), {*keys, *values}, write_map);
        else if (keys)
            interfaces.offer(I_Set_Generic::getClass(), {*elements}, write_set);
        else if (description.isSequence)
            interfaces.offer(I_Sequence_Generic::getClass(), {*elements}, write_sequence);
    }
    if (!description.isMutable)
        return;
    // This part is outside the test for elements, so value() checks each optional that the branch
    // has not tested: a mutable sequence without an element type, or values without keys, throws
    // std::bad_optional_access.
    if (description.isSequence && !keys)
        interfaces.add(I_MutableSequence_Generic::getClass(), {elements.value()}, write_mutable_sequence);
    else if (values)
        interfaces.add(I_MutableMap_Generic::getClass(), {keys.value(), *values}, write_mutable_map);
    else if (keys)
        interfaces.add(I_MutableSet_Generic::getClass(), {*keys}, write_mutable_set);
}

} // namespace internal
} // namespace zelk
