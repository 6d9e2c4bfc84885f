#pragma once

#include "XEB/publ/Core/String.h"

namespace xeb::wsql {

/// What a kernel function tells of a command that it ran. Move assignment exchanges the two texts.
struct ExecutionResult {
    uint32_t code = 0;
    uint32_t count = 0;
    String text;
};

using DuckDBExecutionResult = ExecutionResult;

} // namespace xeb::wsql
