/*
 * Implements what can be done with anything callable: reading its description, calling it with
 * arguments from a container, and deriving new callables by binding. Most queries choose by the
 * kind of object: native functions and classes answer from their own data, other objects through
 * their reflected properties or fields, and failed reads fall back to a default. callWithNamed
 * puts its values into declared order and passes them to callWith, which makes the call and
 * returns errors as values. The bind methods leave the original unchanged and return a wrapper, or
 * the original itself where binding would make no difference.
 */
#include "zelk/callables/I_Callable.h"

#include "zelk/callables/Ellipsis.h"
#include "zelk/callables/Signature.h"
#include "zelk/classes/I_HasAnnotations.h"
#include "zelk/classes/I_HasName.h"
#include "zelk/classes/describe.h"
#include "zelk/collections/HashMap.h"
#include "zelk/collections/I_Map.h"
#include "zelk/collections/I_Sequence.h"
#include "zelk/collections/List.h"
#include "zelk/collections/elements.h"
#include "zelk/core/Error.h"
#include "zelk/modules/Module.h"
#include "zelk/objects/object_value_callable_bound.h"
#include "zelk/objects/object_value_callable_constant.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/objects/object_value_hash_map.h"
#include "zelk/objects/object_value_list.h"
#include "zelk/objects/object_value_multimethod.h"
#include "zelk/objects/object_value_tuple.h"
#include "zelk/objects/object_walk.h"
#include "zelk/types/Importance.h"
#include "zelk/types/None.h"
#include "zelk/types/Undefined.h"
#include "zelk/types/Untyped.h"
#include "zelk/types/type_masks.h"
#include "zelk/values/Boolean.h"
#include "zelk/values/Integer.h"
#include "zelk/values/string_builder.h"
#include "zelk/values/value_class.h"

