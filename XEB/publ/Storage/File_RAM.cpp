#include "XEB/publ/Storage/File_RAM.h"

#include "XEB/publ/Core/ErrorCodes.h"
#include "XEB/publ/Core/Exceptions.h"
#include "XEB/publ/Threads/StEngineLock.h"

#include <algorithm>
#include <cstring>

namespace xeb {
namespace {

uint64_t PagesFor(uint64_t length)
{
    return length / File_RAM::kPageSize + (length % File_RAM::kPageSize != 0);
}

} // namespace

constinit std::atomic<uint32_t> File_RAM::sTotalSize{0};

template <class Visit>
void File_RAM::ForEachPiece(uint64_t position, uint32_t count, Visit visit) const
{
    for (uint32_t done = 0; done < count;) {
        char* const page = GetPageDataFromPos(position + done);
        if (!page)
            throw xOSFileError(ErrorCode::kReadPastPages);
        auto const offset = static_cast<uint32_t>((position + done) % kPageSize);
        uint32_t const size = std::min(count - done, kPageSize - offset);
        visit(page + offset, done, size);
        done += size;
    }
}

File_RAM::File_RAM() = default;

File_RAM::~File_RAM()
{
    FreePagesFrom(0);
}

bool File_RAM::get_Exists() const
{
    StEngineLock const lock;
    return ExistsOnDisk();
}

bool File_RAM::get_IsOpen() const
{
    StEngineLock const lock;
    return m_isOpen;
}

void File_RAM::put_IsReadOnly(bool)
{
    throw xFeatureError(xFeatureError::kDefaultCode, "Read-only access for RAM file");
}

char* File_RAM::GetPageDataFromPos(uint64_t position) const
{
    uint64_t const index = position / kPageSize;
    return index < m_pages.size() ? m_pages[index]->data() : nullptr;
}

uint32_t File_RAM::get_TotalSize()
{
    return sTotalSize;
}

void File_RAM::DoCreate()
{
    GrowToCover(kPageSize);
    m_isOpen = true;
}

void File_RAM::DoPutLength(uint64_t length)
{
    if (length == get_Length())
        return;
    GrowToCover(length);
    FreePagesFrom(PagesFor(length));

    // What was cut off must not show again when the file grows.
    if (uint64_t const used = length % kPageSize)
        std::fill(m_pages.back()->begin() + used, m_pages.back()->end(), 0);
}

uint64_t File_RAM::DoGetLengthOfOpened() const
{
    return m_pages.size() * kPageSize;
}

void File_RAM::DoThrowOut()
{
    FreePagesFrom(0);
}

uint32_t File_RAM::DoRead(char* buffer, uint64_t position, uint32_t count) const
{
    ForEachPiece(position, count, [buffer](char const* bytes, uint32_t done, uint32_t size) {
        std::memcpy(buffer + done, bytes, size);
    });
    return count;
}

uint32_t File_RAM::DoWrite(char const* buffer, uint64_t position, uint32_t count)
{
    GrowToCover(position + count);
    ForEachPiece(position, count,
                 [buffer](char* bytes, uint32_t done, uint32_t size) { std::memcpy(bytes, buffer + done, size); });
    return count;
}

void File_RAM::GrowToCover(uint64_t length)
{
    while (m_pages.size() < PagesFor(length)) {
        m_pages.push_back(std::make_unique<Page>());
        sTotalSize += kPageSize;
    }
}

void File_RAM::FreePagesFrom(uint64_t index)
{
    while (m_pages.size() > index) {
        m_pages.pop_back();
        sTotalSize -= kPageSize;
    }
}

} // namespace xeb
