#pragma once

#include "XEB/publ/Values/ConverterTable.h"
#include "XEB/publ/Values/I_Value.h"

#include <cstdint>
#include <optional>

namespace xeb {

class I_Type_Enumerated;

/// Converts `source`, which must not be null, into the existing `target`. False, with the target unchanged, when
/// the pair of kinds has no converter. A variant source gives the value it holds, and a variant target takes the
/// source as it is. What a target refuses (a malformed date, no item of its type) throws `xValueError`.
WSHARED_API bool ConvertValue(I_Value const* source, I_Value* target);

/// The same under the given codes, which must be stored as the values' own are.
WSHARED_API bool ConvertValue(uint32_t sourceCode, uint32_t targetCode, I_Value const* source, I_Value* target);

/// A new value of the kind `targetCode`, large enough for `source`, with its value, null state and remote flag;
/// without a converter, as the factory made it. Null when the factory has no such kind.
WSHARED_API smart_ptr<I_Value> ConvertValue(I_Value const& source, uint32_t targetCode);

/// A new item of `type` with the value, null state and remote flag of `source`, or null without a converter.
WSHARED_API smart_ptr<I_Value> ConvertValue(I_Value const& source, smart_ptr<I_Type_Enumerated> const& type);

/// The characters or bytes that a value of another kind needs to take `source`, when that can be told: a text's or a
/// binary value's length, that of what a variant holds, and the most characters of any other kind but an array.
std::optional<uint32_t> RoomFor(I_Value const& source);

} // namespace xeb
