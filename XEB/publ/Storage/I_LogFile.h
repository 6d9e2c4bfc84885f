#pragma once

#include "XEB/publ/Storage/I_Location.h"
#include "XEB/publ/Storage/I_OStream.h"

namespace xeb {

/// A UTF-16 text file that holds just what is written to it: no time stamps, marks or line ends
/// are added. Any thread may write, and each call's text stays in one piece.
///
/// A log whose file could not be made, or that was closed, ignores all writes.
class WSHARED_API I_LogFile : public I_Unknown {
public:
    /// The level is kept for the writers, who decide by it what to write.
    virtual uint8_t get_VerboseLevel() const = 0;
    virtual void put_VerboseLevel(uint8_t level) = 0;

    /// Write as a `Text_Stream` does, and pass on its failures.
    virtual I_LogFile& operator<<(char16_t const* text) = 0;
    virtual I_LogFile& operator<<(char const* text) = 0;
    virtual I_LogFile& operator<<(double value) = 0;
    virtual I_LogFile& operator<<(float value) = 0;
    virtual I_LogFile& operator<<(uint64_t value) = 0;
    virtual I_LogFile& operator<<(int64_t value) = 0;
    virtual I_LogFile& operator<<(uint32_t value) = 0;
    virtual I_LogFile& operator<<(int32_t value) = 0;
    virtual I_LogFile& operator<<(uint16_t value) = 0;
    virtual I_LogFile& operator<<(int16_t value) = 0;
    virtual I_LogFile& operator<<(unsigned char value) = 0;
    virtual I_LogFile& operator<<(char value) = 0;

    virtual void Flush() = 0;
    virtual void Close() = 0;

    /// Null when the file could not be made. Writing to it directly bypasses the log's lock.
    virtual smart_ptr<I_OStream> get_Stream() const = 0;
};

} // namespace xeb
