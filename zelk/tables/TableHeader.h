#pragma once

#include "zelk/collections/List.h"
#include "zelk/tables/Column.h"

namespace zelk {

/// The columns of a table without its rows, as generators return them. Headers are neither cloned nor swapped.
class WSHARED_API TableHeader : public List<Column> {
    ZELK_HANDLE(TableHeader)

public:
    /// A new, empty header, made by calling the class.
    TableHeader();
};

} // namespace zelk
