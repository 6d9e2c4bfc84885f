#include "XEB/publ/Util_classes/ConverterBase.h"

#include "XEB/publ/Core/I_Localizable.h"

namespace xeb {
namespace {

I_Converter* SystemConverter()
{
    I_Converter* const converter = GetLocalizableSys_Exclusive()->get_IOConverter();
    return converter ? converter : GetConverter_UTF8();
}

} // namespace

ConverterBase::ConverterBase(I_Converter* converter)
    : mConverter(converter ? converter : SystemConverter()), mMaxCharSize(mConverter->get_MaxCharSize())
{}

ConverterBase::ConverterBase(char const* encoding) : ConverterBase(encoding ? CreateConverter(encoding) : nullptr)
{
    if (encoding)
        mOwned.reset(mConverter);
}

ConverterBase::~ConverterBase() = default;

} // namespace xeb
