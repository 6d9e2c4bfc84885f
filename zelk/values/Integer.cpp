/*
 * Gives 64-bit signed integers their script operators, conversions and construction. The operators
 * sort the right side into an operand; whole operands stay in wrapping integer arithmetic, while
 * others turn the result into a Float. Division has rules of its own and gives an Integer only in
 * chosen cases. Unlike Float, the class is not finalized, so share_factory passes the way of
 * making values on to derived classes.
 */
#include "zelk/values/Integer.h"

#include "zelk/core/UnsupportedConversion.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/objects/object_value_integer.h"
#include "zelk/objects/object_walk.h"
#include "zelk/values/operand.h"
#include "zelk/values/value_class.h"

#include <cmath>
#include <functional>

namespace zelk {

using namespace internal;

namespace {

using Kind = operand::Kind;

/// An Integer that wraps around when the operand is whole, and a Float otherwise.
template <class Operation>
Any apply(Integer const& self, operand const& other)
{
    if (!other.is_number())
        return other.unsupported();
    // The same Operation serves both branches, since the function objects passed in, such as
    // std::plus<>, take their type from the arguments.
    if (!other.whole)
        return Operation()(static_cast<double>(self.value()), other.real);
    // Goes through uint64_t because signed overflow is undefined in C++, while unsigned arithmetic
    // wraps: the largest int64_t plus 1 gives the smallest. Negative numbers come out right too,
    // as -2 times 3 gives the bits of -6.
    return static_cast<int64_t>(Operation()(static_cast<uint64_t>(self.value()), static_cast<uint64_t>(*other.whole)));
}

Any add(Integer const& self, Any const& value)
{
    switch (auto const other = operand::of(value); other.kind) {
    case Kind::NONE: return self;
    case Kind::TEXT: return String("{}{}").arg(self.toString(), other.value);
    default: return apply<std::plus<>>(self, other);
    }
}

Any subtract(Integer const& self, Any const& value)
{
    auto const other = operand::of(value);
    // None gives None here, while add returns the Integer itself for it.
    return other.kind == Kind::NONE ? Any() : apply<std::minus<>>(self, other);
}

Any multiply(Integer const& self, Any const& value)
{
    switch (auto const other = operand::of(value); other.kind) {
    case Kind::NONE: return {};
    // A text on the right is repeated, so 3 times "ab" gives "ababab".
    case Kind::TEXT: return borrow<String>(other.value)->repeated(self.value());
    default: return apply<std::multiplies<>>(self, other);
    }
}

Any divide(Integer const& self, Any const& value)
{
    auto const other = operand::of(value);
    // None is let through to the tests below, while any other operand that is no number is
    // refused.
    if (other.kind != Kind::NONE && !other.is_number())
        return other.unsupported();
    // Must come before the integer division further down, where a zero divisor would be undefined.
    // Negative zero equals 0.0 and is caught as well.
    if (other.real == 0.0)
        return NOT_A_NUMBER;
    // Dividing by true changes nothing: the answer is this very object. The Integer 1 makes a new quotient.
    if (other.kind == Kind::INTEGER && other.whole == 1 && !Integer::cast(value))
        return self;

    int64_t const dividend = self.value();
    double const quotient = static_cast<double>(dividend) / other.real;
    if (other.kind == Kind::FLOAT) {
        // A Float divisor can still give an Integer, but only when it is whole itself: 6 / 2.0
        // gives the Integer 3, while 1 / 0.5 stays the Float 2.0.
        bool const wholeDivisor = std::trunc(other.real) == other.real;
        auto const exact = wholeDivisor ? exact_integer(quotient) : std::nullopt;
        return exact ? Any(*exact) : Any(quotient);
    }
    int64_t const divisor = *other.whole;
    // The smallest int64_t divided by -1 is 2^63, one more than the type can hold.
    bool const overflows = dividend == std::numeric_limits<int64_t>::min() && divisor == -1;
    // The overflow test has to stand first: for that pair the remainder is undefined as well, and
    // || keeps it from being computed. Otherwise a remainder decides: 7 / 2 gives the Float 3.5
    // and 6 / 2 goes on to the Integer 3.
    if (overflows || (other.kind == Kind::INTEGER && dividend % divisor != 0))
        return quotient;
    return dividend / divisor;
}

bool is_same_integer(Integer const& self, Any const& other)
{
    Any const value = unwrap(other);
    // The kind is checked first because integer_value_of reads an empty handle as 0, which would
    // make None the same as 0, and throws for other objects.
    return is_kind(value, ObjectType::INTEGER) && integer_value_of(value) == self.value();
}

Any convert_to(Integer const& self, Class_Generic const& target)
{
    if (is_class_of<Boolean>(target))
        return self.value() != 0;
    // Beyond 2^53 this may round to a neighbouring value, where Float::tryFromInteger returns an
    // Error.
    if (is_class_of<Float>(target))
        return static_cast<double>(self.value());
    if (is_class_of<String>(target))
        return self.toString();
    return UnsupportedConversion();
}

Option<Integer> try_from(Any const& value, Class_Generic const& target)
{
    auto const text = String::cast(value);
    if (!text || text.unwrap().isEmpty())
        return {};
    // The number must also match the target, which may be narrower than Integer: "300" parses but
    // is beyond the bounds of Int8, so it gives None.
    auto const number = Integer::cast(text.unwrap().toInteger());
    return number && Type(target).matches(number) ? number : Option<Integer>();
}

Any convert(Any const& source)
{
    return convert_or_refuse(Integer::descriptor, source);
}

/// The factory of the class makes the integer; its `__init__` has nothing left to do.
void init(Any const&) {}

/// A derived class that makes no values of its own makes plain integers: an instance of it would hold no number.
/// One with a factory or an "__init__" of its own is made by them.
void share_factory(Class_Generic const& derived)
{
    auto& type = object_as<object_value_class>(derived);
    auto const& integers = class_of_handle(Integer::descriptor);
    // The search can also find the "__init__" inherited from Integer, so the origin is compared to
    // tell that one from a method of the derived class.
    auto const* init = type.find_method(Any::$__init__);
    if (object_of(type.members().factory) || (init && init->origin != &integers))
        return;
    type.change_members([&](class_members& members) {
        members.factory = integers.members().factory;
        members.initial_value = 0;
    });
}

} // namespace

Class<Integer> const& Integer::getClass()
{
    return describe_once<Integer>([](class_builder& type) {
        describe_value_class<Integer>(type)
            .initial_value(0)
            .factory(default_or_converted("Integer", 0, convert))
            .validator(share_factory)
            .doc("64-bit signed integer.\n\nThe constrained types Int8, Int16 and Int32 check their bounds, while "
                 "instances store the full 64-bit value.")
            .example_cpp("const Integer answer = 42;")
            .annotation("@cppNativeName", "int64_t")
            .methods(method(Any::$__add__, add), method("__div__", divide),
                     method(Any::$__init__, init, "source").independent().defaults(None()),
                     method(Any::$__isSame__, is_same_integer), method(Any::$__mul__, multiply),
                     method(Any::$__sub__, subtract),
                     method(Any::$__tryConvertTo__, convert_to).doc("Converts to Boolean, Float, or String."),
                     method(Any::$__tryFrom__, try_from).independent());
    });
}

String Integer::toString() const
{
    return String::fromInteger(value(), 10);
}

int64_t internal::integer_value_of(Any const& integer)
{
    if (auto const* object = object_if<object_value_integer>(integer)) [[likely]]
        return object->value();
    // An empty handle counts as zero; only a handle to an object of another kind throws.
    if (!object_of(integer))
        return 0;
    throw bad_option_access(Integer::getType(), integer);
}

} // namespace zelk
