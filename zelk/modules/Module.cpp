#include "zelk/modules/Module.h"

#include "zelk/callables/Multimethod.h"
#include "zelk/classes/Property.h"
#include "zelk/classes/describe.h"
#include "zelk/collections/HashMap.h"
#include "zelk/internal/object_value_callable_constant.h"
#include "zelk/internal/object_value_hash_map.h"
#include "zelk/internal/object_value_instance.h"
#include "zelk/internal/object_value_multimethod.h"
#include "zelk/modules/identity.h"
#include "zelk/modules/property_access.h"

namespace zelk {

using namespace internal;

namespace {

Any find_in(Any const& module, uint32_t field, String const& name)
{
    Any const map = slot_value(module, field);
    return is_kind(map, ObjectType::HASH_MAP) ? object_as<object_value_hash_map>(map).get(name, {}) : Any();
}

/// The property by which the module shows a member: it answers the member and is as important as it is.
Property member_property(Any const& value)
{
    Property const property(make_constant_callable(value), String());
    int32_t importance = DEFAULT_IMPORTANCE;
    if (auto const callable = I_Callable_Generic::cast(value))
        importance = callable.unwrap().importance();
    else if (auto const module = Module::cast(value))
        importance = module.unwrap().importance().value();
    if (importance != DEFAULT_IMPORTANCE)
        property.setImportance(Importance::fromValue(importance));
    return property;
}

/// Stores `member` under `name` if the entry still holds `present`, and shows it as the module's property: false,
/// with nothing changed, when another registration came first. Everything but the publication runs unlocked, the
/// map's watchers included; the definition lock orders the publications, so that the property shows the entry that
/// was stored last.
Result<Boolean> store_in(Module const& module, uint32_t field, String const& name, Any const& present,
                         Any const& member)
{
    Any const map = slot_value(module, field);
    if (!is_kind(map, ObjectType::HASH_MAP))
        return Error::internal();
    auto& pairs = object_as<object_value_hash_map>(map);
    Property const published = member_property(member);
    if (!pairs.set_if_holds(name, present, member)) {
        if (pairs.is_frozen())
            return Error::frozen();
        return Boolean(false);
    }
    definition_lock const lock;
    if (object_of(find_in(module, field, name)) == object_of(member))
        publish_property(module, name, published);
    return Boolean(true);
}

} // namespace

Class<Module> const& Module::getClass()
{
    return describe_once<Module>([](class_builder& type) {
        type.abstract()
            .extends<I_HasAnnotations, I_HasDoc, I_HasName, I_RuntimeOnly>()
            .override_properties<I_HasName>(property($$name).reads($_name))
            .fields($_name, $_doc, $_importance, $_classes, $_funcs, $_annotations);
    });
}

String Module::name() const
{
    return String::cast(slot_value(*this, $_name.index)).unwrap_or({});
}

Importance Module::importance() const
{
    Any const value = slot_value(*this, $_importance.index);
    return Importance::fromValue(is_kind(value, ObjectType::INTEGER) ? integer_value_of(value) : Importance::DEFAULT);
}

Result<None> Module::addCallable(String const& name, I_Callable_Generic const& function) const
{
    // Result types are asked for, the multimethod made and watchers told without a lock; the entry is stored only if
    // it is still the one that the work began with, else the work begins again.
    for (;;) {
        Any const present = find_in(*this, $_funcs.index, name);
        if (is_error_result(present))
            return unchecked_cast<Error>(present);
        if (is_same(present, function))
            return {};
        Any const map = slot_value(*this, $_funcs.index);
        if (!is_kind(map, ObjectType::HASH_MAP))
            return Error::internal();
        if (object_of(map)->is_frozen())
            return Error::frozen();

        if (multimethod_if(present)) {
            ZELK_TRY(
                unchecked_cast<Multimethod_Generic>(present).addOverload(unchecked_cast<I_Callable<Any>>(function)));
        } else {
            Any const member = is_plain_none(present) ? Any(function) : merge_overloads(name, present, function);
            if (auto* callable = object_if<object_value_callable>(member);
                callable && object_of(member) != object_of(function))
                callable->set_declaring_context(*this);
            if (!ZELK_TRY(store_in(*this, $_funcs.index, name, present, member)))
                continue;
        }
        if (auto* callable = object_if<object_value_callable>(function))
            callable->set_declaring_context(*this);
        return {};
    }
}

Result<None> Module::addClass(Class_Generic const& type) const
{
    String const name = type.name();
    for (;;) {
        Any const present = find_in(*this, $_classes.index, name);
        if (is_error_result(present))
            return unchecked_cast<Error>(present);
        if (object_of(present) == object_of(type))
            return {};
        if (ZELK_TRY(store_in(*this, $_classes.index, name, present, type)))
            break;
    }
    auto& added = object_as<object_value_class>(type);
    if (is_plain_none(added.declaring_context()))
        added.set_declaring_context(*this);
    return {};
}

Option<I_Callable_Generic> Module::findCallable(String const& name) const
{
    return I_Callable_Generic::cast(find_in(*this, $_funcs.index, name));
}

Option<Class_Generic> Module::findClass(String const& name) const
{
    if (auto const added = Class_Generic::cast(find_in(*this, $_classes.index, name)))
        return added;
    auto const property = property_of(*this, name);
    return property ? Class_Generic::cast(property.unwrap().getValue(*this)) : Option<Class_Generic>();
}

HashMap<String, Class_Generic> Module::classes() const
{
    Any const map = slot_value(*this, $_classes.index);
    HashMap<String, Class_Generic> const copy;
    if (is_kind(map, ObjectType::HASH_MAP)) {
        for (auto const& [name, type] : object_as<object_value_hash_map>(map).copy_pairs_unsafe())
            copy.set(unchecked_cast<String>(name), unchecked_cast<Class_Generic>(type)).unwrap();
    }
    return copy;
}

void internal::publish_member(Module const& module, String const& name, Any const& value)
{
    publish_property(module, name, member_property(value));
}

void internal::publish_property(Module const& module, String const& name, Property const& property)
{
    auto& own = object_as<object_value_instance>(module).class_value();
    own.change_members([&](class_members& members) {
        members.properties.concrete[meta_property_untyped(name)] = {.value = property, .origin = &own};
    });
}

} // namespace zelk
