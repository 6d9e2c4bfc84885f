/*
 * Registers callables and classes in two maps held in a module's slots, and shows each new entry
 * as a property of the module as well. A registration reads the present entry, prepares the new
 * one without a lock and hands both to `store_in`, which stores only if the entry is unchanged;
 * otherwise the work starts over from what is there now. Scripts may come from the other end:
 * inserting a property whose getter is a constant registers the class or callable behind it. The
 * lookups read the same maps, and the listings are copies.
 */
#include "zelk/modules/Module.h"

#include "zelk/callables/Multimethod.h"
#include "zelk/classes/Property.h"
#include "zelk/classes/describe.h"
#include "zelk/collections/HashMap.h"
#include "zelk/modules/identity.h"
#include "zelk/modules/property_access.h"
#include "zelk/objects/annotation_table.h"
#include "zelk/objects/object_value_callable_constant.h"
#include "zelk/objects/object_value_hash_map.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/objects/object_value_multimethod.h"

namespace zelk {

using namespace internal;

namespace {

// Answers an empty value both for a missing name and for a slot that holds no map, so a caller
// that has to tell them apart checks the slot itself.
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
    // A value that is neither callable nor module keeps the default, and the property is then left
    // without an importance set on it.
    if (auto const callable = I_Callable_Generic::cast(value))
        importance = importance_level(callable.unwrap());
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
        // A frozen map must end as an error: the callers take false as a lost race and try again,
        // which would never end here.
        if (pairs.is_frozen())
            return Error::frozen();
        return Boolean(false);
    }
    definition_lock const lock;
    // Say one thread stores f, another replaces it with g and publishes g first. When the first
    // gets the lock, the entry is g and not f, so it publishes nothing and the property stays g.
    // Its own store still counts as done.
    if (object_of(find_in(module, field, name)) == object_of(member))
        publish_property(module, name, published);
    return Boolean(true);
}

} // namespace

/// What scripts may do that native code does otherwise.
class Module_Impl : public Module {
public:
    /// Inserts the property into the module, and registers the class or callable that a constant getter answers.
    /// A refused registration is the answer, and the module keeps the property that it had before.
    static Result<None> insertProperty(Module const& self, String const& name, Property const& property)
    {
        meta_property_untyped const key(name);
        // Read before the insertion, which would otherwise leave nothing to put back.
        Option<Property> const previous = raw_own_property_of(self, key);
        ZELK_TRY(raw_insert_property(self, key, property));
        Result<None> registered = registerConstant(self, name, property);
        // Puts back the earlier property, or takes the new one out where there was none. The
        // results of doing so are dropped, so that the caller gets the reason for which the
        // registration was refused.
        if (registered.is_error())
            previous ? (void)raw_insert_property(self, key, previous.unwrap()) : (void)raw_remove_property(self, key);
        return registered;
    }

    // Looks at what kind of object the getter is and never runs it, so a property with a computed
    // getter registers nothing and succeeds. A value that passes both casts is registered as a
    // class. The name is the property's, whatever the class or callable calls itself.
    static Result<None> registerConstant(Module const& self, String const& name, Property const& property)
    {
        auto const* constant = dynamic_cast<object_value_callable_constant const*>(object_of(property.getter()));
        if (!constant)
            return {};
        if (auto const type = Class_Generic::cast(constant->value()))
            return self.addClassNamed(name, type.unwrap());
        if (auto const callable = I_Callable_Generic::cast(constant->value()))
            return self.addCallable(name, callable.unwrap());
        return {};
    }

    // `addCallable` has two overloads, so its address alone would not say which one is meant; this
    // and `addNamed` give each a name of its own for `getClass` to bind.
    static Result<None> addOwnNamed(Module const& self, Intersection<I_HasName, I_Callable_Generic> const& function)
    {
        return self.addCallable(function);
    }

    static Result<None> addNamed(Module const& self, String const& name, I_Callable_Generic const& function)
    {
        return self.addCallable(name, function);
    }

    static Option<I_Callable_Generic> findCallable(Module const& self, String const& name)
    {
        return self.findCallable(name);
    }

    /// Only among the classes added: scripts see no property in their place.
    static Option<Class_Generic> findAddedClass(Module const& self, String const& name)
    {
        return Class_Generic::cast(find_in(self, $_classes.index, name));
    }

