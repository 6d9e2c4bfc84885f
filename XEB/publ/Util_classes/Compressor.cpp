/*
 * Keeps buffer and recorded size in step; growing discards the old bytes.
 */
#include "XEB/publ/Util_classes/Compressor.h"

namespace xeb {

Compressor::Compressor(int16_t level, uint32_t bufferSize) : m_level(level)
{
    MakeBuffer(bufferSize);
}

void Compressor::put_BufferSize(uint32_t size)
{
    // After `DestroyBuffer` the size is 0, so any request above 0 allocates again.
    if (size > m_bufferSize)
        MakeBuffer(size);
}

void Compressor::MakeBuffer(uint32_t size)
{
    m_buffer = std::make_unique_for_overwrite<unsigned char[]>(size);
    m_bufferSize = size;
}

void Compressor::DestroyBuffer()
{
    m_buffer.reset();
    m_bufferSize = 0;
}

} // namespace xeb
