#pragma once

#include "XEB/publ/Util_classes/ResultRecord.h"

namespace xeb {

/// The outcome of dumping a database. A copy keeps only the two counters.
class WSHARED_API DumpResult : public ResultRecord {
public:
    explicit DumpResult(uint16_t options = 0) : ResultRecord(options) {}

    uint32_t get_SuccessfulCount() const { return m_successfulCount; }
    void put_SuccessfulCount(uint32_t count) { m_successfulCount = count; }
    uint32_t get_FailedCount() const { return m_failedCount; }
    void put_FailedCount(uint32_t count) { m_failedCount = count; }

private:
    uint32_t m_successfulCount = 0;
    uint32_t m_failedCount = 0;
};

} // namespace xeb
