#pragma once

#include "XEB/publ/Values/Value_Fixed.h"
#include "XEB/publ/Values/Value_Nullable.h"

namespace xeb {

/// An amount with four decimals, stored as a count of ten-thousandths. Its text always has the four decimals, and
/// plain decimal text is read exactly. Whatever has to be rounded is rounded half away from zero.
///
/// The accessors deal in whole amounts, except that `Long` and `ULong` give the stored count and that `Boolean`
/// has no meaning. `Init`, `Increment` and the text "TRUE" stand for one ten-thousandth.
class WSHARED_API Value_money : public Value_Fixed<TypeCode::kMoney> {
public:
    /// The stored count of an amount of 1.
    static constexpr int64_t kUnit = 10'000;

    smart_ptr<I_Value> Clone(bool withValue = true) const override;

    void put_Boolean(bool value) override;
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

protected:
    ShortText Print() const override;
    void Read(std::string_view text) override;
    void Read(std::u16string_view text) override;
};

using Value_money_imp = Value_money;
using Value_money_null = Value_Nullable<Value_money>;

extern template class Value_Nullable<Value_money>;

} // namespace xeb
