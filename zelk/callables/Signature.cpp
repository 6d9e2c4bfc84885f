#include "zelk/callables/Signature.h"

#include "zelk/callables/Ellipsis.h"
#include "zelk/callables/Parameter.h"
#include "zelk/callables/signature_reader.h"
#include "zelk/classes/I_Language.h"
#include "zelk/classes/describe.h"
#include "zelk/collections/List.h"
#include "zelk/modules/compare.h"
#include "zelk/modules/qualname.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/objects/object_value_list.h"
#include "zelk/objects/object_walk.h"
#include "zelk/types/None.h"
#include "zelk/types/Ordering.h"
#include "zelk/types/TypeValue.h"
#include "zelk/types/TypeVariable.h"
#include "zelk/types/describe_enum.h"
#include "zelk/types/type_masks.h"
#include "zelk/values/Boolean.h"
#include "zelk/values/Float.h"
#include "zelk/values/Integer.h"
#include "zelk/values/string_builder.h"

namespace zelk {

using namespace internal;

namespace {

/// The longest string default, in UTF-16 units, that prints as itself.
constexpr int64_t LONGEST_PRINTED_STRING = 12;

any_vector items_of_field(Signature const& signature, uint32_t index)
{
    Any const list = slot_value(signature, index);
    auto const* items = object_if<object_value_list>(list);
    return items ? items->copy_items_unsafe() : any_vector();
}

any_vector collected(I_Iterable_Generic const& items)
{
    List_Generic const list = items.collect().unwrap();
    return object_as<object_value_list>(list).copy_items_unsafe();
}

using TypeLike = Union<Class_Generic, I_Callable<Boolean>, Type, TypeValue, TypeVariable>;

void initialize(Signature const& self, TypeLike const& resultType, I_Iterable<Parameter> const& parameters)
{
    Signature const made = make_signature(type_from_any(resultType), collected(parameters));
    for (uint32_t index = 0; index <= Signature::$_has_variadic_params.index; ++index)
        set_slot_value(self, index, slot_value(made, index));
}

/// By parameters, then defaults, then result; against anything that is no Signature, by identity.
Ordering compare_with(Signature const& self, Any const& other)
{
    if (!is<Signature>(other))
        return Ordering::fromSign(address_order(self, other));
    for (auto const index : {Signature::$_params.index, Signature::$_defs.index, Signature::$_ret.index}) {
        if (Ordering const order = compare_objects(slot_value(self, index), slot_value(other, index));
            order != Ordering::EQUAL)
            return order;
    }
    return Ordering::EQUAL;
}

String display_signature(Signature const& self)
{
    return self.toString();
}

String quoted(String const& text)
{
    string_builder quoted;
    quoted.append(u'\'');
    for (char16_t const unit : std::u16string_view(text)) {
        quoted.append(unit);
        if (unit == u'\'')
            quoted.append(unit);
    }
    return quoted.append(u'\'').build();
}

/// Prints types and defaults, in a language's notation when one is given.
class signature_printer {
public:
    signature_printer(uint32_t format, Union<I_Language, None> const& language)
        : _format(format), _language(I_Language::cast(language))
    {}

    bool has(Signature::Format::Value flag) const { return (_format & flag) != 0; }

    String type_text(Type const& type) const
    {
        if (_language) {
            if (String const text = _language.unwrap().nativeTypeName(type); text.length() > 0)
                return text;
        }
        return has(Signature::Format::QUALNAMES) ? qualname(type) : type.name();
    }

