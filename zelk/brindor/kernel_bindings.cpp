#include "zelk/brindor/kernel_bindings.h"

#include "XEB/publ/Values/I_Value.h"
#include "XEB/publ/Values/ToValue.h"
#include "zelk/brindor/KernelHandle.h"
#include "zelk/brindor/Value.h"
#include "zelk/brindor/kernel_conversions.h"
#include "zelk/collections/I_Iterable.h"
#include "zelk/collections/elements.h"
#include "zelk/core/results.h"
#include "zelk/internal/object_value.h"
#include "zelk/internal/object_walk.h"

namespace zelk::brindor {

xeb::smart_ptr<xeb::I_Value> kernel_value(Any const& value)
{
    Any const plain = zelk::internal::unwrap(value);
    if (!zelk::internal::object_of(plain))
        return nullptr;
    if (auto const own = Value::cast(plain); own.has_value())
        return own.unwrap().getValuePtr();
    if (auto const truth = Boolean::cast(plain); truth.has_value())
        return xeb::toValue_bool(truth.unwrap().value());
    if (auto const integer = Integer::cast(plain); integer.has_value())
        return xeb::toValue_llong(integer.unwrap().value());
    if (auto const number = Float::cast(plain); number.has_value())
        return xeb::toValue_double(number.unwrap().value());
    if (auto const text = zelk::String::cast(plain); text.has_value())
        return xeb::toValue_text(kernel_string(text.unwrap()));
    return nullptr;
}

xeb::wsql::I_SqlDatabase::Bindings kernel_bindings(Option<I_Iterable<Any>> const& bindings)
{
    if (!bindings.has_value())
        return nullptr;
    auto values = xeb::make_smart<xeb::ArrayOfSmartPtrs<xeb::smart_ptr<xeb::I_Value>>>();
    zelk::internal::for_each_element(bindings.unwrap(), Any::getType(), [&](Any const& item) -> Result<None> {
        if (zelk::internal::is_error_result(item))
            return zelk::internal::unchecked_cast<Error>(item);
        // None binds a null, which the kernel takes as an empty item.
        auto value = kernel_value(item);
        if (!value && zelk::internal::object_of(zelk::internal::unwrap(item)))
            binding::throw_empty_pointer();
        values->AddItem(std::move(value));
        return {};
    }).unwrap();
    return values;
}

} // namespace zelk::brindor
