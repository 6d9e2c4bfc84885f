/*
 * Creates the lists that the options ask for, and sets an option's bit when its list is replaced.
 */
#include "XEB/publ/Util_classes/ResultRecord.h"

#include <utility>

namespace xeb {

ResultRecord::ResultRecord(uint16_t options) : m_options(options)
{
    if (options & kCollectWarnings)
        m_warnings = make_smart<ArrayOfStrings>();
    if (options & kCollectOutputs)
        m_outputs = make_smart<ArrayOfStrings>();
}

void ResultRecord::put_Warnings(smart_ptr<ArrayOfStrings> warnings)
{
    // Null sets the bit too, so a set bit does not prove that a list exists.
    m_options |= kCollectWarnings;
    m_warnings = std::move(warnings);
}

void ResultRecord::put_Outputs(smart_ptr<ArrayOfStrings> outputs)
{
    m_options |= kCollectOutputs;
    m_outputs = std::move(outputs);
}

} // namespace xeb
