#pragma once

#include "XEB/publ/Core/I_StringFactory.h"
#include "platform/Export.h"

#include <compare>
#include <concepts>
#include <cstdint>
#include <string_view>
#include <utility>

namespace xeb {

class I_IStream;
class I_OStream;

/// The foundation's text: a handle on UTF-16 text that the sibling library implements. None can be made before
/// `Init_BrindorDlls`; a constructor then throws `std::logic_error`.
///
/// 8-bit text is UTF-8 unless an encoding is named. A null text is empty, and a length of -1 means: up to the NUL.
/// Positions count UTF-16 units from 0 and are clamped to the text. A moved-from string is empty. Threads that share
/// a string need a lock of their own, even to read its byte form.
class WSHARED_API String {
public:
    String();
    String(char const* text, int32_t length = -1, char const* encoding = nullptr,
           EStringImpType kind = EStringImpType::kDefault);
    String(char const* text, int32_t length, I_Converter* converter, EStringImpType kind = EStringImpType::kDefault);
    String(char16_t const* text, int32_t length = -1);
    String(char16_t const* begin, char16_t const* end);
    explicit String(std::string_view text);
    explicit String(std::u16string_view text);

    /// `count` copies of `fill`, with room for `capacity` units.
    String(int32_t capacity, char fill, int32_t count);
    String(int32_t capacity, char16_t fill, int32_t count);

    String(String const& other);
    String(String&& other) noexcept : m_imp(std::exchange(other.m_imp, nullptr)) {}
    ~String();

    String& operator=(String const& other) { return setTo(other); }
    String& operator=(char const* text) { return setTo(text); }
    String& operator=(char16_t const* text) { return setTo(text); }

    /// Exchanges the two texts.
    String& operator=(String&& other) noexcept
    {
        std::swap(m_imp, other.m_imp);
        return *this;
    }

    String& setTo(char const* text, int32_t length = -1);
    String& setTo(char16_t const* text, int32_t length = -1);
    String& setTo(String const& other);

    String& append(char const* text, int32_t length = -1);
    String& append(char16_t const* text, int32_t length = -1);
    String& append(String const& other);

    /// Orders two texts by their code units; the sign of the result tells how.
    int32_t compare(char const* text, int32_t length = -1) const;
    int32_t compare(char16_t const* text, int32_t length = -1) const;
    int32_t compare(String const& other) const;

    /// The same after case folding. `options` is 0 for the language-neutral folding.
    int32_t caseCompare(char const* text, int32_t length = -1, uint32_t options = 0) const;
    int32_t caseCompare(char16_t const* text, int32_t length = -1, uint32_t options = 0) const;
    int32_t caseCompare(String const& other, uint32_t options = 0) const;

    bool startsWith(String const& other) const;
    bool endsWith(String const& other) const;

    int32_t length() const;
    int32_t getCapacity() const;
    bool isEmpty() const;

    /// True for ASCII text that was made from bytes: its byte form has exactly `length()` bytes.
    bool isSingleByte() const;

    /// The NUL-terminated text, valid until the string changes.
    char16_t const* c_str() const;

    /// The NUL-terminated text in `encoding` (null: UTF-8). The string owns it until it changes or is asked for another
    /// encoding. An unknown name throws `xInvalidCharSetError`.
    char const* getBufferA(char const* encoding = nullptr) const;

    /// The same bytes with their count.
    std::string_view bytes(char const* encoding = nullptr) const;

    /// The text, in writable storage of at least `size` units and a terminator. Nothing else may be called on the
    /// string until `releaseBuffer` has set the new length (-1: up to the NUL).
    char16_t* getBuffer(int32_t size);
    String& releaseBuffer(int32_t length = -1);

    /// The same for the text's UTF-8 form.
    char* getBufferA(int32_t size);
    String& releaseBufferA(int32_t length = -1);

    /// Hands the NUL-terminated text over in a block that the caller gives to `free`, and leaves the string empty.
    char16_t* getBufferOwnership();
    char* getBufferOwnershipA();

    /// Numbers are written in decimal, or in upper-case hexadecimal without a prefix. A double takes the shortest text
    /// that reads back to the same value.
    String& setInt(int32_t value);
    String& setUInt(uint32_t value);
    String& setLLong(int64_t value);
    String& setULLong(uint64_t value);
    String& setIntAsHex(int32_t value);
    String& setLLongAsHex(int64_t value);
    String& setDouble(double value);
    String& addInt(int32_t value);
    String& addUInt(uint32_t value);
    String& addLLong(int64_t value);
    String& addULLong(uint64_t value);
    String& addDouble(double value);

