#include "zelk/classes/describe.h"
#include "zelk/collections/List.h"
#include "zelk/collections/SequenceIterator.h"
#include "zelk/core/UnsupportedConversion.h"
#include "zelk/modules/coerce.h"
#include "zelk/modules/compare.h"
#include "zelk/objects/object_value_callable.h"
#include "zelk/objects/object_value_multimethod.h"
#include "zelk/types/None.h"
#include "zelk/types/describe_enum.h"
#include "zelk/values/Base64Options.h"
#include "zelk/values/NonEmpty.h"
#include "zelk/values/part_forms.h"
#include "zelk/values/utf8_bytes.h"
#include "zelk/values/value_class.h"

namespace zelk {

using namespace internal;
using namespace literals;

namespace {

using shared_forms = part_forms<ByteArray, UInt8, unsigned char>;
using ByteOrBytes = shared_forms::UnitOrPart;

} // namespace

/// The script forms of the members that have overloads or take other arguments than the native ones. Their names are
/// those of the members.
namespace forms {
namespace {

unsigned char at_or(ByteArray const& self, int64_t index, UInt8 const& fallback)
{
    return self.atOr(index, static_cast<unsigned char>(fallback.value()));
}

int64_t index_of(ByteArray const& self, ByteOrBytes const& value, int64_t from)
{
    return shared_forms::with_unit_or_part(value, [&](auto const& what) { return self.indexOf(what, from); });
}

SequenceIterator<UInt8> iter(ByteArray const& self)
{
    return SequenceIterator<UInt8>::make(self);
}

/// Of the two overloads, the one that takes an iterable, which the member calls as it is.
constexpr ByteArray (ByteArray::*joined)(I_Iterable<ByteOrBytes> const&) const = &ByteArray::join;

ByteArray concatenated(ByteArray const& self, ByteOrBytes const& other)
{
    return ByteArray().join({self, other});
}

bool is_same(ByteArray const& self, Any const& other)
{
    auto const bytes = ByteArray::cast(other);
    return bytes && compare_objects_value(self, bytes.unwrap()) == ORDER_EQUAL;
}

Any convert_to(ByteArray const& self, Class_Generic const& target)
{
    if (is_class_of<String>(target))
        return String::tryFromUtf8(self);
    return UnsupportedConversion();
}

/// What a script's `ByteArray(source)` makes.
Any from_source(Any const& source)
{
    if (auto const bytes = ByteArray::cast(source))
        return bytes.unwrap();
    if (auto const number = Integer::cast(source)) {
        auto const byte = static_cast<uint64_t>(number.unwrap().value());
        if (byte > UINT8_MAX)
            return Error(String("[ByteArray] Value is out of range for a byte: {}.").arg(number.unwrap()));
        return ByteArray(1, static_cast<unsigned char>(byte));
    }
    if (auto const text = String::cast(source))
        return utf8_bytes_of(text.unwrap());
    if (auto const converted = try_convert_to(source, ByteArray::getClass()))
        return *converted;
    return Error::invalidArgument(source);
}

/// The factory of the class makes the byte array; its `__init__` has nothing left to do.
void init(Any const&) {}

} // namespace
} // namespace forms

Class<ByteArray> const& ByteArray::getClass()
{
    return describe_once<ByteArray>([](class_builder& type) {
        type.finalized()
            .extends<I_Cloneable, I_Immutable, I_Sequence<UInt8>>()
            .initial_value(ByteArray())
            .factory(default_or_converted("ByteArray", ByteArray(), forms::from_source))
            .doc("A sequence of bytes that may or may not be null-terminated, and that either points to external data "
                 "or owns its memory.\n\n**C++**\nWrite an instance with the suffix '_bytea': \"text\"_bytea.")
            .example_cpp("const String text = \"test\"_bytea.toBase64();")
            .example_js_py("text = zelk.ByteArray( 'test' ).toBase64()")
            .enums<Base64Options>()
            .override_methods<I_Cloneable>(
                method(I_Cloneable::$clone, &ByteArray::clone).doc("Returns self (immutable)."),
                method(I_Cloneable::$deepClone, &ByteArray::deepClone)
                    .doc("Creates a fully independent copy with its own data.")
                    .importance(DEFAULT_IMPORTANCE))
            .override_methods<I_Sequence<UInt8>>(
                method(I_Sequence_Generic::$at, &ByteArray::at).doc("Returns the byte at an index."),
                method(I_Sequence_Generic::$atOr, forms::at_or).doc("Returns the byte at an index, or the default."),
                method(I_Iterable_Generic::$contains,
                       static_cast<bool (ByteArray::*)(ByteArray const&) const noexcept>(&ByteArray::contains),
                       "self, sub")
                    .doc("Returns TRUE if the array contains the sub-array."),
                method(I_Iterable_Generic::$contains,
                       static_cast<bool (ByteArray::*)(unsigned char) const noexcept>(&ByteArray::contains),
                       "self, byte")
                    .doc("Returns TRUE if the array contains the byte."),
                method(I_Sequence_Generic::$count, shared_forms::count, "self, value")
                    .doc("Returns the number of occurrences of a byte or a sub-array."),
                method(I_Sequence_Generic::$indexOf, forms::index_of, "self, value, from")
                    .defaults(0)
                    .doc("Returns the index of a byte or a sub-array, or -1."),
                method(I_Iterable_Generic::$iter, forms::iter).doc("Returns an iterator over the bytes."),
                method(I_Sequence_Generic::$lastIndexOf, shared_forms::last_index_of, "self, other, from")
                    .defaults(-1)
                    .doc("Searches for a byte or a sub-array from the end."),
                method(I_Sequence_Generic::$sliced, shared_forms::sliced, "self, start, stop")
                    .defaults(0, Any())
                    .doc("Returns a new byte array from a part of this one."))
            .methods(method(Any::$__add__, forms::concatenated),
                     method(Any::$__init__, forms::init, "source")
                         .independent()
                         .defaults(Any())
                         .doc("Creates an empty byte array, or one from an encoded string or a byte."),
                     method(Any::$__isSame__, forms::is_same), method(Any::$__mul__, &ByteArray::repeated),
                     method(Any::$__tryConvertTo__, forms::convert_to, "self, class"),
                     method($asNullTerminated, &ByteArray::asNullTerminated)
                         .doc("Returns self when null-terminated, else a copy with a terminator."),
                     method($endsWith, shared_forms::ends_with, "self, other")
                         .doc("Returns TRUE if the array ends with the suffix."),
                     method($fromBase64, &ByteArray::fromBase64, "str")
                         .independent()
                         .doc("Creates a byte array from base64-encoded data."),
                     method($fromHex, &ByteArray::fromHex, "str")
                         .independent()
                         .doc("Creates a byte array from hex-encoded data."),
                     method($join, forms::joined, "self, parts")
                         .doc("Concatenates the parts, with this array between them."),
                     method($paddedLeft, &ByteArray::paddedLeft, "self, width, fill")
                         .defaults(UInt8(' '))
                         .doc("Returns a copy left-padded to a width."),
                     method($paddedRight, &ByteArray::paddedRight, "self, width, fill")
                         .defaults(UInt8(' '))
                         .doc("Returns a copy right-padded to a width."),
                     method($repeated, &ByteArray::repeated, "self, count")
                         .doc("Returns a copy repeated a number of times."),
                     method($replaced, shared_forms::replaced, "self, from, to")
                         .doc("Returns a copy with all occurrences of a byte or a sub-array replaced."),
                     method($reversed, &ByteArray::reversed).doc("Returns the bytes in reverse order."),
                     method($split, shared_forms::split, "self, separator")
                         .defaults(","_bytea)
                         .doc("Returns the parts between the separators."),
                     method($splitSkipEmpty, shared_forms::split_skip_empty, "self, separator")
                         .defaults(","_bytea)
                         .doc("Returns the parts between the separators that are not empty."),
                     method($startsWith, shared_forms::starts_with, "self, other")
                         .doc("Returns TRUE if the array starts with the prefix."),
                     method($toBase64,
                            static_cast<String (ByteArray::*)(Base64Options const&) const>(&ByteArray::toBase64),
                            "self, options")
                         .defaults(0)
                         .doc("Returns the base64 text of the bytes."),
                     method($toHex, &ByteArray::toHex).doc("Returns the hex text of the bytes."))
            .override_properties<I_Sequence<UInt8>>(
                property(I_Sequence_Generic::$$__length__, &ByteArray::length).doc("Count of bytes."))
            .properties(
                property($$isNullTerminated, &ByteArray::isNullTerminated)
                    .doc("TRUE if an explicit or implicit null terminator follows the last byte."),
                property($$isPrintableAscii, &ByteArray::isPrintableAscii)
                    .doc("TRUE if every byte is printable ASCII, 32 to 126."),
                property($$isValidUtf8, &ByteArray::isValidUtf8).doc("TRUE if the bytes are valid UTF-8."),
                property($$isValidUtf16, &ByteArray::isValidUtf16)
                    .doc("TRUE if the bytes are valid UTF-16 in the native byte order."),
                property($$isView, &ByteArray::isView).doc("TRUE if the array views external data without owning it."));
    });
}

Class<ByteArray::Base64Options> const& ByteArray::Base64Options::getClass()
{
    return describe_enum<Base64Options>([](auto& type) { type.doc("Options for base64 encoding."); });
}

} // namespace zelk
