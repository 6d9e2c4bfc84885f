#include "zelk/callables/I_Callable.h"
#include "zelk/core/Error.h"
#include "zelk/internal/object_value_sequence.h"
#include "zelk/types/Type.h"
#include "zelk/values/String.h"
#include "zelk/values/format_placeholders.h"

// The members of String that fill placeholders.

namespace zelk {

using namespace internal;

String String::argImplBuiltin(std::initializer_list<Any> values) const
{
    return format_placeholders(*this, values);
}

String String::argImplMethod(std::initializer_list<Any> values) const
{
    return result_cast<String>(call_with_values(string_method_of(*this, $arg).unwrap(), values)).unwrap();
}

String String::argWith(I_Iterable_Generic const& values) const
{
    auto const sequence = I_Sequence_Generic::cast(values).unwrap();
    int64_t const count = std::max<int64_t>(sequence.length().unwrap_or(0).value(), 0);
    return format_placeholders(*this, count,
                               [&](size_t index) -> Any { return sequence.at(static_cast<int64_t>(index)); });
}

Option<I_Callable<String>> internal::string_method_of(Any const& value, meta_method<String> const& key)
{
    auto const method = value.boundMethod(key);
    if (!method || !method.unwrap().resultType().conformsTo(String::getType()))
        return {};
    return unchecked_cast<I_Callable<String>>(method);
}

} // namespace zelk