    /// The number at the start of the text, or 0.
    int32_t parseInt() const;
    uint32_t parseUInt() const;
    int64_t parseLLong() const;
    uint64_t parseULLong() const;
    double parseDouble() const;

    /// For `mid`, `remove` and `replace`, a negative count means: to the end.
    String mid(int32_t start, int32_t count = -1) const;
    String left(int32_t count) const;
    String right(int32_t count) const;
    String& insert(int32_t position, String const& other);
    String& remove(int32_t start, int32_t count = -1);
    String& replace(int32_t start, int32_t count, String const& other);
    String& clear();

    /// Cuts the text to `length` units, and tells whether it was longer.
    bool truncate(int32_t length);

    /// Reverses the characters; a surrogate pair stays in order.
    String& reverse();

    /// Removes white space from both ends.
    String& trim();

    String& toUpper();
    String& toLower();

    /// A search gives a position, or -1.
    int32_t find(char16_t const* text, int32_t start = 0) const;
    int32_t find(char16_t unit, int32_t start = 0) const;
    int32_t reverseFind(char16_t unit) const;
    int32_t findOneOf(char const* units, int32_t start = 0) const;
    int32_t findOneOf(char16_t const* units, int32_t start = 0) const;
    int32_t indexOf(String const& other) const;

    /// Outside the text, `charAt` gives 0 and `setCharAt` does nothing.
    char16_t charAt(int32_t index) const;
    String& setCharAt(int32_t index, char unit);
    String& setCharAt(int32_t index, char16_t unit);

    /// See `AddXmlEncoding_` and `RemoveXmlEncoding_`.
    String& addXmlEncoding();
    String& removeXmlEncoding();

    /// Makes the text fit to stand between the quotation marks of a JSON string.
    String& addJsonEncoding();

    /// Writes a backslash before every `unit` and every backslash.
    String& escape(char16_t unit);

    char16_t const* begin() const { return c_str(); }
    char16_t const* end() const;
    char16_t const* getBuffer() const { return c_str(); }
    char const* getBufferUtf8() const { return getBufferA("UTF-8"); }
    std::u16string_view view() const { return {c_str(), static_cast<size_t>(length())}; }
    char16_t operator[](int32_t index) const { return charAt(index); }
    String& remove() { return clear(); }

    String& operator+=(String const& other) { return append(other); }
    String& operator+=(char const* text) { return append(text); }
    String& operator+=(char16_t const* text) { return append(text); }
    String& operator+=(char16_t unit);

    String& operator<<(String const& other) { return append(other); }
    String& operator<<(char const* text) { return append(text); }
    String& operator<<(char16_t const* text) { return append(text); }
    String& operator<<(char unit) { return append(&unit, 1); }
    String& operator<<(char16_t unit) { return *this += unit; }
    String& operator<<(double value) { return addDouble(value); }

    template <std::integral Integer>
    String& operator<<(Integer value)
    {
        if constexpr (std::is_signed_v<Integer>)
            return addLLong(value);
        else
            return addULLong(value);
    }

    bool operator==(String const& other) const { return compare(other) == 0; }
    bool operator==(char const* text) const { return compare(text) == 0; }
    bool operator==(char16_t const* text) const { return compare(text) == 0; }
    std::strong_ordering operator<=>(String const& other) const { return compare(other) <=> 0; }

    friend String operator+(String left, String const& right) { return std::move(left += right); }

    /// The shared empty string, made on first use. Any thread may read it.
    static String const& sEmpty();

    /// Destroys the shared empty string. The host calls it before the factory goes away.
    static void Cleanup();

    /// Filled by the sibling library. While `sFactory` is null, a dying string only forgets its implementation.
    static I_StringFactory* sFactory;
    static int32_t sFactoryConsumersCount;
    static char16_t const* sEmptyPtr;
    static char const* sEmptyPtrA;

private:
    struct Adopt {};
    String(Adopt, I_String* imp) noexcept : m_imp(imp) {}

    I_String const& Imp() const;
    I_String& Imp();

    I_String* m_imp;
};

/// `compare` when `matchCase` is set, else `caseCompare`, as -1, 0 or 1.
WSHARED_API int16_t StringCompare(String const& left, String const& right, bool matchCase);
WSHARED_API int16_t StringCompare(String const& left, char16_t const* right, int32_t length, bool matchCase);

/// The stream form: the length as 32 bits and, unless that is 0, `isSingleByte()` and the bytes or the units.
WSHARED_API I_OStream& operator<<(I_OStream& stream, String const& text);

/// A negative length, or a stream that ends too soon, throws `xStreamError` and leaves `text` as it was.
WSHARED_API I_IStream& operator>>(I_IStream& stream, String& text);

} // namespace xeb
