#pragma once

#include "XEB/publ/Core/ByteReader.h"
#include "XEB/publ/Values/I_ValueCompound.h"
#include "XEB/publ/Values/Value_imp.h"

namespace xeb {

/// Several values joined in a fixed order, which most operations pass on to. It has no text, no numbers and no binary
/// image. `Assign` and the comparisons need a compound with at least as many sub-values, and else throw
/// `xFeatureError`.
///
/// The index key is the keys of the sub-values, one after the other. When one of them varies in length, the 16-bit
/// length of them all comes first, and is never swapped.
class WSHARED_API Value_Compound : public RefCounted<Value_imp, I_ValueCompound> {
public:
    /// Holds an empty value of the same kind and parameters for each of `values`.
    explicit Value_Compound(smart_ptr<ArrayOfValues> const& values);

    /// The copy has the same structure and is empty.
    Value_Compound(Value_Compound const& other);

    smart_ptr<I_Value> Clone(bool withValue = true) const override;

    uint32_t get_Allocated() const override;
    uint32_t get_ByteLength() const override;
    uint32_t get_ByteLengthForIndex() const override;

    /// A compound is nullable when all its sub-values are, and null when any is.
    bool get_IsNullable() const override;
    bool get_IsNull() const override;
    void put_IsNull(bool isNull) override;

    /// The first sub-value's flag, which cannot be set here.
    bool get_IsRemote() const override;
    void put_IsRemote(bool isRemote) override;

    uint32_t get_Length() const override;
    uint32_t get_MaxChars() const override;
    uint32_t get_StorageSize() const override;
    uint32_t get_Type() const override;
    char const* begin() const override;
    char const* end() const override;

    void Assign(I_Value const& source) override;
    int32_t Compare(I_Value const& other, COMPARE_TYPE compareType = COMPARE_TYPE::NatureCompare) const override;

    /// Throws `xFeatureError` when the key is too long for its prefix.
    uint32_t CopyToIndex(void* key, bool swap) const override;
    void CopyFromIndex(void const* key, bool swap) override;

    /// Compares the first `count` sub-values, or for 0 the effective ones of `value`.
    int32_t CompareToIndexValue(I_Value const* value, void const* key, uint32_t count, bool swap) const override;
    int32_t CompareIndexValues(void const* left, void const* right, bool swap) const override;

    char16_t* get_String(char16_t* buffer, int32_t maxChars) const override;
    char* get_String(char* buffer, int32_t maxChars) const override;
    String get_String(int32_t maxChars = -1) const override;
    void put_String(char const* begin, char const* end) override;
    void put_String(char16_t const* begin, char16_t const* end) override;
    void put_String(String const& text) override;

    uint32_t get_BinaryRepresentationByteLength() const override;
    void FromBinaryRepresentation(char const* image) override;
    void ToBinaryRepresentation(char* image) const override;

    bool get_IsVariableLength() const override;
    I_Value* get_SubValue(uint16_t index) override;
    I_Value* get_SubValue(uint16_t index) const override;
    uint32_t get_SubValueCount() const override;
    uint32_t get_EffectiveSubValueCount() const override;
    void put_EffectiveValueCount(uint32_t count) override;
    smart_ptr<ArrayOfValues> get_SubValues() const override;

    /// The packet holds the sub-values and nothing else, so both sides need the same structure.
    void From(I_PacketRcv* packet, bool flag) override;
    void To(I_PacketSnd* packet, bool flag) const override;

protected:
    /// Appends a clone of each of `values`.
    void InitWithArray(smart_ptr<ArrayOfValues> const& values, bool withValues);

    void ClearContent() override;

private:
    uint32_t PrefixSize() const;

    /// The keys of the sub-values in `key`. One that runs past the end of the whole throws `xStreamError`.
    ByteReader SubKeysOf(void const* key) const;

    uint32_t Sum(uint32_t (I_Value::*size)() const) const;

    smart_ptr<ArrayOfValues> m_values = make_smart<ArrayOfValues>();
    bool m_isVariableLength = false;
    uint32_t m_effectiveCount = 0;
};

/// A new compound, with a reference count of 0, of empty values of the kinds of `values`.
WSHARED_API I_Value* CreateValueCompound(smart_ptr<ArrayOfValues> const& values);

} // namespace xeb
