/*
 * Describes the String class to the script runtime and supplies the functions its member table
 * points to. Where a script call brings a union, a plain Any or a negative index, the table entry
 * leads to a function in forms, which sorts out the argument and then calls the native String
 * member. Comparison, length and deep cloning go past the handle to the text object behind it.
 * Conversions, operators and construction hand back a refusal as a value, either an Error or
 * UnsupportedConversion. A validator decides which heirs of String are accepted.
 */
#include "zelk/callables/Ellipsis.h"
#include "zelk/callables/Signature.h"
#include "zelk/classes/describe.h"
#include "zelk/collections/I_Iterable.h"
#include "zelk/collections/List.h"
#include "zelk/core/UnsupportedConversion.h"
#include "zelk/modules/coerce.h"
#include "zelk/modules/lookup.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/objects/object_value_multimethod.h"
#include "zelk/objects/object_value_string.h"
#include "zelk/types/None.h"
#include "zelk/types/Type.h"
#include "zelk/values/ByteArray.h"
#include "zelk/values/Decimal.h"
#include "zelk/values/IntegerKinds.h"
#include "zelk/values/NonEmpty.h"
#include "zelk/values/String.h"
#include "zelk/values/part_forms.h"
#include "zelk/values/string_builder.h"
#include "zelk/values/utf8_bytes.h"
#include "zelk/values/value_class.h"

