#pragma once

#include "XEB/publ/Core/I_Unknown.h"
#include "XEB/publ/Core/String.h"

namespace xeb {

/// The items of an enumerated type, reached from its `I_Type` through `QueryInterface`, and back.
/// Items are numbered from 1 in the order of their adding; 0 means no item.
class WSHARED_API I_Type_Enumerated : public I_Unknown {
public:
    /// 255 for a type of 8 bits, 65535 for one of 16.
    virtual uint16_t get_MaxItemValue() const = 0;
    virtual void put_MaxItemValue(uint16_t value) = 0;

    /// Empty when there is no such item. The reference is valid while the type lives.
    virtual String const& get_ItemName(uint16_t value) const = 0;
    virtual String const& get_LocaleItemName(String const& locale, uint16_t value) const = 0;
    /// 0 when there is no such item.
    virtual uint16_t get_ItemValue(String const& name) const = 0;
    virtual uint16_t get_LocaleItemValue(String const& locale, String const& name) const = 0;

    /// Throws for a name that is empty or taken, and when the type is full.
    virtual void AddItem(String const& name) = 0;

    ~I_Type_Enumerated() override;
};

} // namespace xeb
