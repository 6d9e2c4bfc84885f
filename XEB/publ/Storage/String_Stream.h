/*
 * Lets code that writes to a stream build a String in memory. Text and numbers go straight to the
 * target with nothing held back, while the reading, seeking and error members are stubs with fixed
 * answers. Apart from the target, the only state is the indent level, which WriteIndent turns into
 * tabs.
 */
#pragma once

#include "XEB/publ/Core/RefCounted.h"
#include "XEB/publ/Core/String.h"
#include "XEB/publ/Storage/I_IStream.h"
#include "XEB/publ/Storage/I_OStream.h"
#include "XEB/publ/Storage/Indent.h"

namespace xeb {

/// A stream that appends text, unchanged, to a `String`. It has no position and reads nothing.
class WSHARED_API String_Stream : public RefCounted<I_IStream, I_OStream> {
public:
    /// `target` must outlive the stream.
    explicit String_Stream(String* target) : m_target(target) {}

    I_OStream& put(char const* text, int32_t length = -1) override;
    I_OStream& put(char16_t const* text, int32_t length = -1) override;
    I_OStream& put(uint64_t value) override { return Append(value); }
    I_OStream& put(int64_t value) override { return Append(value); }
    I_OStream& put(double value) override { return Append(value); }
    I_OStream& put(float value) override { return Append(double{value}); }
    I_OStream& put(uint32_t value) override { return Append(value); }
    I_OStream& put(int32_t value) override { return Append(value); }
    I_OStream& put(uint16_t value) override { return Append(uint32_t{value}); }
    I_OStream& put(int16_t value) override { return Append(int32_t{value}); }
    I_OStream& put(char value) override;
    // Widening makes this a number: 65 is passed on as the integer 65, while the char overload
    // appends a character.
    I_OStream& put(unsigned char value) override { return Append(uint32_t{value}); }
    // True is passed on as the number 1 and false as 0.
    I_OStream& put(bool value) override { return Append(uint32_t{value}); }
    I_OStream& put(I_IStream&) override { return *this; }
    I_OStream& put(void const*, uint32_t) override { return *this; }

    // Only the level changes here; no tabs are written until WriteIndent.
    void IndentRight() override { m_indent.Deepen(); }
    void IndentLeft() override { m_indent.Reduce(); }
    I_OStream& WriteIndent() override;

    /// The target's length in characters.
    uint64_t get_ByteSize() const override;

    int32_t get_LastError() const override { return 0; }
    uint32_t get_LastCount() const override { return 0; }
    // The arguments are ignored, and the answer is 0 rather than kSeekFailed.
    uint64_t Seek(uint64_t, ESeekMode = ESeekMode::kFromStart) override { return 0; }
    uint64_t Tell() const override { return 0; }
    void Flush() override {}
    // Text put after this call is still appended.
    void Close() override {}
    void Reset() override {}

    // This stays false although nothing can be read, so a reading loop has to test CanRead
    // instead.
    bool get_Eof() const override { return false; }
    bool CanRead() const override { return false; }
    // The getters leave their arguments untouched, so a caller's variable keeps whatever it held.
    I_IStream& get(char16_t*, int32_t) override { return *this; }
    I_IStream& get(uint64_t&) override { return *this; }
    I_IStream& get(int64_t&) override { return *this; }
    I_IStream& get(double&) override { return *this; }
    I_IStream& get(float&) override { return *this; }
    I_IStream& get(uint32_t&) override { return *this; }
    I_IStream& get(int32_t&) override { return *this; }
    I_IStream& get(uint16_t&) override { return *this; }
    I_IStream& get(int16_t&) override { return *this; }
    I_IStream& get(char&) override { return *this; }
    I_IStream& get(unsigned char&) override { return *this; }
    I_IStream& get(bool&) override { return *this; }
    I_IStream& get(I_OStream&) override { return *this; }
    I_IStream& get(void*, uint32_t) override { return *this; }

private:
    template <class Number>
    I_OStream& Append(Number value)
    {
        *m_target << value;
        return *this;
    }

    // Borrowed, and used without a null check.
    String* m_target;
    Indent m_indent;
};

} // namespace xeb
