/*
 * Declares the number kinds as a thin layer over `Value_Fixed`, which owns the bytes, the order
 * and the packet form. This layer adds the typed setters and getters, the text form and direct use
 * as a native number. `Value_Nullable` wraps it to add a null state, inheriting the constructors
 * and overriding `Clone`. The bodies are in the source file, so the `extern` lists below name the
 * kinds that can be used.
 */
#pragma once

#include "XEB/publ/Values/Value_Fixed.h"
#include "XEB/publ/Values/Value_Nullable.h"

namespace xeb {

/// A value that is one plain number: BOOLEAN, the integer kinds, and the base of the floating and enumerated ones.
///
/// Its text is decimal ("1" or "0" for BOOLEAN, "%G" for a floating number) and is read by `ReadNumber`.
template <uint32_t kCode>
class WSHARED_API Value_Numeric : public Value_Fixed<kCode> {
public:
    using Number = NumberOf<kCode>;

    // Starts at 0, as the bytes of the base are zeroed. It has to be spelled out because the
    // constructor below suppresses the implicit one, and `Value_Nullable` needs it for its own
    // default.
    Value_Numeric() = default;
    // Goes through `Store`, so a nullable value made from a number starts out not null, even when
    // the number is 0.
    explicit Value_Numeric(Number number) { this->Store(number); }

    // The argument turns into a `Number` by the language's implicit rules before the call, whereas
    // the `put_` methods take their own type and convert with `CastNumber`.
    Value_Numeric& operator=(Number number)
    {
        this->Store(number);
        return *this;
    }

    // Explicit, so a value does not slip into arithmetic unnoticed. It does not tell null: a null
    // value gives the number in its bytes.
    explicit operator Number() const { return this->Load(); }

    smart_ptr<I_Value> Clone(bool withValue = true) const override;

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

protected:
    ShortText Print() const override;
    // Both overloads are overridden together, since overriding only one would hide the other in
    // this class.
    void Read(std::string_view text) override;
    void Read(std::u16string_view text) override;

private:
    template <class Char>
    void ReadText(std::basic_string_view<Char> text);
};

// Short name for the nullable form; its compiled kinds are those of the second list below.
template <uint32_t kCode>
using Value_Numeric_Nullable = Value_Nullable<Value_Numeric<kCode>>;

// Keeps each file that includes this header from instantiating these classes again. A kind named
// here but not in the source file would leave its members undefined at link time.
extern template class Value_Numeric<TypeCode::kBoolean>;
extern template class Value_Numeric<TypeCode::kByte>;
extern template class Value_Numeric<TypeCode::kShort>;
extern template class Value_Numeric<TypeCode::kUShort>;
extern template class Value_Numeric<TypeCode::kMedium>;
extern template class Value_Numeric<TypeCode::kUMedium>;
extern template class Value_Numeric<TypeCode::kLong>;
extern template class Value_Numeric<TypeCode::kULong>;
extern template class Value_Numeric<TypeCode::kLLong>;
extern template class Value_Numeric<TypeCode::kULLong>;
extern template class Value_Numeric<TypeCode::kObjectPtr>;
extern template class Value_Numeric<TypeCode::kFloat>;
extern template class Value_Numeric<TypeCode::kDouble>;
extern template class Value_Numeric<TypeCode::kEnum8>;
extern template class Value_Numeric<TypeCode::kEnum16>;

extern template class Value_Nullable<Value_Numeric<TypeCode::kBoolean>>;
extern template class Value_Nullable<Value_Numeric<TypeCode::kByte>>;
extern template class Value_Nullable<Value_Numeric<TypeCode::kShort>>;
extern template class Value_Nullable<Value_Numeric<TypeCode::kUShort>>;
extern template class Value_Nullable<Value_Numeric<TypeCode::kMedium>>;
extern template class Value_Nullable<Value_Numeric<TypeCode::kUMedium>>;
extern template class Value_Nullable<Value_Numeric<TypeCode::kLong>>;
extern template class Value_Nullable<Value_Numeric<TypeCode::kULong>>;
extern template class Value_Nullable<Value_Numeric<TypeCode::kLLong>>;
extern template class Value_Nullable<Value_Numeric<TypeCode::kULLong>>;
extern template class Value_Nullable<Value_Numeric<TypeCode::kObjectPtr>>;

} // namespace xeb
