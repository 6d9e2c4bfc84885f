/*
 * Provides the one explicit instantiation of the four raw binary kinds and their nullable forms,
 * to match the extern template declarations in the header.
 */
#include "XEB/publ/Values/Value_Raw.h"

namespace xeb {

template class Value_Raw_T<TypeCode::kFixedBinary>;
template class Value_Raw_T<TypeCode::kVarBinary>;
template class Value_Raw_T<TypeCode::kPicture>;
template class Value_Raw_T<TypeCode::kJSONB>;
template class Value_Nullable<Value_Raw_T<TypeCode::kFixedBinary>>;
template class Value_Nullable<Value_Raw_T<TypeCode::kVarBinary>>;
template class Value_Nullable<Value_Raw_T<TypeCode::kPicture>>;
template class Value_Nullable<Value_Raw_T<TypeCode::kJSONB>>;

} // namespace xeb
