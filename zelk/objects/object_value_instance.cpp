/*
 * Creates instances whose field slots lie in trailing bytes of the same allocation, fills them,
 * and takes the instances through to their destruction. Creation either empties the slots or
 * copies a plan's initial values into them; initialisers then run for the fields that need one.
 * When the last strong handle goes, an instance dies at once or first tells those who listen.
 * Class tests look at the actual class first and then at the one the instance claims through its
 * getter.
 */
#include "zelk/objects/object_value_instance.h"

#include "zelk/base/recursion_guard.h"
#include "zelk/classes/Class.h"
#include "zelk/objects/call.h"
#include "zelk/objects/object_value_boxed_base.h"
#include "zelk/objects/object_value_string.h"

#include <algorithm>
#include <memory>
#include <mutex>

namespace zelk::internal {
namespace {

/// Asks `test` about the class of an instance, and then about the one that its property "__class__" gives.
template <class Test>
bool class_passes(Any const& value, Test const& test)
{
    auto const* instance = object_if<object_value_instance>(value);
    if (!instance)
        return false;
    // The actual class goes first, so that the getter, which runs code, is called only when the
    // test has failed.
    if (test(instance->class_value()))
        return true;
    // A class whose members are not described yet counts as one without a getter. Without one, the
    // effective class would be the class just tested.
    auto const* members = instance->class_value().members_if_described();
    return members && members->magic(Magic::CLASS_GETTER) &&
           test(object_as<object_value_class>(instance->effective_class_value()));
}

} // namespace

object_value_instance::object_value_instance(object_value_class& type, uint32_t slotCount) noexcept
    : object_value_instance(type, slotCount, uncleared_t{})
{
    // The trailing bytes are raw memory, so each slot has to be constructed as an empty handle
    // before it is read or assigned.
    std::uninitialized_value_construct_n(slots(), slotCount);
}

// Leaves the slots as raw memory: a constructor that delegates here must construct all of them
// itself.
object_value_instance::object_value_instance(object_value_class& type, uint32_t slotCount, uncleared_t) noexcept
    : object_value(KIND), _class(share(&type)), _slotCount(slotCount)
{}

object_value_instance::object_value_instance(object_value_class& type, std::span<Any const> first,
                                             bool uncounted) noexcept
    : object_value(KIND), _class(share(&type)), _slotCount(static_cast<uint32_t>(first.size()))
{
    Any* slot = slots();
    // Uncounted values are adopted without raising their counts, which is right only for immortal
    // objects. A counted object taken this way would be released once too often.
    if (uncounted) {
        for (Any const& value : first)
            new (slot++) Any(adopt(object_of(value)));
    } else {
        std::uninitialized_copy(first.begin(), first.end(), slot);
    }
}

object_value_instance::~object_value_instance()
{
    // The slots before the first that holds a counted object, empty or holding immortal first values as those of a
    // bare instance do, have nothing to let go of; the turn leaves the others empty, so none is destroyed after it.
    Any* const end = slots() + _slotCount;
    // For slots that hold nothing, an immortal object, a counted object and nothing, the search
    // stops at index 2, and slots 2 and 3 are released in turn.
    Any* const counted = std::find_if(slots(), end, [](Any const& value) {
        auto const* object = object_of(value);
        return object && !object->is_static();
    });
    if (counted != end)
        release_in_turn({counted, end});
}

object_value_instance* object_value_instance::create(object_value_class& type, uint32_t slotCount)
{
    // The bytes asked for and the count passed on must agree, since the constructor writes that
    // many handles behind the object: 3 slots need 3 times the size of a handle.
    return new (trailing_bytes{slotCount * sizeof(Any)}) object_value_instance(type, slotCount);
}

object_value_instance* object_value_instance::create(object_value_class& type, std::span<Any const> first,
                                                     bool uncounted)
{
    return new (trailing_bytes{first.size() * sizeof(Any)}) object_value_instance(type, first, uncounted);
}

std::optional<Any> object_value_instance::claimed_class() const
{
    auto const* getter = class_value().members().magic(Magic::CLASS_GETTER);
    if (!getter)
        return std::nullopt;
    // The getter's own argument is cast too, which asks for the effective class.
    recursion_guard const guard(Activity::READ, this, getter);
    // A getter that asks for the class of its own instance finds no claim here, so the effective
    // class falls back to the actual one instead of recursing without end.
    if (guard.reentered())
        return std::nullopt;
    return call_member(*getter, share(this), {});
}

Any object_value_instance::effective_class_value() const
{
    // An answer that is no class is ignored, and the actual class stands.
    if (auto const claimed = claimed_class())
        if (auto type = Class_Generic::cast(*claimed))
            return type;
    return _class;
}

Any object_value_instance::exchange_slot_if(uint32_t index, object_value const* expected, Any value) noexcept
{
    std::lock_guard const lock(data_lock());
    // An empty result has two meanings: the slot held something else and `value` was dropped, or
    // the slot was expected to be empty and has been filled.
    if (object_of(slots()[index]) != expected)
        return {};
    // The old value leaves through the return, so it is let go by the caller and not under the
    // lock.
    swap(slots()[index], value);
    return value;
}

object_value_string const& object_value_instance::keep_text(Any text)
{
    std::lock_guard const lock(data_lock());
    // An equal text does not replace the one kept, so references handed out earlier go on naming
    // the object held here. A text that is replaced moves into the parameter and is let go after
    // the unlock.
    if (!object_of(_text) || object_as<object_value_string>(_text).compare(object_as<object_value_string>(text)) != 0)
        swap(_text, text);
    return object_as<object_value_string>(_text);
}

void object_value_instance::on_release_last_strong() noexcept
{
    auto const* members = class_value().members_if_described();
    // The announcement is skipped when the class has no finalizers and no static watchers for it,
    // and the instance has no watchers to tell. A class not yet described counts as not listening.
    bool const classListens = members && (!members->finalizers.empty() || members->static_watchers_hear_destroying());
    if (classListens || has_watchers_to_tell())
        announce_and_die();
    else
        die();
}

void object_value_instance::on_destroying()
{
    object_value::on_destroying();
    // Finalizers receive the instance itself, so they have to run while its slots and class are
    // still in place.
    for (Any const& finalizer : class_value().members().finalizers)
        call_with(finalizer, share(this));
}

void object_value_instance::release_contents() noexcept
{
    // The class handle is emptied last, so that it is still there while the slots, the text and
    // the attachment are let go.
    release_in_turn({slots(), _slotCount});
    _text = {};
    _attachment = {};
    _class = {};
}

Any unsafe_create_instance(object_value_class& type)
{
    // Gives one empty slot for each field and applies neither initial values nor initialisers;
    // init_fields does both.
    return adopt(object_value_instance::create(type, static_cast<uint32_t>(type.members().fields.size())));
}

Any unsafe_create_instance(type_descriptor const& handle)
{
    auto& type = class_of_handle(handle);
    // Zero means that the class's own field count decides. Otherwise the descriptor's number does:
    // with 2 shell fields the instance has 2 slots even if the class has 5 fields, so code that
    // walks the fields must check the slot count.
    if (handle.rule.shell_fields == 0)
        return unsafe_create_instance(type);
    return adopt(object_value_instance::create(type, handle.rule.shell_fields));
}

Any make_static_instance(type_descriptor const& handle)
{
    Any instance = unsafe_create_instance(handle);
    object_of(instance)->make_immortal();
    return instance;
}

Any unsafe_create_instance(object_value_class& type, field_plan const& plan)
{
    // The initial values are in place on return, but the fields listed in the plan's `initialized`
    // still need run_field_initializers.
    return adopt(object_value_instance::create(type, plan.initial_values, plan.initial_values_static));
}

void init_fields(object_value_class& type, Any const& instance)
{
    auto& object = object_as<object_value_instance>(instance);
    auto const& plan = type.fields_initialization_info();
    // With 5 initial values and 2 slots, indexes 0 and 1 are filled. With fewer values than slots,
    // the remaining slots stay as they are.
    auto const count = std::min<size_t>(plan.initial_values.size(), object.slot_count());
    for (uint32_t index = 0; index < count; ++index)
        object.slot_unsafe(index) = plan.initial_values[index];
    run_field_initializers(type, plan, instance);
}

void run_field_initializers(object_value_class& type, field_plan const& plan, Any const& instance)
{
    if (plan.initialized.empty())
        return;
    auto& object = object_as<object_value_instance>(instance);
    // A field whose type leads back to a class under construction stays empty.
    recursion_guard const guard(Activity::CONSTRUCT, &type);
    // The indexes must ascend, because the first one past the slots ends the loop: with 2 slots
    // and indexes 0, 3 and 4, field 0 alone is initialised.
    for (uint32_t index : plan.initialized) {
        // An instance with fewer slots than the class has fields, such as a shell's, has no more to initialise.
        if (index >= object.slot_count())
            break;
        auto const& field = plan.fields[index];
        // An initialiser may itself be a class, which is constructed by calling it. If A has a
        // field of class B and B one of class A, constructing A marks A as active, and the B made
        // for it leaves its own A field alone instead of recursing.
        auto const* constructed = object_if<object_value_class>(field.initializer);
        if (constructed && recursion_guard::is_active(Activity::CONSTRUCT, constructed))
            continue;
        // The initialiser has finished before the exchange begins, so its code runs outside the
        // exchange and still finds the slot's earlier value.
        object.exchange_slot(index, field.initializer_takes_self ? call_with(field.initializer, instance)
                                                                 : call_with(field.initializer));
    }
}

Any slot_value(Any const& instance, uint32_t index) noexcept
{
    auto const* object = object_if<object_value_instance>(instance);
    // A value that is no instance, or an index past the slots, reads as an empty handle.
    return object && index < object->slot_count() ? object->slot(index) : Any();
}

void set_slot_value(Any const& instance, uint32_t index, Any value) noexcept
{
    auto* object = object_if<object_value_instance>(instance);
    // The same bounds hold for writing: out of range, the value is dropped without a sign.
    if (object && index < object->slot_count())
        object->exchange_slot(index, std::move(value));
}

bool has_cast_bit(Any const& value, enum_set<CastBit> bits)
{
    // A box answers from its own bits, and one bit in common is enough: bits 0110 asked for 0100
    // pass, and asked for 1000 they fail.
    if (auto const* box = object_if<object_value_boxed_base>(value))
        return (box->cast_bits().bits() & bits.bits()) != 0;
    return class_passes(value, [&](object_value_class const& own) { return own.carries(bits); });
}

bool is_instance_of(Any const& value, object_value_class const& type)
{
    // The class itself passes as well as those derived from it; a value that is no instance fails.
    return class_passes(value, [&](object_value_class const& own) { return own.is_or_derives_from(type); });
}

} // namespace zelk::internal
