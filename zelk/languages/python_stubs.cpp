/*
 * Builds the text of Python typing stubs for one class or for a whole module. A class is written
 * through one shared string_builder: the class line with its bases, a line of interfaces, the doc,
 * the enum items, then constructor, methods and properties, whose helpers either append a whole
 * stub or leave the text untouched. A module first orders its classes by what their members
 * return, then sends them one by one down the class path. Signatures are bound to the class at
 * hand before their types become Python names, and member tables are sorted by name before they
 * are written.
 */
#include "zelk/languages/python_stubs.h"

#include "zelk/callables/CppCallable.h"
#include "zelk/callables/I_Callable.h"
#include "zelk/callables/Multimethod.h"
#include "zelk/callables/Parameter.h"
#include "zelk/callables/Signature.h"
#include "zelk/classes/Class.h"
#include "zelk/classes/I_Enum.h"
#include "zelk/classes/I_StringEnum.h"
#include "zelk/classes/Property.h"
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
#include "zelk/languages/PythonLanguage.h"
#include "zelk/languages/code_text.h"
#include "zelk/modules/Module.h"
#include "zelk/modules/field_access.h"
#include "zelk/modules/qualname.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/objects/object_value_hash_map.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/objects/object_value_sequence.h"
#include "zelk/types/Boxed_Generic.h"
#include "zelk/types/Generic.h"
#include "zelk/types/None.h"
#include "zelk/types/Type.h"
#include "zelk/types/type_masks.h"
#include "zelk/values/string_builder.h"
#include "zelk/values/unicode.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace zelk {

using namespace internal;

