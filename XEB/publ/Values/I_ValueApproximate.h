#pragma once

#include "XEB/publ/Core/I_Unknown.h"

#include <cstdint>

namespace xeb {

/// The shape of a floating value's text. It neither rounds nor limits the stored number.
class WSHARED_API I_ValueApproximate : public I_Unknown {
public:
    /// The width to which the text is padded with spaces on the left.
    virtual uint16_t get_Precision() const = 0;
    virtual void put_Precision(uint16_t precision) = 0;

    /// The number of decimals.
    virtual uint16_t get_Scale() const = 0;
    virtual void put_Scale(uint16_t scale) = 0;
};

} // namespace xeb
