#pragma once

#include "zelk/base/span_algorithms.h"
#include "zelk/core/Any.h"

#include <atomic>
#include <string>
#include <string_view>

namespace zelk::internal {

class object_value_byte_array;

/// An immutable text, stored as UTF-8 or as UTF-16, whichever it came in. The other encoding is made at first need
/// and kept; that of malformed text is empty. The views that it answers live as long as the object.
class WSHARED_API object_value_string final : public object_value {
public:
    static constexpr ObjectType KIND = ObjectType::STRING;

    /// A new object that holds a terminated copy of the text in its own allocation.
    static object_value_string* create(std::string_view text);
    static object_value_string* create(std::u16string_view text);

    /// A new object with room for `size` bytes or UTF-16 units.
    template <class Unit>
    static spans::blank<Unit> create_blank(size_t size)
    {
        auto* object = allocate(size, std::same_as<Unit, char>);
        return {adopt(object), reinterpret_cast<Unit*>(object + 1)};
    }

    /// A new object over text that it does not own: a caller's view, or a slice of `source`, which it keeps alive.
    /// `terminated` says that a zero follows the text.
    static object_value_string* create_view(std::string_view text, bool terminated, Any source = {});
    static object_value_string* create_view(std::u16string_view text, bool terminated, Any source = {});
    /// A new object over a text that is followed by a zero and outlives it, such as a literal. Nothing is copied.
    static object_value_string* create_literal(std::string_view text) { return create_view(text, true); }
    static object_value_string* create_literal(std::u16string_view text) { return create_view(text, true); }

    static object_value_string& shared_empty() noexcept;

    constexpr explicit object_value_string(immortal_t tag) noexcept
        : object_value(KIND, tag), _data(u""), _size(0), _utf8(false), _terminated(true)
    {}
    /// A shared text over a UTF-8 literal.
    constexpr object_value_string(immortal_t tag, std::string_view literal) noexcept
        : object_value(KIND, tag), _data(literal.data()), _size(literal.size()), _utf8(true), _terminated(true)
    {}

    ~object_value_string() override;

    /// Whether the stored encoding is UTF-8.
    bool is_utf8() const noexcept { return _utf8; }
    /// Whether the text has that encoding yet: stored, or made and kept. Asking makes nothing.
    bool has_u8_data() const noexcept { return _utf8 || _utf8Copy.load(std::memory_order_acquire); }
    bool has_u16_data() const noexcept { return !_utf8 || _utf16Copy.load(std::memory_order_acquire); }
    /// Whether a zero follows the text in that encoding without a further copy. A form that is made is terminated.
    bool has_u8_implicit_null_terminator() const noexcept { return !_utf8 || _terminated; }
    /// A UTF-8 view of a caller's text counts as unterminated here, as `String::isNullTerminated` reports it, though
    /// the UTF-16 form made from it is terminated.
    bool has_u16_implicit_null_terminator() const noexcept { return _utf8 ? _terminated || is_slice() : _terminated; }
    /// Whether the text is a run of another string object's.
    bool is_slice() const noexcept { return object_of(_source.value) != nullptr; }
    /// Whether the stored text lies in the object's own allocation.
    bool owns_text() const noexcept { return _data == this + 1; }
    bool is_empty() const noexcept { return _size == 0; }
    /// Whether the text is stored as UTF-8 and all ASCII, so that its bytes can stand for its UTF-16 units.
    bool is_ascii() const noexcept;
    /// Whether the stored text has no form in the other encoding.
    bool is_malformed() const;

    std::string_view utf8() const;
    std::u16string_view utf16() const;
    char const* u8_data() const { return utf8().data(); }
    size_t u8_length() const { return utf8().size(); }
    char16_t const* u16_data() const { return utf16().data(); }
    /// The UTF-8 form, followed by a zero.
    char const* u8_data_null_terminated() const;
    size_t u16_length() const;

    /// The UTF-8 form as a byte array, followed in memory by a zero. Callers that overlap get the same array.
    Any u8_as_bytearray() const;

    /// A string over `part`, which is a run of the stored bytes or of `utf16()`. It holds the owner of that storage, so
    /// that slices form no chains.
    Any slice(std::string_view part) const;
    Any slice(std::u16string_view part) const;
    /// A slice over the UTF-16 units of `part`: a run of `utf16()`, or of the stored bytes of an ASCII text, which
    /// stand for its units.
    Any unit_slice(std::u16string_view part) const { return slice(part); }
    Any unit_slice(std::string_view part) const;

    /// Orders by code point, whatever the encodings: the sign of the answer orders the two. A text stored as UTF-8
    /// compares bytes with one that has its UTF-8 form, else units; texts equal over the shorter length answer the
    /// difference of their lengths in what was compared. Malformed text equals only the same stored bytes or units.
    int64_t compare(object_value_string const& other) const;
    /// Equal texts hash alike.
    uint64_t hash() const;

private:
    enum class Ascii : uint8_t { UNKNOWN, NO, YES };

    object_value_string(void const* data, size_t size, bool utf8, bool terminated, Any source) noexcept;

    static object_value_string* allocate(size_t size, bool utf8);
    template <class Unit>
    static object_value_string* create_copy(std::basic_string_view<Unit> text);

    void release_contents() noexcept override;
    std::string_view stored_bytes() const noexcept { return {static_cast<char const*>(_data), _size}; }
    std::u16string_view stored_units() const noexcept { return {static_cast<char16_t const*>(_data), _size}; }
    Any storage_owner() const noexcept { return is_slice() ? _source.value : share(this); }
    object_value_byte_array& utf8_copy() const;
    /// The UTF-16 copy of a UTF-8 text, made at the first call.
    std::u16string const& prepare_u16() const;
    Any stored_bytes_as_array() const;
    void release_caches() noexcept;

    /// The object whose text a slice or a view shows, which only a text that has one or has had a cache made lets go
    /// of: the kind's mark says so, so that the end of a text of its own without caches reads nothing past its header.
    union source_slot {
        constexpr source_slot() noexcept : value() {}
        explicit source_slot(Any source) noexcept : value(std::move(source)) {}
        ~source_slot() {}
        Any value;
    };

    void const* _data;
    size_t _size; ///< in units of the stored encoding
    source_slot _source;
    /// The array over the stored bytes. It holds this object, so this reference is weak. Guarded by the lock.
    mutable object_value* _bytesView = nullptr;
    mutable std::atomic<object_value_byte_array*> _utf8Copy{nullptr};
    mutable std::atomic<std::u16string*> _utf16Copy{nullptr};
    bool _utf8;
    bool _terminated;
    mutable std::atomic<Ascii> _ascii{Ascii::UNKNOWN};
};

/// What the method "toString" gives for an instance, if that is a string object; else an empty handle.
Any string_object_from_method(Any const& instance);

/// The text of a String: its own object, or what the method "toString" gives for an instance of a derived class.
/// Anything else reads as the empty text. The object lives while the value does and its text stays the same.
WSHARED_API object_value_string const& string_object_of(Any const& text);

// The forms that differ by encoding, by owning their text or by whose text they show are this one class.
using object_value_string_u8 = object_value_string;
using object_value_string_u16 = object_value_string;
using object_value_string_u8_static = object_value_string;
using object_value_string_u16_static = object_value_string;
using object_value_string_u8_slice = object_value_string;
using object_value_string_u16_slice = object_value_string;
using object_value_string_u8_view = object_value_string;
using object_value_string_u16_view = object_value_string;

} // namespace zelk::internal
