/*
 * Settles at construction which converter to use and caches its maximum character size.
 */
#include "XEB/publ/Util_classes/ConverterBase.h"

#include "XEB/publ/Core/I_Localizable.h"

namespace xeb {
namespace {

I_Converter* SystemConverter()
{
    // A localizable without a converter of its own falls back to UTF-8.
    I_Converter* const converter = GetLocalizableSys_Exclusive()->get_IOConverter();
    return converter ? converter : GetConverter_UTF8();
}

} // namespace

// `m_maxCharSize` is read through `m_converter`, which therefore must stay declared before it.
ConverterBase::ConverterBase(I_Converter* converter)
    : m_converter(converter ? converter : SystemConverter()), m_maxCharSize(m_converter->get_MaxCharSize())
{}

ConverterBase::ConverterBase(char const* encoding) : ConverterBase(encoding ? CreateConverter(encoding) : nullptr)
{
    if (encoding)
        m_owned.reset(m_converter);
}

ConverterBase::~ConverterBase() = default;

} // namespace xeb
