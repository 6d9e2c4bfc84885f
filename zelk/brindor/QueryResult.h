#pragma once

#include "XEB/publ/Sql/QueryResult.h"
#include "zelk/brindor/KernelHandle.h"
#include "zelk/classes/I_RuntimeOnly.h"

namespace zelk::brindor {

/// The outcome of a command: a cursor or a count of records.
class WSHARED_API QueryResult : public virtual I_RuntimeOnly, public KernelHandle<QueryResult, xeb::wsql::QueryResult> {
    ZELK_HANDLE(QueryResult)

    static inline constinit meta_field<Box> const $_qr{"_qr", 0};
    static constexpr auto const& $_kernel = $_qr;

    /// A new instance that holds `pointer`, a null one too; the members of an empty one fail with "Empty pointer.".
    explicit QueryResult(xeb::smart_ptr<xeb::wsql::QueryResult> pointer) : Any(boxing(std::move(pointer))) {}

    xeb::smart_ptr<xeb::wsql::QueryResult> getQueryResultPtr() const { return pointer(); }
};

} // namespace zelk::brindor

template <>
struct zelk::brindor::kernel_handle_of<xeb::wsql::QueryResult> {
    using type = zelk::brindor::QueryResult;
};
