#include "zelk/languages/JavaScriptLanguage.h"

#include "zelk/callables/Parameter.h"
#include "zelk/callables/Signature.h"
#include "zelk/classes/Property.h"
#include "zelk/classes/describe.h"
#include "zelk/collections/I_Map.h"
#include "zelk/collections/I_Sequence.h"
#include "zelk/collections/List.h"
#include "zelk/core/Error.h"
#include "zelk/core/EvaluationScope.h"
#include "zelk/languages/DefaultImplementationSlot.h"
#include "zelk/languages/code_text.h"
#include "zelk/modules/class_of.h"
#include "zelk/modules/property_access.h"
#include "zelk/modules/qualname.h"
#include "zelk/objects/object_value_hash_map.h"
#include "zelk/objects/object_value_hash_set.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/objects/object_value_sequence.h"
#include "zelk/objects/object_value_weak_ref.h"
#include "zelk/types/Generic.h"
#include "zelk/types/None.h"
#include "zelk/types/Type.h"
#include "zelk/types/Untyped.h"
#include "zelk/values/Boolean.h"
#include "zelk/values/ByteArray.h"
#include "zelk/values/Float.h"
#include "zelk/values/Integer.h"

#include <array>
#include <string_view>

namespace zelk {

using namespace internal;

namespace {

constexpr std::array<std::string_view, 66> KEYWORDS = {
    "abstract",  "arguments", "async", "await",    "boolean",    "break",   "byte",         "case",       "catch",
    "char",      "class",     "const", "continue", "debugger",   "default", "delete",       "do",         "double",
    "else",      "enum",      "eval",  "export",   "extends",    "false",   "final",        "finally",    "float",
    "for",       "function",  "goto",  "if",       "implements", "import",  "in",           "instanceof", "int",
    "interface", "let",       "long",  "native",   "new",        "null",    "package",      "private",    "protected",
    "public",    "return",    "short", "static",   "super",      "switch",  "synchronized", "this",       "throw",
    "throws",    "transient", "true",  "try",      "typeof",     "using",   "var",          "void",       "volatile",
    "while",     "with",      "yield",
};

constexpr literal_style JAVASCRIPT_STRING = literal_style::of(
    "\bb\tt\nn\ff\rr\"\"//\\\\", literal_style::Controls::KEEP, literal_style::LoneSurrogates::ESCAPE);

constinit DefaultImplementationSlot g_slot{JavaScriptLanguage::descriptor, "JavaScript", "zelk.javascript", false};

Error unsupported()
{
    return Error(String("Unsupported JavaScript code conversion."));
}

// Names.

/// The names of the built-in classes, written once the first time the class is validated.
void name_built_in_classes()
{
    struct named {
        Class_Generic type;
        char const* name;
    };
    for (auto const& [type, name] : {named{ByteArray::getClass(), "ArrayBuffer"},
                                     {Boolean::getClass(), "Boolean"},
                                     {Error::getClass(), "Error"},
                                     {Float::getClass(), "Number"},
                                     {I_Callable_Generic::getClass(), "Function"},
                                     {Integer::getClass(), "Number"},
                                     {None::getClass(), "null"},
                                     {String::getClass(), "String"}})
        insert_property_value(type, JavaScriptLanguage::$$jsNativeName, String(name)).unwrap();
}

Class_Generic const& plain_object_class()
{
    static Class_Generic const* const made = new Class_Generic(I_Map<String, Any>::getClass());
    return *made;
}

String nativeClassName(Class_Generic const& type);

/// "[Element]" for a sequence of one class, else "Array".
String sequence_name(Class_Generic const& type)
{
    List<Type> const parameters = type.parameters();
    auto const first = parameters.at(0);
    if (!first.has_value())
        return "Array";
    Type const element = first.unwrap();
    auto const elementClass =
        element.isAny() || element.isUntyped() ? Option<Class_Generic>(None()) : element.toClass();
    if (!elementClass)
        return "Array";
    return string_builder("[", nativeClassName(elementClass.unwrap())).append("]").build();
}

String nativeClassName(Class_Generic const& type)
{
    if (same_object(type, ByteArray::getClass()))
        return "ArrayBuffer";
    if (same_object(type, Boolean::getClass()))
        return "Boolean";
    if (type.isAncestor(Error::getClass()))
        return "Error";
    if (same_object(type, I_Callable_Generic::getClass()))
        return "Function";
    if (same_object(type, Integer::getClass()) || same_object(type, Float::getClass()))
        return "Number";
    if (same_object(type, plain_object_class()))
        return "Object";
    if (type.isAncestor(String::getClass()))
        return "String";
    if (auto const generic = type.genericDefinition()) {
        if (same_object(generic.unwrap(), I_Sequence_Generic::getClass()))
            return sequence_name(type);
        if (same_object(generic.unwrap(), I_Callable_Generic::getClass()))
            return "Function";
    }
    return type.name();
}

/// For a union of a type and None, that type.
Option<Type> optionalInnerType(Type const& type)
{
    if (!type.isUnion() || type.parts().size() != 2)
        return None();
    Type const inner = type.without(Type(None::getClass()));
    if (inner == type)
        return None();
    return inner;
}

// Source text.

/// The text between double quotes, with the eight escapes of JavaScript.
void javaScriptStringLiteral(string_builder& text, String const& value)
{
    append_string_literal(text, value, JAVASCRIPT_STRING);
}

void append_code(string_builder& text, Any const& value);

/// "[ 1, 2 ]", "[]".
template <class Items>
void append_sequence(string_builder& text, Items const& items)
{
    text.append("[");
    if (std::empty(items)) {
        text.append("]");
        return;
    }
    text.append(" ");
    append_joined(text, items, ", ", append_code);
    text.append(" ]");
}

void append_callable(string_builder& text, Any const& value)
{
    text.append("function (");
    append_joined(text, unchecked_cast<I_Callable_Generic>(value).signature().parameters(), ", ",
                  [](string_builder& out, Parameter const& parameter) { out.append(parameter.name()); });
    text.append("){...}");
}

/// Writes `value`, or throws the Error of what cannot be written.
void append_code(string_builder& text, Any const& value)
{
    object_value const* const object = object_of(value);
    code_cycle_guard const guard(value);
    if (guard.reentered())
        throw unsupported();
    switch (object ? object->type() : ObjectType::NONE) {
    case ObjectType::BOOLEAN: text.append(object == g_value_boolean_true ? "true" : "false"); break;
    case ObjectType::BYTE_ARRAY:
        append_integer(text.append("ArrayBuffer( "), static_cast<int64_t>(unchecked_cast<ByteArray>(value).size()));
        text.append(" )");
        break;
    case ObjectType::CALLABLE: append_callable(text, value); break;
    case ObjectType::CLASS: text.append(qualname(unchecked_cast<I_Callable_Generic>(value))); break;
    case ObjectType::FLOAT: text.append(borrow<Float>(value)->toString()); break;
    case ObjectType::HASH_MAP: {
        // Each entry is written as the pair that iterating the map gives.
        text.append("Map([");
        auto const pairs = object_as<object_value_hash_map>(value).copy_and_load_pairs();
        if (pairs.size() > 0) {
            text.append(" ");
            append_joined(text, pairs, ", ", [](string_builder& out, auto const& pair) {
                append_code(out.append("[ "), pair.key);
                append_code(out.append(", "), pair.value);
                out.append(" ]");
            });
            text.append(" ");
        }
        text.append("])");
        break;
    }
    case ObjectType::HASH_SET:
        append_sequence(text.append("Set("), object_as<object_value_hash_set>(value).to_list());
        text.append(")");
        break;
    case ObjectType::INSTANCE: text.append(qualname(class_of(value))).append("()"); break;
    case ObjectType::INTEGER: append_integer_value(text, value); break;
    case ObjectType::LIST:
    case ObjectType::TUPLE: append_sequence(text, object_as<object_value_sequence>(value).copy_and_load_items()); break;
    case ObjectType::STRING: javaScriptStringLiteral(text, *borrow<String>(value)); break;
    case ObjectType::BOXED:
    case ObjectType::COMPUTED:
    case ObjectType::EXTERNAL: text.append("?"); break;
    case ObjectType::WEAK_REF: append_code(text, object_as<object_value_weak_ref>(value).resolve()); break;
    case ObjectType::NONE: text.append("null"); break;
    case ObjectType::UNDEFINED: text.append("undefined"); break;
    default: throw unsupported();
    }
}

/// The class's validator. The first class described names the built-in classes, and the first class derived from this
/// one becomes the default implementation.
void adoptImplementationClass(Class_Generic const& type)
{
    [[maybe_unused]] static bool const named = (name_built_in_classes(), true);
    g_slot.adopt(type);
}

} // namespace

DefaultImplementationSlot& internal::javascript_implementation_slot()
{
    return g_slot;
}

Class<JavaScriptLanguage> const& JavaScriptLanguage::getClass()
{
    return describe_once<JavaScriptLanguage>([](class_builder& language) {
        language.doc("Interface to JavaScript language.")
            .example_cpp("JavaScriptLanguage::evaluateExpression(u\"[1, 2, 3]\"_string);")
            .example_js_py("zelk.javascript.JavaScriptLanguage.evaluateExpression('[1, 2, 3]')");
        g_slot.describe(language, {.validator = adoptImplementationClass,
                                   .instance = &JavaScriptLanguage::instance,
                                   .defaultImplementation = &JavaScriptLanguage::defaultImplementation,
                                   .setDefaultImplementation = &JavaScriptLanguage::setDefaultImplementation});
        language
            .override_methods<I_Language>(
                method(I_Language::$builtInTypeName, &JavaScriptLanguage::builtInTypeName, "type").independent(),
                method(I_Language::$nativeTypeName, &JavaScriptLanguage::nativeTypeName, "type").independent(),
                method(I_Language::$toCode, &JavaScriptLanguage::toCode, "value").independent())
            .override_properties<I_Language>(property(I_Language::$$keywords).getter(&JavaScriptLanguage::keywords));
    });
}

JavaScriptLanguage const& JavaScriptLanguage::instance()
{
    static JavaScriptLanguage const* const made =
        new JavaScriptLanguage(unchecked_cast<JavaScriptLanguage>(unsafe_create_instance(descriptor)));
    return *made;
}

bool JavaScriptLanguage::canEvaluate()
{
    return g_slot.canEvaluate();
}

Option<Class<JavaScriptLanguage>> JavaScriptLanguage::defaultImplementation()
{
    return unchecked_cast<Option<Class<JavaScriptLanguage>>>(g_slot.implementation());
}

void JavaScriptLanguage::setDefaultImplementation(Class<JavaScriptLanguage> const& type)
{
    g_slot.set(type);
}

Result<Untyped> JavaScriptLanguage::evaluate(String const& code)
{
    return g_slot.forward(DefaultImplementationSlot::Method::EVALUATE, code, {});
}

Result<Untyped> JavaScriptLanguage::evaluate(String const& code, EvaluationScope const& scope)
{
    return g_slot.forward(DefaultImplementationSlot::Method::EVALUATE, code, scope);
}

Result<Untyped> JavaScriptLanguage::evaluateExpression(String const& code)
{
    return g_slot.forward(DefaultImplementationSlot::Method::EVALUATE_EXPRESSION, code, {});
}

Result<Untyped> JavaScriptLanguage::evaluateExpression(String const& code, EvaluationScope const& scope)
{
    return g_slot.forward(DefaultImplementationSlot::Method::EVALUATE_EXPRESSION, code, scope);
}

HashSet<String> JavaScriptLanguage::keywords()
{
    static HashSet<String> const* const words = new HashSet<String>(frozen_word_set(KEYWORDS));
    return *words;
}

Option<String> JavaScriptLanguage::builtInTypeName(Type const& type)
{
    return built_in_name(type, $$jsNativeName);
}

String JavaScriptLanguage::nativeTypeName(Type const& type)
{
    if (auto const given = type.toClass())
        return nativeClassName(given.unwrap());
    if (auto const inner = optionalInnerType(type))
        return string_builder(nativeTypeName(inner.unwrap()), "?").build();
    return qualname(type);
}

Result<String> JavaScriptLanguage::toCode(Any const& value)
{
    object_value const* const object = object_of(value);
    if (object && object->type() > ObjectType::UNDEFINED)
        return unsupported();
    string_builder text;
    append_code(text, value);
    return text.build();
}

} // namespace zelk
