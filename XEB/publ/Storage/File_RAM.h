#pragma once

#include "XEB/publ/Core/RefCounted.h"
#include "XEB/publ/Storage/File.h"

#include <array>
#include <atomic>
#include <memory>
#include <vector>

namespace xeb {

/// A file in memory, held in pages. It needs no location and exists while it has a page.
/// Reading beyond the last page throws, and a reopened file is a whole number of pages long.
class WSHARED_API File_RAM : public RefCounted<File> {
public:
    static constexpr uint32_t kPageSize = 4096;

    File_RAM();
    ~File_RAM() override;

    bool get_Exists() const override;
    bool get_IsOpen() const override;

    /// A file in memory is never read-only: the setter throws `xFeatureError`.
    bool get_IsReadOnly() const override { return false; }
    void put_IsReadOnly(bool readOnly) override;

    void Flush() override {}
    bool get_IsOpenExternally() const override { return false; }

    bool ExistsOnDisk() const { return !m_pages.empty(); }

    /// The start of the page that holds `position`; null when there is no such page.
    char* GetPageDataFromPos(uint64_t position) const;

    /// The bytes that all files in memory hold together, modulo 2^32.
    static uint32_t get_TotalSize();

protected:
    void DoClose() override { m_isOpen = false; }
    void DoCreate() override;
    void DoOpen() override { m_isOpen = true; }
    void DoPutLength(uint64_t length) override;
    uint64_t DoGetLengthOfClosed() const override { return 0; }
    uint64_t DoGetLengthOfOpened() const override;
    void DoThrowOut() override;
    uint32_t DoRead(char* buffer, uint64_t position, uint32_t count) const override;
    uint32_t DoWrite(char const* buffer, uint64_t position, uint32_t count) override;

private:
    using Page = std::array<char, kPageSize>;

    void GrowToCover(uint64_t length);
    void FreePagesFrom(uint64_t index);

    /// Calls `visit(bytes, done, size)` for each stretch of the range that lies within one page.
    template <class Visit>
    void ForEachPiece(uint64_t position, uint32_t count, Visit visit) const;

    static std::atomic<uint32_t> sTotalSize;

    std::vector<std::unique_ptr<Page>> m_pages;
    bool m_isOpen = false;
};

} // namespace xeb
