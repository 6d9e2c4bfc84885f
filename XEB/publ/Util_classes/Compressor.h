#pragma once

#include "XEB/publ/Core/RefCounted.h"
#include "XEB/publ/Util_classes/I_Compressor.h"

#include <memory>

namespace xeb {

/// The level and the work buffer, which every kind of compressor has.
class WSHARED_API Compressor : public RefCounted<I_Compressor> {
public:
    Compressor(int16_t level, uint32_t bufferSize);

    int16_t get_Level() const override { return m_level; }
    void put_Level(int16_t level) override { m_level = level; }
    unsigned char* get_Buffer() const override { return m_buffer.get(); }
    uint32_t get_BufferSize() const override { return m_bufferSize; }
    void put_BufferSize(uint32_t size) override;

protected:
    /// Replaces the buffer by one of `size` bytes, also by a smaller one.
    void MakeBuffer(uint32_t size);
    void DestroyBuffer();

private:
    int16_t m_level;
    std::unique_ptr<unsigned char[]> m_buffer;
    uint32_t m_bufferSize = 0;
};

} // namespace xeb
