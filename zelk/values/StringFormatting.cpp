/*
 * Fills the placeholders of a string from a list of values, either directly through
 * format_placeholders or through the arg method bound to the receiver. string_method_of finds that
 * method and checks its result type before it is called.
 */
#include "zelk/callables/I_Callable.h"
#include "zelk/collections/List.h"
#include "zelk/core/Error.h"
#include "zelk/objects/object_value_sequence.h"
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
    // Pointers suffice, since the initializer list keeps the values alive until the call returns.
    small_vector<Any const*, MAX_ARGUMENTS + 1> pointers;
    for (Any const& value : values)
        pointers.push_back(&value);
    // Looking the method up on the value lets a derived class's own arg take part; unwrap relies
    // on one being found.
    Any const method = string_method_of(*this, $arg).unwrap();
    return result_cast<String>(call_with_argument_list(method, {pointers.data(), pointers.size()})).unwrap();
}

String String::argWith(I_Iterable_Generic const& values) const
{
    auto sequence = I_Sequence_Generic::cast(values);
    if (!sequence) {
        // Any other iterable is gathered first; one that cannot be read formats as nothing.
        auto const collected = values.collect();
        if (collected.is_error())
            return String();
        sequence = collected.unwrap();
    }
    auto const items = sequence.unwrap();
    // An unreadable or negative length counts as 0, so the formatter gets no values.
    int64_t const count = std::max<int64_t>(items.length().unwrap_or(0).value(), 0);
    return format_placeholders(*this, count,
                               [&](size_t index) -> Any { return items.at(static_cast<int64_t>(index)); });
}

Option<I_Callable<String>> internal::string_method_of(Any const& value, meta_method<String> const& key)
{
    auto const method = value.boundMethod(key);
    // This check is what justifies the unchecked cast below.
    if (!method || !method.unwrap().resultType().conformsTo(String::getType()))
        return {};
    return unchecked_cast<I_Callable<String>>(method);
}

} // namespace zelk
