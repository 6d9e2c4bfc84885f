/*
 * Hands out three texts that are built at compile time, and so are ready before any dynamic
 * initialisation runs.
 */
#include "zelk/objects/language_names.h"

#include "zelk/objects/object_value_string.h"
#include "zelk/values/String.h"

namespace zelk::internal {
namespace {

constinit static_object<object_value_string> g_cpp{std::string_view("C++")};
constinit static_object<object_value_string> g_js{std::string_view("JavaScript")};
constinit static_object<object_value_string> g_python{std::string_view("Python")};

} // namespace

String language_name_cpp() noexcept
{
    // Adopting without a retain is balanced, since releases pass over static objects and never
    // count them down.
    return adopt<String>(&g_cpp.object);
}

String language_name_js() noexcept
{
    return adopt<String>(&g_js.object);
}

String language_name_python() noexcept
{
    return adopt<String>(&g_python.object);
}

} // namespace zelk::internal
