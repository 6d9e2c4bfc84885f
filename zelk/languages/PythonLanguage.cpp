#include "zelk/languages/PythonLanguage.h"

#include "zelk/callables/I_Callable.h"
#include "zelk/classes/Class.h"
#include "zelk/classes/I_Enum.h"
#include "zelk/classes/I_StringEnum.h"
#include "zelk/classes/describe.h"
#include "zelk/collections/HashMap.h"
#include "zelk/collections/I_Iterable.h"
#include "zelk/collections/I_Iterator.h"
#include "zelk/collections/I_Map.h"
#include "zelk/collections/I_MutableMap.h"
#include "zelk/collections/I_MutableSequence.h"
#include "zelk/collections/I_MutableSet.h"
#include "zelk/collections/I_Sequence.h"
#include "zelk/collections/I_Set.h"
#include "zelk/collections/I_Tuple.h"
#include "zelk/collections/List.h"
#include "zelk/collections/Tuple.h"
#include "zelk/core/Computed.h"
#include "zelk/core/Error.h"
#include "zelk/core/EvaluationScope.h"
#include "zelk/json/JsonObject.h"
#include "zelk/languages/DefaultImplementationSlot.h"
#include "zelk/languages/code_text.h"
#include "zelk/modules/Module.h"
#include "zelk/modules/class_of.h"
#include "zelk/modules/compare.h"
#include "zelk/modules/property_access.h"
#include "zelk/modules/qualname.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/objects/object_value_hash_map.h"
#include "zelk/objects/object_value_hash_set.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/objects/object_value_sequence.h"
#include "zelk/objects/object_value_weak_ref.h"
#include "zelk/objects/object_walk.h"
#include "zelk/types/Generic.h"
#include "zelk/types/Importance.h"
#include "zelk/types/None.h"
#include "zelk/types/Type.h"
#include "zelk/types/Untyped.h"
#include "zelk/types/type_masks.h"
#include "zelk/values/Base64Options.h"
#include "zelk/values/ByteArray.h"
#include "zelk/values/Date.h"
#include "zelk/values/DateTime.h"
#include "zelk/values/Decimal.h"
#include "zelk/values/Float.h"
#include "zelk/values/IntegerKinds.h"
#include "zelk/values/Time.h"

#include <array>
#include <string>
#include <string_view>

