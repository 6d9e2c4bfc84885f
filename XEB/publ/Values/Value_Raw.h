/*
 * Turns the shared byte-run implementation into one class per type code, adding just the code
 * itself and a clone of the right class. The nullable forms wrap these classes, and the extern
 * declarations spare the including files a second instantiation of all eight.
 */
#pragma once

#include "XEB/publ/Values/Value_Nullable.h"
#include "XEB/publ/Values/Value_Raw_imp.h"

namespace xeb {

/// The binary kind `kCode`: FIXEDBINARY, VARBINARY, PICTURE or JSONB.
template <uint32_t kCode>
class WSHARED_API Value_Raw_T : public Value_Raw_imp {
public:
    using Value_Raw_imp::Value_Raw_imp;

    smart_ptr<I_Value> Clone(bool withValue = true) const override
    {
        // The copy already carries the bytes; CompleteClone is given withValue and finishes it.
        return CompleteClone(new Value_Raw_T(*this), withValue);
    }

    uint32_t get_Type() const override { return kCode; }
};

template <uint32_t kCode>
using Value_Raw_Null_T = Value_Nullable<Value_Raw_T<kCode>>;

extern template class Value_Raw_T<TypeCode::kFixedBinary>;
extern template class Value_Raw_T<TypeCode::kVarBinary>;
extern template class Value_Raw_T<TypeCode::kPicture>;
extern template class Value_Raw_T<TypeCode::kJSONB>;
extern template class Value_Nullable<Value_Raw_T<TypeCode::kFixedBinary>>;
extern template class Value_Nullable<Value_Raw_T<TypeCode::kVarBinary>>;
extern template class Value_Nullable<Value_Raw_T<TypeCode::kPicture>>;
extern template class Value_Nullable<Value_Raw_T<TypeCode::kJSONB>>;

} // namespace xeb
