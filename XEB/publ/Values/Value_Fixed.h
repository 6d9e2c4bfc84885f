#pragma once

#include "XEB/publ/Values/StoredNumber.h"
#include "XEB/publ/Values/TypeTable.h"
#include "XEB/publ/Values/Value_Scalar.h"

namespace xeb {

/// The storage of a kind that holds one native number, named by the row of `kCode`: its sizes, order, index key,
/// binary image and packet form. The key and the image are the number's own bytes. What the number means is up
/// to the subclass.
///
/// A packet carries no null state, and neither `From` nor `Increment` changes it.
template <uint32_t kCode>
class WSHARED_API Value_Fixed : public Value_Scalar {
public:
    using Number = NumberOf<kCode>;

    uint32_t get_Allocated() const override;
    uint32_t get_ByteLength() const override;
    uint32_t get_ByteLengthForIndex() const override;
    uint32_t get_MaxChars() const override;
    uint32_t get_Type() const override;
    char const* begin() const override;
    char const* end() const override;

    uint32_t CopyToIndex(void* key, bool swap) const override;
    void CopyFromIndex(void const* key, bool swap) override;

    /// A value of another kind is ordered as by `SmartCompare`. A NaN on either side gives 1.
    int32_t Compare(I_Value const& other, COMPARE_TYPE compareType = COMPARE_TYPE::NatureCompare) const override;
    int32_t CompareToIndexValue(I_Value const* value, void const* key, uint32_t count, bool swap) const override;
    int32_t CompareIndexValues(void const* left, void const* right, bool swap) const override;
    int32_t CompareOnlyValueTo(char const* stored) const override;

    void SwapBytes(void const* source, void* target) const override;
    void SwapBytes(void* stored) const override;
    void SwapBytes() override;

    uint32_t get_BinaryRepresentationByteLength() const override;
    void FromBinaryRepresentation(char const* image) override;
    void ToBinaryRepresentation(char* image) const override;

    void Init() override;
    void Increment() override;

    void From(I_PacketRcv* packet, bool) override;
    void To(I_PacketSnd* packet, bool) const override;

protected:
    Number Load() const { return LoadNumber<Number>(m_bytes); }

    /// Sets the number and makes the value not null.
    void Store(Number number)
    {
        StoreNumber(m_bytes, number);
        MarkNotNull();
    }

    /// Sets the number and leaves the null state.
    void Overwrite(Number number) { StoreNumber(m_bytes, number); }

    void ClearContent() override;

private:
    static constexpr uint32_t kWidth = sizeof(Number);

    // Bytes, because a key or an image may bring a BOOLEAN that is neither 0 nor 1, and converters write in place.
    alignas(Number) char m_bytes[kWidth] = {};
};

extern template class Value_Fixed<TypeCode::kBoolean>;
extern template class Value_Fixed<TypeCode::kByte>;
extern template class Value_Fixed<TypeCode::kShort>;
extern template class Value_Fixed<TypeCode::kUShort>;
extern template class Value_Fixed<TypeCode::kMedium>;
extern template class Value_Fixed<TypeCode::kUMedium>;
extern template class Value_Fixed<TypeCode::kLong>;
extern template class Value_Fixed<TypeCode::kULong>;
extern template class Value_Fixed<TypeCode::kLLong>;
extern template class Value_Fixed<TypeCode::kULLong>;
extern template class Value_Fixed<TypeCode::kObjectPtr>;
extern template class Value_Fixed<TypeCode::kFloat>;
extern template class Value_Fixed<TypeCode::kDouble>;
extern template class Value_Fixed<TypeCode::kEnum8>;
extern template class Value_Fixed<TypeCode::kEnum16>;
extern template class Value_Fixed<TypeCode::kMoney>;
extern template class Value_Fixed<TypeCode::kDate>;
extern template class Value_Fixed<TypeCode::kTime>;
extern template class Value_Fixed<TypeCode::kDateTime>;

} // namespace xeb
