#pragma once

#include "XEB/publ/Sql/I_SqlStatement.h"
#include "zelk/brindor/KernelHandle.h"
#include "zelk/classes/I_RuntimeOnly.h"

namespace zelk::brindor {

/// One prepared command, to be run many times.
class WSHARED_API SqlStatement : public virtual I_RuntimeOnly,
                                 public KernelHandle<SqlStatement, xeb::wsql::I_SqlStatement> {
    ZELK_HANDLE(SqlStatement)

    static inline constinit meta_field<Box> const $_stmt{"_stmt", 0};
    static constexpr auto const& $_kernel = $_stmt;

    /// A new instance that holds `pointer`, a null one too; the members of an empty one fail with "Empty pointer.".
    explicit SqlStatement(xeb::smart_ptr<xeb::wsql::I_SqlStatement> pointer) : Any(boxing(std::move(pointer))) {}

    xeb::smart_ptr<xeb::wsql::I_SqlStatement> getSqlStatementPtr() const { return pointer(); }
};

} // namespace zelk::brindor

template <>
struct zelk::brindor::kernel_handle_of<xeb::wsql::I_SqlStatement> {
    using type = zelk::brindor::SqlStatement;
};