    static String doc(Module const& self) { return String::cast(slot_value(self, $_doc.index)).unwrap_or({}); }
    static HashMap<String, I_Callable_Generic> callables(Module const& self) { return self.callables(); }
    static HashMap<String, Class_Generic> classes(Module const& self) { return self.classes(); }
};

// Both overloads of `addCallable` go under one script name, told apart by whether a name is
// passed. The script's `findClass` is bound to `findAddedClass`, so it answers less than the
// native `findClass`, which also looks at properties.
Class<Module> const& Module::getClass()
{
    return describe_once<Module>([](class_builder& type) {
        type.abstract()
            .extends<I_HasDoc, I_HasAnnotations, I_HasName, I_RuntimeOnly>()
            .doc("Parent container for Zelk's functions and classes.")
            .example_cpp("const auto print = find_module( \"zelk\" ).unwrap().findCallable( \"print\" ).unwrap();")
            .example_js("zelk.findCallable( 'print' )( 'Hello!' )")
            .example_py("zelk.findCallable( 'print' )( 'Hello!' )")
            .methods_abstract(abstract_method(Any::$__init__, "self, name"))
            .override_methods<I_HasAnnotations>(method(I_HasAnnotations::$annotationValue, &Module::annotationValue),
                                                method(I_HasAnnotations::$hasAnnotation, &Module::hasAnnotation),
                                                method(I_HasAnnotations::$removeAnnotation, &Module::removeAnnotation),
                                                method(I_HasAnnotations::$setAnnotation, &Module::setAnnotation))
            .methods(method(Any::$__insertProperty__, Module_Impl::insertProperty),
                     method($addCallable, Module_Impl::addOwnNamed, "self, func").doc("Adds a function to the module."),
                     method($addCallable, Module_Impl::addNamed, "self, name, func")
                         .doc("Adds a callable objectn to the module."),
                     method($addClass, &Module::addClass, "self, class").doc("Adds a class to the module."),
                     method($findCallable, Module_Impl::findCallable, "self, name")
                         .doc("Search for a child callable object by it's name."),
                     method($findClass, Module_Impl::findAddedClass, "self, name")
                         .doc("Search for a child class by it's name."))
            .override_properties<I_HasDoc>(
                property($$doc).getter(Module_Impl::doc).setter(&Module::setDoc).doc("Module's description."))
            .override_properties<I_HasAnnotations>(
                property(I_HasAnnotations::$$annotations).getter(&Module::annotations).doc("Module annotations."))
            .override_properties<I_HasName>(property($$name).getter(&Module::name).doc("Name of the module."))
            .properties(
                property($$callables).getter(Module_Impl::callables).doc("Map with all child callable objects."),
                property($$classes).getter(Module_Impl::classes).doc("Map with all child classes."),
                property($$importance)
                    .getter(&Module::importance)
                    .setter(&Module::setImportance)
                    .doc("Importance of the module."))
            .fields($_name, $_doc, $_importance, $_classes, $_funcs, $_annotations);
    });
}

// A slot that holds no string reads as an empty name rather than as a failure.
String Module::name() const
{
    return String::cast(slot_value(*this, $_name.index)).unwrap_or({});
}

Importance Module::importance() const
{
    Any const value = slot_value(*this, $_importance.index);
    // The kind is checked first because the slot may hold something other than an integer, which
    // then counts as the default.
    return Importance::fromValue(is_kind(value, ObjectType::INTEGER) ? integer_value_of(value) : Importance::DEFAULT);
}

// A property that `member_property` made for this module earlier took its importance at that time,
// and nothing here updates it.
void Module::setImportance(Importance importance) const
{
    set_slot_value(*this, $_importance.index, importance);
}

void Module::setDoc(String const& doc) const
{
    set_slot_value(*this, $_doc.index, doc);
}

Result<None> Module::addCallable(Intersection<I_HasName, I_Callable_Generic> const& function) const
{
    return addCallable(function.name(), function);
}

