#include "zelk/brindor/Value.h"

#include "XEB/publ/Values/TypeCodes.h"
#include "zelk/brindor/kernel_bindings.h"
#include "zelk/brindor/kernel_conversions.h"
#include "zelk/classes/describe.h"

namespace zelk::brindor {
namespace {

Option<Value> try_from(Any const& value, Option<Class_Generic> const&)
{
    return Value::tryFrom(value);
}

} // namespace

Option<Value> Value::tryFrom(Any const& value)
{
    auto made = kernel_value(value);
    return made ? Option<Value>(Value(std::move(made))) : Option<Value>();
}

Any Value::toScriptValue(xeb::smart_ptr<xeb::I_Value const> const& value)
{
    if (!value || value->get_IsNull())
        return {};
    if (value->get_Type() == static_cast<uint32_t>(xeb::TypeCode::kBoolean))
        return value->get_Boolean();
    switch (value->get_Category()) {
    case xeb::VALUE_CATEGORY::Integer: return value->get_LLong();
    case xeb::VALUE_CATEGORY::UInteger: return value->get_ULLong();
    case xeb::VALUE_CATEGORY::Real:
    case xeb::VALUE_CATEGORY::Money: return value->get_Double();
    default: return String(value->get_String());
    }
}

zelk::String Value::asString(int32_t limit) const
{
    return String(getValuePtr()->get_String(limit));
}

Class<Value> const& Value::getClass()
{
    return describe_once<Value>([](class_builder& type) {
        type.module("brindor")
            .abstract()
            .extends<I_RuntimeOnly>()
            .doc("A value of one of the kernel's field types.")
            .methods(method("__tryFrom__", try_from).independent().defaults(None()),
                     method("asString", &Value::asString, "self, limit").defaults(-1))
            .fields($_value);
    });
}

} // namespace zelk::brindor