namespace {

constexpr std::u16string_view INIT = u"__init__";

/// The keywords, a name no stub may use, taken once.
HashSet<String> const& stub_keywords()
{
    // The set is allocated and never deleted, so no destructor runs for it at exit and the
    // reference handed out stays valid. C++ runs the initializer of a local static once even when
    // several threads arrive together.
    static HashSet<String> const* const words = new HashSet<String>(PythonLanguage::keywords());
    return *words;
}

bool is_keyword(String const& name)
{
    // A lookup that yields no value counts as "not a keyword".
    return stub_keywords().contains(name).unwrap_or(Boolean(false)).value();
}

// One leading underscore is enough, so `__init__` counts as hidden as well, and callers that want
// constructors must exempt it by name. An empty name is not hidden.
bool is_hidden(String const& name)
{
    return name.toStdU16String().starts_with(u'_');
}

// The derived class is asked, with the base as the argument; swapping the two would turn the
// question round.
bool is_or_derives(Class_Generic const& type, Class_Generic const& base)
{
    return same_object(type, base) || type.isAncestor(base);
}

bool is_enum_class(Class_Generic const& type)
{
    return is_or_derives(type, I_Enum::getClass());
}

bool is_string_enum_class(Class_Generic const& type)
{
    return is_or_derives(type, I_StringEnum::getClass());
}

/// Whether `instantiated` is an instantiation of the generic class `generic`.
bool is_generic_definition_of(Class_Generic const& generic, Class_Generic const& instantiated)
{
    // A class that instantiates nothing has no definition, which makes the answer false.
    auto const definition = instantiated.genericDefinition();
    return definition && same_object(definition.unwrap(), generic);
}

Class_Generic generic_definition_or_self(Class_Generic const& type)
{
    auto const definition = type.genericDefinition();
    return definition ? unchecked_cast<Class_Generic>(definition.unwrap()) : type;
}

bool is_collection_interface(Class_Generic const& type)
{
    // Comparing definitions lets an instantiated interface match the one entry listed for its
    // generic class, whatever its type arguments are.
    Class_Generic const origin = generic_definition_or_self(type);
    for (Class_Generic const& interface : std::initializer_list<Class_Generic>{
             I_Callable_Generic::getClass(), I_Iterable_Generic::getClass(), I_Iterator_Generic::getClass(),
             I_Map_Generic::getClass(), I_MutableMap_Generic::getClass(), I_MutableSequence_Generic::getClass(),
             I_MutableSet_Generic::getClass(), I_Sequence_Generic::getClass(), I_Set_Generic::getClass(),
             I_Tuple_Generic::getClass()}) {
        if (same_object(origin, interface))
            return true;
    }
    return false;
}

// Falls back in two steps, from the native Python name to the qualified name and then to "Any", so
// the result is never empty and can stand after "class" or in a list of bases.
String python_class_name(Class_Generic const& type)
{
    String name = PythonLanguage::nativeTypeName(Type(type));
    if (name.isEmpty())
        name = qualname(type);
    return name.isEmpty() ? String("Any") : name;
}

// Names a type for an annotation. A type that is one class other than None passes the special
// cases first; everything else, unions and None included, goes straight to nativeTypeName, with
// "Any" where that gives no name.
String python_type_name(Type const& type)
{
    if (auto const given = type.toClass(); given && !is<None>(given.unwrap())) {
        Class_Generic const& single = given.unwrap();
        if (is_or_derives(single, Boxed_Generic::getClass()) || is_or_derives(single, Class_Generic::getClass()))
            return "Any";
        // An enum goes by its qualified name here and on the class line of its own stub, so that
        // annotations and definition agree.
        if (is_enum_class(single))
            return qualname(single);
        // A map becomes a bare "dict": its key and value types are dropped.
        if (is_or_derives(single, I_Map_Generic::getClass()))
            return "dict";
    }
    String const name = PythonLanguage::nativeTypeName(type);
    return name.isEmpty() ? String("Any") : name;
}

/// The callable's signature for the class: the type variables of its declaring class become the class's arguments.
Signature bound_signature(I_Callable_Generic const& callable, Class_Generic const& type)
{
    // The declaring context need not be a class. If the cast fails, None is passed as the defining
    // class.
    auto const context = Class_Generic::cast(callable.declaringContext());
    Union<Class_Generic, None> const definingClass =
        context ? Union<Class_Generic, None>(context.unwrap()) : Union<Class_Generic, None>(None());
    return callable.signature().bindInstance(type, definingClass, false);
}

// Writes everything from the opening parenthesis to the result annotation, without the colon,
// which the callers add because they choose different bodies.
String python_parameter_list(String const& name, Signature const& signature, I_Callable_Generic const& callable)
{
    struct parameter_text {
        String name;
        Type type;
        bool optional;
    };
    std::vector<parameter_text> parameters;
    // A constructor that does not receive the instance still shows it.
    if (callable.isIndependent() && name == INIT)
        parameters.push_back({"self", Any::getType(), false});
    for (Parameter const& parameter : signature.parameters())
        parameters.push_back({parameter.name(), parameter.type(), parameter.isOptional()});
    // Defaults belong to the last parameters, and an added `self` is already part of the count.
    // With self, a and b and one default, required is 3 - 1 = 2, so only b at index 2 gets " =
    // ...". The test keeps the unsigned subtraction from wrapping round when there are more
    // defaults than parameters.
    size_t const defaults = static_cast<size_t>(signature.defaults().size());
    size_t const required = parameters.size() > defaults ? parameters.size() - defaults : 0;

    string_builder text;
    text.append("(");
    for (size_t index = 0; index < parameters.size(); ++index) {
        parameter_text const& parameter = parameters[index];
        // `self` is left bare only in first place; a later parameter of that name is annotated
        // like others. Untyped parameters and those of type Any get no annotation.
        bool const annotated =
            !(index == 0 && parameter.name == u"self") && !parameter.type.isUntyped() && !parameter.type.isAny();
        if (index > 0)
            text.append(", ");
        text.append(parameter.name);
        // Unlike a method or property, whose stub is dropped when its name is a keyword, a
        // parameter has to stay to keep the positions right, so "from" is written as "from_".
        if (is_keyword(parameter.name))
            text.append("_");
        if (annotated)
            text.append(": ").append(python_type_name(parameter.type));
        // Either sign of a default is enough: the parameter's own flag or its place among the
        // trailing defaults.
        if (parameter.optional || index >= required)
            text.append(" = ...");
    }
    Type const result = signature.resultType();
    // A result with no parts, or with None as its only part, is written without an arrow. A union
    // of None and something else has two parts and keeps its annotation.
    any_vector const parts = parts_of(result);
    if (parts.empty() || (parts.size() == 1 && same_object(parts[0], None::getClass())))
        return text.append(")").build();
    return text.append(") -> ").append(python_type_name(result)).build();
}

bool is_hex_digit(char16_t unit) noexcept
{
    return (unit >= u'0' && unit <= u'9') || (unit >= u'a' && unit <= u'f') || (unit >= u'A' && unit <= u'F');
}

/// Whether Python refuses the escape that begins with the backslash at the start of `escape`: one at the end, which
/// would escape the closing quotes, and "\N", "\u", "\U" and "\x" without the character name or the hexadecimal digits
/// that they take. Python reads every other escape, known or not.
bool python_refuses_escape(std::u16string_view escape)
{
    if (escape.size() == 1)
        return true;
    auto const digits = [&](size_t count) {
        // The length is checked first, so the iterators never pass the end of the text. The two
        // skipped units are the backslash and the letter.
        return escape.size() >= 2 + count && std::all_of(escape.begin() + 2, escape.begin() + 2 + count, is_hex_digit);
    };
    constexpr char32_t LAST_CODE_POINT = 0x10FFFF;
    switch (escape[1]) {
    case u'x': return !digits(2);
    case u'u': return !digits(4);
    case u'U': {
        if (!digits(8))
            return true;
        // Eight digits of four bits fill the 32 bits exactly, so nothing overflows. Setting bit
        // 0x20 folds upper case onto lower case: "A" becomes "a" and yields 10. "\U0001F600" gives
        // 0x1F600 and is accepted, while "\U00110000" is one past the last code point and is
        // refused.
        char32_t code = 0;
        for (char16_t const digit : escape.substr(2, 8))
            code = code << 4 | (digit <= u'9' ? digit - u'0' : (digit | 0x20) - u'a' + 10);
        return code > LAST_CODE_POINT;
    }
    case u'N': {
        // The name runs to the first closing brace, whatever comes before it.
        size_t const end = escape.size() > 2 && escape[2] == u'{' ? escape.find(u'}', 3) : std::u16string_view::npos;
        return end == std::u16string_view::npos || !is_character_name(escape.substr(3, end - 3));
    }
    default: return false;
    }
}

/// The doc between triple quotes, as it is but where Python would not read it so: a triple quote inside it; a quote
/// just before the closing quotes, which would end the string early, and a backslash that would escape them or that
/// begins an escape that Python refuses, each of which gets a backslash; and the units that a source file cannot hold,
/// a surrogate without its partner, which has no UTF-8 form, and NUL, which are written as the escapes that give them
/// back.
void append_doc(string_builder& text, String const& doc)
{
    constexpr std::u16string_view TRIPLE_QUOTE = u"\"\"\"";
    std::u16string_view const units = doc;
    std::u16string written;
    // Only the plain length and the two delimiters are reserved; added escapes can make the string
    // grow beyond that.
    written.reserve(units.size() + 2 * TRIPLE_QUOTE.size());
    written += TRIPLE_QUOTE;
    size_t backslashes = 0; // in a row, just before the unit; the last of an odd run escapes the unit
    for (size_t index = 0; index != units.size(); ++index) {
        char16_t const unit = units[index];
        bool const escaped = backslashes % 2 == 1;
        // This test comes first so that three quotes are consumed together. In a doc of four
        // quotes the first three are escaped here, and the fourth is then the last unit and gets
        // its backslash in the final branch.
        if (units.substr(index).starts_with(TRIPLE_QUOTE)) {
            written += u"\\\"\\\"\\\"";
            // Together with the loop's own increment this skips all three quotes.
            index += TRIPLE_QUOTE.size() - 1;
        } else if (is_high_surrogate(unit) && index + 1 != units.size() && is_low_surrogate(units[index + 1])) {
            // A proper pair is copied whole, and the index moves onto its second half. Without
            // that step the low half would be met alone on the next round and be written as an
            // escape.
            written.append({unit, units[++index]});
        } else if (is_high_surrogate(unit) || is_low_surrogate(unit) || unit == u'\0') {
            // A backslash just before would take the escape's own for its partner; doubled, it stays one backslash.
            if (escaped)
                written += u'\\';
            append_unit_escape(written, unit);
        } else {
            bool const last_quote = unit == u'"' && index + 1 == units.size();
            // An escaped unit needs nothing more. For a doc that ends in one backslash, the
            // backslash is refused and doubled; for a doc that ends in two, the first is a valid
            // escape of the second, and both stay as they are.
            if (!escaped && (last_quote || (unit == u'\\' && python_refuses_escape(units.substr(index)))))
                written += u'\\';
            written += unit;
        }
        // The count follows the doc's own units, not the backslashes added to the output, so the
        // parity tells how the doc itself would be read.
        backslashes = unit == u'\\' ? backslashes + 1 : 0;
    }
    written += TRIPLE_QUOTE;
    text.append(std::u16string_view(written)).append(u"\n");
}

/// Ends a definition with its doc string as its body, or with "...".
void append_body(string_builder& text, String const& doc)
{
    // Both forms give the definition a body, which Python's grammar demands. Only the first line
    // of a doc is indented here; its later lines keep the indentation they have in the doc.
    if (doc.isEmpty()) {
        text.append(": ...\n");
        return;
    }
    text.append(":\n\t\t");
    append_doc(text, doc);
}

// What the member writers need to know about the class being written. The threshold, the builder
// and the class are held by reference, so a context must not outlive the call that made it, and
// writing through a const context still changes the shared text.
struct stub_member_context {
    Importance threshold;
    string_builder& text;
    Class_Generic const& type;
    bool callable;
    bool cloneable;
    String pythonName;
    bool iterator;
    bool iterable;
    bool docs;
};

// An importance equal to the threshold is not below it, so such a member is written.
bool below(int64_t importance, Importance const& threshold)
{
    return importance < static_cast<int64_t>(threshold.value());
}

// Writes one method, or one overload of it, bound to the class. Protocol methods of callable,
// cloneable and iterable classes are renamed to the Python method that plays their part.
void write_method_stub(stub_member_context const& context, String const& name, I_Callable_Generic const& callable,
                       bool overloaded)
{
    // This must come before anything is appended: a skipped member may not leave a stray
    // "@overload" or blank line, and the caller detects a class without members by the unchanged
    // length of the text.
    if (below(callable.importance().value(), context.threshold) || (is_hidden(name) && name != INIT) ||
        is_keyword(name))
        return;
    string_builder& text = context.text;
    if (overloaded)
        text.append("\n\t@overload");
    text.append("\n");
    Signature const signature = bound_signature(callable, context.type);

    // The renamed methods have a fixed parameter list and never carry a doc. They replace the stub
    // under the original name: a cloneable class gets `__copy__` and no "clone".
    auto const special = [&](char const* definition, String const& result) {
        text.append(definition).append(result).append(": ...\n");
    };
    if (context.callable && name == I_Callable_Generic::$call.key().name())
        return special("\tdef __call__(self, *args, **kwargs) -> ", python_type_name(signature.resultType()));
    if (context.cloneable && name == u"clone")
        return special("\tdef __copy__(self) -> ", context.pythonName);
    if (context.cloneable && name == u"deepClone")
        return special("\tdef __deepcopy__(self) -> ", context.pythonName);
    if (context.iterator && name == u"next")
        return special("\tdef __next__(self) -> ", python_type_name(signature.resultType()));
    if (context.iterable && name == u"iter")
        return special("\tdef __iter__(self) -> ", python_type_name(signature.resultType()));

    text.append("\tdef ").append(name).append(python_parameter_list(name, signature, callable));
    String doc;
    if (context.docs) {
        // Only native callables are asked for a doc here; for another kind the doc stays empty and
        // the body becomes "...".
        if (auto const native = CppCallable_Generic::cast(callable))
            doc = native.unwrap().doc();
    }
    append_body(text, doc);
}

// Writes the getter and, if there is one, the setter. The getter has to come first, because Python
// evaluates "@name.setter" on the property that the getter's definition has just created.
void write_property_stub(Importance const& threshold, Class_Generic const& type, string_builder& text, bool docs,
                         String const& name, Property const& property)
{
    if (below(property.importance().value(), threshold) || is_hidden(name) || is_keyword(name))
        return;
    I_Callable_Generic const getter = property.getter();
    text.append("\n\t@property\n\tdef ")
        .append(name)
        .append("(self) -> ")
        .append(python_type_name(bound_signature(getter, type).resultType()));
    // The doc is read straight from the property's slot; a slot that holds no String counts as an
    // empty doc.
    String const doc = docs ? String::cast(slot_value(property, Property::$_doc.index)).unwrap_or(String()) : String();
    append_body(text, doc);
    if (auto const setter = property.setter()) {
        text.append("\n\t@").append(name).append(".setter\n\tdef ").append(name);
        text.append(python_parameter_list(name, bound_signature(setter.unwrap(), type), setter.unwrap()));
        text.append(": ...\n");
    }
}

/// The pairs of a member table in ascending order of their names.
template <class Member>
std::vector<std::pair<String, Member>> by_name(HashMap<String, Member> const& members)
{
    std::vector<std::pair<String, Member>> sorted;
    // The pairs come out in the order of the hash table, so sorting is what makes the same class
    // give the same text. Keys of a map are distinct, so no ties arise.
    for (auto const& [name, member] : object_as<object_value_hash_map>(members).copy_pairs_unsafe())
        sorted.emplace_back(unchecked_cast<String>(name), unchecked_cast<Member>(member));
    std::sort(sorted.begin(), sorted.end(), [](auto const& a, auto const& b) { return a.first < b.first; });
    return sorted;
}

/// The names of the class's bases, without the generic classes that it or another base instantiates.
std::vector<String> base_names(Class_Generic const& type, String const& name)
{
    std::vector<String> names;
    List<Class_Generic> const parents = type.parentClasses();
    any_vector const all = items_of(parents);
    for (Any const& candidate : all) {
        Class_Generic const parent = unchecked_cast<Class_Generic>(candidate);
        // With the parents Base and Base<Integer>, Base is dropped, because it is the definition
        // of the other parent. It would be dropped as well if the class itself were an
        // instantiation of Base.
        bool instantiated = is_generic_definition_of(parent, type);
        for (Any const& other : all)
            instantiated = instantiated || (!same_object(other, parent) &&
                                            is_generic_definition_of(parent, unchecked_cast<Class_Generic>(other)));
        if (instantiated)
            continue;
        String const parentName = python_class_name(parent);
        // Different classes can share a Python name. A class must not list itself as a base, and
        // Python rejects a base that is listed twice. The linear search keeps the order of the
        // parents.
        if (parentName != name && std::find(names.begin(), names.end(), parentName) == names.end())
            names.push_back(parentName);
    }
    return names;
}

/// The names of the collection interfaces that the class implements, save those that another of them extends, sorted.
std::vector<String> interface_names(Class_Generic const& type, String const& name, std::vector<String> const& bases)
{
    std::vector<Class_Generic> interfaces;
    for (Any const& ancestor : items_of(type.ancestors())) {
        Class_Generic const candidate = unchecked_cast<Class_Generic>(ancestor);
        if (is_collection_interface(candidate))
            interfaces.push_back(candidate);
    }
    // Two instantiations of one generic class are compared as they are, since their definitions
    // are equal and would tell nothing. Otherwise the definitions are compared, so that differing
    // type arguments do not hide that one interface extends the other.
    auto const extends = [](Class_Generic const& derived, Class_Generic const& base) {
        Class_Generic const derivedOrigin = generic_definition_or_self(derived);
        Class_Generic const baseOrigin = generic_definition_or_self(base);
        return same_object(derivedOrigin, baseOrigin) ? derived.isAncestor(base) : derivedOrigin.isAncestor(baseOrigin);
    };
    std::vector<String> names;
    for (Class_Generic const& interface : interfaces) {
        bool const extended = std::any_of(interfaces.begin(), interfaces.end(), [&](Class_Generic const& other) {
            return !same_object(other, interface) && extends(other, interface);
        });
        if (extended)
            continue;
        String const interfaceName = python_class_name(interface);
        // An interface already named as a base, or sharing the class's own Python name, is not
        // repeated in the comment line.
        if (interfaceName != name && std::find(bases.begin(), bases.end(), interfaceName) == bases.end())
            names.push_back(interfaceName);
    }
    std::sort(names.begin(), names.end(), [](String const& a, String const& b) { return a < b; });
    // std::unique removes only neighbours, so it relies on the sort just before. Duplicates arise
    // when two interfaces map to one Python name.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

void append_joined_names(string_builder& text, std::vector<String> const& names)
{
    for (size_t index = 0; index < names.size(); ++index)
        text.append(index > 0 ? ", " : "").append(names[index]);
}

// Writes `__init__` from the class's own definition, once for each overload. Nothing is written if
// the class defines none or defines it as None.
void write_constructor(stub_member_context const& context)
{
    auto const constructor = context.type.definedMethod(Any::$__init__);
    if (!constructor || is<None>(constructor.unwrap()))
        return;
    I_Callable_Generic const& callable = constructor.unwrap();
    if (auto const multimethod = Multimethod_Generic::cast(callable)) {
        List<I_Callable<Any>> const overloads = multimethod.unwrap().overloads();
        // A multimethod with a single overload is written plainly, as "@overload" makes sense only
        // for two or more.
        bool const overloaded = overloads.size() > 1;
        for (I_Callable<Any> const& overload : overloads)
            write_method_stub(context, result_text(INIT), overload, overloaded);
        return;
    }
    // A constructor that takes nothing besides the instance needs no stub.
    if ((callable.isIndependent() ? 1 : 0) + callable.parameterCount() >= 2)
        write_method_stub(context, result_text(INIT), callable, false);
}

} // namespace

String generate_python_stubs(Class_Generic const& type, Importance const& threshold)
{
    bool const primary = threshold.value() == Importance::PRIMARY;
    bool const enumeration = is_enum_class(type);
    String const name = enumeration ? qualname(type) : python_class_name(type);

    string_builder text("class ", name);
    std::vector<String> const bases = base_names(type, name);
    if (!bases.empty()) {
        text.append("(");
        append_joined_names(text, bases);
        text.append(")");
    }
    text.append(primary ? ": # @partial\n" : ":\n");

    if (std::vector<String> const interfaces = interface_names(type, name, bases); !interfaces.empty()) {
        text.append("\t# Implements: ");
        append_joined_names(text, interfaces);
        text.append("\n");
    }
    if (String const doc = type.doc(); !doc.isEmpty()) {
        text.append("\t");
        append_doc(text, doc);
    }
    // The length before any member is kept to find out at the end whether a member was written.
    uint64_t const header = text.length();

    if (enumeration) {
        // A failed length counts as no items, and an item that cannot be fetched is skipped, so
        // neither stops the stub.
        I_Sequence<I_Enum> const values = I_Enum::values(unchecked_cast<Class<I_Enum>>(type));
        int64_t const count = values.length().unwrap_or(Integer(0)).value();
        for (int64_t index = 0; index < count; ++index) {
            if (auto const value = values.at(index); value.has_value())
                text.append("\n\t").append(value.unwrap().name()).append(": Self\n");
        }
    }

    // Designated initializers must follow the order in which the members are declared.
    stub_member_context const context{.threshold = threshold,
                                      .text = text,
                                      .type = type,
                                      .callable = class_carries(type, CastBit::I_Callable),
                                      .cloneable = class_carries(type, CastBit::I_Cloneable),
                                      .pythonName = name,
                                      .iterator = class_carries(type, CastBit::I_Iterator),
                                      .iterable = class_carries(type, CastBit::I_Iterable),
                                      .docs = !primary};
    // Abstract classes, enums and string enums get no constructor. As the loop below skips
    // `__init__` for every class, theirs does not appear at all.
    if (!type.isAbstract() && !enumeration && !is_string_enum_class(type))
        write_constructor(context);
    // Abstract members form a group of their own ahead of the others, so names are sorted within
    // each group and not across both.
    for (auto const& methods : {type.definedAbstractMethods(), type.definedMethods()}) {
        for (auto const& [methodName, method] : by_name(methods)) {
            if (methodName != INIT)
                write_method_stub(context, methodName, method, false);
        }
    }
    for (auto const& properties : {type.definedAbstractProperties(), type.definedProperties()}) {
        for (auto const& [propertyName, property] : by_name(properties))
            write_property_stub(threshold, type, text, context.docs, propertyName, property);
    }

    // An interface line is only a comment to Python, and a class needs at least one statement in
    // its body. After a doc the "pass" is redundant but valid.
    if (text.length() == header)
        text.append("\tpass\n");
    return text.build();
}

namespace {

using class_set = std::unordered_set<object_value const*>;

/// Adds every class that the type names, with the classes of its generic arguments.
void collect_result_classes(class_set& classes, Type const& type)
{
    // A part may be a class, whose arguments are followed in turn, or a nested type. For a list of
    // Counter both the list class and Counter are recorded.
    for (Any const& part : parts_of(type)) {
        if (auto const given = Class_Generic::cast(part)) {
            classes.insert(object_of(part));
            for (Type const& parameter : given.unwrap().parameters())
                collect_result_classes(classes, parameter);
        } else if (auto const nested = Type::cast(part)) {
            collect_result_classes(classes, nested.unwrap());
        }
    }
}

/// The classes of a module to write and the classes that each one's members return.
class use_order {
public:
    // Gathers, for each class kept, the classes named by the results of its methods and property
    // getters. Parameter types are not looked at, and importance is not tested.
    explicit use_order(any_vector const& classes)
    {
        for (Any const& candidate : classes) {
            Class_Generic const type = unchecked_cast<Class_Generic>(candidate);
            if (is_enum_class(type) || is_string_enum_class(type))
                continue;
            _classes.push_back(type);
            // The entry is created even for a class without members. The keys are plain addresses
            // that own nothing; `_classes` holds the handles of the classes they stand for.
            class_set& uses = _uses[object_of(type)];
            for (auto const& methods : {type.definedAbstractMethods(), type.definedMethods()}) {
                for (auto const& [name, method] : object_as<object_value_hash_map>(methods).copy_pairs_unsafe()) {
                    String const text = unchecked_cast<String>(name);
                    if (!is_hidden(text) || text == INIT)
                        collect_result_classes(
                            uses, bound_signature(unchecked_cast<I_Callable_Generic>(method), type).resultType());
                }
            }
            for (auto const& properties : {type.definedAbstractProperties(), type.definedProperties()}) {
                for (auto const& [name, property] : object_as<object_value_hash_map>(properties).copy_pairs_unsafe()) {
                    if (!is_hidden(unchecked_cast<String>(name)))
                        collect_result_classes(
                            uses, bound_signature(unchecked_cast<Property>(property).getter(), type).resultType());
                }
            }
        }
    }

