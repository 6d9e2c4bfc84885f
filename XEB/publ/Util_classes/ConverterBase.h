#pragma once

#include "XEB/publ/Core/I_Converter.h"

#include <memory>

namespace xeb {

/// The base of the scoped text converters: it holds the converter that they use.
class WSHARED_API ConverterBase {
public:
    I_Converter* get_Converter() const { return m_converter; }

protected:
    /// Borrows `converter`. Null means the system's converter, which the calling thread's localizable owns.
    explicit ConverterBase(I_Converter* converter);

    /// Makes and owns a converter for `encoding`. Null means the system's converter.
    explicit ConverterBase(char const* encoding);

    virtual ~ConverterBase();

    uint8_t get_MaxCharSize() const { return m_maxCharSize; }

private:
    I_Converter* m_converter;
    std::unique_ptr<I_Converter> m_owned;
    uint8_t m_maxCharSize;
};

} // namespace xeb
