#pragma once

#include "XEB/publ/Core/String.h"
#include "XEB/publ/Values/I_Value.h"

// A DuckDB value of a type that has no value class travels as a JSON object that names the type and holds the text.

namespace xeb::wsql {

/// `{"duckdb_value": true, "value_type": type, "value": value}`
WSHARED_API smart_ptr<I_Value> CreateDuckDBValueEnvelope(String const& type, String const& value);
/// `{"duckdb_variant": true, "variant_type": type, "value": value}`
WSHARED_API smart_ptr<I_Value> CreateDuckDBVariantEnvelope(String const& type, String const& value);

} // namespace xeb::wsql
