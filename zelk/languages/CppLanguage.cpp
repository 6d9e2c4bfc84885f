/*
 * Turns runtime values and types into C++ source text, and supplies the language object through
 * which scripts reach this. `toCode` starts an empty builder and hands it to `append_code`, which
 * picks a form by the kind of the object and calls itself for whatever the value contains. Type
 * names inside that text come from `cppTypeText` and `cppTypePartText`, which also call each
 * other. Several things with no C++ form are written as block comments, so the result does not
 * always compile. The language object and the keyword set are made at first use and kept for the
 * rest of the program.
 */
#include "zelk/languages/CppLanguage.h"

#include "zelk/languages/code_text.h"

#include "zelk/callables/Parameter.h"
#include "zelk/callables/Signature.h"
#include "zelk/classes/Class.h"
#include "zelk/classes/I_HasCode.h"
#include "zelk/classes/describe.h"
#include "zelk/collections/List.h"
#include "zelk/core/Error.h"
#include "zelk/modules/class_of.h"
#include "zelk/modules/compare.h"
#include "zelk/modules/qualname.h"
#include "zelk/objects/object_value_boxed_base.h"
#include "zelk/objects/object_value_callable.h"
#include "zelk/objects/object_value_hash_map.h"
#include "zelk/objects/object_value_hash_set.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/objects/object_value_sequence.h"
#include "zelk/objects/object_value_weak_ref.h"
#include "zelk/objects/object_walk.h"
#include "zelk/types/Boxed_Generic.h"
#include "zelk/types/Generic.h"
#include "zelk/types/None.h"
#include "zelk/types/Type.h"
#include "zelk/types/TypeValue.h"
#include "zelk/types/TypeVariable.h"
#include "zelk/values/Base64Options.h"
#include "zelk/values/ByteArray.h"
#include "zelk/values/Float.h"
#include "zelk/values/string_builder.h"

#include <array>
#include <string_view>