    /// The classes, each after those it uses wherever the order allows.
    std::vector<Class_Generic> sorted()
    {
        std::vector<Class_Generic> order = _classes;
        size_t const count = order.size();
        // Up to 32 classes are sorted by insertion alone. Above that the list is cut in two, the
        // first part taking the odd one: 101 classes give 51 and 50.
        if (count <= RUN) {
            insertion_sort(order, 0, count);
            return order;
        }
        size_t const half = count - count / 2;
        merge_sort(order, 0, half);
        merge_sort(order, half, count);
        merge(order, 0, half, count);
        return order;
    }

private:
    static constexpr size_t RUN = 32;

    /// Whether `first` may stand before `second`: unless it uses it. This is no strict order, so the result depends on
    /// the procedure, which is fixed.
    bool goes_before(Class_Generic const& first, Class_Generic const& second) const
    {
        // Two unrelated classes may each stand before the other, which breaks the strict weak
        // ordering that std::sort requires, so the sorting steps here cannot be swapped for it.
        auto const found = _uses.find(object_of(first));
        return found == _uses.end() || !found->second.contains(object_of(second));
    }

    /// Each class moves to the front if it may stand before the first; else backwards past every class it may stand
    /// before, to just behind the nearest one it uses.
    void insertion_sort(std::vector<Class_Generic>& order, size_t from, size_t to) const
    {
        for (size_t index = from + 1; index < to; ++index) {
            Class_Generic moved = order[index];
            size_t place = index;
            // Unrelated classes end up reversed: from A, B, C, first B moves before A, then C
            // before B, giving C, B, A.
            if (goes_before(moved, order[from])) {
                place = from;
            } else {
                // The loop needs no lower bound: the test above has shown that the class may not
                // stand before order[from], so it stops there at the latest.
                while (goes_before(moved, order[place - 1]))
                    --place;
            }
            // The ranges overlap, so the shift by one has to run from the back. The slot at index
            // may be overwritten because `moved` holds its class.
            std::move_backward(order.begin() + static_cast<std::ptrdiff_t>(place),
                               order.begin() + static_cast<std::ptrdiff_t>(index),
                               order.begin() + static_cast<std::ptrdiff_t>(index) + 1);
            order[place] = std::move(moved);
        }
    }

