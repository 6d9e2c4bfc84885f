/*
 * Keeps an interval as two optional bounds, each with a flag, and answers membership and equality
 * questions about it. Bounds are cloned as they come in. Both DoesInclude forms reject the empty
 * range first, because CheckLeft and CheckRight see its null bounds as open sides and would let
 * everything through.
 */
#include "XEB/publ/Sets/Range.h"

#include "XEB/publ/Core/Exceptions.h"
#include "XEB/publ/Values/ValueConversion.h"

namespace xeb {
namespace {

Range::Value CopyOf(Range::Value const& value)
{
    return value ? value->Clone(true) : nullptr;
}

Range::Value Converted(Range::Value const& value, uint32_t type)
{
    if (!value)
        return nullptr;
    // A bound that vanished would silently open its side.
    Range::Value converted = ConvertValue(*value, type);
    if (!converted)
        throw xValueError();
    return converted;
}

bool IsSideEqual(Range::Value const& a, bool aIncluded, Range::Value const& b, bool bIncluded)
{
    if (!a || !b)
        return !a && !b;
    return aIncluded == bIncluded && a->Compare(*b) == 0;
}

} // namespace

Range::Range(bool leftIncluded, Value const& left, Value const& right, bool rightIncluded)
    : m_left(CopyOf(left)), m_right(CopyOf(right)), m_leftIncluded(leftIncluded), m_rightIncluded(rightIncluded)
{}

Range::~Range() = default;

void Range::put_LeftValue(Value const& value)
{
    // Null opens the side; with no right bound and both flags set, the range becomes empty.
    m_left = CopyOf(value);
}

void Range::put_RightValue(Value const& value)
{
    m_right = CopyOf(value);
}

uint32_t Range::get_Type() const
{
    Value const& bound = m_left ? m_left : m_right;
    return bound ? bound->get_Type() : 0;
}

String Range::get_String() const
{
    String text(m_leftIncluded ? "[" : "(");
    text << (m_left ? m_left->get_String() : "-inf") << ", " << (m_right ? m_right->get_String() : "+inf");
    text << (m_rightIncluded ? "]" : ")");
    return text;
}

bool Range::CheckLeft(Value const& value) const
{
    // Without a value, only an open side passes.
    if (!m_left || !value)
        return !m_left;
    int32_t const order = m_left->Compare(*value);
    return order == 0 ? m_leftIncluded : order < 0;
}

bool Range::CheckRight(Value const& value) const
{
    if (!m_right || !value)
        return !m_right;
    int32_t const order = m_right->Compare(*value);
    // For "[1, 5)", 5 gives order 0 and fails on the flag, while 4 gives a positive order and
    // passes.
    return order == 0 ? m_rightIncluded : order > 0;
}

bool Range::DoesInclude(Value const& value) const
{
    return !get_IsEmpty() && CheckLeft(value) && CheckRight(value);
}

bool Range::DoesInclude(smart_ptr<Range const> const& other) const
{
    // An open side of `other` arrives as null, so it passes only where this range is open too.
    return !get_IsEmpty() && CheckLeft(other->m_left) && CheckRight(other->m_right);
}

bool Range::IsEqual(smart_ptr<Range const> const& other) const
{
    // The sides ignore the flags of null bounds, yet those flags alone tell the empty range from
    // the whole domain, hence the separate check.
    return get_IsEmpty() == other->get_IsEmpty() &&
           IsSideEqual(m_left, m_leftIncluded, other->m_left, other->m_leftIncluded) &&
           IsSideEqual(m_right, m_rightIncluded, other->m_right, other->m_rightIncluded);
}

smart_ptr<Range> Range::ConvertToType(uint32_t type) const
{
    return MakeNewRange(m_leftIncluded, Converted(m_left, type), Converted(m_right, type), m_rightIncluded);
}

Range* MakeNewRange(bool leftIncluded, Range::Value const& left, Range::Value const& right, bool rightIncluded)
{
    return new Range(leftIncluded, left, right, rightIncluded);
}

} // namespace xeb
