/*
 * Holds text in the encoding it was created with, UTF-8 or UTF-16, and converts to the other only
 * on demand. A conversion is cached in the object until its contents are released, so returned
 * views and pointers borrow from the object. A failed conversion yields empty text, which is how
 * malformed input is recognised. Comparison and hashing work across both encodings, and the
 * make_text functions share one static object for empty text.
 */
#include "zelk/internal/object_value_string.h"

#include "zelk/internal/call.h"
#include "zelk/internal/object_value_class.h"
#include "zelk/internal/object_value_instance.h"
#include "zelk/values/unicode.h"

#include <algorithm>
#include <memory>

namespace zelk::internal {
namespace {

constinit static_object<object_value_string> g_empty;

/// The text in `cache`, made by `make` if it is missing. Of two racing threads, one's text stays.
template <class Text, class Make>
Text const& cached(std::atomic<Text*>& cache, Make const& make)
{
    Text* text = cache.load(std::memory_order_acquire);
    if (text)
        return *text;
    auto made = std::make_unique<Text>(make());
    // The strong form matters: a spurious failure would leave `text` null for the return below. On
    // a real failure the exchange loads the winner's pointer into `text`, and `made` deletes the
    // losing copy.
    if (cache.compare_exchange_strong(text, made.get(), std::memory_order_acq_rel, std::memory_order_acquire))
        return *made.release();
    return *text;
}

/// Moves the surrogates above the other units, so that units order as their code points do.
int code_point_rank(char16_t unit) noexcept
{
    constexpr char16_t FIRST_SURROGATE = 0xD800;
    constexpr char16_t AFTER_SURROGATES = 0xE000;
    if (unit < FIRST_SURROGATE)
        return unit;
    // Surrogates land at 0xF800 to 0xFFFF, and units from 0xE000 up at 0xD800 to 0xF7FF. So
    // U+1F600, which starts with 0xD83D, ranks 0xF83D and sorts after U+FF5E, which ranks 0xF75E.
    return unit < AFTER_SURROGATES ? unit + 0x2000 : unit - 0x800;
}

/// Either side may be ASCII bytes in place of units.
template <class A, class B>
int compare_units(A a, B b) noexcept
{
    auto const [inA, inB] = std::ranges::mismatch(a, b);
    if (inA != a.end() && inB != b.end())
        return code_point_rank(*inA) - code_point_rank(*inB);
    // One side is a prefix of the other here: "ab" against "abc" gives 0 - 1 = -1, and equal texts
    // give 0.
    return (inA != a.end()) - (inB != b.end());
}

/// FNV-1a over the bytes that are not zero, so that ASCII hashes alike in both encodings.
uint64_t hash_bytes(std::span<std::byte const> bytes) noexcept
{
    constexpr uint64_t OFFSET_BASIS = 2166136261;
    constexpr uint64_t PRIME = 16777619;
    uint64_t hash = OFFSET_BASIS;
    for (std::byte const byte : bytes) {
        if (byte != std::byte{0})
            hash = (hash ^ static_cast<uint64_t>(byte)) * PRIME;
    }
    return hash;
}

} // namespace

object_value_string::object_value_string(void const* data, size_t size, bool utf8, bool terminated, Any source) noexcept
    : object_value(KIND), _data(data), _size(size), _source(std::move(source)), _utf8(utf8), _terminated(terminated)
{}

object_value_string::~object_value_string()
{
    delete _utf8Copy.load(std::memory_order_relaxed);
    delete _utf16Copy.load(std::memory_order_relaxed);
}

void object_value_string::release_contents() noexcept
{
    _source = {};
    delete _utf8Copy.exchange(nullptr, std::memory_order_relaxed);
    delete _utf16Copy.exchange(nullptr, std::memory_order_relaxed);
}

template <class Char>
object_value_string* object_value_string::create_copy(std::basic_string_view<Char> text)
{
    constexpr bool UTF8 = std::same_as<Char, char>;
    // One allocation holds the object, the text and a terminator: three UTF-16 units need (3 + 1)
    // * 2 = 8 trailing bytes. The data pointer is set afterwards, because the address is known
    // only once the object exists.
    auto* object = new (trailing_bytes{(text.size() + 1) * sizeof(Char)})
        object_value_string(nullptr, text.size(), UTF8, true, {});
    auto* own = reinterpret_cast<Char*>(object + 1);
    *std::ranges::copy(text, own).out = Char();
    object->_data = own;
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

// Nothing is copied, so the bytes must stay valid as long as the object uses them; `source` is
// held with it and can own them.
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
    if (!_utf8)
        return false;
    // Racing threads may both scan, but they store the same answer, so relaxed order is enough.
    Ascii known = _ascii.load(std::memory_order_relaxed);
    if (known == Ascii::UNKNOWN) {
        known = internal::is_ascii(stored_bytes()) ? Ascii::YES : Ascii::NO;
        _ascii.store(known, std::memory_order_relaxed);
    }
    return known == Ascii::YES;
}

bool object_value_string::is_malformed() const
{
    return !is_empty() && (_utf8 ? u16_length() == 0 : utf8().empty());
}

std::string const& object_value_string::utf8_copy() const
{
    return cached(_utf8Copy,
                  [&] { return _utf8 ? std::string(stored_bytes()) : utf16_to_utf8(stored_units()).value_or(""); });
}

std::string_view object_value_string::utf8() const
{
    if (_utf8)
        return stored_bytes();
    return is_empty() ? std::string_view("") : utf8_copy();
}

std::u16string_view object_value_string::utf16() const
{
    if (!_utf8)
        return stored_units();
    return cached(_utf16Copy, [&] { return utf8_to_utf16(stored_bytes()).value_or(u""); });
}

char const* object_value_string::u8_data_null_terminated() const
{
    // A UTF-8 view without a terminator goes through a cached std::string; in the other cases the
    // data already ends in a zero.
    return _utf8 && !_terminated ? utf8_copy().c_str() : utf8().data();
}

size_t object_value_string::u16_length() const
{
    return is_ascii() ? _size : utf16().size();
}

int object_value_string::compare(object_value_string const& other) const
{
    if (_utf8 == other._utf8)
        return _utf8 ? stored_bytes().compare(other.stored_bytes())
                     : compare_units(stored_units(), other.stored_units());
    if (!_utf8)
        return -other.compare(*this);
    if (is_ascii())
        return compare_units(stored_bytes(), other.stored_units());
    if (!is_malformed())
        return compare_units(utf16(), other.stored_units());
    // Two malformed texts in different encodings are never equal: the UTF-8 one comes first, and
    // the flipped call above turns that into 1 for the other side.
    return other.is_malformed() ? -1 : stored_bytes().compare(other.utf8());
}

uint64_t object_value_string::hash() const
{
    if (is_ascii())
        return hash_bytes(std::as_bytes(std::span(stored_bytes().data(), _size)));
    // UTF-8 beyond ASCII is hashed by its UTF-16 units, so that texts that compare equal across
    // encodings hash alike.
    auto const units = utf16();
    return hash_bytes(std::as_bytes(std::span(units.data(), units.size())));
}

object_value_string const& string_object_of(Any const& text)
{
    if (auto const* own = object_if<object_value_string>(text)) [[likely]]
        return *own;
    if (auto const* toString = magic_of(text, Magic::TO_STRING)) {
        Any converted = call_with(*toString, text);
        // The instance takes over the result because the returned reference must outlive the local
        // handle. A result that is no string falls through to the shared empty text.
        if (is_kind(converted, ObjectType::STRING))
            return object_as<object_value_instance>(text).keep_text(std::move(converted));
    }
    return g_empty.object;
}

object_value* make_text(char const* text)
{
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

object_value* make_text(std::u32string_view text)
{
    return text.empty() ? &g_empty.object : make_text(utf32_to_utf16(text).value_or(u""));
}

object_value* make_text(std::wstring_view text)
{
    // Copying unit by unit is right only where wchar_t is 32 bits wide; elsewhere this does not
    // compile.
    static_assert(sizeof(wchar_t) == sizeof(char32_t));
    return make_text(std::u32string(text.begin(), text.end()));
}

} // namespace zelk::internal
