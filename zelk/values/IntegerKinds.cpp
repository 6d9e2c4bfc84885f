#include "zelk/values/IntegerKinds.h"

#include "zelk/classes/describe.h"
#include "zelk/internal/object_value_integer.h"

namespace zelk {
namespace {

void describe_kind(class_builder& type)
{
    type.extends<Integer>().initial_value(0);
}

} // namespace

bool internal::is_integer_between(Any const& value, int64_t lowest, int64_t highest) noexcept
{
    auto const* integer = object_if<object_value_integer>(value);
    return integer && integer->value() >= lowest && integer->value() <= highest;
}

Class<Int8> const& Int8::getClass()
{
    return describe_once<Int8>(describe_kind);
}

Class<Int16> const& Int16::getClass()
{
    return describe_once<Int16>(describe_kind);
}

Class<Int32> const& Int32::getClass()
{
    return describe_once<Int32>(describe_kind);
}

Class<Int64> const& Int64::getClass()
{
    return describe_once<Int64>(describe_kind);
}

Class<UInt8> const& UInt8::getClass()
{
    return describe_once<UInt8>(describe_kind);
}

Class<UInt16> const& UInt16::getClass()
{
    return describe_once<UInt16>(describe_kind);
}

Class<UInt32> const& UInt32::getClass()
{
    return describe_once<UInt32>(describe_kind);
}

Class<UInt64> const& UInt64::getClass()
{
    return describe_once<UInt64>(describe_kind);
}

} // namespace zelk
