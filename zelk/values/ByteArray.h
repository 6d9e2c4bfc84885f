#pragma once

#include "zelk/classes/I_Cloneable.h"
#include "zelk/classes/I_Immutable.h"
#include "zelk/values/IntegerKinds.h"
#include "zelk/values/unit_sequence.h"

#include <initializer_list>
#include <string_view>

namespace zelk {

/// An immutable run of bytes, which it owns or views. A negative position counts from the end.
///
/// A null pointer and a negative length count as no bytes, and whatever cannot be allocated throws `std::bad_alloc`.
class WSHARED_API ByteArray : public virtual I_Cloneable,
                              public virtual I_Immutable,
                              public internal::unit_sequence<ByteArray, unsigned char, UInt8> {
    ZELK_HANDLE(ByteArray, .kinds = {ObjectType::BYTE_ARRAY})

    /// The flags of `toBase64`, defined in "zelk/values/Base64Options.h".
    class Base64Options;

    /// What `find` and `rfind` answer when they find nothing.
    static constexpr uint64_t npos = UINT64_MAX;

    static inline constinit meta_method<ByteArray> const $asNullTerminated{"asNullTerminated"};
    static inline constinit meta_method<Boolean> const $endsWith{"endsWith"};
    static inline constinit meta_method<ByteArray> const $fromBase64{"fromBase64"};
    static inline constinit meta_method<ByteArray> const $fromHex{"fromHex"};
    static inline constinit meta_method<ByteArray> const $join{"join"};
    static inline constinit meta_method<ByteArray> const $paddedLeft{"paddedLeft"};
    static inline constinit meta_method<ByteArray> const $paddedRight{"paddedRight"};
    static inline constinit meta_method<ByteArray> const $repeated{"repeated"};
    static inline constinit meta_method<ByteArray> const $replaced{"replaced"};
    static inline constinit meta_method<ByteArray> const $reversed{"reversed"};
    static inline constinit meta_method<List<ByteArray>> const $split{"split"};
    static inline constinit meta_method<List<NonEmpty<ByteArray>>> const $splitSkipEmpty{"splitSkipEmpty"};
    static inline constinit meta_method<Boolean> const $startsWith{"startsWith"};
    static inline constinit meta_method<String> const $toBase64{"toBase64"};
    static inline constinit meta_method<String> const $toHex{"toHex"};
    static inline constinit meta_property<Boolean> const $$isNullTerminated{"isNullTerminated"};
    static inline constinit meta_property<Boolean> const $$isPrintableAscii{"isPrintableAscii"};
    static inline constinit meta_property<Boolean> const $$isValidUtf16{"isValidUtf16"};
    static inline constinit meta_property<Boolean> const $$isValidUtf8{"isValidUtf8"};
    static inline constinit meta_property<Boolean> const $$isView{"isView"};

    // Making an array.

    ByteArray();
    /// A copy of the text that keeps its terminator, without counting it.
    ByteArray(char const* text);
    explicit ByteArray(std::string_view bytes);
    ByteArray(unsigned char const* bytes, int64_t length);

    /// `count` copies of `byte`.
    template <internal::native_integer Count>
    ByteArray(Count count, unsigned char byte) : Any(filled(static_cast<int64_t>(count), byte))
    {}

    // Nothing is copied: the bytes must stay alive and unchanged for as long as any array made from them.

    static ByteArray fromRawDataUnsafe(char const* text);
    static ByteArray fromRawDataUnsafe(unsigned char const* bytes, int64_t length);

    /// Takes both alphabets, white space, and padding that is complete or absent.
    static Result<ByteArray> fromBase64(ByteArray const& text);
    /// Takes digits of either case, and white space anywhere.
    static Result<ByteArray> fromHex(ByteArray const& text);

    // Reading it. Pointers and views live as long as the array does.

    std::string_view view() const noexcept;
    unsigned char const* data() const noexcept { return reinterpret_cast<unsigned char const*>(asChars()); }
    char const* asChars() const noexcept { return view().data(); }
    int64_t length() const noexcept { return std::ssize(view()); }
    bool isEmpty() const noexcept { return view().empty(); }

    /// Whether the bytes lie outside the object, as those of a literal or a slice do.
    bool isView() const noexcept;
    /// Whether the last byte is a zero, or one is promised to follow it.
    bool isNullTerminated() const noexcept;
    bool isPrintableAscii() const noexcept;
    bool isValidUtf8() const noexcept;
    bool isValidUtf16() const;

    /// The standard alphabet, with padding.
    String toBase64() const;
    String toBase64(Base64Options const& options) const;
    /// Two upper-case digits for each byte.
    String toHex() const;

    // Searching. What is not found is -1.

    /// 0 for an index out of range.
    unsigned char at(int64_t index) const noexcept { return atOr(index, 0); }
    unsigned char atOr(int64_t index, unsigned char fallback) const noexcept;

    bool contains(ByteArray const& sub) const noexcept { return indexOf(sub) != internal::NOT_FOUND; }
    bool contains(unsigned char byte) const noexcept { return indexOf(byte) != internal::NOT_FOUND; }
    /// Occurrences do not overlap, and an empty needle has none.
    int64_t count(ByteArray const& needle) const noexcept;
    int64_t count(unsigned char byte) const noexcept;
    /// A start before the first byte is raised to it. An empty needle answers `from`, whatever that is.
    int64_t indexOf(ByteArray const& needle, int64_t from = 0) const noexcept;
    int64_t indexOf(unsigned char byte, int64_t from = 0) const noexcept;
    /// The last occurrence that begins at or before `from`. An empty needle has none.
    int64_t lastIndexOf(ByteArray const& needle, int64_t from = -1) const noexcept;
    int64_t lastIndexOf(unsigned char byte, int64_t from = -1) const noexcept;
    uint64_t find(ByteArray const& needle, uint64_t from = 0) const noexcept { return indexOf(needle, from); }
    uint64_t find(unsigned char byte, uint64_t from = 0) const noexcept { return indexOf(byte, from); }
    uint64_t rfind(ByteArray const& needle, uint64_t from = npos) const noexcept { return lastIndexOf(needle, from); }
    uint64_t rfind(unsigned char byte, uint64_t from = npos) const noexcept { return lastIndexOf(byte, from); }

    bool startsWith(ByteArray const& prefix) const noexcept { return view().starts_with(prefix.view()); }
    bool startsWith(unsigned char byte) const noexcept { return view().starts_with(static_cast<char>(byte)); }
    bool endsWith(ByteArray const& suffix) const noexcept { return view().ends_with(suffix.view()); }
    bool endsWith(unsigned char byte) const noexcept { return view().ends_with(static_cast<char>(byte)); }

    // Parts. They copy nothing, and keep the whole array in memory.

    /// A stop beyond the end is clamped; a start out of range gives the empty array.
    ByteArray sliced(int64_t start, int64_t stop = INT64_MAX) const;

    /// One part more than there are separators. An empty separator occurs nowhere.
    List<ByteArray> split(ByteArray const& separator) const;
    List<ByteArray> split(unsigned char separator) const;
    List<NonEmpty<ByteArray>> splitSkipEmpty(ByteArray const& separator) const;
    List<NonEmpty<ByteArray>> splitSkipEmpty(unsigned char separator) const;

    // New arrays. Where nothing would change, the result is this one.

    ByteArray clone() const noexcept { return *this; }
    /// An array that is no view.
    ByteArray deepClone() const;
    ByteArray asNullTerminated() const;
    ByteArray paddedLeft(int64_t width, unsigned char fill = ' ') const;
    ByteArray paddedRight(int64_t width, unsigned char fill = ' ') const;
    ByteArray repeated(int64_t count) const;
    ByteArray reversed() const;

    /// What is put in is not searched again.
    ByteArray replaced(ByteArray const& from, ByteArray const& to) const;
    ByteArray replaced(ByteArray const& from, unsigned char to) const;
    ByteArray replaced(unsigned char from, ByteArray const& to) const;
    ByteArray replaced(unsigned char from, unsigned char to) const;

    /// The parts with this array between them. An integer stands for one byte; the first part that is neither that nor
    /// convertible to an array ends the result.
    ByteArray join(I_Iterable<Union<UInt8, ByteArray>> const& parts) const;
    ByteArray join(std::initializer_list<Any> parts) const;

private:
    static Any filled(int64_t count, unsigned char byte);
};

namespace literals {

/// An array over the literal itself: nothing is copied.
WSHARED_API ByteArray operator""_bytea(char const* text, size_t length);

} // namespace literals

} // namespace zelk

template <>
struct WSHARED_API std::hash<zelk::ByteArray> {
    size_t operator()(zelk::ByteArray const& bytes) const;
};
