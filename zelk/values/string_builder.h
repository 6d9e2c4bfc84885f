#pragma once

#include "zelk/base/part_list.h"
#include "zelk/values/String.h"

#include <string>

namespace zelk {

/// Gathers texts into one String, which takes one allocation. Strings and static text are not copied until then.
///
/// It serves one thread at a time, also for `build`. An append that throws `std::bad_alloc` changes nothing.
class WSHARED_API string_builder {
public:
    string_builder() = default;
    string_builder(String const& first, String const& second) { append(first).append(second); }
    string_builder(string_builder const& other) { append(other.build()); }
    string_builder(string_builder&&) noexcept = default;
    string_builder& operator=(string_builder const& other) { return *this = string_builder(other); }

    /// Exchanges the contents.
    string_builder& operator=(string_builder&& other) noexcept
    {
        swap(other);
        return *this;
    }

    string_builder& append(String const& text);
    string_builder& append(char16_t unit) { return append_units({&unit, 1}); }
    /// A null `text` appends an empty part.
    string_builder& append(char16_t const* text, size_t length)
    {
        return append_units(text ? std::u16string_view(text, length) : std::u16string_view());
    }

    template <internal::native_text T>
    string_builder& append(T const& text)
    {
        if constexpr (std::is_pointer_v<T>)
            return text ? append(std::basic_string_view(text)) : append_units({});
        else if constexpr (std::is_convertible_v<T const&, std::u16string_view>)
            return append_units(text);
        else if constexpr (std::is_convertible_v<T const&, std::string_view>)
            return append_utf8(text);
        else
            return append(String(text));
    }

    /// The units are never copied, so they must outlive the builder and what it builds.
    string_builder& append_static(char16_t const* text, size_t length);
    template <size_t N>
    string_builder& append_static(char16_t const (&literal)[N])
    {
        return append_static(literal, N - 1);
    }

    template <class T>
    string_builder& operator<<(T const& text)
    {
        return append(text);
    }

    /// The builder then holds the result as its one part, so building again costs nothing.
    String build() const;
    operator String() const { return build(); }
    explicit operator std::string() const { return build().toStdString(); }
    explicit operator std::u16string() const { return build().toStdU16String(); }
    explicit operator std::wstring() const { return build().toStdWString(); }

    /// In UTF-16 units.
    uint64_t length() const noexcept { return _parts.length(); }
    bool empty() const noexcept { return length() == 0; }
    void clear() noexcept { _parts.clear(); }
    void swap(string_builder& other) noexcept { _parts.swap(other._parts); }

private:
    string_builder& append_units(std::u16string_view text);
    string_builder& append_utf8(std::string_view text);

    mutable internal::part_list<char16_t> _parts;
};

// `String text = name + u'.' + extension;` joins its operands with one builder.

template <std::derived_from<String> Text, class T>
    requires requires(string_builder builder, T const& text) { builder.append(text); }
string_builder operator+(Text const& first, T const& second)
{
    string_builder sum;
    sum.append(first).append(second);
    return sum;
}

template <std::same_as<string_builder> Builder, class T>
string_builder operator+(Builder&& sum, T const& text)
{
    return std::move(sum.append(text));
}

} // namespace zelk
