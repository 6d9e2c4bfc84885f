#pragma once

#include "XEB/publ/Util_classes/ResultRecord.h"

namespace xeb {

/// The outcome of an import. A copy keeps only the number.
class WSHARED_API ImportResult : public ResultRecord {
public:
    explicit ImportResult(uint16_t options = 0) : ResultRecord(options) {}

    uint32_t get_AsULong() const { return m_value; }
    void put_AsULong(uint32_t value) { m_value = value; }

private:
    uint32_t m_value = 0;
};

} // namespace xeb