namespace zelk {

using namespace internal;

namespace {

constinit DefaultImplementationSlot g_slot{PythonLanguage::descriptor, "Python", "zelk.python", true};

constexpr std::array<std::string_view, 35> KEYWORDS = {
    "False", "None",     "True",  "and",    "as",   "assert", "async",  "await",    "break",
    "class", "continue", "def",   "del",    "elif", "else",   "except", "finally",  "for",
    "from",  "global",   "if",    "import", "in",   "is",     "lambda", "nonlocal", "not",
    "or",    "pass",     "raise", "return", "try",  "while",  "with",   "yield",
};

/// The Python name that the object itself carries, not its class or prototype.
Option<String> own_python_name(Any const& object)
{
    return own_native_name(object, PythonLanguage::$$pythonNativeName);
}

Option<Class_Generic> generic_of(Class_Generic const& type)
{
    auto const generic = type.genericDefinition();
    return generic ? Class_Generic::cast(generic.unwrap()) : Option<Class_Generic>();
}

/// The type of the value that a result union stands for: `T | Computed<T> | Error` is `T`. Classes beside the computed
/// ones stay in the union; a union of no computed value and no other part is left as it is.
Type resultValueType(Type const& type)
{
    any_vector const parts = parts_of(type);
    if (parts.size() == 1)
        return type;
    Class_Generic const& error = Error::getClass();
    Class_Generic const& none = None::getClass();
    if (parts.size() == 2 && ((same_object(parts[0], none) && same_object(parts[1], error)) ||
                              (same_object(parts[0], error) && same_object(parts[1], none))))
        return None::getType();

    Class_Generic const& computed = Computed_Generic::getClass();
    any_vector kept;
    bool noted = false;
    bool collected = false;
    for (Any const& part : parts) {
        auto const type = Class_Generic::cast(part);
        if (!type) {
            kept.push_back(part);
            collected = true;
            continue;
        }
        Class_Generic const& given = type.unwrap();
        if (same_object(part, computed) || same_object(part, error) || given.isAncestor(error)) {
            noted = true;
            continue;
        }
        if (auto const generic = generic_of(given); generic && same_object(generic.unwrap(), computed)) {
            noted = true;
            List<Type> const parameters = given.parameters();
            if (parameters.size() > 0) {
                for (Any const& inner : parts_of(parameters.at(0).unwrap())) {
                    kept.push_back(inner);
                    collected = true;
                }
            }
            continue;
        }
        kept.push_back(part);
    }
    return noted && collected ? type_union_of_unsafe(kept) : type;
}

/// The union of the other parts when one part of a union is the class `None`.
Option<Type> splitOptional(Type const& type)
{
    any_vector const parts = parts_of(type);
    if (!type.isUnion() || parts.size() < 2)
        return None();
    any_vector others;
    bool optional = false;
    for (Any const& part : parts) {
        if (same_object(part, None::getClass()))
            optional = true;
        else
            others.push_back(part);
    }
    if (!optional)
        return None();
    return type_union_of_unsafe(others);
}

String pythonClassName(Class_Generic const& type);

/// Whether the text is a dotted name, which Python reads as the name of a type.
bool is_python_name(std::string_view text)
{
    bool wordStarts = true;
    for (char const c : text) {
        bool const letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
        if (c == '.' ? wordStarts : !letter && (wordStarts || c < '0' || c > '9'))
            return false;
        wordStarts = c == '.';
    }
    return !wordStarts;
}

/// The text of a type between brackets. One without a Python text of its own, such as a type variable, stands for
/// any type there, since Python has no "X[]".
String argumentText(Type const& type)
{
    String const name = PythonLanguage::nativeTypeName(type);
    return name.isEmpty() ? String("Any") : name;
}

String pythonTypeText(Type const& type)
{
    if (type.isAny() || type.isUntyped())
        return "Any";
    if (type == None::getType() || type == Type::unionOf({Error::getClass(), None::getClass()}))
        return "None";
    if (auto const other = splitOptional(type))
        return string_builder("Optional[", argumentText(other.unwrap())).append("]").build();

    char const* const separator = type.isDifference() ? " - " : type.isUnion() ? " | " : " & ";
    string_builder text;
    for (Any const& part : parts_of(type)) {
        String name;
        if (auto const given = Class_Generic::cast(part)) {
            name = pythonClassName(given.unwrap());
        } else if (auto const predicate = I_Callable<Boolean>::cast(part)) {
            // A name that Python cannot read, such as that of a callable-with type, counts as none.
            auto const named = I_HasName::cast(part);
            name = named ? named.unwrap().name() : String();
            if (!is_python_name(name.toStdString()))
                name = "{function}";
        } else if (auto const nested = Type::cast(part)) {
            name = PythonLanguage::nativeTypeName(nested.unwrap());
        }
        // A part without a text of its own, such as a literal, takes no separator.
        if (name.isEmpty())
            continue;
        if (!text.empty())
            text.append(separator);
        text.append(name);
    }
    return text.build();
}

String pythonClassName(Class_Generic const& type)
{
    if (auto const own = own_python_name(type))
        return own.unwrap();
    if (class_carries(type, CastBit::Error))
        return "Exception";
    if (class_carries(type, CastBit::Integer))
        return "int";
    if (class_carries(type, CastBit::TypeVariable) && type.name() == "Self")
        return "Self";
    if (class_carries(type, CastBit::String))
        return "str";
    auto const generic = generic_of(type);
    if (!generic)
        return qualname(type);

    String const base = pythonClassName(generic.unwrap());
    List<Type> const parameters = type.parameters();
    // Python has no type "X[]": without arguments the generic stands alone.
    if (parameters.size() == 0)
        return base;
    if (class_carries(type, CastBit::I_Callable) && parameters.size() == 1)
        return string_builder(base, "[...,").append(argumentText(parameters.at(0).unwrap())).append("]").build();
    string_builder text(base, "[");
    append_joined(text, parameters, ", ",
                  [](string_builder& out, Type const& parameter) { out.append(argumentText(parameter)); });
    String const name = text.append("]").build();
    // Two threads may both store the same name; either store will do.
    (void)insert_property_value(type, PythonLanguage::$$pythonNativeName, name);
    return name;
}

constexpr literal_style PYTHON_STRING =
    literal_style::of("\bb\tt\nn\ff\rr\"\"\\\\", literal_style::Controls::HEX, literal_style::LoneSurrogates::ESCAPE);

/// Writes the text between double quotes with Python's escapes; characters beyond ASCII stay as they are.
void pythonStringLiteral(string_builder& text, String const& value)
{
    append_string_literal(text, value, PYTHON_STRING);
}

void append_bytes(string_builder& text, ByteArray const& bytes)
{
    bool printable = true, single = false, twice = false;
    for (unsigned char const byte : bytes.view()) {
        printable = printable && byte >= 0x20 && byte < 0x7F;
        single = single || byte == '\'';
        twice = twice || byte == '"';
    }
    if (!printable || (single && twice)) {
        text.append("base64.b64decode('").append(bytes.toBase64(ByteArray::Base64Options::STANDARD)).append("')");
        return;
    }
    char const quote = single ? '"' : '\'';
    std::string literal = {'b', quote};
    for (unsigned char const byte : bytes.view()) {
        if (byte == '\\')
            literal += '\\';
        literal += static_cast<char>(byte);
    }
    literal += quote;
    text.append(std::string_view(literal));
}

/// Writes Python source text into a builder; the first value that has none stops it and is kept as the failure.
class python_printer {
public:
    Result<String> result() const
    {
        return object_of(_failure) ? unchecked_cast<Result<String>>(_failure) : Result<String>(_text.build());
    }

