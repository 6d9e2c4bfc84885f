#include "zelk/core/UnsupportedConversion.h"

#include "zelk/classes/describe.h"

namespace zelk {

using namespace internal;

Class<UnsupportedConversion> const& UnsupportedConversion::getClass()
{
    return describe_once<UnsupportedConversion>([](class_builder& type) {
        describe_special_result(type, "UnsupportedConversion",
                                "Special result to notify about unsupported conversion.");
    });
}

Any const& UnsupportedConversion::shared()
{
    static constinit once<Any> error;
    return error.get(descriptor.name, [] { return createShared(descriptor, "Unsupported conversion"); });
}

bool internal::is_unsupported_conversion(Any const& value)
{
    return is_error_result(value) && object_of(value) == object_of(UnsupportedConversion());
}

} // namespace zelk
