#pragma once

#include "XEB/publ/Sql/I_SteppingCursor.h"

namespace xeb::wsql {

/// The rows that a query of an embedded DuckDB database selected.
class WSHARED_API I_DuckDBCursor : public I_SteppingCursor {
public:
    ~I_DuckDBCursor() override;
};

} // namespace xeb::wsql
