#pragma once

#include "XEB/publ/Core/RefCounted.h"
#include "XEB/publ/Storage/I_File.h"
#include "XEB/publ/Storage/I_Stream.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace xeb {

/// A `Text_Stream` or `Binary_Stream` over an open file, from its start. Failures of the file pass on.
template <class Stream>
class WSHARED_API File_Stream_T : public RefCounted<Stream> {
public:
    explicit File_Stream_T(smart_ptr<I_File> file) : m_file(std::move(file)) {}

    uint64_t get_ByteSize() const override { return m_file->get_Length(); }
    uint64_t Tell() const override { return m_position; }
    void Flush() override { m_file->Flush(); }
    void Close() override { m_file->Close(); }

    /// May move beyond the end of the file, but not before its start.
    uint64_t Seek(uint64_t offset, ESeekMode mode = ESeekMode::kFromStart) override
    {
        std::optional<uint64_t> const target = TargetOf(offset, mode);
        if (!target)
            return I_Stream::kSeekFailed;
        m_position = *target;
        this->ClearEof();
        return m_position;
    }

protected:
    uint32_t DoPut(void const* buffer, uint32_t count) override
    {
        uint32_t const written = m_file->Write(static_cast<char const*>(buffer), m_position, count);
        m_position += written;
        return written;
    }

    uint32_t DoGet(void* buffer, uint32_t count) override
    {
        // A file in memory would deliver the rest of its last page and then throw.
        uint64_t const length = m_file->get_Length();
        if (m_position >= length)
            return 0;
        count = static_cast<uint32_t>(std::min<uint64_t>(count, length - m_position));

        uint32_t const read = m_file->Read(static_cast<char*>(buffer), m_position, count);
        m_position += read;
        return read;
    }

private:
    static std::optional<uint64_t> Before(uint64_t position, uint64_t offset)
    {
        return offset <= position ? std::optional(position - offset) : std::nullopt;
    }

    std::optional<uint64_t> TargetOf(uint64_t offset, ESeekMode mode) const
    {
        switch (mode) {
        case ESeekMode::kFromStart: return offset;
        case ESeekMode::kForward: return m_position + offset;
        case ESeekMode::kBackward: return Before(m_position, offset);
        case ESeekMode::kBackFromEnd: return Before(m_file->get_Length(), offset);
        }
        return std::nullopt;
    }

    smart_ptr<I_File> m_file;
    uint64_t m_position = 0;
};

} // namespace xeb
