#pragma once

#include "XEB/publ/Interfaces/I_Type.h"
#include "XEB/publ/Interfaces/I_Type_Enumerated.h"
#include "XEB/publ/Values/Value_Numeric.h"

namespace xeb {

/// One item of an enumerated type, stored and ordered as its number; `kCode` is ENUM8 or ENUM16. Its text is the
/// item's name, and 0 is no item.
///
/// A setter throws `xValueError` for a number or name that is no item, and then changes nothing. Keys, images and
/// packets are not checked.
template <uint32_t kCode>
class WSHARED_API Value_enum : public Value_Numeric<kCode> {
public:
    /// Holds the default item of `type`, which must not be null. With one, the nullable form does not start null.
    explicit Value_enum(smart_ptr<I_Type_Enumerated> type);

    smart_ptr<I_Type_Enumerated> const& get_EnumType() const { return m_items; }

    smart_ptr<I_Value> Clone(bool withValue = true) const override;

    uint32_t get_Length() const override;
    uint32_t get_MaxChars() const override;
    String get_TypeString(char const* locale = nullptr) const override;

    /// A limit of -1 asks for the whole name. Where nothing is written, the result is `buffer`.
    char16_t* get_String(char16_t* buffer, int32_t maxChars) const override;
    char* get_String(char* buffer, int32_t maxChars) const override;
    String get_String(int32_t maxChars = -1) const override;

    /// Takes an item's name, or its number in decimal.
    void put_String(char const* begin, char const* end) override;
    void put_String(char16_t const* begin, char16_t const* end) override;
    void put_String(String const& text) override;

    void put_Boolean(bool value) override;
    void put_Byte(uint8_t value) override;
    void put_Short(int16_t value) override;
    void put_UShort(uint16_t value) override;
    void put_Medium(int32_t value) override;
    void put_Long(int32_t value) override;
    void put_ULong(uint32_t value) override;
    void put_LLong(int64_t value) override;
    void put_ULLong(uint64_t value) override;
    void put_Float(float value) override;
    void put_Double(double value) override;

protected:
    /// Takes the type's default item, or 0 when it has none.
    void InternalInit();

private:
    void PutItem(int64_t item);
    std::u16string_view ItemName(int32_t maxChars) const;

    smart_ptr<I_Type_Enumerated> m_items;
    smart_ptr<I_Type> m_type; ///< The other face of `m_items`; null if it has none.
};

template <uint32_t kCode>
using Value_enum_null = Value_Nullable<Value_enum<kCode>>;

/// The type of an ENUM8 or ENUM16 value; null for every other kind.
WSHARED_API smart_ptr<I_Type_Enumerated> GetEnumType(I_Value const& value);

extern template class Value_enum<TypeCode::kEnum8>;
extern template class Value_enum<TypeCode::kEnum16>;
extern template class Value_Nullable<Value_enum<TypeCode::kEnum8>>;
extern template class Value_Nullable<Value_enum<TypeCode::kEnum16>>;

} // namespace xeb
