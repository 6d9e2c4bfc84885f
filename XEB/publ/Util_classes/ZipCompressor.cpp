/*
 * Runs zlib streams in either direction through one `z_stream`, with `m_state` telling which is
 * open. A prepare call opens the stream, repeated `Compress` or `Uncompress` calls move data
 * through the base's buffer, and a finalize call closes it and reports an incomplete stream. When
 * compressing, the buffer is the output and the caller's data the input; when uncompressing it is
 * the reverse. Between rounds `ResetBuffer` points zlib back to the buffer's start.
 */
#include "XEB/publ/Util_classes/ZipCompressor.h"

#include "XEB/publ/Core/Exceptions.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <new>
#include <string>
#include <utility>

#define ZLIB_CONST
#include <zlib.h>

namespace xeb {

ZipCompressor::ZipCompressor(int16_t level, uint32_t bufferSize)
    : Compressor(level, bufferSize), m_stream(std::make_unique<z_stream>())
{
    // zlib reads these fields at init, so they are set before any prepare call.
    m_stream->zalloc = Allocate;
    m_stream->zfree = Free;
}

ZipCompressor::~ZipCompressor()
{
    EndStream();
}

uint32_t ZipCompressor::EstimateMaxCompressedBytesFor(uint32_t length) const
{
    // Computed as `double` so that a large length cannot wrap: 1000 gives 2013, and 3,000,000,000
    // is capped at the 32-bit maximum.
    double const estimate = length * 1.001 + length + 12;
    return static_cast<uint32_t>(std::min<double>(estimate, std::numeric_limits<uint32_t>::max()));
}

void ZipCompressor::PrepareCompress(void const* data, uint32_t length)
{
    EndStream();
    m_stream->next_in = static_cast<Bytef const*>(data);
    m_stream->avail_in = length;
    ThrowIfError(deflateInit(m_stream.get(), get_Level()));
    // Set only after init has succeeded, so a failed init leaves nothing to end, and before
    // `ResetBuffer`, which checks it.
    m_state = State::kCompressing;
    m_outputPending = false;
    ResetBuffer(true);
}

uint32_t ZipCompressor::Compress()
{
    Require(State::kCompressing);
    // All input is known from the start, hence `Z_FINISH` each time; `Z_OK` means that the buffer
    // filled before the end.
    int const result = deflate(m_stream.get(), Z_FINISH);
    if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR)
        ThrowError(result);
    // `Z_BUF_ERROR` means no progress was possible, so the earlier verdict on pending output
    // stands.
    if (result != Z_BUF_ERROR)
        m_outputPending = result != Z_STREAM_END;
    // Counts what the buffer holds since its last reset, not just this call's bytes.
    return get_BufferSize() - m_stream->avail_out;
}

void ZipCompressor::FinalizeCompress()
{
    Require(State::kCompressing);
    // zlib reports success once all input is consumed, even if the output has not all been delivered.
    ThrowIfError(EndStream());
    if (m_outputPending)
        ThrowError(Z_DATA_ERROR);
}

void ZipCompressor::PrepareUncompress(void const* target, uint32_t capacity)
{
    EndStream();
    m_stream->next_out = static_cast<Bytef*>(const_cast<void*>(target));
    m_stream->avail_out = capacity;
    ThrowIfError(inflateInit(m_stream.get()));
    m_state = State::kUncompressing;
    m_streamEnded = false;
    ResetBuffer(false);
}

uint32_t ZipCompressor::Uncompress(uint32_t length)
{
    Require(State::kUncompressing);
    // The input must fit between zlib's read position and the buffer's end.
    if (length > get_Buffer() + get_BufferSize() - m_stream->next_in)
        ThrowError(Z_STREAM_ERROR);

    m_stream->avail_in = length;
    uint32_t const roomBefore = m_stream->avail_out;
    // With `Z_FINISH`, zlib answers `Z_BUF_ERROR` whenever the stream has not ended, so that
    // result is normal between pieces of input.
    int const result = inflate(m_stream.get(), Z_FINISH);
    m_streamEnded = result == Z_STREAM_END;
    // zlib stops with input left over only when the stream has more to write than the target holds.
    bool const targetTooSmall = result == Z_BUF_ERROR && m_stream->avail_out == 0 && m_stream->avail_in > 0;
    if ((result != Z_STREAM_END && result != Z_BUF_ERROR) || targetTooSmall) {
        EndStream();
        ThrowError(result);
    }
    return roomBefore - m_stream->avail_out;
}

void ZipCompressor::FinalizeUncompress()
{
    // Not an error here: a refused `Uncompress` has already closed the stream.
    if (m_state != State::kUncompressing)
        return;
    EndStream();
    // A stream cut short: its end and its check never came.
    if (!m_streamEnded)
        ThrowError(Z_BUF_ERROR);
}

void ZipCompressor::put_BufferSize(uint32_t size)
{
    if (size <= get_BufferSize())
        return;
    MakeBuffer(size);
    // The stream still points into the former buffer and has to be moved to the new one.
    ResetBuffer(m_state == State::kCompressing);
}

void ZipCompressor::ResetBuffer(bool compressing)
{
    // A call for the direction that is not open does nothing. `avail_in` is left to `Uncompress`,
    // which learns the length.
    if (compressing && m_state == State::kCompressing) {
        m_stream->next_out = get_Buffer();
        m_stream->avail_out = get_BufferSize();
    } else if (!compressing && m_state == State::kUncompressing) {
        m_stream->next_in = get_Buffer();
    }
}

void* ZipCompressor::Allocate(void*, uint32_t count, uint32_t size)
{
    return std::calloc(count, size);
}

void ZipCompressor::Free(void*, void* block)
{
    std::free(block);
}

void ZipCompressor::ThrowIfError(int result)
{
    if (result != Z_OK)
        ThrowError(result);
}

void ZipCompressor::ThrowError(int result)
{
    if (result == Z_MEM_ERROR)
        throw std::bad_alloc();
    throw xCompressorError(xCompressorError::kDefaultCode, std::to_string(result).c_str());
}

void ZipCompressor::Require(State state) const
{
    if (m_state != state)
        ThrowError(Z_STREAM_ERROR);
}

int ZipCompressor::EndStream()
{
    // The state goes idle first, so a stream is never ended twice.
    State const state = std::exchange(m_state, State::kIdle);
    if (state == State::kIdle)
        return Z_OK;
    return state == State::kCompressing ? deflateEnd(m_stream.get()) : inflateEnd(m_stream.get());
}

} // namespace xeb
