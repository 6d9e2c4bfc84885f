/*
 * Keeps numbers as decimal text in one slot, and builds, compares and converts them from it. Text
 * goes through fromString, which splits it at the separator, cleans both halves and joins them
 * again, while native numbers are written out and go straight to holding. Comparison and
 * conversion start from toString, and the numeric ones then work on the decimal_digits of the
 * texts. getClass registers the free functions as script methods.
 */
#include "zelk/values/Decimal.h"

#include "zelk/core/UnsupportedConversion.h"
#include "zelk/modules/compare.h"
#include "zelk/values/decimal_digits.h"
#include "zelk/values/value_class.h"

#include <algorithm>

namespace zelk {

using namespace internal;

namespace {

using Source = Union<Integer, Float, String>;

// The maker calls Decimal(0) and not Decimal(), because the default constructor reads this very
// value and would come back here before it exists.
Any const& zero_decimal()
{
    static constinit once<Any> shared;
    return shared.get("Decimal()", [] { return immortal(Decimal(0)); });
}

Result<String> checked_digits(std::u16string_view digits)
{
    // An empty run passes, which a fraction of zeros alone relies on. A sign, an inner space or a
    // second separator is refused here.
    if (digits.find_first_not_of(u"0123456789") != std::u16string_view::npos)
        return Error(String("Not a number: {}.").arg(digits));
    return result_text(digits);
}

Result<String> canonical_whole(String const& part)
{
    String const trimmed = part.trimmed();
    std::u16string_view const digits = trimmed;
    // Leading zeros go but one digit stays: "007" gives "7", while "000" and the empty part before
    // ".5" give "0".
    size_t const first = digits.find_first_not_of(u'0');
    return checked_digits(first == std::u16string_view::npos ? u"0" : digits.substr(first));
}

Result<String> canonical_fraction(String const& part)
{
    String const trimmed = part.trimmed();
    std::u16string_view const digits = trimmed;
    // For "500" the last other digit is at 0, so one unit is kept. For "000" the search gives
    // npos, and adding 1 wraps to 0, which leaves the empty text.
    return checked_digits(digits.substr(0, digits.find_last_not_of(u'0') + 1));
}

Any construct(Source const& source)
{
    if (auto const integer = Integer::cast(source))
        return Decimal(integer.unwrap().value());
    if (auto const real = Float::cast(source))
        return Decimal(real.unwrap().value());
    return Decimal::fromString(String::cast(source).unwrap());
}

/// The text of a Decimal, an Integer or a Float.
Option<String> text_of_number(Any const& value)
{
    if (auto const decimal = Decimal::cast(value))
        return decimal.unwrap().toString();
    if (auto const integer = Integer::cast(value))
        return integer.unwrap().toString();
    if (auto const real = Float::cast(value))
        return real.unwrap().toString();
    return {};
}

std::strong_ordering order_of_texts(String const& a, String const& b)
{
    // One value can have two texts, ".5" from a double and "0.5" from fromString, so the texts
    // themselves are not compared.
    return decimal_digits(a) <=> decimal_digits(b);
}

Ordering compare(Decimal const& self, Any const& other)
{
    if (auto const number = text_of_number(other))
        return ordering_of(order_of_texts(self.toString(), number.unwrap()));
    if (auto const text = String::cast(other))
        return Ordering::fromSign(compare_objects_value(self.toString(), text));
    return identity_order(self, other);
}

bool is_same_decimal(Decimal const& self, Any const& other)
{
    auto const decimal = Decimal::cast(other);
    // An Integer or a Float is never the same as a Decimal, even where compare finds the two equal
    // in order.
    return decimal && order_of_texts(self.toString(), decimal.unwrap().toString()) == 0;
}

Any convert_to(Decimal const& self, Class_Generic const& target)
{
    String const text = self.toString();
    if (is_class_of<Boolean>(target))
        return !decimal_digits(text).is_zero();
    if (is_class_of<Float>(target))
        return self.toFloat();
    if (is_class_of<Integer>(target))
        return self.toInteger();
    if (is_class_of<String>(target))
        return text;
    return UnsupportedConversion();
}

} // namespace

Class<Decimal> const& Decimal::getClass()
{
    return describe_once<Decimal>([](class_builder& type) {
        describe_value_class<Decimal>(type)
            .finalized()
            .module("zelk")
            .initial_value(Decimal())
            .doc("A numeric value of any length.")
            .example_cpp("const auto price = Decimal::fromString( \"12.5\"_string ).unwrap();")
            .methods(method(Any::$__compare__, compare),
                     method(Any::$__init__, construct, "source").independent().defaults(0),
                     method(Any::$__isSame__, is_same_decimal),
                     method(Any::$__tryConvertTo__, convert_to).doc("Converts to String, Boolean, Integer, or Float."))
            .fields_persistent($_str);
    });
}

Decimal::Decimal() : Any(zero_decimal()) {}

Result<Decimal> Decimal::fromString(String const& text)
{
    if (text.isEmpty())
        return Decimal();
    std::u16string_view const units = text;
    // Malformed UTF-8 has no units.
    if (units.empty())
        return Error(String("Not a number: {}.").arg(text));

    size_t const point = units.find(u'.');
    // A point wins over a comma: "1,5" splits at 1, but "1,2.3" splits at 3, and its whole part
    // "1,2" then fails the digit check.
    size_t const separator = std::min(point != std::u16string_view::npos ? point : units.find(u','), units.size());
    String const whole = ZELK_TRY(canonical_whole(result_text(units.substr(0, separator))));
    // Without a separator the start has to be held to the size: for "12" it would be 3, and substr
    // would throw std::out_of_range.
    String const fraction =
        ZELK_TRY(canonical_fraction(result_text(units.substr(std::min(separator + 1, units.size())))));
    return unchecked_cast<Decimal>(holding(fraction.isEmpty() ? whole : String("{}.{}").arg(whole, fraction)));
}

String Decimal::toString() const
{
    Any const text = loaded_slot_value(*this, $_str.index);
    return is_plain_none(text) ? String("0") : result_cast<String>(text).unwrap();
}

Result<Float> Decimal::toFloat() const
{
    return toString().toFloat();
}

Result<Integer> Decimal::toInteger() const
{
    String const text = toString();
    // fromString has already dropped needless zeros, so its "2.00" is held as "2" and passes,
    // while "2.50" is held as "2.5" and gives the Error.
    if (std::string_view(text).find('.') != std::string_view::npos)
        return Error("The decimal has fractional part.");
    return text.toInteger();
}

// Checks nothing: the caller answers for the form of the text.
Any Decimal::holding(String const& text)
{
    return make_value_instance(descriptor, {text});
}

} // namespace zelk
