#pragma once

#include "XEB/publ/Core/ArrayOfStrings.h"
#include "XEB/publ/Core/smart_ptr.h"
#include "XEB/publ/Util_classes/ForeignPlugin.h"

#include <cstdint>

namespace xeb {

/// What the results of a dump and of an import share: the texts that the operation collects.
class WSHARED_API ResultRecord : public ForeignPlugin {
public:
    /// The bits of `get_Options`.
    static constexpr uint16_t kCollectWarnings = 1;
    static constexpr uint16_t kCollectOutputs = 4;

    uint16_t get_Options() const { return m_options; }

    /// Null when the texts are not collected. Putting a list sets its option.
    smart_ptr<ArrayOfStrings> get_Warnings() const { return m_warnings; }
    void put_Warnings(smart_ptr<ArrayOfStrings> warnings);
    smart_ptr<ArrayOfStrings> get_Outputs() const { return m_outputs; }
    void put_Outputs(smart_ptr<ArrayOfStrings> outputs);

    ResultRecord& operator=(ResultRecord const&) = delete;

protected:
    /// Makes an empty list for each option that is set.
    explicit ResultRecord(uint16_t options);

    /// A copy has no options and no lists.
    ResultRecord(ResultRecord const&) : ForeignPlugin() {}

private:
    uint16_t m_options = 0;
    smart_ptr<ArrayOfStrings> m_warnings;
    smart_ptr<ArrayOfStrings> m_outputs;
};

} // namespace xeb
