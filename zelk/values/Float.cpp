/*
 * Gives 64-bit floating-point numbers their script operators, conversions and identity test. Each
 * operator first sorts its right side into an operand, settles None and other special kinds
 * itself, and leaves the arithmetic to apply. Values are read through value, which insists on a
 * float object. Construction from scripts runs through the factory set in getClass.
 */
#include "zelk/values/Float.h"

#include "zelk/core/UnsupportedConversion.h"
#include "zelk/objects/object_value_float.h"
#include "zelk/objects/object_walk.h"
#include "zelk/values/Integer.h"
#include "zelk/values/operand.h"
#include "zelk/values/value_class.h"

#include <functional>

namespace zelk {

using namespace internal;

namespace {

using Kind = operand::Kind;

template <class Operation>
Any apply(Float const& self, operand const& other)
{
    // The operators send every kind they do not settle themselves here, so this is the one place
    // where an operand that is no number is refused.
    if (!other.is_number())
        return other.unsupported();
    return Operation()(self.value(), other.real);
}

Any add(Float const& self, Any const& value)
{
    switch (auto const other = operand::of(value); other.kind) {
    case Kind::NONE: return self;
    case Kind::TEXT: return String("{}{}").arg(self.toString(), other.value);
    default: return apply<std::plus<>>(self, other);
    }
}

Any subtract(Float const& self, Any const& value)
{
    auto const other = operand::of(value);
    // None counts as nothing to subtract, so the Float comes back unchanged; multiply answers None
    // for it instead.
    return other.kind == Kind::NONE ? Any(self) : apply<std::minus<>>(self, other);
}

Any multiply(Float const& self, Any const& value)
{
    auto const other = operand::of(value);
    return other.kind == Kind::NONE ? Any() : apply<std::multiplies<>>(self, other);
}

Any divide(Float const& self, Any const& value)
{
    auto const other = operand::of(value);
    // An operand without a whole value never equals 0 here, as an empty optional differs from any
    // value; it goes on to apply.
    if (other.kind == Kind::NONE || other.whole == 0)
        return NOT_A_NUMBER;
    // Dividing by true changes nothing: the answer is this very object. The Integer 1 makes a new quotient.
    if (other.kind == Kind::INTEGER && other.whole == 1 && !Integer::cast(value))
        return self;
    return apply<std::divides<>>(self, other);
}

bool is_same_float(Float const& self, Any const& other)
{
    Any const value = unwrap(other);
    auto const* number = object_if<object_value_float>(value);
    // Only a float object can match, so the Integer 1 is not the same as 1.0. The values are
    // compared with ==, by which NaN is not even the same as itself.
    return number && number->value() == self.value();
}

Any convert_to(Float const& self, Class_Generic const& target)
{
    // NaN differs from 0.0, so it converts to true.
    if (is_class_of<Boolean>(target))
        return self.value() != 0.0;
    // When truncated gives no value, this branch is skipped even for an Integer target, which then
    // ends in UnsupportedConversion below.
    if (auto const whole = truncated(self.value()); whole && is_class_of<Integer>(target))
        return *whole;
    if (is_class_of<String>(target))
        return self.toString();
    return UnsupportedConversion();
}

Any convert(Any const& source)
{
    return convert_or_refuse(Float::descriptor, source);
}

} // namespace

// The factory makes the value from the source, so the registered "__init__" has an empty body and
// serves to declare the optional parameter.
Class<Float> const& Float::getClass()
{
    return describe_once<Float>([](class_builder& type) {
        describe_value_class<Float>(type)
            .finalized()
            .initial_value(0.0)
            .factory(default_or_converted("Float", 0.0, convert))
            .doc("Primitive type for floating point numbers.")
            .example_cpp("const Float half = 0.5;")
            .annotation("@cppNativeName", "double")
            .methods(method(Any::$__add__, add), method("__div__", divide),
                     method(
                         Any::$__init__, [](Any const&) {}, "source")
                         .independent()
                         .defaults(None()),
                     method(Any::$__isSame__, is_same_float), method(Any::$__mul__, multiply),
                     method(Any::$__sub__, subtract),
                     method(Any::$__tryConvertTo__, convert_to).doc("Converts to Boolean, Integer, or String."));
    });
}

Result<Float> Float::tryFromInteger(int64_t value)
{
    // From 2^53 on, neighbouring integers share a double: 9007199254740993 would turn into
    // 9007199254740992. The last integer accepted is 9007199254740991.
    if (value < -EXACT_INTEGER_LIMIT || value >= EXACT_INTEGER_LIMIT)
        return Error("Integer value is out of range for Float conversion.");
    return static_cast<double>(value);
}

double Float::value() const
{
    if (auto const* object = object_if<object_value_float>(*this)) [[likely]]
        return object->value();
    // Reached when the handle holds no float object; the conversions to double and bool and
    // toString throw from here too.
    throw bad_option_access(getType(), *this);
}

String Float::toString() const
{
    return String::fromFloat(value());
}

} // namespace zelk
