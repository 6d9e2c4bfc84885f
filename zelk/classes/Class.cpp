/*
 * Implements the handle through which C++ code and scripts inspect a class, call it, allocate from
 * it and coerce values to it. The state lives in the `object_value_class` behind the handle:
 * queries read its hierarchy and member tables and copy what they find into new lists, maps or
 * descriptors. `getClass` publishes these functions to scripts, partly through free adapters that
 * answer the callable interface from the initializer. Calls with positional or named arguments
 * meet in `call_with_values`. `coerce` tries a fixed series of ways, from returning the value
 * unchanged to constructing an instance, and stops at the first that succeeds.
 */
#include "zelk/classes/Class.h"

#include "zelk/callables/Ellipsis.h"
#include "zelk/callables/I_Callable.h"
#include "zelk/callables/Parameter.h"
#include "zelk/callables/Signature.h"
#include "zelk/classes/Field.h"
#include "zelk/classes/I_HasAnnotations.h"
#include "zelk/classes/Property.h"
#include "zelk/classes/describe.h"
#include "zelk/collections/HashMap.h"
#include "zelk/collections/I_Map.h"
#include "zelk/collections/List.h"
#include "zelk/collections/elements.h"
#include "zelk/core/UnsupportedConversion.h"
#include "zelk/logging/Logger.h"
#include "zelk/modules/Module.h"
#include "zelk/modules/class_of.h"
#include "zelk/modules/coerce.h"
#include "zelk/objects/object_value_callable.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/objects/object_value_hash_map.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/objects/object_value_list.h"
#include "zelk/objects/object_value_multimethod.h"
#include "zelk/objects/shared_objects.h"
#include "zelk/types/Generic.h"
#include "zelk/types/type_masks.h"
#include "zelk/values/string_builder.h"