    String default_text(Any const& value) const
    {
        if (_language) {
            auto const code = String::cast(_language.unwrap().toCode(value).unwrap_or({}));
            if (code && code.unwrap().length() > 0)
                return code.unwrap();
        }
        return display_default_value(value);
    }

private:
    uint32_t _format;
    Option<I_Language> _language;
};

} // namespace

Class<Signature::Format> const& Signature::Format::getClass()
{
    return describe_enum<Format>([](auto& type) { type.doc("Formatting options for `toString` method."); });
}

Class<Signature> const& Signature::getClass()
{
    return describe_once<Signature>([](class_builder& type) {
        auto const fromFunction = [](I_Callable_Generic const& function) { return function.signature(); };
        auto const deepCloned = [](Signature const& self) { return self.deepClone(); };
        type.extends<I_Cloneable, I_Immutable, I_RuntimeOnly>()
            .finalized()
            .doc("Signature of a function.")
            .enums_expose<Format>()
            .override_methods<I_Cloneable>(method(I_Cloneable::$clone, &Signature::clone)
                                               .doc("Creates new signature with shared parameter types.")
                                               .example_cpp("Signature( Integer::getType(), {} ).clone();")
                                               .example_js_py("zelk.Signature( zelk.Integer, [] ).clone()"),
                                           method(I_Cloneable::$deepClone, deepCloned)
                                               .doc("Creates new signature with copied parameter types.")
                                               .example_cpp("Signature( Integer::getType(), {} ).deepClone();")
                                               .example_js_py("zelk.Signature( zelk.Integer, [] ).deepClone()"))
            .methods(
                method(Any::$__compare__, compare_with, "self, other")
                    .doc("Compares instance of 'Signature' with another object."),
                method(Any::$__display__, display_signature).doc("Returns text representation."),
                method(Any::$__init__, initialize, "self, resultType, params")
                    .doc("Initializes instance of 'Signature' class.")
                    .example_cpp("Signature( Integer::getType(), {} );")
                    .example_js_py("zelk.Signature( zelk.Integer, [] )"),
                method($bindInstance, &Signature::bindInstance, "self, class, definingClass, withSelf")
                    .defaults(Any(), true)
                    .doc("If the signature contains generic parameters - use the specified  class to replace it to "
                         "concrete types."),
                method($fromFunction, fromFunction, "func")
                    .independent()
                    .doc("Returns signature of the function.")
                    .example_cpp("CppCallable( []{} ).signature();")
                    .example_js("zelk.Signature.fromFunction( (o) => o + 1 )")
                    .example_py("zelk.Signature.fromFunction( lambda x : x + 1 )"),
                method($fromString, &Signature::fromString, "str")
                    .independent()
                    .doc("Parses common signature description.")
                    .example_cpp("Signature::fromString( \"(self: @Self, arg: Integer) -> String\"_string );")
                    .example_js_py("zelk.Signature.fromString( '(self: @Self, arg: Integer) -> String' )"),
                method($matches, &Signature::matches, "self, func")
                    .doc("Returns TRUE if a function is matches to the signature."),
                method($isSpecializes, &Signature::isSpecializes, "self, other")
                    .doc("Returns TRUE if the signature conformsTo another signature.")
                    .example_cpp(
                        "Signature( Integer::getType(), {} ).isSpecializes( Signature( I_Immutable::getType(), "
                        "{} ) );")
                    .example_js_py(
                        "zelk.Signature( zelk.Integer, [] ).isSpecializes( zelk.Signature( zelk.I_Immutable, "
                        "[] ) )"),
                method($toString, &Signature::toString, "self, format, lang")
                    .defaults(0, Any())
                    .doc("Creates string representation of the signature.")
                    .example_cpp("print( CppCallable( []{} ).signature().toString() );")
                    .example_js_py("zelk.kind_of.signature.toString()"))
            .properties(
                property($$defaults)
                    .getter(&Signature::defaults)
                    .doc("Values of default arguments, if any.")
                    .example_cpp("print( CppCallable( []{} ).signature().defaults() );")
                    .example_js_py("zelk.notify.signature.defaults"),
                property($$hasVariadicParameters)
                    .getter(&Signature::hasVariadicParameters)
                    .doc("TRUE if the signature has variadic parameters.")
                    .example_cpp("print( CppCallable( []{} ).signature().hasVariadicParameters() );")
                    .example_js_py("zelk.kind_of.signature.hasVariadicParameters"),
                property($$parameterCount)
                    .getter(&Signature::parameterCount)
                    .doc("Number of parameters.")
                    .example_cpp("print( CppCallable( []{} ).signature().parameterCount() );")
                    .example_js_py("zelk.kind_of.signature.parameterCount"),
                property($$parameters)
                    .getter(&Signature::parameters)
                    .doc("List with parameters.")
                    .example_cpp("print( CppCallable( []{} ).signature().parameters() );")
                    .example_js_py("zelk.kind_of.signature.parameters"),
                property($$parameterTypes)
                    .getter(&Signature::parameterTypes)
                    .doc("List with parameter types.")
                    .example_cpp("print( CppCallable( [](int){} ).signature().parameterTypes() );")
                    .example_js_py("zelk.kind_of.signature.parameterTypes"),
                property($$requiredParameterCount)
                    .getter(&Signature::requiredParameterCount)
                    .doc("Number of required parameters.")
                    .example_cpp("print( CppCallable( [](int, double=0.){} ).signature().requiredParameterCount() );")
                    .example_js_py("zelk.kind_of.signature.requiredParameterCount"),
                property($$resultType)
                    .getter(&Signature::resultType)
                    .doc("Result type of a function.")
                    .example_cpp("print( CppCallable( []{} ).signature().resultType() );")
                    .example_js_py("zelk.kind_of.signature.resultType"))
            .fields(field($_params).doc("Parameter list."), field($_defs).doc("Default argument values."),
                    field($_ret).doc("Return type."), field($_param_types).doc("Parameter types."),
                    field($_has_variadic_params).doc("TRUE if the signature has variadic parameters."));
    });
}

Signature::Signature(Type const& resultType, I_Iterable<Parameter> const& parameters)
    : Any(make_signature(resultType, collected(parameters)))
{}

Signature::Signature(Type const& resultType, I_Iterable<Parameter> const& parameters, I_Iterable<Any> const& defaults)
    : Any(make_signature(resultType, collected(parameters), collected(defaults)))
{}

Result<Signature> Signature::fromString(String const& text)
{
    return unchecked_cast<Result<Signature>>(parse_signature(text, nullptr));
}

Type Signature::resultType() const
{
    // An instance that was only allocated has no result type yet, and takes anything, as an unread parameter does.
    Any const result = slot_value(*this, $_ret.index);
    return object_of(result) ? unchecked_cast<Type>(result) : Any::getType();
}

List<Parameter> Signature::parameters() const
{
    return unchecked_cast<List<Parameter>>(make_list_of(parameters_of(*this), Parameter::getType()));
}

List<Type> Signature::parameterTypes() const
{
    return unchecked_cast<List<Type>>(make_list_of(parameter_types_of(*this), Type::getType()));
}

List<Any> Signature::defaults() const
{
    return unchecked_cast<List<Any>>(make_list_of(defaults_of(*this)));
}

int64_t Signature::parameterCount() const
{
    Any const list = slot_value(*this, $_params.index);
    auto const* items = object_if<object_value_list>(list);
    return items ? static_cast<int64_t>(items->length()) : 0;
}

int64_t Signature::requiredParameterCount() const
{
    any_vector const parameters = parameters_of(*this);
    int64_t const undefaulted =
        static_cast<int64_t>(parameters.size()) - static_cast<int64_t>(defaults_of(*this).size());
    int64_t required = 0;
    for (int64_t index = 0; index < undefaulted; ++index) {
        auto const parameter = Parameter::cast(parameters[index]);
        required += parameter && !parameter.unwrap().isOptional() && !parameter.unwrap().isEllipsis();
    }
    return required;
}

bool Signature::hasVariadicParameters() const
{
    return object_of(slot_value(*this, $_has_variadic_params.index)) == object_of(Boolean(true));
}

Signature Signature::clone() const
{
    Any copy = unsafe_create_instance(descriptor);
    for (uint32_t index = 0; index <= $_has_variadic_params.index; ++index)
        set_slot_value(copy, index, slot_value(*this, index));
    return unchecked_cast<Signature>(std::move(copy));
}

Result<Signature> Signature::deepClone() const
{
    // A Parameter is copied field by field, as it is no I_Cloneable for the lists' own deep copy.
    any_vector copiedParameters;
    for (Any const& item : parameters_of(*this)) {
        auto const parameter = Parameter::cast(item);
        if (!parameter) {
            copiedParameters.push_back(item);
            continue;
        }
        Any copy = unsafe_create_instance(Parameter::descriptor);
        for (uint32_t index = 0; index <= Parameter::$_type.index; ++index)
            set_slot_value(copy, index, slot_value(item, index));
        copiedParameters.push_back(std::move(copy));
    }
    auto copiedDefaults = object_as<object_value_list>(defaults()).deepcopy();
    ZELK_TRY(copiedDefaults);
    Signature copy = clone();
    set_slot_value(copy, $_params.index, make_list_of(std::move(copiedParameters), Parameter::getType()));
    set_slot_value(copy, $_defs.index, copiedDefaults.unwrap());
    return copy;
}

String Signature::toString(uint32_t format, Union<I_Language, None> const& language) const
{
    signature_printer const printer(format, language);
    bool const braces = !printer.has(Format::REMOVE_BRACES);
    any_vector const parameters = parameters_of(*this);
    any_vector const defaults = printer.has(Format::WITH_DEFAULTS) ? defaults_of(*this) : any_vector();
    int64_t const n = static_cast<int64_t>(parameters.size());
    int64_t const d = static_cast<int64_t>(defaults.size());

    string_builder text;
    if (braces)
        text.append(n == 0 ? "()" : "( ");
    for (int64_t index = 0; index < n; ++index) {
        if (index > 0)
            text.append(", ");
        auto const found = Parameter::cast(parameters[index]);
        if (!found)
            continue;
        Parameter const& parameter = found.unwrap();
        String const name = parameter.name();
        Type const type = parameter.type();
        bool const named = name.length() > 0;
        bool const variadic = parameter.isEllipsis();
        if (named)
            text.append(name).append(variadic ? "..." : parameter.isOptional() ? "?" : "");
        bool const bareSelf =
            printer.has(Format::REMOVE_SELF_TYPE) && index == 0 && name == "self" && type.toClass().has_value();
        if (!bareSelf) {
            Any const element = variadic ? pack_element_type(type) : Any();
            text.append(named ? ": " : "")
                .append(printer.type_text(object_of(element) ? unchecked_cast<Type>(element) : type));
        }
        if (int64_t const k = index - n + d; k >= 0 && k < d)
            text.append(" = ").append(printer.default_text(defaults[k]));
    }
    if (braces && n > 0)
        text.append(" )");

    Type const result = resultType();
    bool const printsResult = !printer.has(Format::REMOVE_RESULT_TYPE) &&
                              (printer.has(Format::WITH_NONE_RESULT_TYPE) || !(result == None::getType()));
    if (printsResult)
        text.append(" -> ").append(printer.type_text(result));
    return text.build();
}

Signature internal::make_signature(Type const& resultType, any_vector parameters, any_vector defaults)
{
    any_vector types;
    bool variadic = false;
    for (Any const& item : parameters) {
        auto const parameter = Parameter::cast(item);
        types.push_back(parameter ? parameter.unwrap().type() : Any::getType());
        variadic = variadic || (parameter && parameter.unwrap().isEllipsis());
    }
    Any signature = unsafe_create_instance(Signature::descriptor);
    set_slot_value(signature, Signature::$_params.index, make_list_of(std::move(parameters), Parameter::getType()));
    set_slot_value(signature, Signature::$_defs.index, make_list_of(std::move(defaults)));
    set_slot_value(signature, Signature::$_ret.index, resultType);
    set_slot_value(signature, Signature::$_param_types.index, make_list_of(std::move(types), Type::getType()));
    set_slot_value(signature, Signature::$_has_variadic_params.index, Boolean(variadic));
    return unchecked_cast<Signature>(std::move(signature));
}

Signature internal::with_defaults(Signature const& signature, any_vector defaults)
{
    Signature copy = signature.clone();
    set_slot_value(copy, Signature::$_defs.index, make_list_of(std::move(defaults)));
    return copy;
}

any_vector internal::parameters_of(Signature const& signature)
{
    return items_of_field(signature, Signature::$_params.index);
}

any_vector internal::parameter_types_of(Signature const& signature)
{
    return items_of_field(signature, Signature::$_param_types.index);
}

any_vector internal::defaults_of(Signature const& signature)
{
    return items_of_field(signature, Signature::$_defs.index);
}

String internal::display_default_value(Any const& value)
{
    Any const seen = unwrap(value);
    auto const* object = object_of(seen);
    if (!object)
        return "none";
    switch (object->type()) {
    case ObjectType::BOOLEAN: return object == object_of(Boolean(true)) ? "true" : "false";
    case ObjectType::BYTE_ARRAY: return "{bytea}";
    case ObjectType::CALLABLE: return "{function}";
    case ObjectType::CLASS: return "{class}";
    case ObjectType::FLOAT: return unchecked_cast<Float>(seen).toString();
    case ObjectType::HASH_MAP: return "{hash-map}";
    case ObjectType::HASH_SET: return "{hash-set}";
    case ObjectType::INSTANCE: {
        return string_builder("{", object_as<object_value_instance>(seen).class_value().name()).append("}").build();
    }
    case ObjectType::INTEGER: return unchecked_cast<Integer>(seen).toString();
    case ObjectType::LIST: return "{list}";
    case ObjectType::STRING: {
        String const text = unchecked_cast<String>(seen);
        return text.length() <= LONGEST_PRINTED_STRING ? quoted(text) : String("{string}");
    }
    case ObjectType::TUPLE: return "{tuple}";
    case ObjectType::BOXED: return "{boxed}";
    case ObjectType::EXTERNAL: return "";
    case ObjectType::UNDEFINED: return "undefined";
    default: return "none";
    }
}

} // namespace zelk
