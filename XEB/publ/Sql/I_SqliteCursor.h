#pragma once

#include "XEB/publ/Sql/I_SteppingCursor.h"

namespace xeb::wsql {

/// The rows that a query of an embedded SQLite database selected.
class WSHARED_API I_SqliteCursor : public I_SteppingCursor {
public:
    ~I_SqliteCursor() override;
};

} // namespace xeb::wsql