namespace zelk {

using namespace internal;

namespace {

// A const handle still gives a mutable object, because constness belongs to the handle and not to
// the class behind it. The reference leads to the object itself, which is why `coerce_items` and
// `coerce_map` can compare addresses to tell one generic from another.
object_value_class& class_object(Class_Generic const& type)
{
    return object_as<object_value_class>(type);
}

/// A class, or None for one that is not there.
Option<Class_Generic> class_or_none(object_value_class const* type)
{
    // The class already exists and has owners, so it goes through `share`. Objects made with `new`
    // in this file go through `adopt` instead; swapping the two would upset the ownership.
    return type ? share<Option<Class_Generic>>(type) : Option<Class_Generic>();
}

// The items are copied into the new list, so the result is a snapshot: a child class added later
// does not appear in a list handed out before. `elements` must agree with the element type of `T`,
// as nothing here compares the two.
template <class T>
T list_of(Type const& elements, std::span<Any const> items)
{
    return adopt<T>(new object_value_list(elements, any_vector(items)));
}

/// A stored member, or None; so is the none object.
template <class T>
Option<T> member_or_none(member const* found)
{
    if (!found || is_plain_none(found->value))
        return {};
    // The cast is unchecked, so the caller must pass an entry from the table that fits `T`: a
    // method table for callables, a property table for `Property`.
    return unchecked_cast<Option<T>>(found->value);
}

/// A new map by name of the `count` pairs that `fill` gives to the function it is given; the first of a name stays.
template <class T, class Fill>
HashMap<String, T> map_by_name(size_t count, Fill const& fill)
{
    // The raw pointer and the handle made on the next line name the same map. The pointer is for
    // filling; the handle owns the map before `fill` runs, so an exception there does not leak it.
    auto* map = new object_value_hash_map(String::getType(), T::getType());
    HashMap<String, T> made = adopt<HashMap<String, T>>(map);
    // `count` is the number of pairs offered, which is an upper bound for the entries. With the
    // pairs a = 1, b = 2, a = 3 the count is 3, and the finished map holds a = 1 and b = 2.
    map->reserve_unsafe(count);
    // The pointer captured here stays valid because `made` keeps the map alive for the whole call.
    // Testing before `set` is what lets the first pair of a name stand.
    fill([map](String const& name, Any value) {
        if (!map->contains(name))
            map->set(name, std::move(value));
    });
    return made;
}

/// The members of a table by name.
template <class T>
HashMap<String, T> listing(member_map const& table)
{
    // The table is keyed by member keys and the result by plain texts, so each key is reduced to
    // its name on the way.
    return map_by_name<T>(table.size(), [&](auto const& add) {
        for (auto const& [key, found] : table)
            add(key.name(), found.value);
    });
}

/// A new descriptor of the field in slot `index`, filled from the class's record and its first values.
Field describe_field(object_value_class const& type, uint32_t index)
{
    // The same index leads into two tables of the class: the record holds the declaration, the
    // initialization info holds how the field starts. It must be valid in both, so callers take it
    // from the class's own field lookup.
    auto const& record = type.members().fields.at(index);
    auto const& start = type.fields_initialization_info().fields.at(index);
    Field field;
    // The values are written straight into the slots of the new descriptor, without going through
    // setters. Each index comes from the matching member of `Field`, so a new attribute of a field
    // needs both a slot there and a line here.
    set_slot_value(field, Field::$_type.index, record.type_spec);
    set_slot_value(field, Field::$_doc.index, record.doc);
    set_slot_value(field, Field::$_persistent.index, Any(record.persistent));
    set_slot_value(field, Field::$_local.index, Any(record.local));
    set_slot_value(field, Field::$_versioned.index, Any(record.versioned));
    set_slot_value(field, Field::$_indexed.index, Any(record.indexed));
    set_slot_value(field, Field::$_initialValue.index, start.initial_value);
    set_slot_value(field, Field::$_initializer.index, start.initializer);
    // If the record holds no hash map of annotations, the test gives null and the descriptor stays
    // without any. The names are cast unchecked, which relies on the keys of that map being texts.
    if (auto const* annotations = object_if<object_value_hash_map>(record.annotations)) {
        for (auto const& [name, value] : annotations->copy_pairs_unsafe())
            field.setAnnotation(unchecked_cast<String>(name), value);
    }
    return field;
}

/// Whether a class has the member itself, own or inherited, for the search of its origin.
using has_member = bool (*)(object_value_class const& type, member_key key);

bool has_field(object_value_class const& type, member_key key)
{
    // A missing field gives a negative index, while 0 is a valid slot, so the comparison has to
    // include zero.
    return type.members().field_index(key) >= 0;
}

// An abstract declaration counts as much as an implementation. This lets an interface that merely
// declares a method be found as its origin.
bool has_method(object_value_class const& type, member_key key)
{
    auto const& methods = type.members().methods;
    return methods.concrete.contains(key) || methods.abstract.contains(key);
}

// The same rule as for methods: a property that is still abstract in a class is enough to make
// that class a possible origin.
bool has_property(object_value_class const& type, member_key key)
{
    auto const& properties = type.members().properties;
    return properties.concrete.contains(key) || properties.abstract.contains(key);
}

/// The parents first, depth first and in their order, then the class. A class that names itself as a parent is not
/// searched again.
object_value_class const* origin_of(object_value_class const& type, member_key key, has_member has)
{
    // The parents are asked before the class because `has` is also true for inherited members, so
    // asking the class first would stop at the start. If C derives from B, B from A, and A
    // declares the member, the search goes down to A and returns A, although B and C have the
    // member too. With several parents, the first branch that has it decides.
    for (Any const& parent : type.hierarchy().parents) {
        auto const& candidate = object_as<object_value_class>(parent);
        // Without this test a class listed among its own parents would make the recursion endless.
        if (&candidate == &type)
            continue;
        if (auto const* found = origin_of(candidate, key, has))
            return found;
    }
    // Reached when no parent has the member. Either this class introduced it, or it does not exist
    // on this path and null tells the caller one level up to try its next parent.
    return has(type, key) ? &type : nullptr;
}

// Reads the class noted in the member's own entry instead of walking the parents as `origin_of`
// does. The concrete table comes first, so an implementation is preferred and an abstract
// declaration answers for a member that has none.
object_value_class const* defining_class(member_table const& table, member_key key)
{
    member const* found = table.concrete.find(key);
    if (!found)
        found = table.abstract.find(key);
    return found ? found->origin : nullptr;
}

// Construction from one value, the last way of `coerce`.

/// Whether `candidate` takes the value alone: as its first parameter, or as its second after the new instance. Counts
/// come first, so that a candidate which cannot take one value costs no signature.
bool takes_alone(Any const& candidate, Any const& value, bool independent)
{
    auto const* callable = object_if<object_value_callable>(candidate);
    if (!callable)
        return false;
    // The index at which the value would be passed. An independent candidate, such as a factory,
    // gets it at 0; a method has the new instance there and gets the value at 1.
    size_t const position = independent ? 0 : 1;
    int32_t const count = callable->parameter_count();
    // For a method with the parameters self, value and an optional third, the position is 1, the
    // count 3 and the required count 2, so it passes. With self alone the count 1 is not above 1,
    // and with three required parameters 3 exceeds 2, so both are refused. The negative test must
    // precede the cast, which would turn -1 into a huge size.
    if (count < 0 || static_cast<size_t>(count) <= position || callable->required_parameter_count() > position + 1)
        return false;
    // Building the signature or matching the type may throw. While a way to construct is being
    // sought, that means that this candidate does not fit, not that the whole coercion fails.
    try {
        any_vector const parameters = parameters_of(callable->signature());
        // The size is tested again because the index now goes into the signature's own list, not
        // into the counts checked above.
        return position < parameters.size() && borrow<Parameter>(parameters[position])->type().matches(value);
    } catch (...) {
        return false;
    }
}

// One attempt at construction. An empty result lets the caller go on to its next candidate,
// whether the value did not fit the parameter or the call gave something of another kind.
std::optional<Any> construct_from(Class_Generic const& type, Any const& candidate, Any const& value, bool independent)
{
    if (!takes_alone(candidate, value, independent))
        return std::nullopt;
    // The attempt may fail, and the failure is dropped: so are the errors that it logs.
    default_errors_dropped const quiet;
    // An independent candidate is called directly. A method needs an instance first, so the class
    // is called instead and makes one; the candidate has then served as a test of the value, and
    // the class call itself finds the initializer to run.
    Any made = independent ? call_with(candidate, value) : call_with(type, value);
    // A call can report failure through the value it returns, as `call_class_with_names` does with
    // an `Error`. The result therefore counts as an instance after its kind has been checked, not
    // just because the call came back.
    if (kind_of(made, type))
        return made;
    return std::nullopt;
}

/// A typed iterable or sequence, which cannot be constructed, takes the items of any iterable or sequence, each of its
/// element type or coerced to it, as a new list of that element type: what walking the value as one would give.
std::optional<Any> coerce_items(Class_Generic const& target, object_value_class const& type, Any const& value)
{
    // A class that was not instantiated from a generic has no parent generic and is left to the
    // later steps of `coerce`. The size test also guarantees the element type that is read from
    // index 0 below.
    auto const* generic = type.parent_generic();
    if (!generic || type.parameter_values().size() != 1)
        return std::nullopt;
    // The address comparison accepts instantiations of these two interfaces themselves. A class
    // that merely derives from one of them has another generic, or none, and is not handled here.
    bool const sequence = generic == &class_object(I_Sequence_Generic::getClass());
    if (!sequence && generic != &class_object(I_Iterable_Generic::getClass()))
        return std::nullopt;
    // The value must offer at least what the target promises: something that is iterable but not a
    // sequence is taken for an iterable target and refused for a sequence target.
    if (sequence ? !I_Sequence_Generic::cast(value) : !I_Iterable_Generic::cast(value))
        return std::nullopt;
    Type const elementsType = unchecked_cast<Type>(type.parameter_values()[0]);
    any_vector items;
    auto const walked = for_each_element(value, elementsType, [&items](Any const& item) -> Result<None> {
        items.push_back(item);
        return {};
    });
    // One item that cannot be coerced ends the walk, and the items collected so far are dropped,
    // so a partial list is never returned. A value without items passes and gives an empty list.
    if (!walked.has_value())
        return std::nullopt;
    // The vector is not used again, so it is moved into the list instead of copied.
    Any made = make_list_of(std::move(items), elementsType);
    if (kind_of(made, target))
        return made;
    return std::nullopt;
}

/// A typed map, which cannot be constructed either, takes another map whose pairs the hash map of its key and value
/// types takes by coercion, as that hash map. Only a map is taken so (a list of pairs stays refused), and never for a
/// mutable map, as what is written to a copy would be lost.
std::optional<Any> coerce_map(Class_Generic const& target, object_value_class const& type, Any const& value)
{
    auto const* generic = type.parent_generic();
    // The count of two is checked before the value, and it is what makes reading both parameters
    // below valid. As with `coerce_items`, the address comparison admits the map interface itself
    // and not the classes derived from it.
    if (generic != &class_object(I_Map_Generic::getClass()) || type.parameter_values().size() != 2 ||
        !I_Map_Generic::cast(value))
        return std::nullopt;
    auto const& parameters = type.parameter_values();
    // Keys that are not immutable have no hash map; the refusal is dropped with what it logs.
    default_errors_dropped const quiet;
    // The concrete class is made from the target's own parameters: a target `I_Map<String,
    // Integer>` leads to `HashMap<String, Integer>`, which can be constructed where the interface
    // cannot.
    auto const map = HashMap_Generic::getClass().instantiateImpl(
        {unchecked_cast<Type>(parameters[0]), unchecked_cast<Type>(parameters[1])});
    if (!map.has_value())
        return std::nullopt;
    // This enters `coerce` again with the hash map class as the target. That class comes from
    // another generic than the map interface, so the nested call does not return to this step with
    // the same question and the recursion ends.
    auto const made = map.unwrap().coerce(value);
    if (made.has_value() && kind_of(made.unwrap(), target))
        return made.unwrap();
    return std::nullopt;
}

// `type` is the handle to call and to check results against, and `owner` is the class object
// behind that same handle. Both are passed because `coerce` already has them.
std::optional<Any> coerce_by_construction(Class_Generic const& type, object_value_class const& owner, Any const& value)
{
    auto const& members = owner.members();
    // A factory takes precedence over the initializer, and it makes the instance itself, so it
    // counts as independent from the start.
    Any candidate = members.factory;
    bool independent = true;
    if (!object_of(candidate)) {
        Any const* init = members.magic(Magic::INIT);
        // With neither a factory nor an initializer there is nothing that could take the value.
        if (!init)
            return std::nullopt;
        candidate = *init;
        // An initializer normally receives the new instance first, but the flag is read from the
        // callable instead of assumed, since it decides at which index `takes_alone` looks for the
        // value.
        independent = borrow<I_Callable_Generic>(candidate)->isIndependent();
    }
    auto const* callable = object_if<object_value_callable>(candidate);
    if (callable && callable->is_multimethod()) {
        // The overloads are tested one by one, in their stored order, because a multimethod has no
        // single signature to hold the value against. The first that leads to an instance ends the
        // search; the multimethod is not tried as a whole afterwards.
        for (Any const& overload : static_cast<object_value_multimethod const*>(callable)->functions()) {
            if (auto made = construct_from(type, overload, value, independent))
                return made;
        }
        return std::nullopt;
    }
    return construct_from(type, candidate, value, independent);
}

// What scripts call. A member that takes a name takes it as a text and makes the key of its kind.

Any call_class_with(Class_Generic const& self, Ellipsis<Any> const& arguments)
{
    // The arguments are gathered in one vector, the form in which `call_with_values` takes them
    // from all three ways of calling a class.
    std::vector<Any> values;
    for (Any const& argument : arguments)
        values.push_back(argument);
    return call_with_values(self, values);
}

/// The initializer of the class or of its generic class, if it is a callable object.
object_value_callable const* initializer_of(Class_Generic const& self)
{
    Any const* init = class_object(self).members().magic(Magic::INIT);
    // Null stands for two cases: no initializer at all, and one that is not a callable object. The
    // callers below treat both alike, with an empty signature, counts of zero and no variadic
    // parameters.
    return init ? object_if<object_value_callable>(*init) : nullptr;
}

/// The initializer's signature, less the instance that a method takes first, with the class's Type as its result.
Signature class_signature(Class_Generic const& self)
{
    Type const result = type_class(class_object(self));
    auto const* init = initializer_of(self);
    // A class without an initializer still has a signature: no parameters and the class's type as
    // the result.
    if (!init)
        return make_signature(result, {});
    Signature const full = init->signature();
    any_vector parameters = parameters_of(full);
    // Removing the instance does not disturb the defaults, as `call_class_with_names` matches them
    // to the last parameters. From (self, name, level = 0) the parameters become name and level,
    // and the single default still belongs to level.
    if (!init->is_independent() && !parameters.empty())
        parameters.extract(0, 1);
    return make_signature(result, std::move(parameters), defaults_of(full));
}

/// The values of the map in the order of the class's parameters; a missing one takes its default.
Any call_class_with_names(Class_Generic const& self, I_Map<String, Any> const& named)
{
    // This signature already lacks the instance, so callers do not have to name it. The loop below
    // asks the map for the names it needs, so entries that match no parameter are ignored.
    Signature const signature = class_signature(self);
    any_vector const parameters = parameters_of(signature);
    any_vector const defaults = defaults_of(signature);
    // Index of the first parameter that has a default. With 3 parameters and 1 default it is 2:
    // the parameters 0 and 1 must be in the map, and parameter 2 may fall back to defaults[2 - 2].
    // The minimum keeps the unsigned subtraction from wrapping should there be more defaults than
    // parameters.
    size_t const firstDefault = parameters.size() - std::min(defaults.size(), parameters.size());
    std::vector<Any> values;
    for (size_t index = 0; index < parameters.size(); ++index) {
        String const name = borrow<Parameter>(parameters[index])->name();
        // A map whose lookup fails is treated as one that lacks the name, so the default applies
        // or the error below is given.
        if (named.contains(name).unwrap_or(false).value())
            values.push_back(named.get(name).unwrap_or({}));
        else if (index >= firstDefault)
            values.push_back(defaults[index - firstDefault]);
        else
            return Error(String("[{}] Unable to get value for: {}.").arg(self.name(), name));
    }
    return call_with_values(self, values);
}

Any call_class_with_container(Class_Generic const& self, Union<I_Sequence<Any>, I_Map<String, Any>> const& arguments)
{
    // The sequence is tried first, so an object that is both a sequence and a map is taken as
    // positional arguments.
    if (auto const sequence = I_Sequence<Any>::cast(arguments)) {
        std::vector<Any> values;
        for (Any const& argument : sequence.unwrap())
            values.push_back(argument);
        // Exactly `MAX_ARGUMENTS` values still pass; one more is refused before the call is made.
        if (values.size() > MAX_ARGUMENTS)
            return Error(string_builder(message_prefix(self), "Too many arguments.").build());
        return call_with_values(self, values);
    }
    // The union allows two kinds, and the sequence has been ruled out, so the cast to a map can be
    // unwrapped without a test.
    return call_class_with_names(self, I_Map<String, Any>::cast(arguments).unwrap());
}

/// A count of the initializer's parameters, less the instance that a method takes first.
int64_t without_instance(object_value_callable const* init, int64_t count)
{
    // A method with 3 parameters gives 2, and an independent initializer with 3 keeps 3. Zero and
    // negative counts are passed on unchanged, so the subtraction never makes a negative number
    // out of a valid one.
    return init && count > 0 && !init->is_independent() ? count - 1 : count;
}

int64_t initializer_parameter_count(Class_Generic const& self)
{
    auto const* init = initializer_of(self);
    // Takes the count from the callable itself and builds no signature, unlike `class_signature`.
    return init ? without_instance(init, init->parameter_count()) : 0;
}

int64_t initializer_required_parameter_count(Class_Generic const& self)
{
    auto const* init = initializer_of(self);
    // The count is converted to a signed type first, so that both counts share the same rule for
    // leaving out the instance.
    return init ? without_instance(init, static_cast<int64_t>(init->required_parameter_count())) : 0;
}

bool initializer_has_variadic_parameters(Class_Generic const& self)
{
    auto const* init = initializer_of(self);
    return init && init->has_variadic_parameters();
}

/// The doc and the name that scripts read of a class, and of nothing else.
String class_doc(Class_Generic const& self)
{
    return self.doc();
}

String class_name(Class_Generic const& self)
{
    return self.name();
}

// The same type that `class_signature` gives as its result, so the two properties that scripts
// read agree with each other.
Type constructed_type(Class_Generic const& self)
{
    return type_class(class_object(self));
}

Result<List<Type>> ancestor_parameters(Class_Generic const& self, Generic_Generic const& generic)
{
    return self.parametersOf(generic);
}

/// A lookup that scripts call with the member's name.
template <auto Lookup>
auto by_name(Class_Generic const& self, String const& name)
{
    // The text converts to the key type that the chosen member function takes, so one name can be
    // looked up as a field, a method or a property. As the lookup is a template argument, every
    // use is a separate plain function that can be bound in `getClass`.
    return (self.*Lookup)(name);
}

} // namespace

// Describes the class of classes to the runtime and binds the members of its parent interfaces to
// the functions above, so that a class can stand wherever a callable is expected. Calling goes to
// `call_class_with` or `call_class_with_container`, and the parameter counts and the signature
// come from the initializer. These report no instance parameter, which agrees with `isIndependent`
// being the constant true. Signature texts such as "self, name" give the parameters by position
// and must change together with the function bound beside them.
Generic<Class_Generic> const& Class_Generic::getClass()
{
    // The lookups go through `by_name`, because the C++ methods take typed keys that differ for
    // fields, methods and properties while scripts have a text. Binding such a method directly
    // would demand the key from the script.
    return describe_once<Class_Generic>([](class_builder& type) {
        type.name("Class<R>")
            .abstract()
            .extends<I_HasDoc, I_HasName, I_Callable_Generic, I_Immutable>()
            .instantiates<I_Callable_Generic>()
            .doc("Instances of the 'Class' represent classes and interfaces in a running application.")
            .example_cpp("const auto c = class_of( true );")
            .example_js("c = zelk.Class")
            .example_py("zelk.Class")
            .methods_abstract(abstract_method(Any::$__init__, "self"))
            .override_methods<I_Callable_Generic>(
                method(I_Callable_Generic::$call, call_class_with, "( self: @Self, args...: Any ) -> @R")
                    .doc("Creates the class' instance.")
                    .example_cpp("const auto b = Logger::getClass()( \"test\" );")
                    .example_js_py("zelk.Logger( 'test' )"),
                method(I_Callable_Generic::$callWith, call_class_with_container)
                    .doc("Creates the class' instance using named/anonymous arguments from a container.")
                    .example_cpp("const auto b = Logger::getClass().callWith( List<Any>({ \"test\"_string }) );")
                    .example_js("zelk.Logger.callWith({'name': 'test'})")
                    .example_py("zelk.Logger.callWith( ['test'] )"))
            .override_methods<I_Callable_Generic>(
                method(I_HasAnnotations::$annotationValue, &Class_Generic::annotationValue),
                method(I_HasAnnotations::$hasAnnotation, &Class_Generic::hasAnnotation),
                method(I_HasAnnotations::$removeAnnotation, &Class_Generic::removeAnnotation),
                method(I_HasAnnotations::$setAnnotation, &Class_Generic::setAnnotation))
            .methods(method($allocateInstance, &Class_Generic::allocateInstance)
                         .doc("Allocates instance without any initialization.")
                         .example_cpp("LogRecord::getClass().allocateInstance();")
                         .example_js_py("zelk.LogRecord.allocateInstance()"),
                     method($coerce, &Class_Generic::coerce, "self, obj")
                         .doc("Coerces an object to the class type.")
                         .example_cpp("Integer::getClass().coerce( \"123\"_string );")
                         .example_js_py("zelk.Integer.coerce( '123' )"),
                     method($definedAbstractMethod, by_name<&Class_Generic::definedAbstractMethod>, "self, name")
                         .doc("Searches for an abstract method defined in the class.")
                         .example_cpp("I_Cloneable::getClass().definedAbstractMethod( \"copy\"_string );")
                         .example_js_py("zelk.I_Cloneable.definedAbstractMethod( 'copy' )"),
                     method($definedAbstractProperty, by_name<&Class_Generic::definedAbstractProperty>, "self, name")
                         .doc("Searches for an abstract property defined in the class.")
                         .example_cpp("I_HasName::getClass().definedAbstractProperty( \"name\"_string );")
                         .example_js_py("zelk.I_HasName.definedAbstractProperty( 'name' )"),
                     method($definedField, by_name<&Class_Generic::definedField>, "self, name")
                         .doc("Searches for a field defined in the class.")
                         .example_cpp("LogRecord::getClass().definedField( \"_text\"_string );")
                         .example_js_py("zelk.LogRecord.definedField( '_text' )"),
                     method($definedMethod, by_name<&Class_Generic::definedMethod>, "self, name")
                         .doc("Searches for a method defined in the class.")
                         .example_cpp("I_Cloneable::getClass().definedMethod( \"definedMethod\"_string );")
                         .example_js_py("zelk.Class.definedMethod( 'definedMethod' )"),
                     method($definedProperty, by_name<&Class_Generic::definedProperty>, "self, name")
                         .doc("Searches for a static property defined in the class.")
                         .example_cpp("Class::getClass().definedProperty( \"name\"_string );")
                         .example_js_py("zelk.Class.definedProperty( 'name' )"),
                     method($definingClassOfField, by_name<&Class_Generic::definingClassOfField>, "self, name")
                         .doc("Searches for a place of implementation of a field.")
                         .example_cpp("LogRecord::getClass().definingClassOfField( \"_text\"_string );")
                         .example_js_py("zelk.LogRecord.definingClassOfField( '_text' )"),
                     method($definingClassOfMethod, by_name<&Class_Generic::definingClassOfMethod>, "self, name")
                         .doc("Searches for a place of implementation of a method.")
                         .example_cpp("ByteArray::getClass().definingClassOfMethod( \"copy\"_string );")
                         .example_js("zelk.ByteArray.definingClassOfMethod( 'copy' )")
                         .example_py("zelk.Class.definingClassOfMethod( 'invoke' )"),
                     method($definingClassOfProperty, by_name<&Class_Generic::definingClassOfProperty>, "self, name")
                         .doc("Searches for a place of implementation of a property.")
                         .example_cpp("Class::getClass().definingClassOfProperty( \"name\"_string );")
                         .example_js_py("zelk.Class.definingClassOfProperty( 'name' )"),
                     method($isAncestor, &Class_Generic::isAncestor, "self, other")
                         .doc("Returns TRUE if an other class is ancestor of the class.")
                         .example_cpp("Class::getClass().isAncestor( I_HasName::getClass() );")
                         .example_js_py("zelk.Class.isAncestor( zelk.I_HasName )"),
                     method($originClassOfField, by_name<&Class_Generic::originClassOfField>, "self, name")
                         .doc("Searches for an in initial place of declaration of a field.")
                         .example_cpp("LogRecord::getClass().originClassOfField( \"_text\"_string );")
                         .example_js_py("zelk.LogRecord.originClassOfField( '_text' )"),
                     method($originClassOfMethod, by_name<&Class_Generic::originClassOfMethod>, "self, name")
                         .doc("Searches for an in initial place of declaration of a method.")
                         .example_cpp("Boolean::getClass().originClassOfMethod( \"copy\"_string );")
                         .example_js("zelk.Boolean.originClassOfMethod( 'copy' )")
                         .example_py("zelk.Class.originClassOfMethod( 'invoke' )"),
                     method($originClassOfProperty, by_name<&Class_Generic::originClassOfProperty>, "self, name")
                         .doc("Searches for an in initial place of declaration of a property.")
                         .example_cpp("Class::getClass().originClassOfProperty( \"name\"_property );")
                         .example_js_py("zelk.Class.originClassOfProperty( 'name' )"),
                     method($parametersOf, ancestor_parameters, "self, ancestor")
                         .doc("Returns parameters used to instantiate the ancestor.")
                         .example_cpp("List<String>::getClass().parametersOf( I_Iterable_Generic::getClass() );")
                         .example_js("zelk.ByteArray.parametersOf( zelk.I_Iterable )")
                         .example_py("zelk.Signal.parametersOf( zelk.I_Callable )"))
            .override_properties<I_HasDoc>(property($$doc, class_doc)
                                               .doc("Class description.")
                                               .example_cpp("Boolean::getClass().doc();")
                                               .example_js("zelk.Boolean.doc")
                                               .example_py("zelk.Logger.doc"))
            .override_properties<I_HasName>(property($$name, class_name)
                                                .doc("Class name.")
                                                .example_cpp("Boolean::getClass().name();")
                                                .example_js("zelk.Boolean.name")
                                                .example_py("zelk.Logger.name"))
            .override_properties<I_Callable_Generic>(
                property(I_HasAnnotations::$$annotations, &Class_Generic::annotations)
                    .doc("Class annotations.")
                    .example_cpp("Boolean::getClass().annotations();")
                    .example_js("zelk.Boolean.annotations")
                    .example_py("zelk.Logger.annotations"),
                property(I_Callable_Generic::$$declaringContext)
                    .getter(&I_Callable_Generic::declaringContext)
                    .setter(&I_Callable_Generic::setDeclaringContext)
                    .doc("Context where the class is declared.")
                    .example_cpp("Boolean::getClass().declaringContext();")
                    .example_js("zelk.Boolean.declaringContext")
                    .example_py("zelk.Logger.declaringContext"),
                property<Boolean>("hasVariadicParameters")
                    .getter(initializer_has_variadic_parameters)
                    .doc("Returns 'true' if the class' initializer has variadic parameters.")
                    .example_cpp("Boolean::getClass().hasVariadicParameters();")
                    .example_js("zelk.Boolean.hasVariadicParameters")
                    .example_py("zelk.Logger.hasVariadicParameters"),
                property(I_Callable_Generic::$$isIndependent)
                    .value(true)
                    .doc("Always true (classes are independent).")
                    .example_cpp("Boolean::getClass().isIndependent();")
                    .example_js("zelk.Boolean.isIndependent")
                    .example_py("zelk.Logger.isIndependent"),
                property(I_Callable_Generic::$$parameterCount)
                    .getter(initializer_parameter_count)
                    .doc("Number of initializer parameters.")
                    .example_cpp("Boolean::getClass().parameterCount();")
                    .example_js("zelk.Boolean.parameterCount")
                    .example_py("return zelk.Logger.parameterCount"),
                property<Integer>("requiredParameterCount")
                    .getter(initializer_required_parameter_count)
                    .doc("Count of required parameters in the class' initializer.")
                    .example_cpp("Boolean::getClass().requiredParameterCount();")
                    .example_js("zelk.Boolean.requiredParameterCount")
                    .example_py("return zelk.Logger.requiredParameterCount"),
                property(I_Callable_Generic::$$resultType)
                    .getter(constructed_type)
                    .doc("Type constructed from this class.")
                    .example_cpp("Boolean::getClass().resultType();")
                    .example_js("zelk.Boolean.resultType")
                    .example_py("return zelk.Logger.resultType"),
                property(I_Callable_Generic::$$signature)
                    .getter(class_signature)
                    .example_cpp("Boolean::getClass().signature;")
                    .example_js("zelk.Boolean.signature")
                    .example_py("return zelk.Logger.signature"))
            .properties(property($$ancestors)
                            .getter(&Class_Generic::ancestors)
                            .doc("List with all parent classes.")
                            .example_cpp("Boolean::getClass().ancestors();")
                            .example_js("zelk.Boolean.ancestors")
                            .example_py("return zelk.Signal.ancestors"),
                        property($$childClasses)
                            .getter(&Class_Generic::childClasses)
                            .doc("List with direct child classes.")
                            .example_cpp("String::getClass().childClasses();")
                            .example_js("zelk.String.childClasses")
                            .example_py("return zelk.I_Immutable.childClasses"),
                        property($$definedAbstractMethods)
                            .getter(&Class_Generic::definedAbstractMethods)
                            .doc("List with all abstract methods defined in the class.")
                            .example_cpp("I_Cloneable::getClass().definedAbstractMethods();")
                            .example_js("zelk.I_Cloneable.definedAbstractMethods")
                            .example_py("return zelk.I_Cloneable.definedAbstractMethods"),
                        property($$definedAbstractProperties)
                            .getter(&Class_Generic::definedAbstractProperties)
                            .doc("List with all abstract properties defined in the class.")
                            .example_cpp("I_HasName::getClass().definedAbstractProperties();")
                            .example_js_py("zelk.I_HasName.definedAbstractProperties"),
                        property($$definedFields)
                            .getter(&Class_Generic::definedFields)
                            .doc("List of all fields defined in the class.")
                            .example_cpp("LogRecord::getClass().definedFields();")
                            .example_js("zelk.LogRecord.definedFields")
                            .example_py("return zelk.LogRecord.definedFields"),
                        property($$definedMethods)
                            .getter(&Class_Generic::definedMethods)
                            .doc("List with all non-abstract methods defined in the class.")
                            .example_cpp("Boolean::getClass().definedMethods();")
                            .example_js("zelk.Boolean.definedMethods")
                            .example_py("return zelk.Class.definedMethods"),
                        property($$definedProperties)
                            .getter(&Class_Generic::definedProperties)
                            .doc("List with all properties defined in the class.")
                            .example_cpp("Module::getClass().definedProperties();")
                            .example_js("zelk.Module.definedProperties")
                            .example_py("return zelk.Module.definedProperties"),
                        property($$genericDefinition)
                            .getter(&Class_Generic::genericDefinition)
                            .doc("Generic type definition (template), if any.")
                            .example_cpp("List<Integer>::getClass().genericDefinition();")
                            .example_js("zelk.List( zelk.Integer ).genericDefinition")
                            .example_py("return zelk.List( zelk.Integer ).genericDefinition"),
                        property($$isAbstract)
                            .getter(&Class_Generic::isAbstract)
                            .doc("TRUE if the class is abstract.")
                            .example_cpp("I_HasName::getClass().isAbstract();")
                            .example_js("zelk.I_HasName.isAbstract")
                            .example_py("return zelk.I_HasName.isAbstract"),
                        property($$isFinalized)
                            .getter(&Class_Generic::isFinalized)
                            .doc("TRUE if the class is finalized.")
                            .example_cpp("Boolean::getClass().isFinalized();")
                            .example_js("zelk.Boolean.isFinalized")
                            .example_py("return zelk.Class.isFinalized"),
                        property($$parameters)
                            .getter(&Class_Generic::parameters)
                            .doc("List with a parent generic's instantiation parameters (if any).")
                            .example_cpp("List<Integer>::getClass().parameters();")
                            .example_js("zelk.List( zelk.Integer ).parameters")
                            .example_py("return zelk.List( zelk.Integer ).parameters"),
                        property($$parentClasses)
                            .getter(&Class_Generic::parentClasses)
                            .doc("List with only direct parent classes.")
                            .example_cpp("Boolean::getClass().parentClasses();")
                            .example_js("zelk.Boolean.parentClasses")
                            .example_py("return zelk.Signal.parentClasses"));
    });
}

// The hierarchy.

List<Class_Generic> Class_Generic::ancestors() const
{
    // `getType()` is the type of a class handle and serves as the element type of the list; it is
    // not the type that this class constructs.
    return list_of<List<Class_Generic>>(getType(), class_object(*this).hierarchy().ancestors);
}

List<Class_Generic> Class_Generic::parentClasses() const
{
    return list_of<List<Class_Generic>>(getType(), class_object(*this).hierarchy().parents);
}

I_Sequence<Class_Generic> Class_Generic::childClasses() const
{
    // The result is a copy made at the time of the call, so it is not affected when further
    // classes are derived while a caller walks through it.
    return list_of<I_Sequence<Class_Generic>>(getType(), class_object(*this).children());
}

bool Class_Generic::isAncestor(Class_Generic const& other) const
{
    // The question is whether this class derives from `other`, not the reverse: `Class` asked
    // about `I_HasName` answers true. A class asked about itself is also covered by the test.
    return class_object(*this).is_or_derives_from(class_object(other));
}

bool Class_Generic::isAbstract() const
{
    return class_object(*this).members().is_abstract();
}

bool Class_Generic::isFinalized() const
{
    return class_object(*this).members().finalized;
}

// Generic classes.

Option<Generic_Generic> Class_Generic::genericDefinition() const
{
    // A class that was not instantiated from a generic gives None; `List<Integer>` gives the
    // generic `List`.
    auto const* generic = class_object(*this).parent_generic();
    return generic ? share<Option<Generic_Generic>>(generic) : Option<Generic_Generic>();
}

List<Type> Class_Generic::parameters() const
{
    // The elements are types, not classes, hence the element type `Type`. `List<Integer>` gives a
    // list with the one entry Integer.
    return list_of<List<Type>>(Type::getType(), class_object(*this).parameter_values());
}

Result<List<Type>> Class_Generic::parametersOf(Generic_Generic const& generic) const
{
    // What is thrown while the hierarchy is searched becomes an error result, so callers have one
    // way of failure to handle.
    try {
        auto const& type = class_object(*this);
        auto const* wanted = object_of(generic);
        // The class itself is checked before its ancestors, so `List<String>` asked for the
        // generic `List` answers with String at once. The test of `wanted` matters: an ordinary
        // class has a null parent generic, which would otherwise equal a null argument and count
        // as a match.
        if (wanted && type.parent_generic() == wanted)
            return parameters();
        // The first ancestor instantiated from the generic decides, in the order in which the
        // hierarchy lists them. Its own parameters are returned, and these may differ from those
        // of this class.
        for (Any const& ancestor : type.hierarchy().ancestors) {
            if (wanted && object_as<object_value_class>(ancestor).parent_generic() == wanted)
                return borrow<Class_Generic>(ancestor)->parameters();
        }
        // The generic's name is read only when there is an object behind the argument, so building
        // the message does not depend on a valid one.
        return Error(String("[{}] Unable to find the generic in ancestors list: {}.")
                         .arg(type.name(), wanted ? object_as<object_value_class>(generic).name() : String()));
    } catch (...) {
        return Error::fromCurrentException();
    }
}

// Members.

Option<Field> Class_Generic::definedField(meta_field_untyped key) const
{
    auto const& type = class_object(*this);
    int32_t const index = type.find_field(key);
    // The negative index of a missing field must be caught before the cast below, which would turn
    // it into a large slot number.
    if (index < 0)
        return {};
    // The descriptor is built anew for every call, so two lookups of one field give separate
    // `Field` objects with the same content.
    return describe_field(type, static_cast<uint32_t>(index));
}

HashMap<String, Field> Class_Generic::definedFields() const
{
    auto const& type = class_object(*this);
    auto const& indexes = type.members().field_indexes;
    // The number of indexes is the upper bound that `map_by_name` reserves for. Each index comes
    // from the class's own table and is thus a valid slot for `describe_field`.
    return map_by_name<Field>(indexes.size(), [&](auto const& add) {
        for (auto const& [key, index] : indexes)
            add(key.name(), describe_field(type, index));
    });
}

Option<I_Callable_Generic> Class_Generic::definedMethod(meta_method_untyped key) const
{
    // The concrete lookup alone is used. A method that is still abstract is not found here but
    // through `definedAbstractMethod`.
    return member_or_none<I_Callable_Generic>(class_object(*this).find_method(key));
}

HashMap<String, I_Callable_Generic> Class_Generic::definedMethods() const
{
    return listing<I_Callable_Generic>(class_object(*this).members().methods.concrete);
}

Option<Property> Class_Generic::definedProperty(meta_property_untyped key) const
{
    return member_or_none<Property>(class_object(*this).find_property(key));
}

HashMap<String, Property> Class_Generic::definedProperties() const
{
    // The properties come from `listed_properties`, not from the concrete table directly as the
    // methods do, so a change to what scripts see listed belongs in that function.
    return listing<Property>(class_object(*this).listed_properties());
}

Option<I_Callable_Generic> Class_Generic::definedAbstractMethod(meta_method_untyped key) const
{
    return member_or_none<I_Callable_Generic>(class_object(*this).find_abstract_method(key));
}

HashMap<String, I_Callable_Generic> Class_Generic::definedAbstractMethods() const
{
    return listing<I_Callable_Generic>(class_object(*this).members().methods.abstract);
}

Option<Property> Class_Generic::definedAbstractProperty(meta_property_untyped key) const
{
    return member_or_none<Property>(class_object(*this).find_abstract_property(key));
}

HashMap<String, Property> Class_Generic::definedAbstractProperties() const
{
    return listing<Property>(class_object(*this).members().properties.abstract);
}

Option<Class_Generic> Class_Generic::definingClassOfField(meta_field_untyped key) const
{
    auto const& type = class_object(*this);
    int32_t const index = type.find_field(key);
    // The record is read only for a valid index; a missing field passes null on and becomes None.
    // Fields keep their class in the record itself, so `defining_class`, which works on member
    // tables, is not used for them.
    return class_or_none(index < 0 ? nullptr : type.members().fields.at(index).defining_class);
}

Option<Class_Generic> Class_Generic::definingClassOfMethod(meta_method_untyped key) const
{
    // Names the class noted for the implementation, if there is one, while `originClassOfMethod`
    // searches upwards for the first declaration. For an overridden method the two can differ.
    return class_or_none(defining_class(class_object(*this).members().methods, key));
}

Option<Class_Generic> Class_Generic::definingClassOfProperty(meta_property_untyped key) const
{
    return class_or_none(defining_class(class_object(*this).members().properties, key));
}

Option<Class_Generic> Class_Generic::originClassOfField(meta_field_untyped key) const
{
    // The answer may be a distant ancestor, as the search prefers parents over the class that is
    // asked.
    return class_or_none(origin_of(class_object(*this), key, has_field));
}

Option<Class_Generic> Class_Generic::originClassOfMethod(meta_method_untyped key) const
{
    return class_or_none(origin_of(class_object(*this), key, has_method));
}

Option<Class_Generic> Class_Generic::originClassOfProperty(meta_property_untyped key) const
{
    return class_or_none(origin_of(class_object(*this), key, has_property));
}

// Instances.

Result<Any> Class_Generic::allocateInstance() const
{
    // The order of the checks below matters: a generic is refused first, then a factory is used if
    // there is one, and only a class without a factory has to be concrete.
    auto& type = class_object(*this);
    if (type.is_generic())
        return Error("Unable to allocate instance of generic.");
    auto const& members = type.members();
    // The factory is called without arguments and its result is returned as it is. Since this
    // comes before the abstract test, an abstract class that has a factory can still give an
    // instance.
    if (object_of(members.factory))
        return call_with(members.factory);
    if (members.is_abstract())
        return type.error_abstract("allocate");
    // The class is known here to be neither generic nor abstract. No initializer is called by this
    // function, so the caller has to bring the instance into a usable state.
    return unsafe_create_instance(type);
}

Result<Any> Class_Generic::coerce(Any const& value) const
{
    // A value that already is of this class comes back as the same value, not as a copy. Testing
    // this first also keeps the costlier ways below from replacing it with a new object.
    if (kind_of(value, *this))
        return value;
    // Conversion comes before the class's own hook and before construction, so where a conversion
    // applies, neither of them is run.
    if (auto converted = try_convert_to(value, *this))
        return *converted;
    auto const& type = class_object(*this);
    auto const& members = type.members();
    Any const* tryFrom = members.magic(Magic::TRY_FROM);
    // Declared outside the condition because `tryFrom` may point to it: it has to live until the
    // hook has been called.
    Any named;
    // The table of magic members is asked first. Only if it has no entry and the class decides its
    // methods itself is the member searched for, and the value found is kept in `named`.
    if (!tryFrom && members.decides_methods() && object_of(named = members.find_magic(Magic::TRY_FROM)))
        tryFrom = &named;
    if (tryFrom) {
        // The hook gets the target class as its second argument, so an inherited one can tell
        // which class is wanted. A result of another kind does not end the coercion; the steps
        // below still get their turn.
        if (Any made = call_with(*tryFrom, value, *this); kind_of(made, *this))
            return made;
    }
    // The two container steps come before construction, since the interfaces they serve cannot be
    // constructed and would gain nothing from the last step.
    if (auto made = coerce_items(*this, type, value))
        return *made;
    if (auto made = coerce_map(*this, type, value))
        return *made;
    if (auto made = coerce_by_construction(*this, type, value))
        return *made;
    // Reached when every way has declined. The refusal is a result and is not thrown.
    return UnsupportedConversion();
}

// Annotations, which the class object keeps as every callable does.

HashMap<String, Any> Class_Generic::annotations() const
{
    // The class object is viewed through the annotation interface, so classes and other callables
    // share one way of storing annotations and none is kept in the handle.
    return borrow<I_HasAnnotations>(*this)->annotations();
}

Option<Any> Class_Generic::annotationValue(String const& name) const
{
    return borrow<I_HasAnnotations>(*this)->annotationValue(name);
}

bool Class_Generic::hasAnnotation(String const& name) const
{
    return borrow<I_HasAnnotations>(*this)->hasAnnotation(name);
}

// Const as a member of the handle, yet it changes the class object.
void Class_Generic::removeAnnotation(String const& name) const
{
    borrow<I_HasAnnotations>(*this)->removeAnnotation(name);
}

// The annotation is kept by the class object and not by this handle, so it is seen through other
// handles to the same class as well.
void Class_Generic::setAnnotation(String const& name, Any const& value) const
{
    borrow<I_HasAnnotations>(*this)->setAnnotation(name, value);
}

} // namespace zelk
