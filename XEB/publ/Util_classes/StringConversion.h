#pragma once

#include "XEB/publ/Core/String.h"
#include "XEB/publ/Core/TextView.h"
#include "XEB/publ/Util_classes/ConverterBase.h"

// Conversions of text for the length of a scope. A length of -1 means: up to the NUL. A null source gives an empty
// result. A converter that fails makes them throw `xInternalError`.

namespace xeb {

/// The result of a scoped conversion, which lies inside the object while it is short.
template <class Char>
class WSHARED_API ConvertedText {
public:
    static constexpr int32_t LOCAL_LEN = 64;

    ConvertedText(ConvertedText const&) = delete;
    ConvertedText& operator=(ConvertedText const&) = delete;

    /// NUL-terminated, and valid until the next conversion.
    Char const* c_str() const { return m_heap ? m_heap.get() : m_local; }
    int32_t length() const { return m_length; }
    Char const* begin() const { return c_str(); }
    Char const* end() const { return c_str() + m_length; }
    std::basic_string_view<Char> view() const { return {begin(), end()}; }

protected:
    ConvertedText() { Clear(); }
    ~ConvertedText() = default;

    void Clear() noexcept
    {
        m_heap.reset();
        SetLength(0);
    }

    /// Drops the result and returns room for `capacity` elements.
    Char* Reserve(int32_t capacity)
    {
        Clear();
        if (capacity > LOCAL_LEN)
            m_heap = std::make_unique_for_overwrite<Char[]>(static_cast<size_t>(capacity));
        return Buffer();
    }

    void SetLength(int32_t length) noexcept
    {
        m_length = length;
        Buffer()[length] = 0;
    }

private:
    Char* Buffer() noexcept { return m_heap ? m_heap.get() : m_local; }

    std::unique_ptr<Char[]> m_heap;
    int32_t m_length;
    Char m_local[LOCAL_LEN];
};

/// UTF-16 text in the encoding of a converter, or in a named one (null: the system's).
class WSHARED_API StFromUTF16 : public ConverterBase, public ConvertedText<char> {
public:
    explicit StFromUTF16(I_Converter* converter) : ConverterBase(converter) {}

    StFromUTF16(String const& text, I_Converter* converter);
    StFromUTF16(char16_t const* begin, char16_t const* end, I_Converter* converter);
    StFromUTF16(char16_t const* text, int32_t length, I_Converter* converter);

    explicit StFromUTF16(String const& text, char const* encoding = nullptr);
    StFromUTF16(char16_t const* begin, char16_t const* end, char const* encoding = nullptr);
    explicit StFromUTF16(char16_t const* text, int32_t length = -1, char const* encoding = nullptr);

    /// Drops the result and converts anew.
    void Convert(String const& text) { Convert(text.c_str(), text.length()); }
    /// A null `end` converts up to the NUL; an `end` before `begin` is an internal error.
    void Convert(char16_t const* begin, char16_t const* end);
    /// A length of -1 converts up to the NUL; any other negative length is an internal error.
    void Convert(char16_t const* text, int32_t length = -1);
};

/// Text in the encoding of a converter, or in a named one (null: the system's), as UTF-16.
class WSHARED_API StToUTF16 : public ConverterBase, public ConvertedText<char16_t> {
public:
    /// Converts nothing yet; the length of the texts to come is only a hint.
    StToUTF16(int32_t /*length*/, I_Converter* converter) : ConverterBase(converter) {}

    /// A null `end` converts up to the NUL; an `end` before `begin` is an internal error.
    StToUTF16(char const* begin, char const* end, I_Converter* converter);
    StToUTF16(char const* text, int32_t length, I_Converter* converter);

    StToUTF16(char const* begin, char const* end, char const* encoding = nullptr);
    explicit StToUTF16(char const* text, int32_t length = -1, char const* encoding = nullptr);

    /// Drops the result and converts anew. A length of -1 converts up to the NUL; any other negative length is an
    /// internal error.
    void Convert(char const* text, int32_t length = -1);
};

/// The foundation's text as wide text. Both are UTF-16, so this is a view that owns nothing.
class StU2W {
public:
    explicit StU2W(String const& text) : m_text(text.view()) {}
    explicit StU2W(char16_t const* text, int32_t length = -1) : m_text(ViewOf(text, length)) {}

    char16_t const* c_str() const { return m_text.data(); }
    int32_t length() const { return LengthOf(m_text); }

private:
    std::u16string_view m_text;
};

/// Wide text as the foundation's text.
using StW2U = StU2W;

} // namespace xeb