Result<None> Module::addCallable(String const& name, I_Callable_Generic const& function) const
{
    // Result types are asked for, the multimethod made and watchers told without a lock; the entry is stored only if
    // it is still the one that the work began with, else the work begins again.
    for (;;) {
        Any const present = find_in(*this, $_funcs.index, name);
        // An error in place of an entry goes to the caller; treated as a present member, it would
        // be merged with the function.
        if (is_error_result(present))
            return unchecked_cast<Error>(present);
        // Adding the same callable again succeeds and changes nothing.
        if (is_same(present, function))
            return {};
        Any const map = slot_value(*this, $_funcs.index);
        if (!is_kind(map, ObjectType::HASH_MAP))
            return Error::internal();
        // Asked here because the branch for a multimethod changes that object and not the map, and
        // so never meets the refusal in `store_in`.
        if (object_of(map)->is_frozen())
            return Error::frozen();

        // A multimethod takes the overload in place. The entry remains the same object, so there
        // is nothing to store or to publish again.
        if (multimethod_if(present)) {
            ZELK_TRY(
                unchecked_cast<Multimethod_Generic>(present).addOverload(unchecked_cast<I_Callable<Any>>(function)));
        } else {
            // The first function under a name is stored as it is; a second is merged with it into
            // a new member. Where that is a multimethod, a third goes through the branch above.
            Any const member = is_plain_none(present) ? Any(function) : merge_overloads(name, present, function);
            // A merged member gets its context before it is stored, so that no one finds it in the
            // map without one. The function itself waits until its registration has succeeded.
            if (auto* callable = object_if<object_value_callable>(member);
                callable && object_of(member) != object_of(function))
                callable->set_declaring_context(*this);
            // If two threads add a and b under an unused name and a is stored first, the store of
            // b expects no entry and fails. The next round finds a and merges b with it, so
            // neither is lost.
            if (!ZELK_TRY(store_in(*this, $_funcs.index, name, present, member)))
                continue;
        }
        // Reached only on success, so a refused function keeps the context it had. One added to a
        // second module names that module from then on.
        if (auto* callable = object_if<object_value_callable>(function))
            callable->set_declaring_context(*this);
        return {};
    }
}

Result<None> Module::addClass(Class_Generic const& type) const
{
    return addClassNamed(type.name(), type);
}

// Classes are not merged as callables are: another class under the same name replaces the present
// one. A lost race only means reading the entry again and replacing that.
Result<None> Module::addClassNamed(String const& name, Class_Generic const& type) const
{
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
    // A class keeps the first context it was given, so adding it to a second module, or under a
    // second name, does not move it.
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
    // No class was added under the name, so a property of that name is asked for its value, which
    // may run its getter. A value that is not a class gives none.
    auto const property = property_of(*this, name);
    return property ? Class_Generic::cast(property.unwrap().getValue(*this)) : Option<Class_Generic>();
}

// The caller gets a new map, so adding to it registers nothing. The unchecked casts rest on
// `addClassNamed` storing classes under string names; another writer of the slot would have to
// keep to that.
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

HashMap<String, I_Callable_Generic> Module::callables() const
{
    Any const map = slot_value(*this, $_funcs.index);
    HashMap<String, I_Callable_Generic> const copy;
    if (is_kind(map, ObjectType::HASH_MAP)) {
        for (auto const& [name, function] : object_as<object_value_hash_map>(map).copy_pairs_unsafe())
            copy.set(unchecked_cast<String>(name), unchecked_cast<I_Callable_Generic>(function)).unwrap();
    }
    return copy;
}

// A copy, so changes to it do not reach the module; those go through `setAnnotation` and
// `removeAnnotation`.
HashMap<String, Any> Module::annotations() const
{
    return slot_annotations(*this, $_annotations.index).table().copy();
}

Option<Any> Module::annotationValue(String const& name) const
{
    return unchecked_cast<Option<Any>>(slot_annotations(*this, $_annotations.index).table().value(name));
}

bool Module::hasAnnotation(String const& name) const
{
    return slot_annotations(*this, $_annotations.index).table().contains(name);
}

void Module::removeAnnotation(String const& name) const
{
    slot_annotations(*this, $_annotations.index).remove(name);
}

void Module::setAnnotation(String const& name, Any const& value) const
{
    slot_annotations(*this, $_annotations.index).set(name, value);
}

// Shows the value as a property without entering it in either map, so `classes` and `callables` do
// not list it.
void internal::publish_member(Module const& module, String const& name, Any const& value)
{
    publish_property(module, name, member_property(value));
}

void internal::publish_property(Module const& module, String const& name, Property const& property)
{
    auto& own = object_as<object_value_instance>(module).class_value();
    own.change_members([&](class_members& members) {
        // Assigning through the key replaces a property already shown under the name, which is how
        // a merged callable takes the place of the single one. The origin is the same class value
        // that the property is written into.
        members.properties.concrete[meta_property_untyped(name)] = {.value = property, .origin = &own};
    });
}

} // namespace zelk
