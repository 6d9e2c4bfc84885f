#include "XEB/publ/Values/ValueText.h"

#include "XEB/publ/Util_classes/Base64.h"
#include "XEB/publ/Util_classes/HexText.h"
#include "XEB/publ/Values/I_ValueArray.h"
#include "XEB/publ/Values/I_ValueVariant.h"
#include "XEB/publ/Values/TypeNames.h"
#include "XEB/publ/Values/ValueAccess.h"

#include <cmath>

namespace xeb {
namespace {

/// Appends values to a string in one form.
class ValueWriter {
public:
    ValueWriter(uint16_t flags, String& out) : m_flags(flags & TextForm::kJSON ? TextForm::kJSON : flags), m_out(out) {}

    void Write(uint32_t code, I_Value const* value)
    {
        using namespace TypeCode;

        if (!value || value->get_IsNull())
            return WriteNull();
        if ((code >= kByte && code <= kDecimal) || code == kMoney)
            return WriteNumber(code, *value);

        switch (code) {
        case kBoolean: return WriteBareOrTyped(kBoolean, value->get_Boolean() ? "true" : "false");
        case kObjectPtr: return WriteBareOrTyped(kULong, value->get_String());
        case kDate:
        case kTime:
        case kDateTime: return WriteTemporal(code, *value);
        case kString:
        case kVarChar:
        case kText:
        case kEnum8:
        case kEnum16: return WriteText(*value);
        case kFixedBinary:
        case kVarBinary:
        case kPicture: return WriteBinary(code, *value);
        case kVariant: return WriteVariant(*value);
        case kArray: return WriteArray(*value);
        default: m_out << (Has(TextForm::kJSON) ? "null" : "nullptr");
        }
    }

private:
    bool Has(uint16_t flags) const { return (m_flags & flags) != 0; }

    void WriteNull() { m_out << (Has(TextForm::kJSON) ? "null" : "NULL"); }
    void WriteQuoted(char const* prefix, String const& text) { m_out << prefix << "'" << text << "'"; }
    void WriteJsonString(String text) { m_out << "\"" << text.addJsonEncoding() << "\""; }

    void WriteBareOrTyped(uint32_t code, String const& text)
    {
        if (Has(TextForm::kTyped | TextForm::kSQL))
            WriteQuoted(GetInternalTypeCodeString(code), text);
        else
            m_out << text;
    }

    void WriteNumber(uint32_t code, I_Value const& value)
    {
        if (Has(TextForm::kJSON) && !std::isfinite(value.get_Double()))
            WriteNull();
        else if (Has(TextForm::kTyped))
            WriteQuoted(GetInternalTypeCodeString(code), value.get_String());
        else
            m_out << value.get_String();
    }

    void WriteTemporal(uint32_t code, I_Value const& value)
    {
        if (Has(TextForm::kJSON))
            WriteJsonString(value.get_String());
        else
            WriteQuoted(Has(TextForm::kTyped) ? GetInternalTypeCodeString(code) : "", value.get_String());
    }

    void WriteText(I_Value const& value)
    {
        if (Has(TextForm::kJSON))
            WriteJsonString(value.get_String());
        else
            WriteQuoted("", value.get_String().escape(u'\''));
    }

    void WriteBinary(uint32_t code, I_Value const& value)
    {
        if (Has(TextForm::kJSON)) {
            m_out << "\"" << DataToBase64(value.begin(), value.get_Length(), false) << "\"";
            return;
        }
        auto const* const bytes = reinterpret_cast<uint8_t const*>(value.begin());
        char const* const prefix = Has(TextForm::kTyped | TextForm::kSQL) ? GetInternalTypeCodeString(code) : "X";
        WriteQuoted(prefix, DataToHexString_Simple(bytes, value.get_Length()));
    }

    void WriteVariant(I_Value const& value)
    {
        auto const* const variant = InterfaceOf<I_ValueVariant>(&value);
        smart_ptr<I_Value> const held = variant ? variant->get_VariantValue() : nullptr;
        if (!held)
            return WriteNull();
        ValueWriter(m_flags | TextForm::kTyped, m_out).Write(held->get_Type(), held.get());
    }

    void WriteArray(I_Value const& value)
    {
        auto const* const array = InterfaceOf<I_ValueArray>(&value);
        if (!array)
            return WriteNull();
        m_out << (Has(TextForm::kSQL) ? "ARRAY[" : "[");
        for (uint32_t index = 0; index < array->get_DimSize(); ++index) {
            if (index > 0)
                m_out << ",";
            Write(array->get_ItemsType(), array->get_ValueAt(index + 1).get());
        }
        m_out << "]";
    }

    uint16_t m_flags;
    String& m_out;
};

} // namespace

void Value2StringAlg(uint32_t code, I_Value const* value, uint16_t flags, String& out)
{
    ValueWriter(flags, out).Write(code, value);
}

} // namespace xeb
