#include "zelk/brindor/QueryResult.h"

#include "zelk/classes/describe.h"

namespace zelk::brindor {

Class<QueryResult> const& QueryResult::getClass()
{
    return describe_once<QueryResult>([](class_builder& type) {
        type.module("brindor")
            .abstract()
            .extends<I_RuntimeOnly>()
            .doc("The outcome of a command: a cursor or a count of records.")
            .fields($_qr);
    });
}

} // namespace zelk::brindor
