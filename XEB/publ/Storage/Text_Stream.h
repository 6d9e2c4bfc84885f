#pragma once

#include "XEB/publ/Storage/Indent.h"
#include "XEB/publ/Storage/Stream_Imp.h"

#include <optional>
#include <string_view>

namespace xeb {

/// A stream that moves values as UTF-16 text.
///
/// Writing adds no separators and turns every carriage return into CR LF. Reading a number skips
/// white space and takes characters up to the next white space, the end of the stream or the most
/// that the type can need; it also consumes the character after them. What does not begin with a
/// digit or a sign throws `xExternalError`.
class WSHARED_API Text_Stream : public Stream_Imp {
public:
    I_IStream& get(char16_t* buffer, int32_t count) override;
    I_IStream& get(uint64_t& value) override;
    I_IStream& get(int64_t& value) override;
    I_IStream& get(double& value) override;
    I_IStream& get(float& value) override;
    I_IStream& get(uint32_t& value) override;
    I_IStream& get(int32_t& value) override;
    I_IStream& get(uint16_t& value) override;
    I_IStream& get(int16_t& value) override;
    I_IStream& get(char& value) override;
    I_IStream& get(unsigned char& value) override;
    I_IStream& get(bool& value) override;
    I_IStream& get(I_OStream& target) override;
    I_IStream& get(void* buffer, uint32_t byteCount) override;

    I_OStream& put(char const* text, int32_t length = -1) override;
    I_OStream& put(char16_t const* text, int32_t length = -1) override;
    I_OStream& put(uint64_t value) override;
    I_OStream& put(int64_t value) override;
    I_OStream& put(double value) override;
    I_OStream& put(float value) override { return put(double{value}); }
    I_OStream& put(uint32_t value) override { return put(uint64_t{value}); }
    I_OStream& put(int32_t value) override { return put(int64_t{value}); }
    I_OStream& put(uint16_t value) override { return put(uint64_t{value}); }
    I_OStream& put(int16_t value) override { return put(int64_t{value}); }
    I_OStream& put(char value) override;
    I_OStream& put(unsigned char value) override { return put(uint64_t{value}); }
    I_OStream& put(bool value) override { return put(uint64_t{value}); }
    I_OStream& put(I_IStream&) override { return *this; }
    I_OStream& put(void const*, uint32_t) override { return *this; }

    void IndentRight() override { m_indent.Deepen(); }
    void IndentLeft() override { m_indent.Reduce(); }
    I_OStream& WriteIndent() override;

protected:
    /// The next unit that is no carriage return; empty at the end of the stream.
    std::optional<char16_t> GetChar();

    /// Consumes the white space and the unit after it, which it returns.
    std::optional<char16_t> SkipSpaces();

private:
    std::optional<char16_t> GetUnit();
    void PutUnits(std::u16string_view units);

    template <class T, class Parse>
    I_IStream& GetNumber(T& value, Parse parse);
    template <class T, class Format>
    I_OStream& PutNumber(T value, Format format);

    Indent m_indent;
};

} // namespace xeb