    /// Merges the neighbouring runs [from, middle) and [middle, to): the later run's head goes first when it may
    /// stand before the earlier run's head.
    void merge(std::vector<Class_Generic>& order, size_t from, size_t middle, size_t to) const
    {
        std::vector<Class_Generic> merged;
        merged.reserve(to - from);
        size_t first = from, second = middle;
        while (first < middle && second < to) {
            // When either may go first, the later run wins, so this merge does not keep the input
            // order of unrelated classes.
            if (goes_before(order[second], order[first]))
                merged.push_back(order[second++]);
            else
                merged.push_back(order[first++]);
        }
        for (; first < middle; ++first)
            merged.push_back(order[first]);
        for (; second < to; ++second)
            merged.push_back(order[second]);
        std::move(merged.begin(), merged.end(), order.begin() + static_cast<std::ptrdiff_t>(from));
    }

    /// Orders runs of 32 by insertion, then merges neighbouring runs of 32, 64, 128 ... until one run is left.
    void merge_sort(std::vector<Class_Generic>& order, size_t from, size_t to) const
    {
        for (size_t start = from; start < to; start += RUN)
            insertion_sort(order, start, std::min(start + RUN, to));
        for (size_t width = RUN; width < to - from; width *= 2) {
            // For 70 classes the runs are 32, 32 and 6. Width 32 merges the first two and leaves
            // the 6, which has no neighbour; width 64 then merges 64 with 6, and width 128 ends
            // the loop.
            for (size_t start = from; start + width < to; start += 2 * width)
                merge(order, start, start + width, std::min(start + 2 * width, to));
        }
    }

