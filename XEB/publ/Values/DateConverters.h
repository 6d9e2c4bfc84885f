#pragma once

#include "platform/Export.h"

// The cells of the conversion table that take dates and times apart or read them from text.

namespace xeb {

class I_Value;

/// To a text kind, in the source's format.
WSHARED_API void Convert_date_str(I_Value const* source, I_Value* target);
WSHARED_API void Convert_time_str(I_Value const* source, I_Value* target);
WSHARED_API void Convert_datetime_str(I_Value const* source, I_Value* target);

/// From a text or binary kind, through the checked readers and in the target's format. Of binary data, no more counts
/// than the longest text of the target's kind.
WSHARED_API void Convert_str_date(I_Value const* source, I_Value* target);
WSHARED_API void Convert_str_time(I_Value const* source, I_Value* target);
WSHARED_API void Convert_str_datetime(I_Value const* source, I_Value* target);

/// Between a DATETIME and one of its halves. The other half of a DATETIME target stays.
WSHARED_API void Convert_date_datetime(I_Value const* source, I_Value* target);
WSHARED_API void Convert_time_datetime(I_Value const* source, I_Value* target);
WSHARED_API void Convert_datetime_date(I_Value const* source, I_Value* target);
WSHARED_API void Convert_datetime_time(I_Value const* source, I_Value* target);

} // namespace xeb
