/*
 * Passes each value written to a log on to one text stream, under a lock that keeps the calls of
 * different threads apart. The operators all go through Write, which does nothing once Close has
 * cleared m_isOpen or when no stream could be made. The level is only stored and filters nothing
 * here.
 */
#pragma once

#include "XEB/publ/Core/RefCounted.h"
#include "XEB/publ/Storage/I_LogFile.h"
#include "XEB/publ/Threads/Thread_Mutex_Win.h"

#include <atomic>

namespace xeb {

/// A log on a new disk file, which replaces any old one at its place.
class WSHARED_API LogFile_Imp : public RefCounted<I_LogFile> {
public:
    /// The file `name` in the application's folder.
    LogFile_Imp(String const& name, uint8_t level, bool flushEachWrite);
    LogFile_Imp(smart_ptr<I_Location> location, uint8_t level, bool flushEachWrite);

    uint8_t get_VerboseLevel() const override { return m_level; }
    void put_VerboseLevel(uint8_t level) override { m_level = level; }

    I_LogFile& operator<<(char16_t const* text) override { return Write(text); }
    I_LogFile& operator<<(char const* text) override { return Write(text); }
    I_LogFile& operator<<(double value) override { return Write(value); }
    I_LogFile& operator<<(float value) override { return Write(value); }
    I_LogFile& operator<<(uint64_t value) override { return Write(value); }
    I_LogFile& operator<<(int64_t value) override { return Write(value); }
    I_LogFile& operator<<(uint32_t value) override { return Write(value); }
    I_LogFile& operator<<(int32_t value) override { return Write(value); }
    I_LogFile& operator<<(uint16_t value) override { return Write(value); }
    I_LogFile& operator<<(int16_t value) override { return Write(value); }
    I_LogFile& operator<<(unsigned char value) override { return Write(value); }
    I_LogFile& operator<<(char value) override { return Write(value); }

    void Flush() override;
    void Close() override;
    smart_ptr<I_OStream> get_Stream() const override { return m_stream; }

private:
    template <class T>
    I_LogFile& Write(T value)
    {
        // Held over the flush too, so no other thread's text comes between.
        std::lock_guard const lock(m_lock);
        if (m_isOpen) {
            m_stream->put(value);
            if (m_flushEachWrite)
                m_stream->Flush();
        }
        return *this;
    }

    // Atomic because it is read and set without m_lock.
    std::atomic<uint8_t> m_level;
    bool const m_flushEachWrite;
    // Never reseated, so get_Stream needs no lock. It must stay declared before m_isOpen, which
    // the constructor sets from it.
    smart_ptr<I_OStream> const m_stream;
    bool m_isOpen;
    // Close calls Flush while holding this, so the owning thread must be able to lock it again.
    Thread_Mutex_Win m_lock;
};

} // namespace xeb
