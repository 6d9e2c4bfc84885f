#pragma once

#include "XEB/publ/Values/I_Value.h"
#include "kernel/sqlite/Cell.h"

#include <vector>

// How values are stored. Integers, enumerated items and whole amounts are integers, an unsigned 64-bit number with its
// bits as they are; dates and times are ISO text; arrays and variants are their binary images.

namespace kernel::sqlite {

/// The cell of a value; its bytes are those of `value` or lie in `scratch`. Throws `xValueError` for what SQLite would
/// alter (NaN, an amount with too many digits) and `xFeatureError` for a compound.
Cell ToCell(xeb::I_Value const& value, std::string& scratch);
/// Makes `data` the cells of `values`, reusing its room. No array has no values, and an empty pointer is null.
void ToData(xeb::ArrayOfValues const* values, std::vector<Datum>& data, std::string& scratch);
/// Throws `xValueError` for NaN, which SQLite would turn into NULL.
Cell RealCell(double number);

/// Gives `target` exactly the content of `cell`, growing it as needed. When its kind cannot hold that, the answer is
/// false and its content undefined.
bool Store(Cell const& cell, xeb::I_Value& target);

/// The type code that holds every cell of a kind; a null cell is a text.
uint32_t NaturalType(Cell::Kind kind);

/// Gives `target` the content of `source`, converted. Throws `xValueError` rather than cut a number or drop a value.
void Convert(xeb::I_Value const& source, xeb::I_Value& target);

} // namespace kernel::sqlite
