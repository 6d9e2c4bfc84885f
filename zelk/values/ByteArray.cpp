/*
 * Implements byte arrays as handles to a shared object that either owns its bytes or views memory
 * held elsewhere. Most operations reduce their operands, single bytes included, to string views
 * and leave the work to the `spans` templates, whose results are wrapped again as handles. Where
 * nothing would change, as in padding to a smaller width or replacing what does not occur, the
 * same array is returned instead of a new one. Joining is the longest path: it first gathers and
 * measures the parts, then fills one buffer of exactly that size.
 */
#include "zelk/values/ByteArray.h"

#include "zelk/collections/List.h"
#include "zelk/modules/identity.h"
#include "zelk/objects/object_value_byte_array.h"
#include "zelk/objects/object_value_list.h"
#include "zelk/values/NonEmpty.h"
#include "zelk/values/unicode.h"

#include <algorithm>
#include <string>
#include <vector>

namespace zelk {

using namespace internal;
using spans::EmptyParts;
using spans::Side;

namespace {

using Object = object_value_byte_array;

// A null pointer or a length below 1 gives the view of an empty literal, so the result never holds
// a null pointer.
std::string_view view_of(unsigned char const* bytes, int64_t length) noexcept
{
    return bytes && length > 0 ? std::string_view(reinterpret_cast<char const*>(bytes), length) : "";
}

/// A byte as a needle. The view lives as long as the argument does.
std::string_view view_of(unsigned char const& byte) noexcept
{
    return view_of(&byte, 1);
}

int64_t find_from(std::string_view bytes, std::string_view needle, int64_t from) noexcept
{
    // A start that is still negative after normalising is raised to 0, so the search covers the
    // whole array.
    return spans::find(bytes, needle, std::max<int64_t>(normalized_index(from, std::ssize(bytes)), 0));
}

// `Part` is only the element type that the list claims, and the cast does not check it. A caller
// that asks for `NonEmpty` parts must therefore pass `EmptyParts::SKIP`.
template <class Part>
List<Part> split_at(ByteArray const& array, std::string_view separator, EmptyParts emptyParts)
{
    auto const& object = object_as<Object>(array);
    any_vector parts = spans::split(object, array.view(), separator, emptyParts,
                                    [&](std::string_view part) { return object.slice(part); });
    return unchecked_cast<List<Part>>(make_list_of(std::move(parts), Part::getType()));
}

ByteArray pad(ByteArray const& array, int64_t width, unsigned char fill, Side side)
{
    // The width is a minimum: a longer array is never cut.
    if (width <= array.length())
        return array;
    return unchecked_cast<ByteArray>(spans::padded<Object>(array.view(), width, static_cast<char>(fill), side));
}

ByteArray replace(ByteArray const& array, std::string_view from, std::string_view to)
{
    // Counting first allows the early return and tells `replaced` how many places change.
    // Replacing "a" by "bc" in "banana" finds 3 places, and the result has 6 + 3 = 9 bytes.
    size_t const occurrences = spans::count(array.view(), from);
    if (occurrences == 0)
        return array;
    return unchecked_cast<ByteArray>(spans::replaced<Object>(array.view(), from, to, occurrences));
}

} // namespace

ByteArray::ByteArray() : Any(instance_ptr{&Object::shared_empty()}) {}

// The text is read up to its first null byte, and `true` marks the object as null-terminated. A
// null pointer shares the common empty object.
ByteArray::ByteArray(char const* text) : Any(instance_ptr{text ? Object::create(text, true) : &Object::shared_empty()})
{}

ByteArray::ByteArray(std::string_view bytes) : Any(instance_ptr{Object::create(bytes)}) {}

ByteArray::ByteArray(unsigned char const* bytes, int64_t length)
    : Any(instance_ptr{Object::create(view_of(bytes, length))})
{}

Any ByteArray::filled(int64_t count, unsigned char byte)
{
    return spans::repeated<Object, char>(view_of(byte), std::max<int64_t>(count, 0));
}

// The array views the caller's memory, which must stay alive and unchanged for as long as the
// array is used. `deepClone` turns such a view into an array of its own.
ByteArray ByteArray::fromRawDataUnsafe(char const* text)
{
    return adopt<ByteArray>(Object::create_view(text ? text : "", true));
}

ByteArray ByteArray::fromRawDataUnsafe(unsigned char const* bytes, int64_t length)
{
    // Nothing is known about the byte after the last one, so the view is not marked as
    // null-terminated.
    return adopt<ByteArray>(Object::create_view(view_of(bytes, length), false));
}

std::string_view ByteArray::view() const noexcept
{
    return object_as<Object>(*this).bytes();
}

bool ByteArray::isView() const noexcept
{
    return !object_as<Object>(*this).owns_bytes();
}

bool ByteArray::isNullTerminated() const noexcept
{
    // The terminator may stand just behind the content, as the object's mark says, or be the last
    // byte of the content, where it counts towards the length.
    return object_as<Object>(*this).is_null_terminated() || view().ends_with('\0');
}

bool ByteArray::isPrintableAscii() const noexcept
{
    // Bytes from 0x80 up fail whether `char` is signed or not: they are either below the space or
    // above the tilde. Tabs and line breaks fail too, and an empty array passes.
    return std::ranges::all_of(view(), [](char byte) { return byte >= ' ' && byte <= '~'; });
}

bool ByteArray::isValidUtf8() const noexcept
{
    return is_valid_utf8(view());
}

bool ByteArray::isValidUtf16() const
{
    // The size test must come first, since an odd number of bytes, such as 3, cannot be read as
    // 16-bit units.
    return size() % sizeof(char16_t) == 0 && is_valid_utf16(units_from_bytes<char16_t>(view()));
}

unsigned char ByteArray::atOr(int64_t index, unsigned char fallback) const noexcept
{
    return spans::at_or(view(), index, fallback);
}

int64_t ByteArray::count(ByteArray const& needle) const noexcept
{
    return spans::count(view(), needle.view());
}

int64_t ByteArray::count(unsigned char byte) const noexcept
{
    return spans::count(view(), view_of(byte));
}

int64_t ByteArray::indexOf(ByteArray const& needle, int64_t from) const noexcept
{
    // An empty needle is found at `from` itself, which is returned as given, without the
    // normalising in `find_from`.
    return needle.isEmpty() ? from : find_from(view(), needle.view(), from);
}

int64_t ByteArray::indexOf(unsigned char byte, int64_t from) const noexcept
{
    return find_from(view(), view_of(byte), from);
}

int64_t ByteArray::lastIndexOf(ByteArray const& needle, int64_t from) const noexcept
{
    return spans::find_last(view(), needle.view(), from);
}

int64_t ByteArray::lastIndexOf(unsigned char byte, int64_t from) const noexcept
{
    return spans::find_last(view(), view_of(byte), from);
}

ByteArray ByteArray::sliced(int64_t start, int64_t stop) const
{
    index_range const range = slice_range(start, stop, length());
    // `substr` throws if its start lies past the end, so this relies on `slice_range` keeping the
    // start within the length.
    return unchecked_cast<ByteArray>(object_as<Object>(*this).slice(view().substr(range.start, range.count)));
}

List<ByteArray> ByteArray::split(ByteArray const& separator) const
{
    return split_at<ByteArray>(*this, separator.view(), EmptyParts::KEEP);
}

List<ByteArray> ByteArray::split(unsigned char separator) const
{
    return split_at<ByteArray>(*this, view_of(separator), EmptyParts::KEEP);
}

List<NonEmpty<ByteArray>> ByteArray::splitSkipEmpty(ByteArray const& separator) const
{
    return split_at<NonEmpty<ByteArray>>(*this, separator.view(), EmptyParts::SKIP);
}

List<NonEmpty<ByteArray>> ByteArray::splitSkipEmpty(unsigned char separator) const
{
    return split_at<NonEmpty<ByteArray>>(*this, view_of(separator), EmptyParts::SKIP);
}

ByteArray ByteArray::deepClone() const
{
    // Only a view needs copying; an array that owns its bytes is returned as another handle to the
    // same object.
    return isView() ? ByteArray(view()) : *this;
}

ByteArray ByteArray::asNullTerminated() const
{
    return isNullTerminated() ? *this : adopt<ByteArray>(Object::create(view(), true));
}

ByteArray ByteArray::paddedLeft(int64_t width, unsigned char fill) const
{
    return pad(*this, width, fill, Side::LEFT);
}

ByteArray ByteArray::paddedRight(int64_t width, unsigned char fill) const
{
    return pad(*this, width, fill, Side::RIGHT);
}

ByteArray ByteArray::repeated(int64_t count) const
{
    if (count < 1)
        return {};
    return isEmpty() ? *this : unchecked_cast<ByteArray>(spans::repeated<Object, char>(view(), count));
}

ByteArray ByteArray::reversed() const
{
    if (length() < 2)
        return *this;
    // The callback sets how many bytes move as a group. With 1, "abc" becomes "cba", and the bytes
    // of a multi-byte UTF-8 character are reversed as well.
    return unchecked_cast<ByteArray>(spans::reversed<Object>(view(), [](std::string_view) { return 1; }));
}

ByteArray ByteArray::replaced(ByteArray const& from, ByteArray const& to) const
{
    return replace(*this, from.view(), to.view());
}

ByteArray ByteArray::replaced(ByteArray const& from, unsigned char to) const
{
    return replace(*this, from.view(), view_of(to));
}

ByteArray ByteArray::replaced(unsigned char from, ByteArray const& to) const
{
    return replace(*this, view_of(from), to.view());
}

ByteArray ByteArray::replaced(unsigned char from, unsigned char to) const
{
    return replace(*this, view_of(from), view_of(to));
}

// This array is the separator, written between neighbouring parts but not before the first or
// after the last.
ByteArray ByteArray::join(I_Iterable<Union<UInt8, ByteArray>> const& parts) const
{
    // The bytes of each part are found first, so that the result is written at once. `held` keeps the arrays alive,
    // and a single byte is the one of `singles` at `single`.
    struct piece {
        std::string_view bytes;
        // An index is kept instead of a view because `singles` may move its characters as it
        // grows. `npos` means that `bytes` holds the real content.
        size_t single = std::string_view::npos;
    };
    std::vector<piece> pieces;
    std::string singles;
    size_t total = 0;
    auto const add = [&](piece next) {
        pieces.push_back(next);
        total += next.bytes.size();
    };
    // A list or a tuple of arrays alone needs no coercion: its items, as they stand now, are the parts.
    any_vector held = items_of(parts);
    // `all_of` is true of an empty range, so the first test is needed to send an empty `held` to
    // the general path, which iterates `parts` itself.
    bool const areArrays = !held.empty() && std::ranges::all_of(held, [](Any const& item) {
        return is_kind(item, ObjectType::BYTE_ARRAY);
    });
    if (areArrays) {
        pieces.reserve(held.size());
        for (Any const& item : held)
            add({object_as<Object>(item).bytes()});
    } else {
        // The items gathered so far are dropped, because the general path visits every part again
        // and holds only byte arrays.
        held.shrink(0);
        // Each part is a byte or a byte array, or is coerced to one: a text gives its UTF-8 bytes.
        for (iterator_iterable part(Union<UInt8, ByteArray>::getType(), parts); !part.ended(); ++part) {
            if (is_kind(*part, ObjectType::BYTE_ARRAY)) {
                held.push_back(*part);
                add({object_as<Object>(held.back()).bytes()});
            } else if (auto const bytes = ByteArray::cast(*part)) {
                // The converted array may have no other owner, so it is held before its bytes are
                // viewed. Growing `held` moves handles, not the arrays they refer to.
                held.push_back(bytes.unwrap());
                add({object_as<Object>(held.back()).bytes()});
            } else if (auto const byte = UInt8::cast(*part)) {
                // The blank is a placeholder of the right length, so that `total` counts one byte;
                // the real byte is read from `singles` when writing.
                add({std::string_view(" ", 1), singles.size()});
                singles.push_back(static_cast<char>(byte.unwrap().value()));
            } else {
                // An empty piece keeps the part's place, so the separators around it are still
                // written.
                add({});
            }
        }
    }
    // Must precede the size calculation, where `pieces.size() - 1` would wrap around for no
    // pieces.
    if (pieces.empty())
        return {};
    std::string_view const separator = view();
    // This has to equal what the loop below writes. For the separator ", " and parts of 2, 1 and 0
    // bytes, that is 2 * 2 + 3 = 7.
    size_t const size = spans::checked_size(pieces.size() - 1, separator.size(), total);
    if (size == 0)
        return {};
    auto joined = Object::create_blank<char>(size);
    char* out = joined.units;
    for (piece const& next : pieces) {
        // Comparing addresses finds the first piece, which works only because `next` is a
        // reference into the vector and not a copy.
        if (&next != &pieces.front())
            out = std::copy(separator.begin(), separator.end(), out);
        if (next.single != std::string_view::npos)
            *out++ = singles[next.single];
        else
            out = std::copy(next.bytes.begin(), next.bytes.end(), out);
    }
    return unchecked_cast<ByteArray>(std::move(joined.object));
}

ByteArray ByteArray::join(std::initializer_list<Any> parts) const
{
    // The cast does not check the items; the general path of the other overload coerces those that
    // are not byte arrays.
    return join(unchecked_cast<I_Iterable<Union<UInt8, ByteArray>>>(make_list_of(parts)));
}

ByteArray literals::operator""_bytea(char const* text, size_t length)
{
    // A literal lives as long as the program and is followed by a null character, so it can be
    // viewed and marked as terminated. The explicit length keeps null bytes inside it.
    return adopt<ByteArray>(Object::create_view(text ? std::string_view(text, length) : "", true));
}

} // namespace zelk

size_t std::hash<zelk::ByteArray>::operator()(zelk::ByteArray const& bytes) const
{
    return zelk::hash_of(bytes);
}
