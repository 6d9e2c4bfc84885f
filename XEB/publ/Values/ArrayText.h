#pragma once

#include "XEB/publ/Values/I_ValueArray.h"

namespace xeb {

/// An ARRAY value as text, without spaces: [1,2] or NULL; ARRAY[1,2] or NULL; [1,2] or null.
WSHARED_API String Array2String(I_Value const* array);
WSHARED_API String Array2SQL(I_Value const* array);
WSHARED_API String Array2JSON(I_Value const* array);

/// The plain form without its brackets.
WSHARED_API String Array2String_Bare(I_ValueArray const* array);

/// The value of a JSON text as `Json::get_Value` makes it: an ARRAY for an array. A null ARRAY when it does not parse.
WSHARED_API smart_ptr<I_Value> JSON2Array(String const& text, bool variantItems);

} // namespace xeb
