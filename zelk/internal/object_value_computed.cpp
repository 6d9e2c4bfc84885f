/*
 * Runs a function on the first request and keeps what it answers for later ones.
 */
#include "zelk/internal/object_value_computed.h"

#include "zelk/internal/call.h"
#include "zelk/types/Type.h"

#include <mutex>

namespace zelk::internal {

object_value_computed::object_value_computed(Type const& resultType, Any function) noexcept
    : object_value(KIND), _resultType(resultType), _function(std::move(function))
{}

Type object_value_computed::result_type() const
{
    return unchecked_cast<Type>(_resultType);
}

Any object_value_computed::evaluate()
{
    if (!is_evaluated()) {
        // The function runs unlocked, so racing threads may each run it; the second check lets
        // just one result in.
        Any result = call_with(_function);
        std::lock_guard const lock(data_lock());
        if (!is_evaluated()) {
            _result = std::move(result);
            // Set after the result is written, so a thread that sees the flag can read the result
            // without locking.
            _evaluated.store(true, std::memory_order_release);
        }
    }
    return _result;
}

void object_value_computed::release_contents() noexcept
{
    _resultType = {};
    _function = {};
    _result = {};
}

} // namespace zelk::internal
