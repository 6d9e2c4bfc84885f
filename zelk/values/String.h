#pragma once

#include "zelk/classes/I_Cloneable.h"
#include "zelk/classes/I_Immutable.h"
#include "zelk/values/IntegerKinds.h"
#include "zelk/values/unit_sequence.h"

#include <initializer_list>
#include <string>

namespace zelk {

/// An immutable text. Lengths and positions count UTF-16 code units, and a negative position counts from the end.
///
/// The text stays in the encoding that it came in; the other is made at first need and kept. Only the `tryFrom`
/// functions check their input: malformed text is stored as it is, and its other encoding is empty. A null pointer is
/// the empty text, and whatever cannot be allocated throws `std::bad_alloc`.
///
/// A String may also hold an instance of a class that extends String, whose text is what its "toString" gives.
class WSHARED_API String : public virtual I_Cloneable,
                           public virtual I_Immutable,
                           public internal::unit_sequence<String, char16_t, UInt16> {
    ZELK_HANDLE(String, .kinds = {ObjectType::STRING}, .bit = CastBit::String)

    static inline constinit meta_method<String> const $arg{"arg"};
    static inline constinit meta_method<String> const $capitalized{"capitalized"};
    static inline constinit meta_method<Integer> const $compareNatural{"compareNatural"};
    static inline constinit meta_method<Boolean> const $endsWith{"endsWith"};
    static inline constinit meta_method<Integer> const $find{"find"};
    static inline constinit meta_method<String> const $fromUtf8{"fromUtf8"};
    static inline constinit meta_method<String> const $fromUtf16{"fromUtf16"};
    static inline constinit meta_method<String> const $fromUtf32{"fromUtf32"};
    static inline constinit meta_method<String> const $join{"join"};
    static inline constinit meta_method<String> const $ltrimmed{"ltrimmed"};
    static inline constinit meta_method<Boolean> const $matchesWildcard{"matchesWildcard"};
    static inline constinit meta_method<String> const $paddedLeft{"paddedLeft"};
    static inline constinit meta_method<String> const $paddedRight{"paddedRight"};
    static inline constinit meta_method<String> const $repeated{"repeated"};
    static inline constinit meta_method<String> const $replaced{"replaced"};
    static inline constinit meta_method<String> const $reversed{"reversed"};
    static inline constinit meta_method<String> const $rtrimmed{"rtrimmed"};
    static inline constinit meta_method<String> const $section{"section"};
    static inline constinit meta_method<List<String>> const $split{"split"};
    static inline constinit meta_method<List<NonEmpty<String>>> const $splitSkipEmpty{"splitSkipEmpty"};
    static inline constinit meta_method<Boolean> const $startsWith{"startsWith"};
    static inline constinit meta_method<String> const $toLower{"toLower"};
    static inline constinit meta_method<String> const $toString{"toString"};
    static inline constinit meta_method<String> const $toUpper{"toUpper"};
    static inline constinit meta_method<ByteArray> const $toUtf8{"toUtf8"};
    static inline constinit meta_method<ByteArray> const $toUtf16{"toUtf16"};
    static inline constinit meta_method<ByteArray> const $toUtf32{"toUtf32"};
    static inline constinit meta_method<String> const $trimmed{"trimmed"};
    static inline constinit meta_method<String> const $tryFromUtf8{"tryFromUtf8"};
    static inline constinit meta_method<String> const $tryFromUtf16{"tryFromUtf16"};
    static inline constinit meta_method<String> const $tryFromUtf32{"tryFromUtf32"};
    static inline constinit meta_property<Boolean> const $$isView{"isView"};

    // Making a text.

    String() : Any("") {}
    /// A null pointer or a C text of no characters gives the shared empty text; a standard string or view of UTF-8 or
    /// UTF-16 gives a new object of its own, even when it is empty.
    template <internal::native_text T>
    String(T const& text) : Any(text)
    {}

    template <class Char>
        requires internal::native_text<Char const*>
    String(Char const* text, int64_t length) : Any(text, length)
    {}

    /// `count` copies of `unit`.
    String(uint64_t count, char16_t unit);

    // A byte array is read as little-endian units, without a last zero unit and without bytes that make no whole one.

    static String fromUtf8(ByteArray const& data);
    /// The empty string gives the shared empty text.
    static String fromUtf8(std::string const& text);
    static String fromUtf8(char const* text) { return text; }
    static String fromUtf8(char const* text, int64_t length) { return {text, length}; }
    static String fromUtf16(ByteArray const& data);
    /// A new object of its own, even for no units.
    static String fromUtf16(std::u16string const& text);
    static String fromUtf16(char16_t const* text) { return text; }
    static String fromUtf16(char16_t const* text, int64_t length) { return {text, length}; }
    /// UTF-32 that UTF-16 cannot hold gives a new empty text of its own; no code points give the shared empty one.
    static String fromUtf32(ByteArray const& data);
    static String fromUtf32(std::u32string const& text) { return text; }
    static String fromUtf32(char32_t const* text) { return text; }
    static String fromUtf32(char32_t const* text, int64_t length) { return {text, length}; }
    /// A wide character is a code point, or a surrogate that passes through as one unit; one beyond Unicode makes the
    /// whole a new empty text, as for UTF-32.
    static String fromWideString(wchar_t const* text) { return text; }
    static String fromWideString(wchar_t const* text, int64_t length) { return {text, length}; }
    static String fromStdWString(std::wstring const& text) { return text; }

    // The same, but malformed text gives the Error "Invalid UTF-8 data." or its like. A `std::string`, even an empty
    // one, gives a new object of its own.

    static Result<String> tryFromUtf8(ByteArray const& data);
    static Result<String> tryFromUtf8(std::string const& text);
    static Result<String> tryFromUtf8(char const* text);
    static Result<String> tryFromUtf8(char const* text, int64_t length);
    static Result<String> tryFromUtf16(ByteArray const& data);
    static Result<String> tryFromUtf16(std::u16string const& text);
    static Result<String> tryFromUtf16(char16_t const* text);
    static Result<String> tryFromUtf16(char16_t const* text, int64_t length);
    static Result<String> tryFromUtf32(ByteArray const& data);
    static Result<String> tryFromUtf32(std::u32string const& text);
    static Result<String> tryFromUtf32(char32_t const* text);
    static Result<String> tryFromUtf32(char32_t const* text, int64_t length);
    static Result<String> tryFromWideString(wchar_t const* text);
    static Result<String> tryFromWideString(wchar_t const* text, int64_t length);

    // Nothing is copied: the text must stay alive and unchanged for as long as any String made from it.

    static String fromRawDataUnsafe(char const* text);
    static String fromRawDataUnsafe(char const* text, int64_t length);
    static String fromRawDataUnsafe(char16_t const* text);
    static String fromRawDataUnsafe(char16_t const* text, uint64_t length);

    /// The digits of `value`, in lower case. A base outside 2 to 36 gives the empty text.
    static String fromInteger(int64_t value, int base = 10);
    /// At most six decimals, without trailing zeros: "2", "-0.5", and ".5" for a positive fraction.
    static String fromFloat(double value);

    // Reading it. Pointers and views live as long as the text does.

    bool isEmpty() const;
    /// Throws the Error of a property "__length__" that fails.
    int64_t length() const;
    int64_t lengthUtf8() const;
    /// Whether the UTF-16 units lie outside the object, as those of a literal, a slice or a UTF-8 text do.
    bool isView() const;
    /// Whether a zero is promised to follow `data()`.
    bool isNullTerminated() const;

    char16_t const* data() const;
    char const* dataUtf8() const;
    /// The UTF-8 form, followed by a zero.
    char const* c_str() const;
    explicit operator char const*() const { return c_str(); }

    std::string toStdString() const;
    std::u16string toStdU16String() const;
    std::u32string toStdU32String() const;
    std::wstring toStdWString() const;
    operator std::string() const { return toStdString(); }
    operator std::u16string() const { return toStdU16String(); }
    operator std::u32string() const { return toStdU32String(); }
    operator std::wstring() const { return toStdWString(); }

    operator std::string_view() const&;
    operator std::u16string_view() const&;
    operator std::string_view() const&& = delete;
    operator std::u16string_view() const&& = delete;

    /// Shares the text's UTF-8 form, and stays readable when the String is gone.
    ByteArray toUtf8() const;
    ByteArray toUtf16() const;
    ByteArray toUtf32() const;

    // A number is read from the start, after white space; what follows it is ignored, or answered as the tail. An
    // integer is decimal, or hexadecimal after "0x", and unsigned unless the text begins with "-".

    Result<Integer> toInteger() const;
    Result<Tuple<Integer, String>> toIntegerAndTail() const;
    Result<Float> toFloat() const;
    Result<Tuple<Float, String>> toFloatAndTail() const;

    String clone() const;
    /// A text whose UTF-16 units are its own.
    Result<String> deepClone() const;
    /// The text as a plain string. Throws `std::logic_error` for an instance whose "toString" gives none, and so do the
    /// searches and transformations below.
    String toString() const;

    // Comparing. Texts order by code point, whatever their encodings.

    template <std::same_as<String> T>
    friend bool operator==(T const& a, T const& b)
    {
        return a.compareText(b) == 0;
    }
    template <std::same_as<String> T>
    friend std::partial_ordering operator<=>(T const& a, T const& b)
    {
        return a.compareText(b);
    }

    /// -1, 0 or 1. Case is ignored, and a run of digits that ends the text counts by its value: "A2" is before "A11".
    int64_t compareNatural(String const& other) const;
    /// Whether the whole text matches: "?" stands for one unit and "*" for any number.
    bool matchesWildcard(String const& pattern) const;

    // Searching. What is not found is -1, and the empty text is never found.

    /// 0 for an index out of range.
    char16_t at(int64_t index) const { return atOr(index, 0); }
    char16_t atOr(int64_t index, char16_t fallback) const;

    bool contains(String const& text) const { return indexOf(text) != internal::NOT_FOUND; }
    bool contains(char16_t unit) const { return indexOf(unit) != internal::NOT_FOUND; }
    /// Occurrences do not overlap.
    int64_t count(String const& text) const;
    int64_t count(char16_t unit) const;
    int64_t indexOf(String const& text, int64_t from = 0) const;
    int64_t indexOf(char16_t unit, int64_t from = 0) const;
    /// The last occurrence that begins at or before `from`.
    int64_t lastIndexOf(String const& text, int64_t from = -1) const;
    int64_t lastIndexOf(char16_t unit, int64_t from = -1) const;
    int64_t find(String const& text, int64_t from = 0) const { return indexOf(text, from); }
    int64_t find(char16_t unit, int64_t from = 0) const { return indexOf(unit, from); }
    int64_t rfind(String const& text, int64_t from = -1) const { return lastIndexOf(text, from); }
    int64_t rfind(char16_t unit, int64_t from = -1) const { return lastIndexOf(unit, from); }

    bool startsWith(String const& text) const;
    bool startsWith(char const* text) const;
    bool startsWith(char16_t const* text) const;
    bool startsWith(char16_t unit) const;
    bool endsWith(String const& text) const;
    bool endsWith(char const* text) const;
    bool endsWith(char16_t const* text) const;
    bool endsWith(char16_t unit) const;

    // Parts. They copy nothing, and keep the whole text in memory.

    /// A stop beyond the end is clamped; a start out of range gives the empty text.
    String sliced(int64_t start, int64_t stop = INT64_MAX) const;
    String substr(int64_t position) const { return sliced(position); }
    String substr(int64_t position, int64_t count) const { return count < 1 ? String() : mid(position, count); }

    // Without Unicode's white space at both ends, at the start, at the end.
    String trimmed() const;
    String ltrimmed() const;
    String rtrimmed() const;

    /// One part more than there are separators.
    List<String> split(String const& separator) const;
    List<String> split(char16_t separator) const;
    List<NonEmpty<String>> splitSkipEmpty(String const& separator) const;
    List<NonEmpty<String>> splitSkipEmpty(char16_t separator) const;
    /// The parts `start` to `end` of `split`, both included, with the separators between them.
    String section(char16_t separator, int64_t start, int64_t end = -1) const;

    // New texts.

    String nonEmptyOr(String const& other) const { return isEmpty() ? other : *this; }
    String paddedLeft(int64_t width, char16_t fill = u' ') const;
    String paddedRight(int64_t width, char16_t fill = u' ') const;
    String repeated(int64_t count) const;
    /// Surrogate pairs stay whole.
    String reversed() const;

    /// What is put in is not searched again.
    String replaced(String const& from, String const& to) const;
    String replaced(String const& from, char16_t to) const;
    String replaced(char16_t from, String const& to) const;
    String replaced(char16_t from, char16_t to) const;

    // Each code point maps to one code point. The result ends where the text is malformed.
    String toLower() const;
    String toUpper() const;
    /// The first character in upper case and the rest in lower case.
    String capitalized() const;

    /// The parts with this text between them. An integer stands for one unit; the first part that is neither that nor
    /// convertible to a text ends the result.
    String join(I_Iterable_Generic const& parts) const;
    String join(std::initializer_list<Any> parts) const;

    /// This pattern with each "{}" replaced by the next value and each "{N}" by value N; "{{" writes a brace.
    /// A text is written as it is, None and a missing value as nothing, any other value as `display` shows it.
    template <class... Values>
    String arg(Values const&... values) const
    {
        if (internal::is_kind(*this, ObjectType::STRING))
            return argImplBuiltin({Any(values)...});
        return argImplMethod({Any(values)...});
    }

    /// `arg` with the elements of `values`.
    String argWith(I_Iterable_Generic const& values) const;

protected:
    String argImplBuiltin(std::initializer_list<Any> values) const;
    /// Formats through the object's own method "arg".
    String argImplMethod(std::initializer_list<Any> values) const;

private:
    std::partial_ordering compareText(String const& other) const;
};

namespace internal {

/// The String of a text that the library has made: the shared empty text when there is none, else a copy of its own.
/// The constructors from standard strings would give a new object even for no text.
template <native_text T>
String result_text(T const& text)
{
    return adopt<String>(make_text(text));
}

} // namespace internal

namespace literals {

/// A String over the literal itself: nothing is copied.
WSHARED_API String operator""_string(char const* text, size_t length);
WSHARED_API String operator""_string(char16_t const* text, size_t length);

} // namespace literals

} // namespace zelk

template <>
struct WSHARED_API std::hash<zelk::String> {
    size_t operator()(zelk::String const& text) const;
};
