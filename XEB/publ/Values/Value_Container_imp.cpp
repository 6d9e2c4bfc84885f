#include "XEB/publ/Values/Value_Container_imp.h"

#include "XEB/publ/Core/Exceptions.h"
#include "XEB/publ/Values/ValueFactory.h"
#include "XEB/publ/Values/Value_Raw.h"
#include "XEB/publ/Values/Value_string.h"

namespace xeb {

bool Value_Container_imp::IsTextType(uint32_t type)
{
    return IsConvertedForPeer(type) || type == TypeCode::kJSON;
}

bool Value_Container_imp::IsConvertedForPeer(uint32_t type)
{
    return type == TypeCode::kString || type == TypeCode::kVarChar || type == TypeCode::kText;
}

void Value_Container_imp::ThrowMalformed()
{
    throw xValueError(ErrorCode::kMalformedArray);
}

smart_ptr<I_Value> Value_Container_imp::CreateInnerValue(uint32_t type, bool nullable) const
{
    using namespace TypeCode;
    uint16_t const flags = nullable ? kValueNullable : 0;
    smart_ptr<I_Value> value;

    if (IsTextType(type)) {
        smart_ptr<Value_string> const text = nullable ? new Value_string_null(0) : new Value_string(0);
        text->put_IsSingleByte(m_isSingleByte);
        value = text;
    } else if (type == kPicture) {
        value = nullable ? new Value_Raw_Null_T<kPicture> : new Value_Raw_T<kPicture>;
    } else if (type == kVariant || type == kArray) {
        if (m_depth == kMaxDepth)
            ThrowMalformed();
        value = internal::CreateValue(type, flags, const_cast<I_Database*>(m_database));
        if (auto* const container = dynamic_cast<Value_Container_imp*>(value.get()))
            container->m_depth = m_depth + 1;
    } else if (type == kDate || type == kTime || type == kDateTime) {
        value = internal::CreateValue(type, flags, const_cast<I_Database*>(m_database));
    } else {
        uint32_t noCapacity = 0;
        value = internal::CreateValue(type, flags, &noCapacity);
    }

    if (value)
        value->put_IsRemote(get_IsRemote());
    return value;
}

smart_ptr<I_Value const> Value_Container_imp::InOwnTextForm(smart_ptr<I_Value const> value) const
{
    auto const* const text = dynamic_cast<Value_string const*>(value.get());
    if (!text || text->get_IsSingleByte() == m_isSingleByte)
        return value;

    String const characters = text->get_String(-1);
    std::string_view const bytes = m_isSingleByte ? characters.bytes() : AsBytes(characters.view());
    ValueBuffer const image(kImagePrefixSize + bytes.size());
    WriteImage(bytes, image.data());

    smart_ptr<I_Value> const copy = CreateInnerValue(TypeCode::kString, true);
    copy->FromBinaryRepresentation(image.data());
    return copy;
}

bool Value_Container_imp::HasSameTextForm(I_Value const& other) const
{
    auto const* const container = dynamic_cast<Value_Container_imp const*>(&other);
    return container && container->m_isSingleByte == m_isSingleByte;
}

void Value_Container_imp::Store(std::string_view bytes)
{
    ReplaceBytes(ValueBuffer(bytes));
}

} // namespace xeb
