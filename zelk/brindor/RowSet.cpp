#include "zelk/brindor/RowSet.h"

#include "XEB/publ/Sets/ArraySet.h"
#include "XEB/publ/Sets/RowSet.h"
#include "zelk/classes/describe.h"

namespace zelk::brindor {
namespace {

xeb::smart_ptr<xeb::I_RowSet> or_empty(xeb::smart_ptr<xeb::I_RowSet> set)
{
    return set ? std::move(set) : xeb::MakeNewRowSet(xeb::make_smart<xeb::ArraySet>(0u));
}

} // namespace

RowSet::RowSet(xeb::smart_ptr<xeb::I_RowSet> set) : Any(boxing(or_empty(std::move(set)))) {}

Class<RowSet> const& RowSet::getClass()
{
    return describe_once<RowSet>([](class_builder& type) {
        type.module("brindor")
            .abstract()
            .extends<I_RuntimeOnly>()
            .doc("A set of the RecIDs of records of a table.")
            .fields($_set);
    });
}

} // namespace zelk::brindor
