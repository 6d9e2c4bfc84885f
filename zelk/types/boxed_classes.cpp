/*
 * Makes and caches the classes that box native C++ types. A native type name becomes a key, the
 * key names an abstract placeholder class, and Boxed_Generic is instantiated with that placeholder
 * as its argument. instantiateBoxedClass then adds cloning, container members, extra members and
 * constructors to the result. Both registries are used under the definition lock.
 */
#include "zelk/types/boxed_classes.h"

#include "zelk/base/when_settled.h"
#include "zelk/callables/Multimethod.h"
#include "zelk/classes/describe.h"
#include "zelk/collections/List.h"
#include "zelk/core/Computed.h"
#include "zelk/core/results.h"
#include "zelk/definitions/define_class.h"
#include "zelk/objects/object_value_boxed_base.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/objects/object_value_multimethod.h"
#include "zelk/objects/object_value_tuple.h"
#include "zelk/types/Boxed_Generic.h"

#include <algorithm>
#include <unordered_map>

namespace zelk {
namespace internal {
namespace {

constexpr char const* NATIVE_NAME_ANNOTATION = "@cppNativeName";

/// Guarded by the definition lock, which a thread may take again: making one class may ask for another.
struct class_registries {
    std::unordered_map<std::string, Class_Generic> placeholders;
    std::unordered_map<std::string, Class_Generic> boxed;
};

class_registries& registries()
{
    // Never deleted, so the registries remain usable while other static objects are destroyed at
    // exit.
    static auto* const instance = new class_registries;
    return *instance;
}

// The const form is a key of its own: `Foo` and `const Foo` get separate classes.
std::string native_key(char const* nativeName, bool isConst)
{
    return std::string(isConst ? "const " : "") + nativeName;
}

bool is_letter_or_digit(char byte)
{
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9');
}

Result<I_Cloneable> clone_box(Boxed_Generic const& self)
{
    // An empty copy means that the boxed value cannot be copied; this becomes a returned Error,
    // not a thrown one.
    Any copy = object_as<object_value_boxed_base>(self).clone_value();
    if (!object_of(copy))
        return Error("The object is non-copyable.");
    return unchecked_cast<I_Cloneable>(std::move(copy));
}

// Both clone and deepClone are bound to clone_box, so they copy the native value in the same way.
// A class that already descends from I_Cloneable is left as it is.
void add_cloning(Class_Generic const& type)
{
    if (type.isAncestor(I_Cloneable::getClass()))
        return;
    class_builder(type)
        .extends<I_Cloneable>()
        .abstract()
        .override_methods<I_Cloneable>(method("clone", clone_box), method("deepClone", clone_box))
        .define()
        .unwrap();
}

/// The overloads that outside code gives under one name: a multimethod that answers any value, whatever they answer.
Multimethod_Generic overloads_named(String const& name)
{
    auto made = adopt<Multimethod_Generic>(new object_value_multimethod(Any::getType()));
    object_as<object_value_multimethod>(made).rename(name);
    return made;
}

// Members that the class already has win over those in the description, whether concrete or
// abstract. Callables that share a new name become overloads of one multimethod: two named `at`
// give one method `at` with two overloads.
void add_extra_members(Class_Generic const& type, boxed_description const& description)
{
    // Nothing is defined until the end of this function, so this table shows the class as it was
    // before. The second callable of a name therefore still counts as new and joins the first.
    auto const& present = object_as<object_value_class>(type).members();
    auto const isNew = [](member_table const& table, member_key key) {
        return !table.concrete.contains(key) && !table.abstract.contains(key);
    };

    std::vector<Multimethod_Generic> methods;
    for (auto const& callable : description.methods) {
        // A method goes by its own name: one without a name stops the making of the class.
        auto const withName = I_HasName::cast(callable);
        String const name = withName ? withName.unwrap().name() : String();
        if (name.isEmpty())
            throw bad_option_access(I_HasName::getType());
        if (!isNew(present.methods, meta_method_untyped(name)))
            continue;
        auto named = std::ranges::find_if(methods, [&](auto const& method) { return method.name() == name; });
        // insert() returns an iterator to the new element, which stays usable below even if the
        // vector had to grow.
        if (named == methods.end())
            named = methods.insert(methods.end(), overloads_named(name));
        named->addOverload(unchecked_cast<I_Callable<Any>>(callable)).unwrap();
    }

    class_builder extension(type);
    for (auto const& method : methods)
        extension.add_entry(DefClassEntries::methods, {method});
    for (auto const& [name, property] : description.properties) {
        if (isNew(present.properties, meta_property_untyped(name)))
            extension.add_entry(DefClassEntries::properties, {make_tuple_of({name, property})});
    }
    extension.define().unwrap();
}

void add_constructors(Class_Generic const& type, boxed_description const& description)
{
    // The class is called through its factory, which is `__init__` itself unless the factory alone makes the box:
    // then each is a closure of its own over it.
    Any init;
    // Left empty unless the factory alone makes the box; an empty handle means that `init` serves
    // as the factory too.
    Any factory;
    if (description.constructors.size() == 1 && !description.factory)
        init = description.constructors.front();
    else if (description.constructors.empty() && description.factory) {
        init = make_closure(description.factory);
        factory = make_closure(description.factory);
    } else if (!description.constructors.empty()) {
        // Reached with several constructors, or with at least one besides a factory. Two
        // constructors and a factory give three overloads, the factory's first.
        Multimethod_Generic const overloads = overloads_named("__init__");
        if (description.factory)
            overloads.addOverload(unchecked_cast<I_Callable<Any>>(make_closure(description.factory))).unwrap();
        for (auto const& constructor : description.constructors)
            overloads.addOverload(unchecked_cast<I_Callable<Any>>(constructor)).unwrap();
        init = overloads;
    } else
        return;

    // With no constructors, only the native factory can have led here, and it is called without
    // arguments.
    char const* const signature = description.constructors.empty() ? "() -> Boxed<@T>" : "";
    class_builder(type)
        .override_methods<Boxed_Generic>(method(Any::$__init__, init, signature).independent())
        .factory(object_of(factory) ? factory : init)
        .define()
        .unwrap();
}

// The order matters: add_extra_members skips names that are already present, so cloning and
// container members must be in place before it runs.
void add_members(Class_Generic const& type, boxed_description const& description)
{
    if (description.isCloneable)
        add_cloning(type);
    add_container_members(type, description);
    if (!description.methods.empty() || !description.properties.empty())
        add_extra_members(type, description);
    add_constructors(type, description);
}

// A null function means that the trait does not apply to the native type, and gives no type.
std::optional<Type> type_from(type_function function)
{
    return function ? std::optional(function()) : std::nullopt;
}

} // namespace

boxed_description describe_boxed_type(boxed_traits const& traits)
{
    // Mutable here means a container that may be changed. A plain vector qualifies, a const vector
    // does not, and neither does a type without elements, const or not.
    return {.nativeName = native_type_name(traits.type),
            .isCloneable = traits.is_cloneable,
            .isSequence = traits.is_sequence,
            .isMutable = traits.elements_type && !traits.is_const,
            .isConst = traits.is_const,
            .elementsType = type_from(traits.elements_type),
            .keysType = type_from(traits.keys_type),
            .valuesType = type_from(traits.values_type)};
}

Type type_of_boxed(boxed_traits const& traits, void (*makeClass)())
{
    char const* const name = native_type_name(traits.type);
    when_settled(makeClass);
    // The class is reached by its key alone, so nothing here depends on a result of makeClass. The
    // key must be built just as in instantiateBoxedClass, or the type would refer to another class
    // than the one that gets the members.
    return Boxed_Generic::createBoxedType(name, boxed_class_of_key(native_key(name, traits.is_const)), traits.is_const);
}

String key_of_boxed(boxed_traits const& traits)
{
    return String::fromUtf8(native_key(native_type_name(traits.type), traits.is_const));
}

Class_Generic get_placeholder_class(std::string name)
{
    definition_lock const lock;
    auto& placeholders = registries().placeholders;
    // The lookup uses the full name, so `Foo<int>` and `Foo<long>` keep separate placeholders
    // although both are defined as `Foo`.
    if (auto const known = placeholders.find(name); known != placeholders.end())
        return known->second;

    // A definition would take template arguments for the parameters of a generic class.
    class_builder placeholder(name.substr(0, name.find('<')));
    placeholder.abstract().extends<I_RuntimeOnly>().methods_abstract(abstract_method(Any::$__init__, "self"));
    Class_Generic const made = defclass_unchecked_impl(placeholder.definition()).unwrap();
    // Restores the full name after the definition was made with the part before `<`. This must
    // come before `name` is moved into the registry.
    object_as<object_value_class>(made).set_name_unsafe(result_text(name));
    return placeholders.emplace(std::move(name), made).first->second;
}

Class_Generic boxed_class_of_key(std::string key)
{
    // Turns the key into a plain identifier: `const std::vector<int>` becomes
    // `const_std__vector_int_`, and its placeholder `CXX_const_std__vector_int_`.
    std::ranges::replace_if(key, std::not_fn(is_letter_or_digit), '_');
    Type const argument = get_placeholder_class("CXX_" + key);
    return object_as<object_value_class>(Boxed_Generic::getClass()).instantiate({argument}).unwrap();
}

} // namespace internal

Class_Generic Boxed_Generic::instantiateBoxedClass(boxed_description const& description)
{
    using namespace internal;

    // Held until the class is complete or has been taken out again, so another thread asking for
    // the same key waits here.
    definition_lock const lock;
    auto& boxed = registries().boxed;
    std::string const key = native_key(description.nativeName, description.isConst);
    if (auto const known = boxed.find(key); known != boxed.end())
        return known->second;

    // It is entered at once, for this thread's own requests: no other sees it before it is complete.
    Class_Generic const type = boxed_class_of_key(key);
    boxed.emplace(key, type);
    try {
        add_members(type, description);
        // Keeps the key as it was before boxed_class_of_key replaced its punctuation, so the
        // native name can still be read from the class.
        object_as<object_value_class>(type).annotations().set(NATIVE_NAME_ANNOTATION, key);
    } catch (...) {
        // Without this, later requests would find the entry and return a class whose members were
        // never completed.
        boxed.erase(key);
        throw;
    }
    return type;
}

} // namespace zelk
