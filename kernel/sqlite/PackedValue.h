#pragma once

#include "kernel/sqlite/Schema.h"

// A value with its type code, as bytes: the values of a key-value, and its keys of several parts.

namespace kernel::sqlite {

/// Equal values give equal bytes.
std::string Pack(xeb::I_Value const& value);
/// A new nullable value. Throws `xKeyValueError` for bytes that `Pack` did not make.
xeb::smart_ptr<xeb::I_Value> Unpack(std::string_view bytes, Schema& schema);

/// The bytes in the zlib format, after their count.
std::string Compress(std::string_view bytes);
std::string Uncompress(std::string_view compressed);

} // namespace kernel::sqlite
