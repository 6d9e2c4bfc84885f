#pragma once

#include "XEB/publ/Core/I_Serializable.h"
#include "XEB/publ/Core/RefCounted.h"
#include "XEB/publ/Values/I_Value.h"

#include <cstdint>
#include <optional>

namespace xeb {

/// The base of every kind of value: the flags, what follows from the type code, and the answer of a kind that
/// has nothing to say (a getter gives 0, a setter does nothing).
///
/// Every value keeps a mark that tells whether it has been given content. Only a nullable class reports the
/// mark as its null state, so one setter serves both forms of a kind.
class WSHARED_API Value_imp : public RefCounted<I_Value, I_Serializable> {
public:
    ~Value_imp() override;

    bool put_Allocated(uint32_t bytes) override;
    void put_ByteLength(uint32_t bytes) override;
    VALUE_CATEGORY get_Category() const override;
    bool get_IsNullable() const override;
    bool get_IsNull() const override;
    void put_IsNull(bool isNull) override;
    bool get_IsRemote() const override;
    void put_IsRemote(bool isRemote) override;
    uint32_t get_StorageSize() const override;
    String get_TypeString(char const* locale = nullptr) const override;
    COMPARE_TYPE get_CompareType() const override;
    void put_CompareType(COMPARE_TYPE compareType) override;

    /// When the conversion throws, the null state stays.
    void Assign(I_Value const& source) override;

    int32_t CompareOnlyValueTo(char const* stored) const override;

    void put_Boolean(bool value) override;
    bool get_Boolean() const override;
    void put_Byte(uint8_t value) override;
    uint8_t get_Byte() const override;
    void put_Short(int16_t value) override;
    int16_t get_Short() const override;
    void put_UShort(uint16_t value) override;
    uint16_t get_UShort() const override;
    void put_Medium(int32_t value) override;
    int32_t get_Medium() const override;
    void put_Long(int32_t value) override;
    int32_t get_Long() const override;
    void put_ULong(uint32_t value) override;
    uint32_t get_ULong() const override;
    void put_LLong(int64_t value) override;
    int64_t get_LLong() const override;
    void put_ULLong(uint64_t value) override;
    uint64_t get_ULLong() const override;
    void put_Float(float value) override;
    float get_Float() const override;
    void put_Double(double value) override;
    double get_Double() const override;

    void SwapBytes(void const* source, void* target) const override;
    void SwapBytes(void* stored) const override;
    void SwapBytes() override;

    void Init() override;
    void Increment() override;

protected:
    Value_imp() = default;

    /// The copy has the mark of `other`, and is not remote.
    Value_imp(Value_imp const& other);
    Value_imp& operator=(Value_imp const&) = delete;

    /// Leaves zero, no text or no bytes; `put_IsNull(true)` calls it.
    virtual void ClearContent() = 0;

    bool IsMarkedNull() const { return m_isMarkedNull; }
    void MarkNotNull() { m_isMarkedNull = false; }

    /// The last steps of `Clone`: takes over the new `copy`, empties it unless `withValue`, and gives it this
    /// value's remote flag.
    smart_ptr<I_Value> CompleteClone(I_Value* copy, bool withValue) const;

private:
    bool m_isMarkedNull = true;
    bool m_isRemote = false;
};

/// The order of two values of which at least one is null, and nothing when neither is.
inline std::optional<int32_t> CompareNulls(I_Value const& left, I_Value const& right)
{
    bool const leftIsNull = left.get_IsNull();
    bool const rightIsNull = right.get_IsNull();
    if (!leftIsNull && !rightIsNull)
        return std::nullopt;
    return rightIsNull - leftIsNull;
}

} // namespace xeb
