#include "zelk/brindor/SqlStatement.h"

#include "zelk/classes/describe.h"

namespace zelk::brindor {

Class<SqlStatement> const& SqlStatement::getClass()
{
    return describe_once<SqlStatement>([](class_builder& type) {
        type.module("brindor")
            .abstract()
            .extends<I_RuntimeOnly>()
            .doc("One prepared command, to be run many times.")
            .fields($_stmt);
    });
}

} // namespace zelk::brindor