namespace zelk {

using namespace internal;

namespace {

/// The table of annotations of a function or a class, or null for an instance, which keeps them in a field.
std::optional<annotation_table> own_annotations(Any const& self)
{
    // Callers change the returned table without storing it back, so it has to refer to the
    // object's own annotations and not to a copy of them.
    if (auto const* callable = object_if<object_value_callable>(self))
        return callable->annotations();
    if (auto const* type = object_if<object_value_class>(self))
        return type->annotations();
    return std::nullopt;
}

Any annotations_field(I_Callable_Generic const& self)
{
    // An instance whose field is unset or cannot be read gives an empty handle, which the
    // functions below take to mean that there are no annotations yet.
    return self.fieldValue(I_Callable_Generic::$_annotations).unwrap_or({});
}

/// Those of a function or a class; a copy of the map that an instance keeps in its field, which the interface's own
/// reading by key would only find again here.
HashMap<String, Any> annotations_of(I_Callable_Generic const& self)
{
    if (own_annotations(self))
        return unchecked_cast<I_HasAnnotations>(self).annotations();
    return annotation_table::copy_of(annotations_field(self));
}

Any annotation_value(I_Callable_Generic const& self, String const& name)
{
    if (auto const table = own_annotations(self))
        return table->contains(name) ? table->value(name) : Any(None());
    Any const field = annotations_field(self);
    auto const* map = object_if<object_value_hash_map>(field);
    if (!map)
        return {};
    return map->get(name, None());
}

bool has_annotation(I_Callable_Generic const& self, String const& name)
{
    if (auto const table = own_annotations(self))
        return table->contains(name);
    Any const field = annotations_field(self);
    auto const* map = object_if<object_value_hash_map>(field);
    return map && map->contains(name);
}

void remove_annotation(I_Callable_Generic const& self, String const& name)
{
    if (auto table = own_annotations(self)) {
        table->remove(name);
        return;
    }
    Any const field = annotations_field(self);
    // The map in the field is changed in place, so there is nothing to write back. Without a map
    // there is nothing to remove and the call does nothing.
    if (auto* map = object_if<object_value_hash_map>(field))
        (void)map->remove(name);
}

void set_annotation(I_Callable_Generic const& self, String const& name, Any const& value)
{
    // An empty name is dropped before the kinds are told apart, so the rule holds for functions,
    // classes and instances alike.
    if (name.length() == 0)
        return;
    if (auto table = own_annotations(self)) {
        table->set(name, value);
        return;
    }
    Any const field = annotations_field(self);
    if (auto* map = object_if<object_value_hash_map>(field)) {
        (void)map->set(name, value);
        return;
    }
    // An instance gets its map with the first annotation. The entry goes in before the map is
    // stored, so the field never holds an empty map made here.
    HashMap<String, Any> const made;
    object_as<object_value_hash_map>(made).set(name, value);
    (void)self.setFieldValue(I_Callable_Generic::$_annotations, made);
}

I_Callable_Generic bind_arguments(I_Callable_Generic const& self, Ellipsis<Any> const& args)
{
    any_vector items = object_as<object_value_tuple>(args).copy_items_unsafe();
    // Exactly one item selects ONE; every other count, zero included, selects MANY.
    auto const form = items.size() == 1 ? object_value_bind_args::Form::ONE : object_value_bind_args::Form::MANY;
    return adopt<I_Callable_Generic>(new object_value_bind_args(self, std::move(items), form));
}

} // namespace

// The reflected members use the same functions as the C++ methods where possible. An instance
// starts out independent through the default of its field, so bindInstance returns it unchanged
// until isIndependent is set to false.
Generic<I_Callable_Generic> const& I_Callable_Generic::getClass()
{
    return describe_once<I_Callable_Generic>([](class_builder& type) {
        // The lambdas capture nothing, so the unary plus below can turn them into the plain
        // function pointers that the method builder is given.
        auto const callWithItems = [](I_Callable_Generic const& self, I_Sequence<Any> const& args) {
            return self.callWith(args);
        };
        auto const callWithNames = [](I_Callable_Generic const& self, I_Map<String, Any> const& args) {
            return self.callWithNamed(args);
        };
        type.name("I_Callable<R>")
            .abstract()
            .extends<I_HasAnnotations>()
            .doc("Interface for invokable objects.")
            .methods(method($callWith, +callWithItems, "( self, args ) -> @R")
                         .doc("Calls the object with anonymous arguments from a container."),
                     method($callWithNamed, +callWithNames, "( self, args ) -> @R")
                         .doc("Calls the object with named arguments from a container."))
            .methods_final(
                method($bindArguments, bind_arguments, "( self: @Self, args...: Any ) -> I_Callable<@R>")
                    .doc("Binds arguments to the function. Returns new function."),
                method($bindArgumentsFrom, &I_Callable_Generic::bindArgumentsFrom,
                       "( self: @Self, args: I_Sequence<Any> ) -> I_Callable<@R>")
                    .doc("Binds arguments from a sequence to the function. Returns new function."),
                method($bindInstance, &I_Callable_Generic::bindInstance,
                       "( self: @Self, instance: Any ) -> I_Callable<@R>")
                    .doc("Returns a callable with dependent functions bound to the instance. Independent functions "
                         "are left intact."),
                method($bindNamedArgumentsFrom, &I_Callable_Generic::bindNamedArgumentsFrom,
                       "( self: @Self, args: I_Map<String, Any> ) -> I_Callable<@R>")
                    .doc("Binds named arguments from a map to the function. Returns new function."),
                method($bindResultType, &I_Callable_Generic::bindResultType,
                       "( self: @Self, type: Type ) -> I_Callable")
                    .doc("Binds arguments to the function. Returns new function."))
            .override_methods<I_HasAnnotations>(method(I_HasAnnotations::$annotationValue, annotation_value),
                                                method(I_HasAnnotations::$hasAnnotation, has_annotation),
                                                method(I_HasAnnotations::$removeAnnotation, remove_annotation),
                                                method(I_HasAnnotations::$setAnnotation, set_annotation))
            .methods_abstract(abstract_method($call, "( self: @Self, args: I_Sequence<Any> ) -> @R")
                                  .doc("Evaluates result using specified arguments.")
                                  .importance(PRIMARY_IMPORTANCE))
            .properties(property($$declaringContext).field($_declaring_context).doc("Declaring context, if any."),
                        property($$importance)
                            .getter(&I_Callable_Generic::importance)
                            .setter(&I_Callable_Generic::setImportance)
                            .doc("Importance of a function."),
                        property($$isIndependent)
                            .field($_independent)
                            .doc("TRUE if the function doesn't require 'self' argument."))
            .override_properties<I_HasAnnotations>(
                property(I_HasAnnotations::$$annotations).getter(annotations_of).doc("Function annotations."))
            .properties_abstract(property($$hasVariadicParameters).doc("TRUE if the function has variadic parameters."),
                                 property($$parameterCount).doc("Count of parameters."),
                                 property($$requiredParameterCount).doc("Count of required parameters."),
                                 property($$resultType).doc("Result type of a function."),
                                 property($$signature).doc("Signature of a function."))
            .fields($_annotations, $_declaring_context, $_importance,
                    field($_independent).default_value(Boolean(true)));
    });
}

int32_t internal::importance_level(Any const& callable)
{
    if (auto const* function = object_if<object_value_callable>(callable))
        return function->importance();
    if (auto const* type = object_if<object_value_class>(callable))
        return type->importance();
    // An instance is read by its field because the importance property is served by importance(),
    // which calls this function: asking an instance for the property would lead straight back
    // here. Other kinds of object have no such field and are asked for the property.
    Any const value = is_kind(callable, ObjectType::INSTANCE)
                          ? callable.fieldValue(I_Callable_Generic::$_importance).unwrap_or({})
                          : callable.propertyValue(I_Callable_Generic::$$importance).unwrap_or({});
    auto const number = Integer::cast(unwrap(value));
    // A value that is missing or no Integer counts as the default importance, so callers need not
    // handle a failure.
    return number ? static_cast<int32_t>(number.unwrap().value()) : DEFAULT_IMPORTANCE;
}

void internal::set_importance_level(Any const& callable, int32_t level)
{
    // The choice of kinds mirrors importance_level, and the two must stay in step, or a level
    // would be written to one place and read from another. For an instance the field is written
    // directly, since the property's setter ends up here again.
    if (auto* function = object_if<object_value_callable>(callable))
        function->set_importance(level);
    else if (auto* type = object_if<object_value_class>(callable))
        type->set_importance(level);
    else if (is_kind(callable, ObjectType::INSTANCE))
        (void)callable.setFieldValue(I_Callable_Generic::$_importance, Importance::fromValue(level));
    else
        (void)callable.setPropertyValue(I_Callable_Generic::$$importance, Importance::fromValue(level));
}

Importance I_Callable_Generic::importance() const
{
    return Importance::fromValue(importance_level(*this));
}

void I_Callable_Generic::setImportance(Importance importance) const
{
    set_importance_level(*this, static_cast<int32_t>(importance.value()));
}

bool I_Callable_Generic::isIndependent() const
{
    if (auto const* callable = object_if<object_value_callable>(*this))
        return callable->is_independent();
    // A class needs no object to be called on, so it is independent without a look at its
    // properties. For other objects a property that cannot be read counts as false, and
    // bindInstance then binds them.
    return is_kind(*this, ObjectType::CLASS) || result_cast<Boolean>(propertyValue($$isIndependent)).unwrap_or(false);
}

namespace {

/// The count of a class: that of its generic parameters, or that of its "__init__" less its object.
template <class Count>
int64_t class_count(object_value_class const& type, Count const& count)
{
    // A generic class answers with the number of its generic parameters and never uses `count`, so
    // parameterCount and requiredParameterCount agree for it.
    if (type.is_generic())
        return type.members().parameter_count;
    Any const* init = type.members().magic(Magic::INIT);
    // A class without an initialiser of its own to inspect takes no arguments.
    if (!init)
        return 0;
    auto const initializer = borrow<I_Callable_Generic>(*init);
    int64_t const own = count(*initializer);
    // The object under construction is supplied by the call, not by the caller: an "__init__" of
    // self, a and b counts 3 and gives 2. An independent one has no such parameter and keeps its
    // count. The test for less than 1 keeps a count of 0 from becoming -1.
    return own < 1 || initializer->isIndependent() ? own : own - 1;
}

} // namespace

int32_t I_Callable_Generic::parameterCount() const
{
    if (auto const* callable = object_if<object_value_callable>(*this))
        return callable->parameter_count();
    if (auto const* type = object_if<object_value_class>(*this))
        return static_cast<int32_t>(
            class_count(*type, [](I_Callable_Generic const& init) { return init.parameterCount(); }));
    // An empty handle answers 0 before any property is asked for. The same 0 stands for a property
    // that is missing or no Integer.
    if (!object_of(*this))
        return 0;
    return static_cast<int32_t>(result_cast<Integer>(propertyValue($$parameterCount)).unwrap_or(0).value());
}

int64_t I_Callable_Generic::requiredParameterCount() const
{
    if (auto const* callable = object_if<object_value_callable>(*this))
        return static_cast<int64_t>(callable->required_parameter_count());
    // The count is that of the required parameters of "__init__", again less its object: with
    // self, a and a defaulted b, 2 are required and the class reports 1.
    if (auto const* type = object_if<object_value_class>(*this))
        return class_count(*type, [](I_Callable_Generic const& init) { return init.requiredParameterCount(); });
    if (!object_of(*this))
        return 0;
    return result_cast<Integer>(propertyValue($$requiredParameterCount)).unwrap_or(0).value();
}

Type I_Callable_Generic::resultType() const
{
    if (auto const* callable = object_if<object_value_callable>(*this))
        return callable->result_type();
    if (auto* type = object_if<object_value_class>(*this)) {
        any_vector const& arguments = type->parameter_values();
        return arguments.size() > 0 ? unchecked_cast<Type>(arguments[0]) : type_class(*type);
    }
    if (!object_of(*this))
        return Undefined::getType();
    // Undefined marks a result type that could not be found out, both for an empty handle and for
    // a property that fails or holds something other than a Type.
    return result_cast<Type>(propertyValue($$resultType)).unwrap_or(Undefined::getType());
}

Signature I_Callable_Generic::signature() const
{
    if (auto const* callable = object_if<object_value_callable>(*this))
        return callable->signature();
    // Classes come this way too, since only native functions are answered above. The cast filters
    // out a property that failed or holds no Signature.
    if (auto const stored = Signature::cast(propertyValue($$signature).unwrap_or({})))
        return stored.unwrap();
    // The last resort declares the result type and no parameters. callWithNamed would then find no
    // names to look up and would make the call without arguments.
    return make_signature(resultType(), {});
}

// For anything but a native function the outcome of the property write is discarded, so an object
// that refuses the change does so silently.
void I_Callable_Generic::setIndependent(bool independent) const
{
    if (auto* callable = object_if<object_value_callable>(*this))
        callable->set_independent(independent);
    else
        (void)setPropertyValue($$isIndependent, Boolean(independent));
}

bool I_Callable_Generic::hasVariadicParameters() const
{
    if (auto const* callable = object_if<object_value_callable>(*this))
        return callable->has_variadic_parameters();
    // A class is reported as variadic whatever its "__init__" declares.
    if (is_kind(*this, ObjectType::CLASS))
        return true;
    return object_of(*this) && result_cast<Boolean>(propertyValue($$hasVariadicParameters)).unwrap_or(false).value();
}

I_Callable_Generic::DeclaringContext I_Callable_Generic::declaringContext() const
{
    if (auto const* callable = object_if<object_value_callable>(*this))
        return unchecked_cast<DeclaringContext>(callable->declaring_context());
    if (auto const* type = object_if<object_value_class>(*this))
        return unchecked_cast<DeclaringContext>(type->declaring_context());
    // An empty handle means that there is no declaring context; a property that cannot be read as
    // one gives the same answer.
    if (!object_of(*this))
        return {};
    return result_cast_resolved<DeclaringContext>(propertyValue($$declaringContext)).unwrap_or({});
}

void I_Callable_Generic::setDeclaringContext(DeclaringContext const& context) const
{
    if (auto* callable = object_if<object_value_callable>(*this)) {
        // A constant may hold a function, class or Type that was declared as a member of the
        // context. What it holds is then given the context too, not only the constant around it.
        if (auto const* constant = dynamic_cast<object_value_callable_constant const*>(callable)) {
            Any const& value = constant->value();
            if (is_kind(value, ObjectType::CALLABLE) || is_kind(value, ObjectType::CLASS)) {
                auto const inner = borrow<I_Callable_Generic>(value);
                // Only a value without a context takes the new one. A function held by constants
                // in two places thus keeps the first context it was given. When the value is
                // itself a constant, the call repeats the same steps one level further in.
                if (!object_of(inner->declaringContext()))
                    inner->setDeclaringContext(context);
            } else if (auto const type = Type::cast(value)) {
                // A Type that comes down to a single class is passed over, so this branch does not
                // touch a context that belongs to the class. Other Types are given the context
                // only while they have none.
                if (is_plain_none(type.unwrap().declaringContext()) && !type.unwrap().toClass())
                    type.unwrap().setDeclaringContext(unchecked_cast<Type::DeclaringContext>(context));
            }
        }
        // The callable itself takes the context in every case, replacing an earlier one, unlike
        // the value it may hold.
        callable->set_declaring_context(context);
    } else if (auto* type = object_if<object_value_class>(*this)) {
        type->set_declaring_context(context);
    } else if (object_of(*this)) {
        (void)setPropertyValue($$declaringContext, context);
    }
}

Any I_Callable_Generic::callWith(I_Sequence<Any> const& args) const noexcept
{
    // The method is noexcept, so an exception that got out would end the program. The wrapper
    // turns thrown errors into the returned value.
    return errors_as_values([&]() -> Any {
        auto const length = args.length();
        // A sequence may fail to tell its length. That Error is the result, and nothing is called.
        if (auto const error = Error::cast(length))
            return error.unwrap();
        int64_t const count = Integer::cast(unwrap(length.unwrap_or({}))).unwrap_or({}).value();
        // The check has to come before the arrays are filled, as they have room for exactly
        // MAX_ARGUMENTS entries. A negative length is refused with the same Error.
        if (count < 0 || count > static_cast<int64_t>(MAX_ARGUMENTS))
            return errorTooManyArguments();
        // `items` owns the arguments and `pointers` refers to them, in the form call_value takes.
        // Both are local arrays, so the pointers hold only until this call returns.
        Any items[MAX_ARGUMENTS];
        Any const* pointers[MAX_ARGUMENTS];
        for (int64_t index = 0; index < count; ++index) {
            items[index] = args.at(index);
            pointers[index] = &items[index];
        }
        return call_value(*this, {pointers, static_cast<size_t>(count)});
    });
}

Any I_Callable_Generic::callWithNamed(I_Map<String, Any> const& args) const noexcept
{
    return errors_as_values([&]() -> Any {
        Signature const declared = signature();
        // A native function is asked for its own defaults; for anything else they are taken from
        // the signature.
        auto const* callable = object_if<object_value_callable>(unwrap(*this));
        any_vector const defaults = callable ? callable->defaults() : defaults_of(declared);
        any_vector const parameters = parameters_of(declared);
        size_t const count = parameters.size();
        // The number of defaults is not checked when they are set, so there can be more than there
        // are parameters: 5 defaults for 3 parameters count as 3 here.
        size_t const defaulted = std::min(defaults.size(), count);

        // Identity with this object, which nothing else holds, is what tells a missing name.
        static Any const missing = immortal(make_list_of({}));
        any_vector values;
        for (size_t index = 0; index < count; ++index) {
            auto const parameter = Parameter::cast(parameters[index]);
            // An entry that is no Parameter ends the call: if it is an Error that one is returned,
            // otherwise an internal one.
            if (!parameter)
                return Any(Error::cast(parameters[index]).unwrap_or(Error::internal()));
            String const name = parameter.unwrap().name();
            Any value = args.get(name, missing);
            // Both the marker and an Error from the map count as no value given, and the default
            // is tried next. None and other ordinary values are passed on as they are.
            if (!Error::cast(value) && object_of(value) != object_of(missing)) {
                values.push_back(std::move(value));
            } else if (count - index - 1 < defaulted) {
                // Defaults belong to the last parameters. With 3 parameters and 1 default, index 2
                // takes defaults[0], while index 1 has none and fails. With 5 defaults for 3
                // parameters, indexes 0 to 2 take entries 2 to 4.
                values.push_back(defaults[index + defaults.size() - count]);
            } else {
                return Any(Error(string_builder(message_prefix(*this), "Unable to get value for: ")
                                     .append(name)
                                     .append(".")
                                     .build()));
            }
        }
        // The values now stand in declared order, so the positional call can take over, with its
        // limit on the count. Names in the map that match no parameter were never looked up and
        // have no effect.
        return callWith(unchecked_cast<I_Sequence<Any>>(make_list_of(std::move(values))));
    });
}

I_Callable_Generic I_Callable_Generic::bindInstance(Any const& self) const
{
    auto const* callable = object_if<object_value_callable>(*this);
    // Only the dependent overloads of a multimethod are bound; the independent ones keep their arguments.
    if (callable && callable->is_multimethod()) {
        auto const& overloads = static_cast<object_value_multimethod const&>(*callable);
        // When no overload needs an object, the multimethod is returned as it is and no new object
        // is made.
        return overloads.has_dependent_functions() ? unchecked_cast<I_Callable_Generic>(overloads.bind_instance(self))
                                                   : *this;
    }
    // An independent callable expects no object, and a value callable does not look at its
    // arguments, so a wrapper would change nothing for either. Classes count as independent and
    // are returned here too.
    if (isIndependent() || (callable && callable->is_value()))
        return *this;
    return adopt<I_Callable_Generic>(new object_value_bind_args(*this, {self}, object_value_bind_args::Form::ONE));
}

I_Callable_Generic I_Callable_Generic::bindArgumentsFrom(I_Sequence<Any> const& args) const
{
    auto const collected = args.collect();
    // The method has no way to return an Error, so a sequence that cannot be collected gives a
    // callable that answers the Error. The caller meets the failure at the call, not at the
    // binding.
    if (auto const error = Error::cast(collected))
        return make_constant_callable(error.unwrap());
    any_vector items = object_as<object_value_list>(collected.unwrap()).copy_items_unsafe();
    // Binding nothing gives the same callable back, without a wrapper around it.
    if (items.size() == 0)
        return *this;
    auto const form = items.size() == 1 ? object_value_bind_args::Form::ONE : object_value_bind_args::Form::MANY;
    return adopt<I_Callable_Generic>(new object_value_bind_args(*this, std::move(items), form));
}

I_Callable_Generic I_Callable_Generic::bindNamedArgumentsFrom(I_Map<String, Any> const& args) const
{
    // Any map is read as its pairs; one that cannot be read gives a constant of its Error, as a sequence does.
    hash_table<String, Any> bound;
    auto const read = for_each_element(args, Any::getType(), [&](Any const& element) -> Result<None> {
        auto const pair = I_Sequence_Generic::cast(element);
        if (!pair)
            return Error::internal();
        Any const key = ZELK_TRY(pair.unwrap().at(0));
        Any value = ZELK_TRY(pair.unwrap().at(1));
        // A key that is no String is passed over without an Error. When a name comes twice, the
        // later value replaces the earlier one.
        if (auto const name = String::cast(key))
            bound[name.unwrap()] = std::move(value);
        return {};
    });
    // Pairs read before the failure are dropped with the table, so no callable is made with only
    // some of its arguments bound.
    if (auto const error = Error::cast(read))
        return make_constant_callable(error.unwrap());
    return adopt<I_Callable_Generic>(new object_value_bind_named_args(*this, std::move(bound)));
}

I_Callable_Generic I_Callable_Generic::bindResultType(Type const& type) const
{
    // Value callables are wrapped here as well, unlike in the argument bindings: their arguments
    // do not matter, but their result does.
    return adopt<I_Callable_Generic>(new object_value_bind_result_type(*this, type));
}

I_Callable_Generic I_Callable_Generic::bindSingleArgumentImpl(Any const& argument) const
{
    auto const* callable = object_if<object_value_callable>(*this);
    // A value callable answers the same whatever it is given, so binding an argument to it would
    // only add a layer.
    if (callable && callable->is_value())
        return *this;
    return adopt<I_Callable_Generic>(new object_value_bind_args(*this, {argument}, object_value_bind_args::Form::ONE));
}

I_Callable_Generic I_Callable_Generic::bindMultipleArgumentsImpl(std::initializer_list<Any> arguments) const
{
    auto const* callable = object_if<object_value_callable>(*this);
    if (callable && callable->is_value())
        return *this;
    any_vector bound;
    // The elements of an initializer_list are const and cannot be moved out, so each handle is
    // copied into the vector.
    for (Any const& argument : arguments)
        bound.push_back(argument);
    // The form is MANY whatever the length of the list, so even an empty or one-element list makes
    // a wrapper of that form.
    return adopt<I_Callable_Generic>(
        new object_value_bind_args(*this, std::move(bound), object_value_bind_args::Form::MANY));
}

Any I_Callable_Generic::errorTooManyArguments() const
{
    return Error(string_builder(message_prefix(*this), "Too many arguments.").build());
}

namespace {

/// The Type of the callables that `cast` takes, whatever their result, with `type` as its part.
Type callables_of(Class_Generic const& type)
{
    // A value matches when the cast to a general callable succeeds. Its result type is not looked
    // at, so the class given here only tells the resulting Types apart.
    Type made = make_class_type(
        type, [](Any const& value) { return object_of(cast_value(I_Callable_Generic::descriptor, value)) != nullptr; });
    // The Type is kept in a function's static for the rest of the program, and making it immortal
    // takes its lifetime out of reference counting.
    object_of(made)->make_immortal();
    return made;
}

} // namespace

Type const& I_Callable_Generic::getTypeAny()
{
    // The `once` object is constant-initialised, so it can be used during static initialisation.
    // The Type is built by the first call, and later ones return the same object, as the two
    // functions below do with theirs.
    static constinit once<Type> type;
    return type.get("I_Callable<Any>", [] { return callables_of(classAny()); });
}

Type const& I_Callable_Generic::getTypeNone()
{
    static constinit once<Type> type;
    return type.get("I_Callable<None>", [] { return callables_of(I_Callable<None>::getClass()); });
}

Type const& I_Callable_Generic::getTypeUntyped()
{
    static constinit once<Type> type;
    return type.get("I_Callable<Untyped>", [] { return callables_of(I_Callable<Untyped>::getClass()); });
}

Class_Generic const& I_Callable_Generic::classAny()
{
    return I_Callable<Any>::getClass();
}

// Gives the start of an error message: a function "sum" whose context is named "Math" yields
// "[Math.sum] ", and without a named context "[sum] ". The closing space is part of the prefix, so
// callers append their text directly.
String internal::message_prefix(Any const& callable)
{
    string_builder prefix;
    prefix.append("[");
    Any const context = borrow<I_Callable_Generic>(callable)->declaringContext();
    // The context appears only if it is present and has a name to offer; otherwise the dot is left
    // out with it.
    if (auto const named = I_HasName::cast(context); named && object_of(context))
        prefix.append(named.unwrap().name()).append(".");
    if (auto const named = I_HasName::cast(callable))
        prefix.append(named.unwrap().name());
    else
        prefix.append("<anonymous function>");
    return prefix.append("] ").build();
}

bool internal::result_fits(Any const& callable, type_arguments arguments)
{
    // The wanted result type is the first type argument. The list must not be empty, since front()
    // has no answer for an empty one.
    Type const& wanted = *arguments.front();
    // A handle for Any or None accepts every callable without asking for its result type.
    // Otherwise the callable's result must conform to the wanted type, so one that answers a
    // derived class fits a handle for its base, but not the other way round.
    return wanted.isAny() || object_of(wanted) == object_of(None::getType()) ||
           borrow<I_Callable_Generic>(callable)->resultType().conformsTo(wanted);
}

} // namespace zelk