    bool append(Any const& value)
    {
        code_cycle_guard const guard(value);
        if (guard.reentered())
            return fail(Error::internal());
        object_value const* const object = object_of(value);
        if (!object) {
            _text.append("None");
            return true;
        }
        switch (object->type()) {
        case ObjectType::BOOLEAN: _text.append(is_true(value) ? "True" : "False"); return true;
        case ObjectType::BYTE_ARRAY: append_bytes(_text, ByteArray::cast(value).unwrap()); return true;
        case ObjectType::CALLABLE: {
            auto const named = I_HasName::cast(value);
            _text.append(String("Function: '{}'.").arg(named ? named.unwrap().name() : String()));
            return true;
        }
        case ObjectType::CLASS: return append_class(value);
        case ObjectType::FLOAT: _text.append(borrow<Float>(value)->toString()); return true;
        case ObjectType::HASH_MAP: return append_map(value);
        case ObjectType::HASH_SET: {
            any_vector elements;
            for (auto const& [element, unused] : object_as<object_value_hash_set>(value).copy_items())
                elements.push_back(element);
            if (elements.empty()) {
                _text.append("set()");
                return true;
            }
            return append_items("{", elements, "}");
        }
        case ObjectType::INSTANCE: {
            Class_Generic const type = class_of(value);
            if (class_carries(type, CastBit::String))
                pythonStringLiteral(_text, String::cast(value).unwrap());
            else
                _text.append("{").append(qualname(type)).append("}");
            return true;
        }
        case ObjectType::INTEGER: append_integer_value(_text, value); return true;
        case ObjectType::LIST:
            return append_items("[", object_as<object_value_sequence>(value).copy_and_load_items(), "]");
        case ObjectType::STRING: pythonStringLiteral(_text, *borrow<String>(value)); return true;
        case ObjectType::TUPLE: {
            any_vector const items = object_as<object_value_sequence>(value).copy_and_load_items();
            return append_items("(", items, items.size() == 1 ? ",)" : ")");
        }
        case ObjectType::BOXED: return fail(Error("Boxed object."));
        case ObjectType::COMPUTED: return append(unwrap(value));
        case ObjectType::EXTERNAL: return fail(Error("External object"));
        case ObjectType::WEAK_REF: return append(object_as<object_value_weak_ref>(value).resolve());
        case ObjectType::NONE: _text.append("None"); return true;
        case ObjectType::UNDEFINED: _text.append("NotImplemented"); return true;
        default: return fail(Error::internal());
        }
    }

private:
    bool fail(Error const& error)
    {
        _failure = error;
        return false;
    }

