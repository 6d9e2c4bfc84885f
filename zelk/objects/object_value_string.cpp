/*
 * Stores each text once, as UTF-8 or UTF-16, and makes the other encoding when it is first asked
 * for. Those copies sit in atomic pointers filled through `cached`, so readers need no lock; only
 * the byte array over the stored bytes is guarded by one. Whatever sets up a source or a cache
 * also sets the kind mark, which the destructor reads to learn whether there is anything to let go
 * of. Comparing and hashing use the stored form where they can, so that equal texts agree across
 * encodings without needless copies.
 */
#include "zelk/objects/object_value_string.h"

#include "zelk/objects/shared_objects.h"

#include "zelk/modules/method_access.h"
#include "zelk/objects/call.h"
#include "zelk/objects/object_value_byte_array.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/objects/object_walk.h"
#include "zelk/values/String.h"
#include "zelk/values/unicode.h"

#include <algorithm>
#include <memory>
#include <mutex>

namespace zelk::internal {
namespace {

// Stands for the absence of text throughout this code. Being constinit, it is ready before any
// dynamic initializer runs.
constinit static_object<object_value_string> g_empty;

// Lets a unique_ptr drop its reference to a counted object instead of deleting it.
struct releases_object {
    void operator()(object_value* object) const noexcept { object->release(); }
};

/// The value in `cache`. If it is missing, `make` answers a unique pointer to one; of two racing threads, one's stays.
template <class T, class Make>
T& cached(std::atomic<T*>& cache, Make const& make)
{
    // Acquire pairs with the release in the exchange below, so a thread that sees the pointer also
    // sees the finished object behind it.
    T* value = cache.load(std::memory_order_acquire);
    if (value)
        return *value;
    auto made = make();
    // On failure the exchange writes the winner's pointer into `value`, and `made` frees the
    // losing copy on return. `make` may therefore run in several threads at once, and must not
    // rely on being the only one.
    if (cache.compare_exchange_strong(value, made.get(), std::memory_order_acq_rel, std::memory_order_acquire))
        return *made.release();
    return *value;
}

/// Moves the surrogates above the other units, so that units order as their code points do.
int code_point_rank(char16_t unit) noexcept
{
    constexpr char16_t FIRST_SURROGATE = 0xD800;
    constexpr char16_t AFTER_SURROGATES = 0xE000;
    if (unit < FIRST_SURROGATE)
        return unit;
    // 0xD800 to 0xDFFF move to 0xF800 to 0xFFFF, and 0xE000 to 0xFFFF close the gap at 0xD800 to
    // 0xF7FF, so no two units share a rank. U+1F600 starts with 0xD83D, ranked 0xF83D, and so
    // orders after U+FF01, ranked 0xF701, though its unit is the smaller.
    return unit < AFTER_SURROGATES ? unit + 0x2000 : unit - 0x800;
}

/// Either side may be ASCII bytes in place of units. Equal over the shorter length, the longer orders last by the
/// difference of the lengths.
template <class A, class B>
int64_t compare_units(A a, B b) noexcept
{
    auto const [inA, inB] = std::ranges::mismatch(a, b);
    if (inA != a.end() && inB != b.end())
        return code_point_rank(*inA) - code_point_rank(*inB);
    // Reached when one side is a prefix of the other: "ab" against "abcd" gives -2.
    return std::ssize(a) - std::ssize(b);
}

/// FNV-1a over the bytes that are not zero, so that ASCII hashes alike in both encodings.
uint64_t hash_bytes(std::span<std::byte const> bytes) noexcept
{
    constexpr uint64_t OFFSET_BASIS = 2166136261;
    constexpr uint64_t PRIME = 16777619;
    uint64_t hash = OFFSET_BASIS;
    for (std::byte const byte : bytes) {
        // "A" is the byte 0x41 in UTF-8 and 0x41 with a zero byte in UTF-16. Skipping the zero
        // gives both the same hash, in either byte order.
        if (byte != std::byte{0})
            hash = (hash ^ static_cast<uint64_t>(byte)) * PRIME;
    }
    return hash;
}

} // namespace

constinit object_value* const g_value_string_empty = &g_empty.object;

object_value_string::object_value_string(void const* data, size_t size, bool utf8, bool terminated, Any source) noexcept
    : object_value(KIND), _data(data), _size(size), _source(std::move(source)), _utf8(utf8), _terminated(terminated)
{
    // The union does not destroy the handle by itself, so the mark must record that there is one.
    if (object_of(_source.value))
        set_kind_mark();
}

object_value_string::~object_value_string()
{
    // Without the mark the source is empty and no cache was made, so skipping both leaks nothing.
    if (has_kind_mark()) {
        release_caches();
        std::destroy_at(&_source.value);
    }
}

// Empties the source and the caches but leaves the mark, so the destructor goes through the same
// steps again and finds nothing left.
void object_value_string::release_contents() noexcept
{
    if (has_kind_mark()) {
        _source.value = {};
        release_caches();
    }
}

void object_value_string::release_caches() noexcept
{
    // Nobody else reaches a dead object's caches, so plain loads and stores do.
    if (auto* copy = _utf8Copy.load(std::memory_order_relaxed))
        copy->release();
    _utf8Copy.store(nullptr, std::memory_order_relaxed);
    delete _utf16Copy.load(std::memory_order_relaxed);
    _utf16Copy.store(nullptr, std::memory_order_relaxed);
    if (_bytesView)
        std::exchange(_bytesView, nullptr)->release_weak();
}

// Writes only the closing zero; the caller fills the units before anyone else sees the object,
// since a text is immutable afterwards.
object_value_string* object_value_string::allocate(size_t size, bool utf8)
{
    size_t const unitSize = utf8 ? sizeof(char) : sizeof(char16_t);
    // The room behind the object must hold one unit more than `size`, for the zero written below.
    auto* object = new (trailing_bytes{spans::checked_size(size, unitSize, unitSize)})
        object_value_string(nullptr, size, utf8, true, {});
    // The text starts right behind the object, which is also how `owns_text` recognizes it.
    object->_data = object + 1;
    if (utf8)
        reinterpret_cast<char*>(object + 1)[size] = '\0';
    else
        reinterpret_cast<char16_t*>(object + 1)[size] = u'\0';
    return object;
}

template <class Unit>
object_value_string* object_value_string::create_copy(std::basic_string_view<Unit> text)
{
    auto* object = allocate(text.size(), std::same_as<Unit, char>);
    std::copy(text.begin(), text.end(), reinterpret_cast<Unit*>(object + 1));
    return object;
}

object_value_string* object_value_string::create(std::string_view text)
{
    return create_copy(text);
}

object_value_string* object_value_string::create(std::u16string_view text)
{
    return create_copy(text);
}

object_value_string* object_value_string::create_view(std::string_view text, bool terminated, Any source)
{
    return new object_value_string(text.data(), text.size(), true, terminated, std::move(source));
}

object_value_string* object_value_string::create_view(std::u16string_view text, bool terminated, Any source)
{
    return new object_value_string(text.data(), text.size(), false, terminated, std::move(source));
}

object_value_string& object_value_string::shared_empty() noexcept
{
    return g_empty.object;
}

bool object_value_string::is_ascii() const noexcept
{
    // A UTF-16 text answers false even if all its characters are ASCII, because the question is
    // whether stored bytes can stand for units.
    if (!_utf8)
        return false;
    // Relaxed order is enough: the bytes never change, so racing threads work out the same answer
    // and nothing else hangs on the flag.
    Ascii known = _ascii.load(std::memory_order_relaxed);
    if (known == Ascii::UNKNOWN) {
        known = internal::is_ascii(stored_bytes()) ? Ascii::YES : Ascii::NO;
        _ascii.store(known, std::memory_order_relaxed);
    }
    return known == Ascii::YES;
}

bool object_value_string::is_malformed() const
{
    // A failed conversion is kept as an empty one, so a text that has content but converts to
    // nothing is malformed. Asking may make the other encoding, though ASCII text gets by without
    // it.
    return !is_empty() && (_utf8 ? u16_length() == 0 : utf8().empty());
}

object_value_byte_array& object_value_string::utf8_copy() const
{
    return cached(_utf8Copy, [&] {
        // The mark is set before the copy is published, so that no cached copy can exist without
        // the destructor knowing to release it.
        set_kind_mark();
        // A UTF-8 text gets here when its bytes lack a closing zero or must be handed out with
        // one; it needs no conversion, just a copy of its bytes.
        std::string const converted = _utf8 ? "" : utf16_to_utf8(stored_units()).value_or("");
        auto* copy = object_value_byte_array::create(_utf8 ? stored_bytes() : converted, true);
        return std::unique_ptr<object_value_byte_array, releases_object>(copy);
    });
}

std::string_view object_value_string::utf8() const
{
    if (_utf8)
        return stored_bytes();
    // The literal gives an empty text a valid pointer to a zero without making a cache.
    return is_empty() ? std::string_view("") : utf8_copy().bytes();
}

std::u16string const& object_value_string::prepare_u16() const
{
    // The string is never altered once it is cached, so views into it stay good until the object
    // lets go of its caches.
    return cached(_utf16Copy, [&] {
        set_kind_mark();
        return std::make_unique<std::u16string>(utf8_to_utf16(stored_bytes()).value_or(u""));
    });
}

std::u16string_view object_value_string::utf16() const
{
    return _utf8 ? std::u16string_view(prepare_u16()) : stored_units();
}

char const* object_value_string::u8_data_null_terminated() const
{
    // A UTF-16 text takes the first branch as well, since its UTF-8 form is made with a zero. Only
    // a UTF-8 text without one needs the extra copy.
    return has_u8_implicit_null_terminator() ? u8_data() : utf8_copy().bytes().data();
}

Any object_value_string::u8_as_bytearray() const
{
    return _utf8 && has_u8_implicit_null_terminator() ? stored_bytes_as_array() : share(&utf8_copy());
}

Any object_value_string::stored_bytes_as_array() const
{
    std::lock_guard const lock(data_lock());
    if (_bytesView) {
        // The array may have died since it was made; resolving the weak reference either revives a
        // strong one or answers nothing.
        if (Any living = _bytesView->resolve(); object_of(living))
            return living;
        // Freeing an array that has died runs no foreign code.
        std::exchange(_bytesView, nullptr)->release_weak();
    }
    _bytesView = object_value_byte_array::create_view(stored_bytes(), false, share(this));
    // Marks the text so that the weak reference is given back when it dies.
    set_kind_mark();
    // This count belongs to the field; the strong reference from `create_view` goes to the caller
    // below.
    _bytesView->retain_weak();
    return adopt(_bytesView);
}

Any object_value_string::slice(std::string_view part) const
{
    if (part.empty())
        return adopt(&g_empty.object);
    // Of a terminated "hello", the slice "llo" is terminated and "hel" is not, as an "l" follows
    // it.
    auto* slice = create_view(part, _terminated && part.end() == stored_bytes().end(), storage_owner());
    // Only YES carries over: a part of a text that is not all ASCII may still be ASCII itself, so
    // it is left to find out.
    if (_ascii.load(std::memory_order_relaxed) == Ascii::YES)
        slice->_ascii.store(Ascii::YES, std::memory_order_relaxed);
    return adopt(slice);
}

Any object_value_string::slice(std::u16string_view part) const
{
    if (part.empty())
        return adopt(&g_empty.object);
    // The UTF-16 copy of a UTF-8 text belongs to this very object. A part that ends where the units end is terminated
    // when the text reports its units so.
    bool const terminated = has_u16_implicit_null_terminator() && part.end() == utf16().end();
    return adopt(create_view(part, terminated, _utf8 ? share(this) : storage_owner()));
}

Any object_value_string::unit_slice(std::string_view part) const
{
    // In ASCII text byte and unit offsets agree: a part at byte 3 of length 2 is units 3 and 4.
    return slice(utf16().substr(part.data() - stored_bytes().data(), part.size()));
}

size_t object_value_string::u16_length() const
{
    // ASCII has one unit for each byte, which spares the conversion. Malformed UTF-8 answers 0.
    return is_ascii() ? _size : utf16().size();
}

int64_t object_value_string::compare(object_value_string const& other) const
{
    // With equal encodings nothing is converted, so malformed texts compare here by what they
    // store.
    if (_utf8 == other._utf8)
        return _utf8 ? spans::compare_bytes(stored_bytes(), other.stored_bytes())
                     : compare_units(stored_units(), other.stored_units());
    if (!_utf8) {
        // A UTF-16 text compares units, whatever forms the other has made. Malformed UTF-8 has no units, and orders by
        // its bytes.
        if (other.is_ascii())
            return compare_units(stored_units(), other.stored_bytes());
        if (!other.is_malformed())
            return compare_units(stored_units(), other.utf16());
        // Turns back no second time: the other text is malformed UTF-8, so the inner call ends in
        // one of its byte comparisons or in the fixed answer at its end.
        return -other.compare(*this);
    }
    // UTF-8 bytes order as their code points do, so a UTF-8 form that the other has made spares a UTF-16 copy.
    // Malformed text orders by its bytes in any case.
    if (other.has_u8_data() && !other.is_malformed())
        return spans::compare_bytes(stored_bytes(), other.utf8());
    if (is_ascii())
        return compare_units(stored_bytes(), other.stored_units());
    if (!is_malformed())
        return compare_units(utf16(), other.stored_units());
    // Two malformed texts of different encodings share no form to compare. The UTF-8 one orders
    // first, and the negated call above gives 1 for the opposite question, so both directions
    // agree.
    return other.is_malformed() ? -1 : spans::compare_bytes(stored_bytes(), other.utf8());
}

uint64_t object_value_string::hash() const
{
    // ASCII bytes hash as their units would. Other UTF-8 text must go through UTF-16, or it would
    // hash differently from an equal text stored in that form. Malformed UTF-8 has no units and
    // hashes like the empty text; `compare` still tells them apart.
    if (is_ascii())
        return hash_bytes(std::as_bytes(std::span(stored_bytes().data(), _size)));
    auto const units = utf16();
    return hash_bytes(std::as_bytes(std::span(units.data(), units.size())));
}

Any string_object_from_method(Any const& instance)
{
    Any text;
    // The magic method takes precedence; the method by name is called only for an instance whose
    // class members decide methods.
    if (auto const* toString = magic_of(instance, Magic::TO_STRING))
        text = unwrap(call_with(*toString, instance));
    else if (auto const* own = object_if<object_value_instance>(instance);
             own && own->class_value().members().decides_methods())
        text = unwrap(Any(call_method(instance, String::$toString)));
    // An answer of another kind counts as no text.
    return is_kind(text, ObjectType::STRING) ? text : Any();
}

object_value_string const& string_object_of(Any const& text)
{
    if (auto const* own = object_if<object_value_string>(text)) [[likely]]
        return *own;
    if (Any converted = string_object_from_method(text); object_of(converted))
        return object_as<object_value_instance>(text).keep_text(std::move(converted));
    return g_empty.object;
}

object_value* make_text(char const* text)
{
    // A null pointer reads as the empty text; a string_view made from null would be undefined.
    return make_text(std::string_view(text ? text : ""));
}

object_value* make_text(std::string_view text)
{
    return text.empty() ? &g_empty.object : object_value_string::create(text);
}

object_value* make_text(std::u16string_view text)
{
    return text.empty() ? &g_empty.object : object_value_string::create(text);
}

object_value* make_own_text(std::string_view text)
{
    // Unlike `make_text`, this makes a new object even for an empty text.
    return object_value_string::create(text);
}

object_value* make_own_text(std::u16string_view text)
{
    return object_value_string::create(text);
}

// Text that UTF-16 cannot hold converts to no units, in an object of its own: only the absence of text is the shared
// empty string.

object_value* make_text(std::u32string_view text)
{
    if (text.empty())
        return &g_empty.object;
    auto const units = utf32_to_utf16(text);
    return units ? make_text(*units) : object_value_string::create(std::u16string_view());
}

object_value* make_text(std::wstring_view text)
{
    if (text.empty())
        return &g_empty.object;
    // wchar_t holds 16 bits on Windows and 32 on Linux, so the conversion can fail, as it can for
    // UTF-32.
    auto const units = wide_to_utf16(text);
    return units ? make_text(*units) : object_value_string::create(std::u16string_view());
}

} // namespace zelk::internal
