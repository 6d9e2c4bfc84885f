/*
 * Reads, writes and exchanges the fields of instances, by name or by slot index, and copies fields
 * from one instance to another. Calls by name go to `read_field` or `write_field`, which walk from
 * the object onwards until a hook answers or an instance has a slot for the field. Calls by index
 * skip the walk. Reads end in `read_slot`, which loads placeholders; writes end in `store`, which
 * checks the type, swaps the value and tells the watchers. `raw_copy_fields` bypasses both and
 * moves slot contents directly.
 */
#include "zelk/modules/field_access.h"
#include "zelk/objects/field_slots.h"

#include "zelk/classes/Class.h"
#include "zelk/core/Error.h"
#include "zelk/modules/class_of.h"
#include "zelk/modules/coerce.h"
#include "zelk/modules/identity.h"
#include "zelk/objects/object_value_external.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/objects/object_walk.h"
#include "zelk/types/Type.h"
#include "zelk/types/object_value_type_test.h"

namespace zelk::internal {
namespace {

/// The slot of the field in `instance`, whose class has `members`, if it has one for it.
std::optional<uint32_t> slot_of(object_value_instance const& instance, class_members const& members,
                                meta_field_untyped key) noexcept
{
    // A negative index means that the class has no such field. The index is also held against the
    // instance's own slot count: with 3 slots, an index of 3 gives no slot.
    int32_t const index = members.field_index(key);
    if (index < 0 || static_cast<uint32_t>(index) >= instance.slot_count())
        return std::nullopt;
    return index;
}

// Call it once the new value is in its slot, since a watcher may read the field at once. Methods
// and properties listed as getters of the field are announced too, so that whoever watches just
// those hears of the change.
void announce_change(object_value_instance& instance, field_info const& field)
{
    instance.notify(MessageId::FIELD_CHANGED, field.name.name());
    for (member_key const key : field.method_getters)
        instance.notify(MessageId::METHOD_CHANGED, key.name());
    for (member_key const key : field.property_getters)
        instance.notify(MessageId::PROPERTY_CHANGED, key.name());
}

/// What a write answers: the value that the field held before; or, as it is, the Error that refused the value or what
/// a class's "__setFieldValue__" answered.
struct written {
    Any value;
    // Stays false for a previous value. When true, `as_result` passes the value on untouched, even
    // if it is an Error.
    bool as_is = false;
};

// The callers have already refused frozen objects and checked that `index` is below the slot
// count. A refused value leaves the slot as it was.
[[gnu::always_inline]] inline written store(object_value_instance& instance, uint32_t index, Any value)
{
    auto const& plan = instance.class_value().fields_initialization_info();
    // A shell knows nothing of its fields.
    if (index >= plan.fields.size())
        return {instance.exchange_slot(index, std::move(value))};
    // The plan's fields and the source's fields run in parallel: one index finds the type in the
    // first and the names in the second.
    auto const& field = plan.source->fields[index];
    // A field without a type object takes any value. Failing the mask isn't a refusal yet:
    // `coerce` may still turn the value into one that fits, and that one is stored.
    if (Any const& type = plan.fields[index].type; object_of(type) && !matches_mask(type, value)) {
        auto const coerced = coerce(value, *borrow<Type>(type)).resolved();
        if (coerced.is_error()) {
            return {Error(String("A value doesn't match to a field's type: {}:{}={}.")
                              .arg(instance.class_value().name(), field.name.name(), borrow<Type>(type)->name())),
                    true};
        }
        value = coerced;
    }
    // With watchers present, writing an equal value changes nothing and announces nothing. The new
    // value then serves as the previous one, since the two are equal.
    if (instance.has_watchers() && fast_equal(instance.slot(index), value))
        return {std::move(value)};
    // The exchange precedes the announcement, so that watchers find the new value. `previous`
    // keeps the old one alive until the caller has it.
    Any previous = instance.exchange_slot(index, std::move(value));
    if (instance.has_watchers() || !plan.source->static_watchers.empty())
        announce_change(instance, field);
    return {std::move(previous)};
}

/// A write's answer as a result: the previous value, or None where that would read as a failure or make the caller
/// wait. The exchange forms answer the previous value whatever it is.
Result<None> as_result(written outcome)
{
    // Null when the field held a value without an object, hence the test before its type is read.
    auto const* previous = object_of(outcome.value);
    // If a field held an Error and 5 is written over it, the write succeeded, yet the old Error
    // would look like a failure, so None is answered. An outcome marked `as_is` skips this and
    // keeps its Error.
    if (!outcome.as_is && previous &&
        ((previous->type() == ObjectType::INSTANCE && is_error_result(outcome.value)) ||
         previous->type() == ObjectType::COMPUTED))
        return {};
    // The cast converts nothing: after a write over 7, the result still carries the 7.
    return unchecked_cast<Result<None>>(std::move(outcome.value));
}

/// What slot `index` holds. A placeholder is loaded, and the value loaded takes its place unless the slot has been
/// written meanwhile; a load that fails leaves it there.
[[gnu::always_inline]] inline Any read_slot(object_value_instance& instance, uint32_t index)
{
    // This copy keeps the placeholder alive while it loads, even if another thread overwrites the
    // slot meanwhile.
    Any stored = instance.slot(index);
    auto const* external = object_if<object_value_external>(stored);
    if (!external)
        return stored;
    Any loaded = external->load();
    // The swap doesn't go through `store`, so a load isn't announced as a change. After a failed
    // load the caller gets the error, and the next read tries again.
    if (!is_error_result(loaded))
        instance.exchange_slot_if(index, external, loaded);
    return loaded;
}

/// Reads or writes through the class's hooks, computed values, weak references and prototypes; the raw forms only
/// through prototypes.
enum class Access : bool { FULL, RAW };

bool next(object_walk& walk, Access access)
{
    return access == Access::RAW ? walk.to_prototype() : walk.advance();
}

Any read_field(Any const& object, meta_field_untyped key, Access access)
{
    object_walk walk(object);
    do {
        auto* instance = object_if<object_value_instance>(*walk);
        // In a do-while, `continue` goes to the condition, so `next` still moves the walk on from
        // a step that is no instance.
        if (!instance)
            continue;
        auto const& members = instance->class_value().members();
        // The hook comes before the slot and its answer is final: with full access, a class that
        // has the hook answers even for fields it stores. The hook gets the object that the walk
        // has reached, not the one that the caller passed.
        if (auto const* hook = access == Access::FULL ? members.magic(Magic::FIELD_VALUE) : nullptr)
            return call_with(*hook, *walk, key.name());
        if (auto const index = slot_of(*instance, members, key))
            return read_slot(*instance, *index);
    } while (next(walk, access));
    return Error(String("A field not found: {}.{}, in {}.").arg(class_of(*walk).name(), key.name(), *walk));
}

written write_field(Any const& object, meta_field_untyped key, Any value, Access access)
{
    object_walk walk(object);
    do {
        // Tested at every step and before the hook, so a frozen object on the way stops the write
        // even if the field belongs to a later one.
        if (object_of(*walk) && object_of(*walk)->is_frozen())
            return {Error::frozen(), true};
        auto* instance = object_if<object_value_instance>(*walk);
        if (!instance)
            continue;
        auto const& members = instance->class_value().members();
        if (auto const* hook = access == Access::FULL ? members.magic(Magic::SET_FIELD_VALUE) : nullptr)
            return {call_with(*hook, *walk, key.name(), value), true};
        // The write lands in the first object of the walk that has the field, which can be a
        // prototype of the one passed in.
        if (auto const index = slot_of(*instance, members, key))
            return store(*instance, *index, std::move(value));
    } while (next(walk, access));
    return {Error(String("A field not found: {}.{}.").arg(class_of(*walk).name(), key.name())), true};
}

} // namespace

Any field_value_of_impl(Any const& object, meta_field_untyped key)
{
    return read_field(object, key, Access::FULL);
}

Any raw_field_value_impl(Any const& object, meta_field_untyped key)
{
    return read_field(object, key, Access::RAW);
}

Result<None> set_field_value_impl(Any const& object, meta_field_untyped key, Any value)
{
    return as_result(write_field(object, key, std::move(value), Access::FULL));
}

Result<None> raw_set_field_value_impl(Any const& object, meta_field_untyped key, Any value)
{
    return as_result(write_field(object, key, std::move(value), Access::RAW));
}

Any exchange_field_value_impl(Any const& object, meta_field_untyped key, Any const& value)
{
    // The `as_is` mark is dropped here, so an Error in the answer may be a refusal or simply what
    // the field held before.
    return write_field(object, key, value, Access::FULL).value;
}

Any raw_exchange_field_value_impl(Any const& object, meta_field_untyped key, Any const& value)
{
    return write_field(object, key, value, Access::RAW).value;
}

Any field_value_by_index_impl(Any const& object, uint32_t index)
{
    // An index fits the slots of one object, so the call looks through to the object stood for,
    // but tries no prototypes and no hooks.
    if (object_walk::is_indirect(object))
        return field_value_by_index_impl(unwrap(object), index);
    auto* instance = object_if<object_value_instance>(object);
    if (!instance)
        return Error(String("Invalid access by index: {}.{}.").arg(class_of(object).name(), index));
    if (index >= instance->slot_count())
        return Error(String("Field index out of range: {}.{}.").arg(class_of(object).name(), index));
    return read_slot(*instance, index);
}

Result<None> set_field_value_by_index_impl(Any const& object, uint32_t index, Any value)
{
    // Runs before the unwrapping, and the nested call runs it again, so the write is refused if
    // either the wrapper or its target is frozen.
    if (object_of(object) && object_of(object)->is_frozen())
        return Error::frozen();
    if (object_walk::is_indirect(object))
        return set_field_value_by_index_impl(unwrap(object), index, std::move(value));
    auto* instance = object_if<object_value_instance>(object);
    if (!instance)
        return Error(String("Invalid field access by index: {}.{}.").arg(class_of(object).name(), index));
    if (index >= instance->slot_count())
        return Error(String("Invalid field index: {}.").arg(index));
    // Skipping the hooks doesn't skip the type check or the announcements, which `store` still
    // makes.
    return as_result(store(*instance, index, std::move(value)));
}

} // namespace zelk::internal

