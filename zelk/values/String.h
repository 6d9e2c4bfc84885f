#pragma once

#include "zelk/classes/I_Cloneable.h"
#include "zelk/classes/I_Immutable.h"
#include "zelk/collections/I_Sequence.h"
#include "zelk/values/IntegerKinds.h"

#include <initializer_list>
#include <string>

namespace zelk {

/// An immutable text. Lengths and indexes count UTF-16 code units.
///
/// No constructor checks its input: malformed text is stored as it is, and its other encoding is empty.
class WSHARED_API String : public virtual I_Cloneable, public virtual I_Immutable, public virtual I_Sequence<UInt16> {
    ZELK_HANDLE(String, .kinds = {ObjectType::STRING}, .bit = CastBit::String)

    static inline constinit meta_method<String> const $arg{"arg"};

    String() : Any("") {}
    template <internal::native_text T>
    String(T const& text) : Any(text)
    {}

    template <class Char>
        requires internal::native_text<Char const*>
    String(Char const* text, int64_t length) : Any(text, length)
    {}

    /// `count` copies of `unit`.
    String(uint64_t count, char16_t unit);

    bool isEmpty() const;
    int64_t length() const;

    /// The UTF-8 form, followed by a zero. It lives as long as the text does.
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

    /// The views live as long as the text does.
    operator std::string_view() const&;
    operator std::u16string_view() const&;
    operator std::string_view() const&& = delete;
    operator std::u16string_view() const&& = delete;

    /// Without the white space at both ends.
    String trimmed() const;

    /// This pattern with each "{}" replaced by the next value and each "{N}" by value N; "{{" writes a brace.
    /// A text is written as it is, None and a missing value as nothing, any other value as `display` shows it.
    template <class... Values>
    String arg(Values const&... values) const
    {
        return argImpl({Any(values)...});
    }

private:
    String argImpl(std::initializer_list<Any> values) const;
};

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
