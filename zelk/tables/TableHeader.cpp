#include "zelk/tables/TableHeader.h"

#include "zelk/classes/describe.h"
#include "zelk/types/None.h"

namespace zelk {

using namespace internal;

namespace {

/// Every element is tested against Column before any is appended, so a refusal leaves the header empty.
Result<None> initialize(TableHeader const& self, Union<I_Iterable<Column>, None> const& columns)
{
    auto const items = I_Iterable<Column>::cast(columns);
    if (!items)
        return {};
    return self.extend(items.unwrap());
}

} // namespace

Class<TableHeader> const& TableHeader::getClass()
{
    return describe_once<TableHeader>([](class_builder& type) {
        type.extends<List<Column>>()
            .module("zelk")
            .doc("Table header to return from generators.")
            .methods_delete<List<Column>>("clone", "deepClone", "swap")
            .methods(method(Any::$__init__, initialize, "self, columns").defaults(None()));
    });
}

TableHeader::TableHeader() : Any(result_cast<TableHeader>(getClass()()).unwrap()) {}

} // namespace zelk
