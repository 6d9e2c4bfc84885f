/*
 * Presents a generic class as a callable that takes Types and gives a class. Parameter count,
 * signature, defaults and printed name are read from the class that declares the parameters, so an
 * instantiation gives the same answers for them as the generic it was made from. The defaults are
 * the one thing changed here, and they are replaced as a whole.
 */
#include "zelk/types/Generic.h"

#include "zelk/callables/Ellipsis.h"
#include "zelk/callables/Parameter.h"
#include "zelk/callables/Signature.h"
#include "zelk/classes/describe.h"
#include "zelk/collections/List.h"
#include "zelk/collections/elements.h"
#include "zelk/core/Error.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/objects/object_value_list.h"
#include "zelk/types/Type.h"
#include "zelk/types/type_masks.h"

#include <string>

namespace zelk {

using namespace internal;

namespace {

object_value_class& class_behind(Generic_Generic const& self)
{
    // Relies on the handle's test, is_generic_class, which admits only class objects.
    return object_as<object_value_class>(self);
}

/// The class that declares the parameters: the generic itself, or the one an instantiation was made from.
object_value_class& declaring(Generic_Generic const& self)
{
    auto& type = class_behind(self);
    return type.parent_generic() ? *type.parent_generic() : type;
}

// A negative count marks a variadic generic; hasVariadicParameters, nameWithParameters and
// setParameterDefaults all depend on that sign.
int64_t parameter_count(Generic_Generic const& self)
{
    return declaring(self).members().parameter_count;
}

/// The outcome of calling the generic with the arguments after `self`.
Result<Class_Generic> call(Generic_Generic const& self, Ellipsis<Type> const& arguments)
{
    // callWith takes one sequence of plain values, so the typed arguments are passed on as such. A
    // failed instantiation comes back in the Result.
    return result_cast<Class_Generic>(self.callWith(unchecked_cast<I_Sequence<Any>>(Any(arguments))));
}

/// One parameter of the Type of Types for each named parameter, with the defaults.
Signature generic_signature(Generic_Generic const& self)
{
    auto const& members = declaring(self).members();
    List<Parameter> parameters;
    // The arguments of a generic are themselves Types, so each parameter is declared with the Type
    // of Types, whatever its name.
    for (Any const& name : members.parameter_names)
        parameters.append(Parameter(unchecked_cast<String>(name), Type::getType()));
    List<Any> defaults;
    for (Any const& type : members.parameter_defaults)
        defaults.append(type);
    return Signature(Class_Generic::getType(), parameters, defaults);
}

} // namespace

Generic<Generic_Generic> const& Generic_Generic::getClass()
{
    // A class is a callable already. The overrides below make the same callable members speak of
    // instantiation: the call takes Types, and the count and signature are those of the type
    // parameters.
    return describe_once<Generic_Generic>([](class_builder& type) {
        type.name("Generic<R>")
            .abstract()
            .finalized()
            .extends<Class_Generic>()
            .instantiates<Class_Generic>()
            .doc("Instances of the 'Generic' represent generic classes in a running application.")
            .example_cpp("const auto g = I_Callable<Integer>::getClass().genericDefinition();")
            .example_js("c = zelk.List( zelk.String )")
            .example_py("zelk.List( zelk.String )()")
            .override_methods<Class_Generic>(
                method(I_Callable_Generic::$call, call, "( self: @Self, args...: Type ) -> Class")
                    .doc("Instantiates the generic.")
                    .example_cpp("const auto c = List_Generic::getClass( Integer::getType() );")
                    .example_js("b = zelk.List( zelk.Integer )")
                    .example_py("return zelk.List( zelk.Integer )"))
            .override_properties<Class_Generic>(
                property(
                    I_Callable_Generic::$$hasVariadicParameters,
                    +[](Generic_Generic const& self) { return parameter_count(self) < 0; })
                    .doc("TRUE if the generic has variadic parameters."),
                property(I_Callable_Generic::$$parameterCount, parameter_count)
                    .doc("Count of parameters of the generic."),
                property(
                    I_Callable_Generic::$$resultType, +[](Generic_Generic const& self) { return type_from_any(self); })
                    .doc("The generic produces class on call."),
                property(I_Callable_Generic::$$signature, generic_signature)
                    .doc("Signature to call the generic to instantiate it."))
            .properties(property($$parameterDefaults, &Generic_Generic::parameterDefaults)
                            .setter(&Generic_Generic::setParameterDefaults)
                            .doc("Default parameters to instantiate the generic.")
                            .example_cpp("List_Generic::getClass().parameterDefaults();")
                            .example_js("zelk.List.parameterDefaults")
                            .example_py("return zelk.List.parameterDefaults"),
                        property($$nameWithParameters, &Generic_Generic::nameWithParameters)
                            .doc("Name of the generic with parameters, for example, 'GenericName<T1, T2>'.")
                            .example_cpp("List_Generic::getClass().nameWithParameters();")
                            .example_js("zelk.List.nameWithParameters")
                            .example_py("return zelk.List.nameWithParameters"));
    });
}

Result<Class_Generic> Generic_Generic::instantiateImpl(std::initializer_list<Type> types) const
{
    any_vector arguments;
    for (Type const& type : types)
        arguments.push_back(type);
    // Unlike the questions about parameters, this goes to the class behind the handle and not to
    // the declaring one. The vector is moved, as it was built only for this call.
    return class_behind(*this).instantiate(std::move(arguments));
}

String Generic_Generic::nameWithParameters() const
{
    auto const& generic = declaring(*this);
    auto const& members = generic.members();
    // The form depends on what the generic declares. A negative count gives "Tuple<...>", declared
    // names give "HashMap<K, V>", and a count of 2 without names gives "<P1, P2>" after the name.
    // The sign is tested first, so a variadic generic shows no names.
    std::u16string text = generic.name().toStdU16String() + u'<';
    if (members.parameter_count < 0) {
        text += u"...";
    } else if (!members.parameter_names.empty()) {
        for (size_t index = 0; index < members.parameter_names.size(); ++index)
            text += (index ? u", " : u"") + unchecked_cast<String>(members.parameter_names[index]).toStdU16String();
    } else {
        // Positions start at 1, to match the made-up names P1, P2 and so on. A count of 0 adds
        // nothing, which leaves "<>".
        for (int32_t position = 1; position <= members.parameter_count; ++position)
            text += (position > 1 ? u", P" : u"P") + String::fromInteger(position).toStdU16String();
    }
    return result_text(text + u'>');
}

List<Type> Generic_Generic::parameterDefaults() const
{
    // The list is built anew for each call, so a caller that changes it does not change the
    // defaults.
    List<Type> defaults;
    for (Any const& type : declaring(*this).members().parameter_defaults)
        defaults.append(type);
    return defaults;
}

// Collecting, type checks and the count check all come before change_members. A failure in any of
// them returns early and leaves the old defaults in place, so keep new checks above that call.
Result<None> Generic_Generic::setParameterDefaults(I_Iterable<Type> const& values) const
{
    List_Generic const collected = ZELK_TRY(values.collect());
    // The items are copied out because fit_element gets each one by reference and may replace it;
    // the collected list stays as it is.
    any_vector defaults = object_as<object_value_list>(raw_list_value(collected)).copy_and_load_items();
    for (Any& value : defaults)
        ZELK_TRY(fit_element(value, Type::getType()));
    auto& generic = declaring(*this);
    // Fewer defaults than parameters are accepted. With a count of 2, one or two values pass and
    // three are refused, while a negative count sets no limit.
    int32_t const count = generic.members().parameter_count;
    if (count >= 0 && defaults.size() > static_cast<size_t>(count))
        return Error("Too many values.");
    // The members are a snapshot, replaced whole: an instantiation under way keeps reading the defaults it began with.
    generic.change_members([&](class_members& members) { members.parameter_defaults = std::move(defaults); });
    return {};
}

bool internal::is_generic_class(Any const& value)
{
    // The pointer is null for a value that is no class object, so the test can be put to any value
    // and answers false for those.
    auto const* type = object_if<object_value_class>(value);
    return type && type->is_generic();
}

} // namespace zelk
