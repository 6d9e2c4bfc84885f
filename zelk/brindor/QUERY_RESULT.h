#pragma once

#include "XEB/publ/Sql/QueryResult.h"
#include "zelk/brindor/kernel_enum.h"

namespace zelk::brindor {

/// The kinds of answer that a command gives, as the bits of a result's type.
class WSHARED_API QUERY_RESULT : public enum_handle<QUERY_RESULT> {
    ZELK_ENUM(QUERY_RESULT, Empty = 0, Cursor = 1, Boolean = 2, ULong = 4, String = 8)
};

} // namespace zelk::brindor

BRINDOR_KERNEL_ENUM(zelk::brindor::QUERY_RESULT, xeb::wsql::EQueryResultEx, String, kString);
