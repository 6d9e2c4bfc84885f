/*
 * Makes float objects, allocating one per call except for zero, which shares a static object.
 */
#include "zelk/internal/object_value_float.h"

namespace zelk::internal {
namespace {

constinit static_object<object_value_float> g_zero;

} // namespace

object_value* make_float(double value)
{
    return value == 0.0 ? &g_zero.object : new object_value_float(value);
}

} // namespace zelk::internal