namespace zelk {

using namespace internal;

namespace {

using shared_forms = part_forms<String, UInt16, char16_t>;
using UnitOrText = shared_forms::UnitOrPart;

} // namespace

/// The script forms of the members that have overloads or take other arguments than the native ones. Their names are
/// those of the members.
namespace forms {
namespace {

// Negative indexes count from the end: with length 4, index -1 becomes position 3 and reads the
// last unit, while -5 becomes -1 and is refused. An empty string refuses every index, because
// length 0 leaves no valid position. The error carries the adjusted position, not the index the
// script passed.
Result<UInt16> unit_at(String const& self, int64_t index)
{
    int64_t const length = self.length();
    int64_t const position = index < 0 ? index + length : index;
    if (position < 0 || position >= length)
        return I_Sequence_Generic::errorOutOfRange(self, "at", position);
    return UInt16(self.at(position));
}

// The lambda is generic so that it compiles for both alternatives of the union; the type handed
// over, a unit or a string, then picks the matching overload of the native contains.
bool contains(String const& self, UnitOrText const& other)
{
    return shared_forms::with_unit_or_part(other, [&](auto const& what) { return self.contains(what); });
}

/// The sequence member: the item is a unit, of which only the low 16 bits count.
int64_t index_of_unit(String const& self, int64_t unit, int64_t from)
{
    // Without the cast the 64-bit item would not match the unit overload. It wraps larger values:
    // 65601 is 65536 + 65, so it searches for unit 65, the letter A.
    return self.indexOf(static_cast<char16_t>(unit), from);
}

// Differs from index_of_unit in taking a substring as well as a unit, which is why it is
// registered under its own member and not as the sequence's indexOf. The member table supplies 0
// for from when the script leaves it out.
int64_t find(String const& self, UnitOrText const& what, int64_t from)
{
    return shared_forms::with_unit_or_part(what, [&](auto const& sought) { return self.indexOf(sought, from); });
}

// The union limits what a script may put in parts; turning units and numbers into text is left to
// the native join, with self as the separator.
String join(String const& self, I_Iterable<Union<Int8, UInt16, String>> const& parts)
{
    return self.join(parts);
}

// The ellipsis gathers the script's trailing arguments into one iterable, so argWith can serve
// this call and native callers alike.
String arg(String const& self, Ellipsis<Any> const& values)
{
    return self.argWith(values);
}

// Registered for both clone and toString. Handing out the same handle is enough because the class
// is described as immutable, so one holder does not see its text changed by another.
String itself(String const& self)
{
    return self;
}

// The members of the class work on the text behind the receiver: the handle's own members would ask them again.

String deep_clone(String const& self)
{
    // The receiver is returned as it stands only when its text is already UTF-16 and owned by the
    // object. A view of outside memory, or a text held as UTF-8, goes through result_text with its
    // UTF-16 form instead, so that the clone does not depend on the memory behind a view.
    auto const& text = string_object_of(self);
    if (!text.is_utf8() && text.owns_text())
        return self;
    return result_text(text.utf16());
}

// The count is in UTF-16 units, so a character outside the Basic Multilingual Plane adds 2.
uint64_t length(String const& self)
{
    return string_object_of(self).u16_length();
}

// Puts the text between single quotes, so that a displayed string can be told from a number: the
// text 12 shows as '12'.
String display_text(String const& self)
{
    return string_builder(String(u"'"), self).append(u'\'').build();
}

Ordering compare(String const& self, Any const& other)
{
    // This is a plain cast with no coercion, so the string "5" and the integer 5 are not compared
    // as texts. A value that is no String still gets an order, by identity, which lets mixed
    // values be sorted without an error.
    auto const text = String::cast(other);
    if (!text)
        return identity_order(self, other);
    // Through the texts themselves: the order of a derived class's instances may be this method.
    return ordering_of(string_object_of(self).compare(string_object_of(text.unwrap())) <=> 0);
}

// Built on compare so that equality and ordering cannot disagree: two strings are the same exactly
// when neither sorts before the other.
bool is_same(String const& self, Any const& other)
{
    return compare(self, other) == Ordering::EQUAL;
}

/// The text that `value` is, or that the String class makes of it.
Option<String> text_of(Any const& value)
{
    // A value that already is a String skips the coercion. When coerce fails, its error is
    // replaced by a default Any and dropped, so the caller learns only that no text came out and
    // has to word its own error.
    if (auto text = String::cast(value))
        return text;
    return String::cast(coerce(value, String::getType()).unwrap_or({}));
}

Any concatenated(String const& self, Any const& other)
{
    // None adds nothing, so "ab" + None gives "ab". It has to be tested before text_of, which
    // would otherwise try to coerce it.
    if (is_none(other))
        return self;
    auto const text = text_of(other);
    // The error is returned as the result value, with the offending operand formatted into its
    // message.
    if (!text)
        return Error(String("Unsupported argument: {}.").arg(other));
    return string_builder(self, text.unwrap()).build();
}

Any multiplied(String const& self, Any const& other)
{
    // None counts as zero repetitions here and gives an empty string, whereas adding None leaves
    // the text unchanged.
    if (is_none(other))
        return String();
    // An Integer is taken directly; anything else gets one attempt at coercion. A failed attempt
    // leaves count empty, which the next check turns into an error naming the operand.
    auto count = Integer::cast(other);
    if (!count)
        count = Integer::cast(coerce(other, Integer::getType()).unwrap_or({}));
    if (!count)
        return Error(String("Unsupported argument: {}.").arg(other));
    // The count is passed on unchecked, so how zero and negative counts behave is decided by
    // String::repeated.
    return self.repeated(count.unwrap().value());
}

/// Whether `target` is the class that the module "zelk" holds under `name`.
bool is_core_class_named(Class_Generic const& target, char const* name)
{
    // The two class objects are compared by identity, so another class that merely has the same
    // name does not match. If no class is found under the name, the answer is false and the
    // conversion goes on to its next case.
    auto const found = find_class(name);
    return found && object_of(found.unwrap()) == object_of(target);
}

/// What the static member "fromString" of `target` makes of the text.
Any from_string_of(Class_Generic const& target, String const& text)
{
    // The member is looked up by name at run time, so this code needs no header of the target
    // class. A null result means the class has no such member, and the conversion is then reported
    // as unsupported.
    auto const* member = object_as<object_value_class>(target).find_method(meta_method_untyped("fromString"));
    return member ? call_with(member->value, text) : Any(UnsupportedConversion());
}

// Walks through the known target classes and returns from the first that matches. Results of the
// parsing calls are passed on as they are, including any error they carry, while
// UnsupportedConversion marks a target or a text this class does not handle.
Any convert_to(String const& self, Class_Generic const& target)
{
    // Truth depends on emptiness alone: "" gives false, while "0" and "false" both give true.
    if (is_class_of<Boolean>(target))
        return !self.isEmpty();
    if (is_class_of<ByteArray>(target))
        return utf8_bytes_of(self);
    if (is_class_of<Decimal>(target))
        return Decimal::fromString(self);
    if (is_class_of<Float>(target))
        return self.toFloat();
    // An empty text is refused before toInteger sees it, so it is not turned into a number.
    if (is_class_of<Integer>(target))
        return self.isEmpty() ? Any(UnsupportedConversion()) : Any(self.toInteger());
    // The JSON classes build on this one, so they are found by name.
    if (is_core_class_named(target, "zelk.JsonArray") || is_core_class_named(target, "zelk.JsonObject"))
        return from_string_of(target, self);
    // Only an empty text can become None; refusing the others keeps a conversion from silently
    // discarding text.
    if (is_class_of<None>(target))
        return self.isEmpty() ? Any() : Any(UnsupportedConversion());
    if (is_class_of<Signature>(target))
        return Signature::fromString(self);
    if (is_class_of<String>(target))
        return self;
    if (is_class_of<Type>(target))
        return Type::parse(self);
    // Reached for any target class not tested above.
    return UnsupportedConversion();
}

/// What a script's `String(source, base)` makes.
Result<String> string_from_source(Any const& source, int base)
{
    // A missing source makes an empty string, in agreement with the member table, where the
    // default source is None.
    if (is_none(source))
        return String();
    // A source that is already text is returned unchanged and base is ignored, even one that would
    // be refused for a number.
    if (auto text = String::cast(source))
        return text.unwrap();
    if (auto number = Integer::cast(source)) {
        // The range is checked only for integers, the one case where base is a radix for writing
        // digits: 5 with base 2 gives "101", while base 1 or 37 gives an error. The limit of 36
        // matches ten digits plus 26 letters.
        if (base < 2 || base > 36)
            return Error::invalidArgument(base);
        return String::fromInteger(number.unwrap().value(), base);
    }
    if (auto bytes = ByteArray::cast(source)) {
        // For bytes, base 16 means that they spell hex digits: the four bytes of "4142" decode to
        // 0x41 0x42 and give "AB". With any other base the bytes are read directly as UTF-8.
        // ZELK_TRY hands a decoding error straight back to the caller.
        if (base != 16)
            return String::fromUtf8(bytes.unwrap());
        return String::fromUtf8(ZELK_TRY(ByteArray::fromHex(bytes.unwrap())));
    }
    // Last resort: the source is asked to convert itself to String. result_cast then checks that
    // the outcome is a String or carries an error, and a source that offers no conversion is
    // reported as an invalid argument.
    if (auto converted = try_convert_to(source, String::getClass()))
        return result_cast<String>(*converted);
    return Error::invalidArgument(source);
}

// Builds the callable behind a script's String(...) from three overloads taking no argument, a
// source, or a source and a base. The one-argument form fixes base 10, so String(123) gives "123".
// merge_overloads takes two callables at a time, hence the nesting.
Any make_factory()
{
    Any const empty = make_closure([] { return String(); });
    Any const fromSource = make_closure([](Any const& source) { return string_from_source(source, 10); });
    return merge_overloads("String", merge_overloads("String", empty, fromSource), make_closure(string_from_source));
}

} // namespace
} // namespace forms

namespace {

/// A class that extends String and can have instances must say what their text is itself: one that would inherit it
/// from another heir of String is refused too. An instantiation says it through its generic class.
Result<None> string_class_validator(Class_Generic const& type)
{
    // The checks run on the object behind the class handle, since its address and its parent are
    // what tell a class's own method from an inherited one.
    auto const& described = object_as<object_value_class>(type);
    // String itself passes here, because the rule concerns its heirs. Abstract classes pass too:
    // they have no instances whose text could be asked for.
    if (&described == &class_of_handle(String::descriptor) || type.isAbstract())
        return None();
    // The lookup also finds inherited methods, so finding one is not enough and its origin has to
    // be compared. If A extends String and declares toString, A passes; if B extends A without
    // declaring its own, the method found has origin A and B is refused. The null test must come
    // first, as origin is read through the pointer.
    auto const* toString = described.find_method(String::$toString);
    if (toString && (toString->origin == &described || toString->origin == described.parent_generic()))
        return None();
    return Error(String("[{}] Need to override 'toString' method to convert instance to a stored regular string.")
                     .arg(described.name()));
}

} // namespace

// Entries point straight at a native member where its signature suits scripts, and at forms or
// shared_forms where a unit or a string is accepted. The static_cast on the encoding members picks
// the ByteArray overload, since the bare name is ambiguous. Members marked independent take no
// receiver. The body of __init__ is empty because objects come from the factory; the entry
// contributes the signature, defaults and documentation. Changing a default there means checking
// make_factory as well, which fixes base 10 on its own.
Class<String> const& String::getClass()
{
    // Defaults fill the trailing parameters: the single -1 of section belongs to end, while the 0
    // and None of sliced belong to start and stop. A parameter added at the end of a signature
    // therefore shifts which ones the existing defaults cover. The lambda captures nothing, so the
    // description does not depend on the call that happens to trigger it.
    return describe_once<String>([](class_builder& type) {
        type.extends<I_Cloneable, I_Immutable, I_Sequence<UInt16>>()
            .validator(string_class_validator)
            .doc(
                "The 'String' class represents character strings.\n\n**C++**\nZelk uses UTF-16 to store strings, so it "
                "should be the preferred input data.")
            .example_cpp("const auto s = \"test\"_string;")
            .annotation("@cppNativeName", "std::string")
            .initial_value(String())
            .factory(forms::make_factory())
            .override_methods<I_Cloneable>(method(I_Cloneable::$clone, forms::itself)
                                               .doc("Since the class is immutable, cloning is just returning self.")
                                               .example_cpp("const auto s = u\"test\"_string.copy();"),
                                           method(I_Cloneable::$deepClone, forms::deep_clone)
                                               .doc("Creates a fully independent copy with its own data.")
                                               .example_cpp("const auto s = u\"test\"_string.deepClone();"))
            .override_methods<I_Sequence<UInt16>>(
                method(I_Sequence_Generic::$at, forms::unit_at)
                    .doc("Returns character's value by it's index.")
                    .example_cpp("const char16_t c = \"test\"_string.at( 0 );"),
                method(I_Sequence_Generic::$atOr, &String::atOr)
                    .doc("Returns character's value by it's index or default value.")
                    .example_cpp("const char16_t c = \"test\"_string.atOr( 4, u' ' );"),
                method(I_Iterable_Generic::$contains, forms::contains, "self, other")
                    .doc("Returns TRUE if the string contains a character or string.")
                    .example_cpp("\"test\"_string.contains( u'e' );"),
                method(I_Sequence_Generic::$count, shared_forms::count, "self, value")
                    .doc("Returns count of occurrences of a character or string.")
                    .example_cpp("\"test\"_string.count( u't' );"),
                method(I_Sequence_Generic::$indexOf, forms::index_of_unit)
                    .defaults(0)
                    .doc("Returns index of character by it's value (or -1 if not found).")
                    .example_cpp("\"test\"_string.indexOf( u's' );"),
                method(I_Sequence_Generic::$lastIndexOf, shared_forms::last_index_of, "self, other, from")
                    .defaults(-1)
                    .doc("Searches for sub string or character in the string beginning from the end.")
                    .example_cpp("u\"test\"_string.lastIndexOf( u't' );"),
                method(I_Sequence_Generic::$sliced, shared_forms::sliced, "self, start, stop")
                    .defaults(0, None())
                    .doc("Returns part of a string.")
                    .example_cpp("const auto s = \"test\"_string.slice( 1 );"))
            .methods(
                method($arg, forms::arg, "( self, args...: Any ) -> String")
                    .doc("Uses argument(s) to format the source string.")
                    .example_cpp("const auto s = \"{} of {}\"_bytea.arg( 1, 2 );"),
                method($capitalized, &String::capitalized)
                    .doc("Returns a copy of the string with its first character capitalized and the rest lowercased.")
                    .example_cpp("const auto s = \"test\"_string.capitalized();"),
                method($compareNatural, &String::compareNatural, "self, other")
                    .doc("Compares strings using 'natural order', i.e. A11 > A2.")
                    .example_cpp("u\"A11\"_bytea.compareNatural( u\"A2\"_bytea );"),
                method($endsWith, shared_forms::ends_with, "self, other")
                    .doc("Returns TRUE if the string ends with the specified suffix.")
                    .example_cpp("u\"test\"_string.endsWith( u\"st\"_bytea );"),
                method($find, forms::find, "self, what, from")
                    .defaults(0)
                    .doc("Searches for sub string or character in the string.")
                    .example_cpp("u\"test\"_string.find( u's' );"),
                method($fromUtf16, static_cast<String (*)(ByteArray const&)>(&String::fromUtf16), "data")
                    .independent()
                    .doc("Creates a string from UTF-16 encoded data.")
                    .example_cpp("const auto s = String::fromUtf16( \"t\\0e\\0s\\0t\\0\" );"),
                method($fromUtf32, static_cast<String (*)(ByteArray const&)>(&String::fromUtf32), "data")
                    .independent()
                    .doc("Creates a string from UTF-32 encoded data.")
                    .example_cpp("const auto s = String::fromUtf32( data );"),
                method($fromUtf8, static_cast<String (*)(ByteArray const&)>(&String::fromUtf8), "data")
                    .independent()
                    .doc("Creates a string from UTF-8 encoded data.")
                    .example_cpp("const auto s = String::fromUtf8( \"test\" );"),
                method($join, forms::join, "self, parts")
                    .doc("Concatenates strings (converts an object to string, if need).\nThe string whose method is "
                         "called is inserted in between each given element.")
                    .example_cpp("String().join({ u\"te\"_bytea, u\"st\"_bytea, 123 });"),
                method($ltrimmed, &String::ltrimmed)
                    .doc("Returns string without leading whitespace characters.")
                    .example_cpp("const auto s = u\"\\ttest\"_string.ltrimmed();"),
                method($matchesWildcard, &String::matchesWildcard, "self, pattern")
                    .doc("Returns TRUE if the string matches the wildcard pattern. '*' matches any sequence of "
                         "characters, '?' matches exactly one character.")
                    .example_cpp("u\"hello\"_string.matchesWildcard( u\"h*lo\"_string );"),
                method($paddedLeft, &String::paddedLeft, "self, width, fill")
                    .defaults(UInt16(u' '))
                    .doc("Returns a copy of the string left-padded to the specified width.")
                    .example_cpp("const auto s = u\"AB\"_string.paddedLeft( 4, u'_' );"),
                method($paddedRight, &String::paddedRight, "self, width, fill")
                    .defaults(UInt16(u' '))
                    .doc("Returns a copy of the string right-padded to the specified width.")
                    .example_cpp("const auto s = u\"AB\"_string.paddedRight( 4, u'_' );"),
                method($repeated, &String::repeated, "self, count")
                    .doc("Returns a copy of this string repeated the specified number of times.")
                    .example_cpp("u\"test\"_string.repeat( 2 );"),
                method($replaced, shared_forms::replaced, "self, from, to")
                    .doc("Returns a new string resulting from replacing all occurrences of sub string or character.")
                    .example_cpp("const auto s = \"test\"_string.replaced( u'e', \"_E_\" );"),
                method($reversed, &String::reversed)
                    .doc("Returns a reversed string.")
                    .example_cpp("const auto s = \"test\"_string.reversed();"),
                method($rtrimmed, &String::rtrimmed)
                    .doc("Returns string without trailing whitespace characters.")
                    .example_cpp("const auto s = \"test \\n\"_string.trimmed();"),
                method($section, &String::section, "self, separator, start, end")
                    .defaults(-1)
                    .doc("Returns a section of the string."),
                method($split, shared_forms::split, "self, separator")
                    .defaults(String(u","))
                    .doc("Splits string to list of sub strings using specified separator.")
                    .example_cpp("const auto parts = \"test1,test2\"_string.split( ',' );"),
                method($splitSkipEmpty, shared_forms::split_skip_empty, "self, separator")
                    .defaults(String(u","))
                    .doc("Splits string to list of sub strings using specified separator. Skip empty parts.")
                    .example_cpp("const auto parts = \"test1,,test2\"_string.splitSkipEmpty( u',' );"),
                method($startsWith, shared_forms::starts_with, "self, other")
                    .doc("Returns TRUE if the string starts with the specified prefix.")
                    .example_cpp("\"test\"_string.startsWith( \"tes\"_string );"),
                method($toLower, &String::toLower)
                    .doc("Converts all of the characters to lower case.")
                    .example_cpp("const auto s = \"test\"_string.toLower();"),
                method($toString, forms::itself)
                    .doc("Returns itself.")
                    .example_cpp("const auto s = \"test\"_string.toString();"),
                method($toUpper, &String::toUpper)
                    .doc("Converts all of the characters to upper case.")
                    .example_cpp("const auto s = \"test\"_string.toUpper();"),
                method($toUtf16, &String::toUtf16)
                    .doc("Converts string to UTF-16 encoded data.")
                    .example_cpp("const auto b = \"test\"_string.toUtf16();"),
                method($toUtf32, &String::toUtf32)
                    .doc("Converts string to UTF-32 encoded data.")
                    .example_cpp("const auto b = \"test\"_string.toUtf32();"),
                method($toUtf8, &String::toUtf8)
                    .doc("Converts string to UTF-8 encoded data.")
                    .example_cpp("const auto b = \"test\"_string.toUtf8();"),
                method($trimmed, &String::trimmed)
                    .doc("Returns string without leading and trailing whitespace characters.")
                    .example_cpp("const auto s = \"\\ttest \\n\"_string.trimmed();"),
                method($tryFromUtf16, static_cast<Result<String> (*)(ByteArray const&)>(&String::tryFromUtf16), "data")
                    .independent()
                    .doc("Creates a string from valid UTF-16 encoded data.")
                    .example_cpp("const auto s = String::tryFromUtf16( \"t\\0e\\0s\\0t\\0\" ).unwrap(); "),
                method($tryFromUtf32, static_cast<Result<String> (*)(ByteArray const&)>(&String::tryFromUtf32), "data")
                    .independent()
                    .doc("Creates a string from valid UTF-32 encoded data.")
                    .example_cpp("const auto s = String::tryFromUtf32( data ).unwrap(); "),
                method($tryFromUtf8, static_cast<Result<String> (*)(ByteArray const&)>(&String::tryFromUtf8), "data")
                    .independent()
                    .doc("Creates a string from valid UTF-8 encoded data.")
                    .example_cpp("const auto s = String::tryFromUtf8( \"test\" ).unwrap(); "),
                method(Any::$__add__, forms::concatenated), method(Any::$__compare__, forms::compare),
                method(Any::$__display__, forms::display_text),
                method(
                    Any::$__init__, [](Any const&, int) {}, "source, base")
                    .independent()
                    .defaults(None(), 10)
                    .doc("Constructs string from an UTF-8 encoded data or a source object.")
                    .example_cpp("const auto s = \"test\"_string;")
                    .example_js_py("s = zelk.String( 123, 16 )"),
                method(Any::$__isSame__, forms::is_same), method(Any::$__mul__, forms::multiplied),
                method(Any::$__tryConvertTo__, forms::convert_to, "( self: @Self, class: Class ) -> Any")
                    .doc("Converts to Integer, Float, ByteArray, or other compatible types.")
                    .example_cpp("const auto n = u\"test\"_string.to<Integer>();"))
            .override_properties<I_Sequence<UInt16>>(property(I_Sequence_Generic::$$__length__, forms::length)
                                                         .doc("Count of characters in the string.")
                                                         .example_cpp("const auto len = \"test\"_string.length();"))
            .properties(property($$isView, &String::isView)
                            .doc("TRUE if the string is a view of external data without owning it.")
                            .example_cpp("String( \"123\" ).isView();")
                            .example_js_py("zelk.String.isView( 'ABC' )"));
    });
}

} // namespace zelk
