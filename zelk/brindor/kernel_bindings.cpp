/*
 * Turns the optional parameters of a query into the kernel's array of values, stopping at the
 * first item that cannot be bound.
 */
#include "zelk/brindor/kernel_bindings.h"

#include "XEB/publ/Values/I_Value.h"
#include "zelk/brindor/KernelHandle.h"
#include "zelk/collections/I_Iterable.h"
#include "zelk/collections/elements.h"
#include "zelk/core/results.h"
#include "zelk/objects/object_value.h"

namespace zelk::brindor {

xeb::wsql::I_SqlDatabase::Bindings kernel_bindings(Option<I_Iterable<Any>> const& bindings)
{
    // None gives a null pointer, whereas an iterable without items gives an empty array.
    if (!bindings.has_value())
        return nullptr;
    auto values = xeb::make_smart<xeb::ArrayOfSmartPtrs<xeb::smart_ptr<xeb::I_Value>>>();
    zelk::internal::for_each_element(bindings.unwrap(), Any::getType(), [&](Any const& item) -> Result<None> {
        // An Error returned here ends the walk, and unwrap throws it after the loop.
        if (zelk::internal::is_error_result(item))
            return zelk::internal::unchecked_cast<Error>(item);
        // None binds a null Boolean, which the kernel binds as NULL.
        auto value = kernel_value(item);
        // Refused instead of skipped, since a skipped item would shift the later ones to the wrong
        // parameters.
        if (!value)
            binding::throw_empty_pointer();
        values->AddItem(std::move(value));
        return {};
    }).unwrap();
    return values;
}

} // namespace zelk::brindor
