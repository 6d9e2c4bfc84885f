// A host whose first use of the object system is the class of a table, before `zelk_init`.

#include "zelk/brindor/Table.h"
#include "zelk/modules/Module.h"
#include "zelk/modules/registry.h"
#include "zelk/modules/startup.h"

#include <cstdio>

int main()
{
    auto const& table = zelk::brindor::Table::getClass();
    if (!zelk_init())
        return 1;
    auto const module = zelk::find_module("brindor").unwrap();
    bool const same = zelk::internal::object_of(module.findClass("Table").unwrap()) == zelk::internal::object_of(table);
    bool const database = module.findClass("Database").has_value();
    std::puts(same && database ? "described" : "missing");
    return 0;
}
