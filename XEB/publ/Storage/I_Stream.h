#pragma once

#include "XEB/publ/Core/I_Unknown.h"

#include <cstdint>

namespace xeb {

enum class ESeekMode {
    kFromStart = 0,
    kForward = 1,
    kBackward = 2,
    kBackFromEnd = 3,
};

/// The state that reading and writing share. One thread at a time may use a stream.
class WSHARED_API I_Stream : public I_Unknown {
public:
    /// What `Seek` returns when it leaves the position alone.
    static constexpr uint64_t kSeekFailed = 0xFFFFFFFF;

    /// 0, `ErrorCode::kEndOfStream` or `ErrorCode::kShortWrite`. Neither is thrown.
    virtual int32_t get_LastError() const = 0;

    /// The bytes that the last read or write of a binary stream moved.
    virtual uint32_t get_LastCount() const = 0;

    virtual uint64_t get_ByteSize() const = 0;

    /// Returns the new position. Moving clears the end-of-stream state.
    virtual uint64_t Seek(uint64_t offset, ESeekMode mode = ESeekMode::kFromStart) = 0;
    virtual uint64_t Tell() const = 0;

    virtual void Flush() = 0;
    virtual void Close() = 0;

    /// Clears the last error.
    virtual void Reset() = 0;
};

} // namespace xeb