namespace zelk {

using namespace internal;

// Works on bare slots: no hooks, type checks or announcements, and a placeholder is copied without
// being loaded.
Result<None> raw_copy_fields(Any const& source, Any const& destination)
{
    auto const* from = object_if<object_value_instance>(source);
    if (!from)
        return Error("Source object is invalid.");
    auto* to = object_if<object_value_instance>(destination);
    if (!to)
        return Error("Destination object is invalid.");
    // One slot at a time: the two objects are never locked at once.
    auto const copy = [&](uint32_t fromIndex, uint32_t toIndex) {
        if (fromIndex < from->slot_count() && toIndex < to->slot_count())
            (void)to->exchange_slot(toIndex, from->slot(fromIndex));
    };
    object_value_class const& fromClass = from->class_value();
    object_value_class const& toClass = to->class_value();
    // One class means one layout, so slots match by index and no names are looked up.
    if (&fromClass == &toClass) {
        for (uint32_t index = 0; index < from->slot_count(); ++index)
            copy(index, index);
        return {};
    }
    if (!fromClass.is_ancestor(toClass))
        return Error("Destination class is not the same or an ancestor of source class.");
    // The same field can sit at different indexes in the two classes, so it is looked up by name
    // in both: found at 0 and at 2, slot 0 is copied to slot 2. A field that either lookup misses
    // is skipped.
    for (field_info const& field : fromClass.members().fields) {
        int32_t const fromIndex = fromClass.find_field(field.name);
        int32_t const toIndex = toClass.find_field(field.name);
        if (fromIndex >= 0 && toIndex >= 0)
            copy(static_cast<uint32_t>(fromIndex), static_cast<uint32_t>(toIndex));
    }
    return {};
}

} // namespace zelk