    bool append_items(char const* open, any_vector const& items, char const* close)
    {
        _text.append(open);
        if (!append_joined(_text, items, ", ", [this](string_builder&, Any const& item) { return append(item); }))
            return false;
        _text.append(close);
        return true;
    }

    bool append_map(Any const& value)
    {
        _text.append("{");
        bool const complete = append_joined(_text, object_as<object_value_hash_map>(value).copy_and_load_pairs(), ", ",
                                            [this](string_builder& text, auto const& pair) {
                                                if (!append(pair.key))
                                                    return false;
                                                text.append(": ");
                                                return append(pair.value);
                                            });
        if (complete)
            _text.append("}");
        return complete;
    }

    /// Only a class that a script can reach through a module has a name to print.
    bool append_class(Any const& value)
    {
        Class_Generic const type = Class_Generic::cast(value).unwrap();
        auto const module = Module::cast(object_as<object_value_class>(value).declaring_context());
        if (!module || module.unwrap().importance() == Importance::INTERNAL)
            return fail(Error("Non-reachable class."));
        _text.append(qualname(type));
        return true;
    }

    string_builder _text;
    Any _failure;
};

/// Tags the classes and integer Types of the library's values with their Python names. It runs once, from the class's
/// validator, before anything asks for the names.
bool tagBuiltinPythonNames()
{
    struct Tag {
        Any (*subject)();
        char const* name;
    };
    static constexpr Tag TAGS[] = {
        {[] { return Any(Boolean::getClass()); }, "bool"},
        {[] { return Any(ByteArray::getClass()); }, "bytes"},
        {[] { return Any(Date::getClass()); }, "date"},
        {[] { return Any(DateTime::getClass()); }, "datetime"},
        {[] { return Any(Decimal::getClass()); }, "Decimal"},
        {[] { return Any(Error::getClass()); }, "Exception"},
        {[] { return Any(Float::getClass()); }, "float"},
        {[] { return Any(HashMap_Generic::getClass()); }, "MutableMapping"},
        {[] { return Any(HashSet_Generic::getClass()); }, "MutableSet"},
        {[] { return Any(I_Callable_Generic::getClass()); }, "Callable"},
        {[] { return Any(I_Enum::getClass()); }, "int"},
        {[] { return Any(I_Iterable_Generic::getClass()); }, "Iterable"},
        {[] { return Any(I_Iterator_Generic::getClass()); }, "Iterator"},
        {[] { return Any(I_Map_Generic::getClass()); }, "Mapping"},
        {[] { return Any(I_MutableMap_Generic::getClass()); }, "MutableMapping"},
        {[] { return Any(I_MutableSequence_Generic::getClass()); }, "MutableSequence"},
        {[] { return Any(I_MutableSet_Generic::getClass()); }, "MutableSet"},
        {[] { return Any(I_Sequence_Generic::getClass()); }, "Sequence"},
        {[] { return Any(I_Set_Generic::getClass()); }, "Set"},
        {[] { return Any(I_StringEnum::getClass()); }, "str"},
        {[] { return Any(I_Tuple_Generic::getClass()); }, "tuple"},
        {[] { return Any(Integer::getClass()); }, "int"},
        {[] { return Any(JsonObject::getClass()); }, "MutableMapping[str,Any]"},
        {[] { return Any(List_Generic::getClass()); }, "MutableSequence"},
        {[] { return Any(None::getClass()); }, "NoneType"},
        {[] { return Any(String::getClass()); }, "str"},
        {[] { return Any(Time::getClass()); }, "time"},
        {[] { return Any(Tuple_Generic::getClass()); }, "tuple"},
        {[] { return Any(Int8::getType()); }, "int"},
        {[] { return Any(Int16::getType()); }, "int"},
        {[] { return Any(Int32::getType()); }, "int"},
        {[] { return Any(Int64::getType()); }, "int"},
        {[] { return Any(UInt8::getType()); }, "int"},
        {[] { return Any(UInt16::getType()); }, "int"},
        {[] { return Any(UInt32::getType()); }, "int"},
        {[] { return Any(UInt64::getType()); }, "int"},
    };
    for (Tag const& tag : TAGS)
        (void)insert_property_value(tag.subject(), PythonLanguage::$$pythonNativeName, String(tag.name));
    return true;
}

/// The class's validator. The first class described tags the library's classes with their Python names, and the first
/// class derived from this one becomes the default implementation.
void adoptImplementationClass(Class_Generic const& type)
{
    [[maybe_unused]] static bool const tagged = tagBuiltinPythonNames();
    g_slot.adopt(type);
}

} // namespace

DefaultImplementationSlot& internal::python_implementation_slot()
{
    return g_slot;
}

Class<PythonLanguage> const& PythonLanguage::getClass()
{
    return describe_once<PythonLanguage>([](class_builder& language) {
        language.doc("Implementation of 'I_Language' interface for Python language.")
            .example_cpp("PythonLanguage::evaluateExpression(\"[1, 2, 3]\");")
            .example_js_py("zelk.python.PythonLanguage.evaluateExpression('[1, 2, 3]')");
        g_slot.describe(language, {.validator = adoptImplementationClass,
                                   .instance = &PythonLanguage::instance,
                                   .defaultImplementation = &PythonLanguage::defaultImplementation,
                                   .setDefaultImplementation = &PythonLanguage::setDefaultImplementation});
        language
            .override_methods<I_Language>(
                method(I_Language::$builtInTypeName, &PythonLanguage::builtInTypeName, "type").independent(),
                method(I_Language::$nativeTypeName, &PythonLanguage::nativeTypeName, "type").independent(),
                method(I_Language::$toCode, &PythonLanguage::toCode, "value").independent())
            .override_properties<I_Language>(property(I_Language::$$keywords).getter(&PythonLanguage::keywords));
    });
}

PythonLanguage const& PythonLanguage::instance()
{
    static PythonLanguage const* const made =
        new PythonLanguage(unchecked_cast<PythonLanguage>(unsafe_create_instance(descriptor)));
    return *made;
}

bool PythonLanguage::canEvaluate()
{
    return g_slot.canEvaluate();
}

Option<Class<PythonLanguage>> PythonLanguage::defaultImplementation()
{
    return unchecked_cast<Option<Class<PythonLanguage>>>(g_slot.implementation());
}

void PythonLanguage::setDefaultImplementation(Class<PythonLanguage> const& type)
{
    g_slot.set(type);
}

Result<Untyped> PythonLanguage::evaluate(String const& code)
{
    return g_slot.forward(DefaultImplementationSlot::Method::EVALUATE, code, {});
}

Result<Untyped> PythonLanguage::evaluate(String const& code, EvaluationScope const& scope)
{
    return g_slot.forward(DefaultImplementationSlot::Method::EVALUATE, code, scope);
}

Result<Untyped> PythonLanguage::evaluateExpression(String const& code)
{
    return g_slot.forward(DefaultImplementationSlot::Method::EVALUATE_EXPRESSION, code, {});
}

Result<Untyped> PythonLanguage::evaluateExpression(String const& code, EvaluationScope const& scope)
{
    return g_slot.forward(DefaultImplementationSlot::Method::EVALUATE_EXPRESSION, code, scope);
}

Result<Untyped> PythonLanguage::resolve(String const& path)
{
    return g_slot.forward(DefaultImplementationSlot::Method::RESOLVE, path, {});
}

Option<String> PythonLanguage::builtInTypeName(Type const& type)
{
    return built_in_name(type, $$pythonNativeName);
}

HashSet<String> PythonLanguage::keywords()
{
    static HashSet<String> const* const words = new HashSet<String>(frozen_word_set(KEYWORDS));
    return *words;
}

String PythonLanguage::nativeTypeName(Type const& type)
{
    if (auto const own = own_python_name(type))
        return own.unwrap();
    return pythonTypeText(resultValueType(type));
}

Result<String> PythonLanguage::toCode(Any const& value)
{
    python_printer printer;
    printer.append(value);
    return printer.result();
}

} // namespace zelk
