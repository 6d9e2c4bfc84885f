#include "zelk/capi/capi_support.h"

namespace zelk::internal {
namespace {

thread_local Any errorSlot;
thread_local Any keptForThread;

} // namespace

Any& capi_error_slot() noexcept
{
    return errorSlot;
}

void capi_set_error(Any& target, String const& message)
{
    Any error = Error(message);
    std::swap(target, error);
}

void capi_store_error(Any error) noexcept
{
    std::swap(errorSlot, error);
}

void capi_store_message(char const* message, Any const& value) noexcept
{
    try {
        capi_set_error(errorSlot, String(message).arg(value));
    } catch (...) {
        capi_store_error(Error::fromCurrentException());
    }
}

void capi_keep_for_thread(Any value) noexcept
{
    std::swap(keptForThread, value);
}

} // namespace zelk::internal