    std::vector<Class_Generic> _classes;
    std::unordered_map<object_value const*, class_set> _uses;
};

/// The classes to write of those of a module, enums left out, each after the classes it uses wherever the order allows.
std::vector<Class_Generic> order_module_classes(any_vector const& classes)
{
    return use_order(classes).sorted();
}

} // namespace

String generate_python_stubs(Module const& module)
{
    string_builder text("from typing import Any, List, Optional, Self\n", "import builtins\n");
    HashMap<String, Class_Generic> const classes = module.classes();
    any_vector types;
    // The order of these pairs is the input order of the sort and therefore influences its result.
    for (auto const& [name, type] : object_as<object_value_hash_map>(classes).copy_pairs_unsafe())
        types.push_back(type);
    Importance const threshold(Importance::SECONDARY);
    for (Class_Generic const& type : order_module_classes(types))
        text.append("\n").append(generate_python_stubs(type, threshold));
    return text.build();
}

String internal::python_stubs_of(Union<Class_Generic, Module> const& subject)
{
    // The union holds a class or a module, so once the cast to a class fails, the module can be
    // unwrapped.
    if (auto const type = Class_Generic::cast(subject))
        return generate_python_stubs(type.unwrap(), Importance::SECONDARY);
    return generate_python_stubs(Module::cast(subject).unwrap());
}

} // namespace zelk