namespace zelk {

using namespace internal;

namespace {

// The size is spelled out and has to follow the list: one word too many does not compile, while a
// size too large leaves empty views at the end, which `keywords()` would pass on with the words.
constexpr std::array<std::string_view, 98> KEYWORDS = {
    "alignas",
    "alignof",
    "and",
    "and_eq",
    "asm",
    "atomic_cancel",
    "atomic_commit",
    "atomic_noexcept",
    "auto",
    "bitand",
    "bitor",
    "bool",
    "break",
    "case",
    "catch",
    "char",
    "char8_t",
    "char16_t",
    "char32_t",
    "class",
    "compl",
    "concept",
    "const",
    "consteval",
    "constexpr",
    "constinit",
    "const_cast",
    "continue",
    "contract_assert",
    "co_await",
    "co_return",
    "co_yield",
    "decltype",
    "default",
    "delete",
    "do",
    "double",
    "dynamic_cast",
    "else",
    "enum",
    "explicit",
    "export",
    "extern",
    "false",
    "float",
    "for",
    "friend",
    "goto",
    "if",
    "inline",
    "int",
    "long",
    "mutable",
    "namespace",
    "new",
    "noexcept",
    "not",
    "not_eq",
    "nullptr",
    "operator",
    "or",
    "or_eq",
    "private",
    "protected",
    "public",
    "reflexpr",
    "register",
    "reinterpret_cast",
    "requires",
    "return",
    "short",
    "signed",
    "sizeof",
    "static",
    "static_assert",
    "static_cast",
    "struct",
    "switch",
    "synchronized",
    "template",
    "this",
    "thread_local",
    "throw",
    "true",
    "try",
    "typedef",
    "typeid",
    "typename",
    "union",
    "unsigned",
    "using",
    "virtual",
    "void",
    "volatile",
    "wchar_t",
    "while",
    "xor",
    "xor_eq",
};

constexpr char const* NATIVE_NAME_ANNOTATION = "@cppNativeName";

// Declared ahead because a part may itself be a whole type, and a type is written from its parts.
String cppTypeText(Type const& type);

// Writes one part of a type. A nested type goes back to `cppTypeText`, and a part that is neither
// a type nor a class becomes a comment. A class made from a generic is written with the name of
// the generic and its parameters, as in `HashMap<String, Integer>`; without a generic or without
// parameters its own name is used.
String cppTypePartText(Any const& part)
{
    if (auto const nested = Type::cast(part))
        return cppTypeText(nested.unwrap());
    auto const type = Class_Generic::cast(part);
    if (!type)
        return "/*function*/";
    Class_Generic const& given = type.unwrap();
    auto const generic = given.genericDefinition();
    List<Type> const parameters = given.parameters();
    if (!generic || parameters.size() == 0)
        return given.name();
    string_builder text;
    text.append(generic.unwrap().name()).append("<");
    append_joined(text, parameters, ", ",
                  [](string_builder& out, Type const& parameter) { out.append(cppTypeText(parameter)); });
    return text.append(">").build();
}

// A type without parts accepts anything and is written `Any`; a single part stands for itself,
// with no `Union<>` around it.
String cppTypeText(Type const& type)
{
    List<TypePart> const parts = type.parts();
    if (parts.size() == 0)
        return "Any";
    if (parts.size() == 1)
        return cppTypePartText(parts.at(0).unwrap());
    // A union of exactly two parts, one of them None, is an Option of the other, whichever comes
    // first: with None at index 1, the part at 1 - 1 = 0 is written. An intersection, or a union
    // of three parts with None among them, keeps the long form below.
    if (!type.isIntersection() && parts.size() == 2) {
        for (size_t index : {0, 1}) {
            if (object_of(parts.at(index).unwrap()) == object_of(None::getClass()))
                return string_builder("Option<", cppTypePartText(parts.at(1 - index).unwrap())).append(">").build();
        }
    }
    string_builder text;
    text.append(type.isIntersection() ? "Intersection<" : "Union<");
    append_joined(text, parts, ", ", [](string_builder& out, Any const& part) { out.append(cppTypePartText(part)); });
    return text.append(">").build();
}

/// Control characters are escaped in octal, so that the compiler reads the literal back as the same text. The literal
/// is a narrow one, of UTF-8, which has no form for a surrogate without its partner.
constexpr literal_style CPP_STRING =
    literal_style::of("\"\"\\\\", literal_style::Controls::OCTAL, literal_style::LoneSurrogates::REPLACE);

void cppStringLiteral(string_builder& text, String const& value)
{
    append_string_literal(text, value, CPP_STRING);
}

// Needed before its definition, as the helpers below pass it to `append_joined` or call it for
// nested values.
void append_code(string_builder& text, Any const& value);

// Writes only the constructor arguments; the caller has already written the type. No items give
// `()`, and the items 1 and 2 give `({1, 2})`, an initializer list.
void append_items(string_builder& text, any_vector const& items)
{
    if (items.empty()) {
        text.append("()");
        return;
    }
    text.append("({");
    append_joined(text, items, ", ", append_code);
    text.append("})");
}

// Does for maps what `append_items` does for lists, with each pair in its own braces: `({{"a", 1},
// {"b", 2}})`.
void append_pairs(string_builder& text, object_value_keyed::table const& pairs)
{
    if (pairs.size() == 0) {
        text.append("()");
        return;
    }
    text.append("({");
    append_joined(text, pairs, ", ", [](string_builder& out, auto const& pair) {
        append_code(out.append("{"), pair.key);
        append_code(out.append(", "), pair.value);
        out.append("}");
    });
    text.append("})");
}

void append_callable(string_builder& text, Any const& value)
{
    auto const& callable = object_as<object_value_callable>(value);
    if (auto const code = String::cast(callable.attribute(object_value_callable::Attribute::CODE))) {
        text.append(code.unwrap());
        return;
    }
    text.append("[](");
    append_joined(text, callable.signature().parameters(), ", ",
                  [](string_builder& out, Parameter const& parameter) { out.append(cppTypeText(parameter.type())); });
    text.append("){/*code*/}");
}

// Tries the most faithful form first: the object's own code, then an Error rebuilt from its
// message alone, then just the class name in a comment. An Error that carries C++ code is
// therefore written as that code.
void append_instance(string_builder& text, Any const& value)
{
    if (auto const coded = I_HasCode::cast(value)) {
        auto const language = coded.unwrap().language();
        String const code = coded.unwrap().code();
        // Code in another language would be wrong here, and empty code would leave a hole in the
        // surrounding text, so both fall through to the forms below.
        if (language && compare_objects_value(language.unwrap(), CppLanguage::instance()) == 0 && code.length() > 0) {
            text.append(code);
            return;
        }
    }
    if (auto const error = Error::cast(value)) {
        cppStringLiteral(text.append("Error( "), error.unwrap().message());
        text.append(" )");
        return;
    }
    text.append("/*").append(cppTypePartText(class_of(value))).append("*/");
}

void append_code(string_builder& text, Any const& value)
{
    object_value const* const object = object_of(value);
    // A value without an object behind it is None.
    ObjectType const kind = object ? object->type() : ObjectType::NONE;
    code_cycle_guard const guard(value);
    if (guard.reentered()) {
        text.append("/*recursive*/");
        return;
    }
    switch (kind) {
    case ObjectType::NONE: text.append("None()"); break;
    case ObjectType::UNDEFINED: text.append("Undefined()"); break;
    case ObjectType::BOOLEAN: text.append(is_true(value) ? "true" : "false"); break;
    case ObjectType::INTEGER: append_integer_value(text, value); break;
    case ObjectType::FLOAT: text.append(borrow<Float>(value)->toString()); break;
    case ObjectType::STRING: cppStringLiteral(text, String::cast(value).unwrap()); break;
    case ObjectType::BYTE_ARRAY: {
        auto const bytes = ByteArray::cast(value).unwrap();
        // Base64 has no quotes or backslashes, so the text needs no escaping. The bytes 1, 2, 3
        // become `ByteArray::fromBase64("AQID"_string)`.
        if (bytes.size() == 0)
            text.append("ByteArray()");
        else
            text.append("ByteArray::fromBase64(\"")
                .append(bytes.toBase64(ByteArray::Base64Options::STANDARD))
                .append("\"_string)");
        break;
    }
    case ObjectType::LIST: {
        auto const& list = object_as<object_value_sequence>(value);
        // The element type is always written, so that an empty list still shows it:
        // `List<Integer>()`.
        append_items(text.append("List<").append(cppTypeText(list.elements_type())).append(">"),
                     list.copy_and_load_items());
        break;
    }
    case ObjectType::TUPLE: {
        // Does not go through `append_items`, so an empty tuple is `Tuple({})` and not `Tuple()`.
        text.append("Tuple({");
        append_joined(text, object_as<object_value_sequence>(value).copy_and_load_items(), ", ", append_code);
        text.append("})");
        break;
    }
    case ObjectType::HASH_SET: {
        auto const& set = object_as<object_value_keyed>(value);
        any_vector elements;
        // A set keeps its elements as the keys of a keyed table; the other half of each pair is
        // ignored.
        for (auto const& [element, unused] : set.copy_pairs_unsafe())
            elements.push_back(element);
        append_items(text.append("HashSet<").append(cppTypeText(set.keys_type())).append(">"), elements);
        break;
    }
    case ObjectType::HASH_MAP: {
        auto const& map = object_as<object_value_hash_map>(value);
        text.append("HashMap<").append(cppTypeText(map.keys_type())).append(", ");
        append_pairs(text.append(cppTypeText(map.values_type())).append(">"), map.copy_and_load_pairs());
        break;
    }
    case ObjectType::CLASS: text.append(cppTypePartText(value)).append("::getClass()"); break;
    case ObjectType::CALLABLE: append_callable(text, value); break;
    case ObjectType::INSTANCE: append_instance(text, value); break;
    case ObjectType::BOXED:
        text.append("/*").append(String(object_as<object_value_boxed_base>(value).native_type_name())).append("*/");
        break;
    // Only the value inside is written, with no sign that it was computed.
    case ObjectType::COMPUTED: append_code(text, unwrap(value)); break;
    case ObjectType::EXTERNAL: text.append("/*external*/"); break;
    case ObjectType::WEAK_REF:
        append_code(text.append("WeakRef("), object_as<object_value_weak_ref>(value).resolve());
        text.append(")");
        break;
    // A kind without a case adds no text at all, which inside a list would leave nothing between
    // two commas.
    default: break;
    }
}

} // namespace

Class<CppLanguage> const& CppLanguage::getClass()
{
    // The deleted methods and the two false `can` properties belong together and must change
    // together. `instance` and `keywords` are given as addresses, not called: `instance()` itself
    // needs `getClass()`, which is still being worked out here.
    return describe_once<CppLanguage>([](class_builder& language) {
        language.extends<I_Language>()
            .doc("Dummy implementation of 'I_Language' interface for C/C++/ObjC languages.")
            .example_cpp("CppLanguage::toCode( List<Integer>({ 1, 2 }) );")
            .example_js_py("zelk.CppLanguage.toCode( 'test' )")
            .methods_delete<I_Language>("evaluate", "evaluateExpression", "validate")
            .override_methods<I_Language>(
                method(I_Language::$nativeTypeName, &CppLanguage::nativeTypeName, "type").independent(),
                method(I_Language::$toCode, &CppLanguage::toCode, "value").independent())
            .override_properties<I_HasName>(property(I_HasName::$$name).value("C++"))
            .override_properties<I_Language>(
                property(I_Language::$$canEvaluate).value(false), property(I_Language::$$canValidate).value(false),
                property(I_Language::$$family).value(I_Language::Family::fromString(I_Language::Family::CXX.text)),
                property(I_Language::$$instance).getter(&CppLanguage::instance),
                property(I_Language::$$keywords).getter(&CppLanguage::keywords));
    });
}

CppLanguage const& CppLanguage::instance()
{
    // The object is made by calling the class like a function. It is never deleted, so it stays
    // usable while other statics are destroyed at exit.
    static CppLanguage const* const made = new CppLanguage(cast(I_Callable_Generic(getClass())()).unwrap());
    return *made;
}

String CppLanguage::toCode(Any const& value)
{
    string_builder text;
    append_code(text, value);
    return text.build();
}

// A boxed type is named after the class it boxes, without the box around it, or after None if its
// parameter is not a single class. Other types get their qualified name.
String CppLanguage::nativeTypeName(Type const& type)
{
    auto const given = type.toClass();
    if (given) {
        auto const generic = given.unwrap().genericDefinition();
        if (generic && compare_objects_value(generic.unwrap(), Boxed_Generic::getClass()) == 0) {
            List<Type> const parameters = given.unwrap().parameters();
            Type const parameter = parameters.at(0).unwrap();
            auto const named = parameter.toClass();
            return named ? named.unwrap().name() : None::getClass().name();
        }
    }
    return qualname(type);
}

// An annotation on the type itself wins over one on its class. A value that is not a String counts
// as absent, so the search goes on and may end in None.
Option<String> CppLanguage::builtInTypeName(Type const& type)
{
    String const key(NATIVE_NAME_ANNOTATION);
    if (auto const own = type.annotationValue(key); own && is<String>(own.unwrap()))
        return String::cast(own.unwrap()).unwrap();
    if (auto const given = type.toClass()) {
        if (auto const named = given.unwrap().annotationValue(key); named && is<String>(named.unwrap()))
            return String::cast(named.unwrap()).unwrap();
    }
    return None();
}

HashSet<String> CppLanguage::keywords()
{
    // Filled once from `KEYWORDS`, at the first call, and never freed.
    static HashSet<String> const* const words = new HashSet<String>(frozen_word_set(KEYWORDS));
    return *words;
}

} // namespace zelk
