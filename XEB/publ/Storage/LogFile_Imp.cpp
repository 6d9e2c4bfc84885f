#include "XEB/publ/Storage/LogFile_Imp.h"

#include "XEB/publ/Storage/I_Disk_Location.h"
#include "XEB/publ/Storage/Text_Stream_OnFile.h"

namespace xeb {
namespace {

/// A program runs on without its log.
smart_ptr<I_OStream> TryCreateStream(smart_ptr<I_Location> const& location)
{
    try {
        smart_ptr<I_IStream> const stream = CreateTextStream(location);
        return query_interface<I_OStream>(stream);
    } catch (...) {
        return nullptr;
    }
}

} // namespace

LogFile_Imp::LogFile_Imp(String const& name, uint8_t level, bool flushEachWrite)
    : LogFile_Imp(I_Disk_Location::GetAppLocation()->get_ChildLocation(name), level, flushEachWrite)
{}

LogFile_Imp::LogFile_Imp(smart_ptr<I_Location> location, uint8_t level, bool flushEachWrite)
    : m_level(level), m_flushEachWrite(flushEachWrite), m_stream(TryCreateStream(location)),
      m_isOpen(m_stream != nullptr)
{}

void LogFile_Imp::Flush()
{
    std::lock_guard const lock(m_lock);
    if (m_isOpen)
        m_stream->Flush();
}

void LogFile_Imp::Close()
{
    {
        std::lock_guard const lock(m_lock);
        if (!m_isOpen)
            return;
        Flush();
        m_isOpen = false;
    }
    // Closing takes the engine lock, whose holder may be waiting to write to this log.
    m_stream->Close();
}

} // namespace xeb
