#pragma once

#include "XEB/publ/Storage/Stream_Imp.h"

#include <vector>

namespace xeb {

/// A stream that moves values as their bytes in the machine's order. A short read or write is no
/// exception: it shows in the last count and the last error.
class WSHARED_API Binary_Stream : public Stream_Imp {
public:
    I_IStream& get(char16_t* buffer, int32_t count) override;
    I_IStream& get(uint64_t& value) override { return get(&value, sizeof value); }
    I_IStream& get(int64_t& value) override { return get(&value, sizeof value); }
    I_IStream& get(double& value) override { return get(&value, sizeof value); }
    I_IStream& get(float& value) override { return get(&value, sizeof value); }
    I_IStream& get(uint32_t& value) override { return get(&value, sizeof value); }
    I_IStream& get(int32_t& value) override { return get(&value, sizeof value); }
    I_IStream& get(uint16_t& value) override { return get(&value, sizeof value); }
    I_IStream& get(int16_t& value) override { return get(&value, sizeof value); }
    I_IStream& get(char& value) override { return get(&value, sizeof value); }
    I_IStream& get(unsigned char& value) override { return get(&value, sizeof value); }
    I_IStream& get(bool& value) override;
    I_IStream& get(I_OStream& target) override;
    I_IStream& get(void* buffer, uint32_t byteCount) override;

    I_OStream& put(char const* text, int32_t length = -1) override;
    I_OStream& put(char16_t const* text, int32_t length = -1) override;
    I_OStream& put(uint64_t value) override { return PutBytesOf(value); }
    I_OStream& put(int64_t value) override { return PutBytesOf(value); }
    I_OStream& put(double value) override { return PutBytesOf(value); }
    I_OStream& put(float value) override { return PutBytesOf(value); }
    I_OStream& put(uint32_t value) override { return PutBytesOf(value); }
    I_OStream& put(int32_t value) override { return PutBytesOf(value); }
    I_OStream& put(uint16_t value) override { return PutBytesOf(value); }
    I_OStream& put(int16_t value) override { return PutBytesOf(value); }
    I_OStream& put(char value) override { return PutBytesOf(value); }
    I_OStream& put(unsigned char value) override { return PutBytesOf(value); }
    I_OStream& put(bool value) override { return PutBytesOf(value); }
    I_OStream& put(I_IStream& source) override;
    I_OStream& put(void const* buffer, uint32_t byteCount) override;

    void IndentRight() override {}
    void IndentLeft() override {}
    I_OStream& WriteIndent() override { return *this; }

protected:
    /// Makes room for `count` bytes that the next read delivers first, and returns it to be filled.
    char* AllocSpaceWBack(uint32_t count);

    /// Takes up to `count` of the bytes that were pushed back and returns their number.
    uint32_t GetWBack(void* buffer, uint32_t count);

private:
    template <class T>
    I_OStream& PutBytesOf(T value)
    {
        return put(static_cast<void const*>(&value), sizeof value);
    }
    template <class Char>
    I_OStream& PutText(Char const* text, int32_t length);

    std::vector<char> m_pushedBack;
    std::size_t m_pushedBackRead = 0;
};

} // namespace xeb
