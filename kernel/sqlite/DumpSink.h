#pragma once

#include "kernel/sqlite/Cell.h"

#include <span>
#include <string>
#include <vector>

namespace kernel::sqlite {

/// Takes the content of a dump, in order: what writes a format, and what loads a database or table.
class DumpSink {
public:
    virtual ~DumpSink() = default;

    /// One SQL command.
    virtual void Command(std::string_view sql) = 0;
    /// The records that follow are of this table, with one cell for each of `columns`.
    virtual void BeginRecords(std::string const& table, std::vector<std::string> const& columns) = 0;
    virtual void Record(std::span<Cell const> cells) = 0;
    virtual void EndRecords() {}
    /// There is no more.
    virtual void Finish() {}
};

} // namespace kernel::sqlite
